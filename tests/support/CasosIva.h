#pragma once

// One table of VAT cases for every road that splits lines into VAT classes:
// the document totals, the till (its store and the closing's invoices), the
// invoice import, the expenses and the production note. Each road enters
// the same lines through its own entry point and must give the figures
// written here. Type codes 1, 2 and 3 are 16, 7 and 4 % everywhere (the
// rates the invoice import knows).

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace torvex::test {

inline double TasaDeTipo(int tipo)
{
    return tipo == 1 ? 16 : tipo == 2 ? 7 : 4;
}

struct LineaCasoIva {
    int tipo;
    const char *cantidad, *precio, *dto; // as typed, "," the decimal separator
    double importe;                       // units x price less the discount
};

struct ClaseCasoIva {
    int tipo;
    double base, cuota;
};

struct CasoIva {
    const char *nombre;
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

inline double NumeroCaso(const char *texto)
{
    return QString::fromUtf8(texto).replace(u',', u'.').toDouble();
}

// Lines the production note can hold: the finished article and its
// labour, of the same units, more than none, undiscounted.
inline bool CabeEnAlbaranDeProduccion(const CasoIva &c)
{
    if (c.lineas.size() > 2)
        return false;
    for (const LineaCasoIva &l : c.lineas)
        if (*l.dto || NumeroCaso(l.cantidad) <= 0 || std::strcmp(l.cantidad, c.lineas[0].cantidad) != 0)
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

} // namespace torvex::test
