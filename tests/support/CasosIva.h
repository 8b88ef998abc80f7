#pragma once

// One table of VAT cases for every road that splits lines into VAT classes:
// the document totals, the till (its store and the closing's invoices), the
// invoice import, the expenses and the production note. Each road enters
// the same lines through its own entry point and must give the figures
// written here. Type codes 1, 2 and 3 are 16, 7 and 4 % everywhere (the
// invoice import's test gives its source and company those rates).

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace torvex::test {

inline double TasaDeTipo(int tipo)
{
    return tipo == 1 ? 16 : tipo == 2 ? 7 : 4;
}

struct LineaCasoIva {
    int tipo;
    std::string cantidad, precio, dto; // as typed, "," the decimal separator
    double importe;                    // units x price less the discount
};

struct ClaseCasoIva {
    int tipo;
    double base, cuota;
};

struct CasoIva {
    std::string nombre;
    std::vector<LineaCasoIva> lineas;
    // The prices without VAT: each class, and base plus VAT.
    std::vector<ClaseCasoIva> clases;
    double total;
    // The prices with their VAT in (the till): each class, and what the
    // lines collect.
    std::vector<ClaseCasoIva> clasesConIva;
    double cobrado;
};

inline const std::vector<CasoIva> &CasosIva()
{
    static const std::vector<CasoIva> casos = {
        {"una línea al 16 %",
         {{1, "3", "33,35", "", 100.05}},
         {{1, 100.05, 16.01}}, 116.06,
         {{1, 86.25, 13.80}}, 100.05},
        {"tres líneas al 7 %: la clase se redondea una vez",
         {{2, "1", "0,35", "", 0.35}, {2, "1", "0,35", "", 0.35}, {2, "1", "0,35", "", 0.35}},
         {{2, 1.05, 0.07}}, 1.12,
         {{2, 0.98, 0.07}}, 1.05},
        {"medio céntimo de IVA se redondea hacia arriba",
         {{2, "1", "2,50", "", 2.50}},
         {{2, 2.50, 0.18}}, 2.68,
         {{2, 2.34, 0.16}}, 2.50},
        {"una devolución redondea igual en negativo",
         {{2, "-2", "1,25", "", -2.50}},
         {{2, -2.50, -0.18}}, -2.68,
         {{2, -2.34, -0.16}}, -2.50},
        {"tres clases",
         {{1, "2", "10,01", "", 20.02}, {2, "1", "5,55", "", 5.55}, {3, "4", "0,99", "", 3.96}},
         {{1, 20.02, 3.20}, {2, 5.55, 0.39}, {3, 3.96, 0.16}}, 33.28,
         {{1, 17.26, 2.76}, {2, 5.19, 0.36}, {3, 3.81, 0.15}}, 29.53},
        {"descuento de línea",
         {{1, "1", "100,00", "15", 85.00}},
         {{1, 85.00, 13.60}}, 98.60,
         {{1, 73.28, 11.72}}, 85.00},
        {"artículo y mano de obra de las mismas unidades",
         {{1, "5", "12,34", "", 61.70}, {3, "5", "3,21", "", 16.05}},
         {{1, 61.70, 9.87}, {3, 16.05, 0.64}}, 88.26,
         {{1, 53.19, 8.51}, {3, 15.43, 0.62}}, 77.75},
    };
    return casos;
}

// "1: 100.05 + 16.01 | 2: ... = 116.06", the classes in type order: how
// each road's figures are compared with the table's.
inline std::string Figuras(std::vector<ClaseCasoIva> clases, double total)
{
    std::sort(clases.begin(), clases.end(), [](const ClaseCasoIva &a, const ClaseCasoIva &b) { return a.tipo < b.tipo; });
    QStringList partes;
    for (const ClaseCasoIva &k : clases)
        partes << QStringLiteral("%1: %2 + %3").arg(k.tipo).arg(k.base, 0, 'f', 2).arg(k.cuota, 0, 'f', 2);
    return (partes.join(QStringLiteral(" | ")) + QStringLiteral(" = ") + QString::number(total, 'f', 2)).toStdString();
}

inline double NumeroCaso(std::string_view texto)
{
    return QString::fromUtf8(QByteArrayView(texto.data(), qsizetype(texto.size()))).replace(u',', u'.').toDouble();
}

// Lines the production note can hold: the finished article and its
// labour, of the same units, more than none, undiscounted.
inline bool CabeEnAlbaranDeProduccion(const CasoIva &c)
{
    if (c.lineas.size() > 2)
        return false;
    for (const LineaCasoIva &l : c.lineas)
        if (!l.dto.empty() || NumeroCaso(l.cantidad) <= 0 || l.cantidad != c.lineas[0].cantidad)
            return false;
    return true;
}

// An expense is one line of one class.
inline bool UnaLineaPorClase(const CasoIva &c)
{
    for (const LineaCasoIva &l : c.lineas)
        if (std::count_if(c.lineas.begin(), c.lineas.end(), [&l](const LineaCasoIva &o) { return o.tipo == l.tipo; }) > 1)
            return false;
    return true;
}

// Seeded random cases, their figures worked out here in whole cents by the
// plain arithmetic of the rule, apart from the code that applies it: a
// line's amount is units x price less its discount rounded to the cent;
// a class's base is its lines' amounts added up and its VAT that base at
// the class's rate, rounded once; with VAT in, a class's base is its amount
// over 1 + rate, rounded, and its VAT what is left. Halves go away from
// zero. Cases 1 to 6 lines long, some returns, some decimal units, some
// lines discounted, some all of the same units (an article and its
// labour). Only the cases cabe accepts are kept, until there are cuantos;
// each is named by its seed and its place among all those drawn, and
// lists its lines, so a failure can be drawn again.
namespace azar {

// Draws from the engine by its own mapping: the standard distributions
// may give other numbers on another library.
class Dado
{
public:
    explicit Dado(unsigned semilla) : motor_(semilla) {}
    int Entre(int desde, int hasta) { return desde + int(motor_() % std::uint32_t(hasta - desde + 1)); }
    bool UnaDe(int n) { return Entre(1, n) == 1; }

private:
    std::mt19937 motor_;
};

// n / d to the unit, halves away from zero; d > 0.
inline std::int64_t Divide(std::int64_t n, std::int64_t d)
{
    return n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d));
}

// 1234 hundredths as "12,34"; with decimales 0 the fraction loses its
// trailing zeros ("1,5", "3"), with 2 it keeps them.
inline std::string Texto(std::int64_t centesimas, int decimales)
{
    const std::int64_t a = centesimas < 0 ? -centesimas : centesimas;
    std::string t = (centesimas < 0 ? "-" : "") + std::to_string(a / 100);
    std::string fraccion = std::to_string(100 + a % 100).substr(1);
    if (decimales == 0)
        while (!fraccion.empty() && fraccion.back() == '0')
            fraccion.pop_back();
    return fraccion.empty() ? t : t + "," + fraccion;
}

inline double Euros(std::int64_t centimos)
{
    return double(centimos) / 100;
}

} // namespace azar

inline std::vector<CasoIva> CasosIvaAlAzar(unsigned semilla, int cuantos, bool (*cabe)(const CasoIva &) = nullptr)
{
    azar::Dado dado(semilla);
    std::vector<CasoIva> casos;
    for (int sorteo = 0; int(casos.size()) < cuantos; ++sorteo) {
        CasoIva c;
        c.nombre = "semilla " + std::to_string(semilla) + ", caso " + std::to_string(sorteo) + ":";
        const int n = dado.Entre(1, 6);
        const bool mismasUnidades = dado.UnaDe(3);
        std::int64_t unidades = 0; // hundredths
        std::vector<std::int64_t> importes;
        for (int i = 0; i < n; ++i) {
            LineaCasoIva l{dado.Entre(1, 3), "", "", "", 0};
            if (i == 0 || !mismasUnidades) {
                unidades = dado.UnaDe(4) ? dado.Entre(1, 1200) : 100 * dado.Entre(1, 12);
                if (dado.UnaDe(6))
                    unidades = -unidades;
            }
            const std::int64_t precio = dado.UnaDe(2) ? dado.Entre(1, 500) : dado.Entre(1, 99999); // cents
            // Tenths of a per cent. Only whole units are discounted: the
            // document rounds units x price before the discount, the till
            // after, and on a whole number of cents the two agree.
            std::int64_t dto = 0;
            if (unidades % 100 == 0 && dado.UnaDe(4))
                dto = 10 * dado.Entre(1, 60) - (dado.UnaDe(4) ? 5 : 0);
            l.cantidad = azar::Texto(unidades, 0);
            l.precio = azar::Texto(precio, 2);
            l.dto = dto ? azar::Texto(10 * dto, 0) : "";
            const std::int64_t importe = azar::Divide(unidades * precio * (1000 - dto), 100 * 1000);
            l.importe = azar::Euros(importe);
            importes.push_back(importe);
            c.nombre += " " + std::to_string(l.tipo) + ": " + l.cantidad + " x " + l.precio +
                        (dto ? " - " + l.dto + " %" : "") + ";";
            c.lineas.push_back(std::move(l));
        }
        // The classes in the order of their first lines.
        std::vector<int> tipos;
        std::vector<std::int64_t> sumas;
        for (size_t i = 0; i < c.lineas.size(); ++i) {
            const auto k = std::find(tipos.begin(), tipos.end(), c.lineas[i].tipo);
            if (k == tipos.end()) {
                tipos.push_back(c.lineas[i].tipo);
                sumas.push_back(importes[i]);
            } else {
                sumas[size_t(k - tipos.begin())] += importes[i];
            }
        }
        std::int64_t total = 0, cobrado = 0;
        for (size_t k = 0; k < tipos.size(); ++k) {
            const std::int64_t tasa = std::int64_t(TasaDeTipo(tipos[k]));
            const std::int64_t cuota = azar::Divide(sumas[k] * tasa, 100);
            c.clases.push_back({tipos[k], azar::Euros(sumas[k]), azar::Euros(cuota)});
            total += sumas[k] + cuota;
            const std::int64_t base = azar::Divide(sumas[k] * 100, 100 + tasa);
            c.clasesConIva.push_back({tipos[k], azar::Euros(base), azar::Euros(sumas[k] - base)});
            cobrado += sumas[k];
        }
        c.total = azar::Euros(total);
        c.cobrado = azar::Euros(cobrado);
        if (!cabe || cabe(c))
            casos.push_back(std::move(c));
    }
    return casos;
}

} // namespace torvex::test
