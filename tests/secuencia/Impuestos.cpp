#include "secuencia/Impuestos.h"

#include "data/companias/Modelo180.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/TiposIva.h"
#include "data/ventas/Facturas.h"
#include "data/companias/Proveedores.h"
#include "finance/retenciones/Declaracion115.h"
#include "finance/vat300/DeclaracionIva.h"
#include "platform/core/Sesion.h"
#include "secuencia/Gastos.h"
#include "secuencia/Lectura.h"

#include <cmath>
#include <optional>
#include <set>

namespace torvex::secuencia {

namespace {

int trimestre(const QDate &d) { return (d.month() - 1) / 3 + 1; }

// The day each till ticket was sold, by series and number: its invoice's
// lines are declared on it.
std::map<std::pair<QString, double>, QDate> diasDeTickets(const Libro &l)
{
    std::map<std::pair<QString, double>, QDate> dias;
    for (const DocumentoGuardado &d : l.documentos)
        if (d.Ticket())
            dias[{d.serie, d.numero}] = d.fecha;
    return dias;
}

// A box's figure in cents; a box that is no number is nothing.
std::optional<qint64> casilla(const finance::DeclaracionIva &d, const char *n)
{
    const std::optional<double> v = d.Valor(QString::fromLatin1(n));
    return v ? std::optional<qint64>(Centimos(*v)) : std::nullopt;
}

} // namespace

void IvaDeclarado(const Libro &libro, std::vector<Fallo> &f)
{
    if (!Abierta(data::BaseFacturas))
        return;
    const int ejercicio = EjercicioAbierto().toInt();
    // (quarter, rate in ten-thousandths) -> base and quota in cents: VAT and surcharge apart.
    using Clave = std::pair<int, qint64>;
    std::map<Clave, std::pair<qint64, qint64>> iva, recargo;
    std::map<int, qint64> soportado;
    const auto tasa = [](double t) { return std::llround(t * 10000); };
    const auto fuera = [&](const DocumentoGuardado &d, const QDate &dia) {
        f.push_back({QStringLiteral("iva-declarado"),
                     QStringLiteral("%1, de fecha «%2», no entra en ningún trimestre de %3")
                         .arg(Mayuscula(d.Nombre()), dia.isValid() ? dia.toString(QStringLiteral("dd/MM/yyyy")) : d.fechaTexto,
                              QString::number(ejercicio))});
    };
    const auto dias = diasDeTickets(libro);
    for (const DocumentoGuardado &d : libro.documentos) {
        if (!d.Factura())
            continue;
        const Cifras &c = libro.CifrasDe(d);
        if (d.Compra()) {
            // An expense bears the VAT of what was typed in its row.
            const GastoTecleado *g = d.serie == QLatin1String("GS") ? TecleadoDe(libro.ejercicio, d.numero) : nullptr;
            const qint64 iva = g ? Debidas(*g).cuota + Debidas(*g).recargo : c.iva;
            if (iva == 0)
                continue;
            if (!d.fecha.isValid() || d.fecha.year() != ejercicio) {
                fuera(d, d.fecha);
                continue;
            }
            soportado[trimestre(d.fecha)] += iva;
            continue;
        }
        // The return declares every series, less the credit notes.
        const qint64 signo = d.Devolucion() ? -1 : 1;
        if (c.ivaIncluido && !d.caja.isEmpty()) {
            // A till's invoice: each line on the day its ticket was sold; a
            // class's surcharge on its first line's.
            std::vector<bool> conRecargo(c.clases.size(), false);
            for (size_t i = 0; i < d.lineas.size(); ++i) {
                const Cifras::Linea &x = c.lineas[i];
                if (x.parteBase == 0 && x.parteIva == 0)
                    continue;
                const LineaGuardada &l = d.lineas[i];
                const auto t = dias.find({d.serie, d.registrado ? (l.viene ? l.viene->numero : 0) : l.docuViene});
                const QDate dia = t == dias.end() ? d.fecha : t->second;
                if (!dia.isValid() || dia.year() != ejercicio) {
                    fuera(d, dia);
                    break;
                }
                const Cifras::Clase &k = c.clases[x.clase];
                auto &s = iva[{trimestre(dia), tasa(k.porIva)}];
                s.first += signo * x.parteBase;
                s.second += signo * x.parteIva;
                if (k.recargo != 0 && !conRecargo[x.clase]) {
                    conRecargo[x.clase] = true;
                    auto &r = recargo[{trimestre(dia), tasa(k.porRecargo)}];
                    r.first += signo * k.base;
                    r.second += signo * k.recargo;
                }
            }
            continue;
        }
        bool conImporte = false;
        for (const Cifras::Clase &k : c.clases)
            conImporte = conImporte || k.base != 0 || k.cuota != 0;
        if (!conImporte)
            continue;
        if (!d.fecha.isValid() || d.fecha.year() != ejercicio) {
            fuera(d, d.fecha);
            continue;
        }
        for (const Cifras::Clase &k : c.clases)
            for (const auto &[t, figuras] : k.porTipo) {
                auto &s = iva[{trimestre(d.fecha), tasa(t)}];
                s.first += signo * figuras[0];
                s.second += signo * figuras[1];
                if (figuras[2] != 0) {
                    auto &r = recargo[{trimestre(d.fecha), tasa(k.porRecargo)}];
                    r.first += signo * figuras[0];
                    r.second += signo * figuras[2];
                }
            }
    }
    struct Fila {
        const char *base, *tasa, *cuota;
        bool recargo;
    };
    static const Fila filas[] = {{"01", "02", "03", false}, {"04", "05", "06", false}, {"07", "08", "09", false},
                                 {"10", "11", "12", true},  {"13", "14", "15", true},  {"16", "17", "18", true}};
    for (int t = 1; t <= 4; ++t) {
        // The return as its window computes it.
        finance::DeclaracionIva d;
        d.Periodo = QStringLiteral("%1T").arg(t);
        d.LEERIVA300();
        d.Calcula();
        std::map<Clave, std::pair<qint64, qint64>> declaradoIva, declaradoRecargo;
        for (const Fila &x : filas) {
            if (d.Casilla(QString::fromLatin1(x.tasa)).trimmed().isEmpty())
                continue;
            const qint64 b = casilla(d, x.base).value_or(0), q = casilla(d, x.cuota).value_or(0);
            if (b != 0 || q != 0)
                (x.recargo ? declaradoRecargo : declaradoIva)[{t, tasa(d.Valor(QString::fromLatin1(x.tasa)).value_or(0))}] =
                    {b, q};
        }
        for (const bool conRecargo : {false, true}) {
            auto &nuestras = conRecargo ? recargo : iva;
            auto &suyas = conRecargo ? declaradoRecargo : declaradoIva;
            std::set<Clave> claves;
            for (const auto &[k, v] : nuestras)
                if (k.first == t && (v.first != 0 || v.second != 0))
                    claves.insert(k);
            for (const auto &[k, v] : suyas)
                claves.insert(k);
            for (const Clave &k : claves) {
                const auto a = nuestras[k], b = suyas[k];
                if (a != b)
                    f.push_back({QStringLiteral("iva-declarado"),
                                 QStringLiteral("El %1.º trimestre, %2 al %3 %: las facturas dan base %4 y cuota %5, el "
                                                "modelo 300 declara base %6 y cuota %7")
                                     .arg(QString::number(t), conRecargo ? QStringLiteral("recargo") : QStringLiteral("IVA"),
                                          QString::number(double(k.second) / 10000), Euros(a.first), Euros(a.second),
                                          Euros(b.first), Euros(b.second))});
            }
        }
        // The input VAT the purchase invoices of the quarter bear.
        const qint64 deducible = casilla(d, "22").value_or(0);
        if (deducible != soportado[t])
            f.push_back({QStringLiteral("iva-declarado"),
                         QStringLiteral("El %1.º trimestre: las facturas de compra soportan IVA %2, el modelo 300 "
                                        "deduce %3")
                             .arg(QString::number(t), Euros(soportado[t]), Euros(deducible))});
    }
}

namespace {

struct Suma {
    std::set<QString> quienes;
    qint64 base = 0, retenido = 0;
};

// What the landlords' purchase invoices withhold: each quarter's and, by
// tax number, the year's. The landlords are the suppliers whose
// withholding is the rents' (rows 19 and 20 of the rates, as the form
// takes its rate).
struct Arrendamientos {
    std::map<int, Suma> trimestres;
    std::map<QString, Suma> anuales;
    std::optional<double> tasa;

    explicit Arrendamientos(const Libro &libro)
    {
        std::map<QString, QString> arrendadores; // supplier -> tax number
        Filas(data::BaseProveedores,
              QStringLiteral("SELECT ProvCodigo, ProvCif, ProvSujetoIrpf, ProvPorcenirIrpf FROM ProveedoresTabla"),
              [&](dao::Recordset &r) {
                  const int fila = int(std::llround(Numero(r.value(3)))) + 11;
                  if (Texto(r.value(2)) == QLatin1String("1") && (fila == 19 || fila == 20))
                      arrendadores[Texto(r.value(0))] = Texto(r.value(1));
              });
        for (const DocumentoGuardado &d : libro.documentos) {
            if (d.tipo != QLatin1String("CFAC") || !arrendadores.count(d.tercero))
                continue;
            const Cifras &c = libro.CifrasDe(d);
            if (c.irpf == 0)
                continue;
            qint64 base = 0;
            for (const Cifras::Clase &k : c.clases)
                if (k.irpf != 0)
                    base += k.base;
            Suma &s = trimestres[d.fecha.isValid() ? trimestre(d.fecha) : 0];
            Suma &a = anuales[arrendadores[d.tercero]];
            for (Suma *x : {&s, &a}) {
                x->quienes.insert(d.tercero);
                x->base += base;
                x->retenido += c.irpf;
            }
        }
        Filas(data::BaseTiposIva,
              QStringLiteral("SELECT CodiIVA, TipoIVA FROM IVATAB WHERE CodiIVA IN ('19', '20') ORDER BY CodiIVA"),
              [&](dao::Recordset &r) {
                  if (!tasa)
                      tasa = Numero(r.value(1));
              });
    }
    // The forms read only the withholding off the journal and gross the
    // rent up from it at the rents' rate (code 19, else 20): 150,45 withheld
    // at 19 % declares 791,84 of rent, whatever the invoices' 791,83.
    qint64 AlquilerDeclarado(const Suma &s) const
    {
        return tasa && *tasa != 0 ? Centimos(double(std::llabs(s.retenido)) * 100 / *tasa / 100) : qint64(0);
    }
};

} // namespace

void RetencionesDeclaradas(const Libro &libro, std::vector<Fallo> &f)
{
    const Arrendamientos a(libro);
    const auto &trimestres = a.trimestres;
    const auto &anuales = a.anuales;
    const auto alquilerDeclarado = [&a](const Suma &s) { return a.AlquilerDeclarado(s); };
    if (Abierta(data::BaseApuntes))
        for (int t = 1; t <= 4; ++t) {
            finance::Declaracion115 m;
            m.Periodo = QStringLiteral("%1T").arg(t);
            m.LeeTipoYCuenta();
            QString error;
            const bool leido = m.LeerApuntes(&error);
            static const Suma ninguna;
            const Suma &s = trimestres.count(t) ? trimestres.at(t) : ninguna;
            const qint64 retenido = Centimos(m.registro.retenciones.Valor().value_or(0));
            const qint64 alquiler = Centimos(m.registro.arrendamientos.Valor().value_or(0));
            const qint64 cuantos = std::llround(m.registro.arrendadores.Valor().value_or(0));
            if ((!leido && s.retenido != 0) || retenido != s.retenido || alquiler != alquilerDeclarado(s) ||
                cuantos != qint64(s.quienes.size()))
                f.push_back({QStringLiteral("modelo-115"),
                             QStringLiteral("El %1.º trimestre: las facturas de %2 arrendadores dan alquileres %3 y "
                                            "retenciones %4 (que declaran %9 de alquileres); el modelo 115 declara %5 "
                                            "arrendadores, %6 y %7%8")
                                 .arg(QString::number(t), QString::number(s.quienes.size()), Euros(s.base),
                                      Euros(s.retenido), QString::number(cuantos), Euros(alquiler), Euros(retenido),
                                      leido ? QString() : QStringLiteral(" (") + error + u')',
                                      Euros(alquilerDeclarado(s)))});
        }
    // The annual summary's stored lines, where the user keeps one.
    const QString fichero = QStringLiteral("18%1%2.MDB").arg(EjercicioAbierto(), sesion().EmpresaActiva.trimmed());
    DeFichero(data::BaseModelo180, fichero, [&](const dao::DatabaseRef &b) {
        Filas(b, QStringLiteral("SELECT M180NIF, TOTAL(M180RENDI), TOTAL(M180RETEN) FROM MODE180 GROUP BY 1"),
              [&](dao::Recordset &r) {
                  static const Suma ninguna;
                  const auto x = anuales.find(Texto(r.value(0)));
                  const Suma &a = x == anuales.end() ? ninguna : x->second;
                  if (Centimos(Numero(r.value(1))) != a.base || Centimos(Numero(r.value(2))) != a.retenido)
                      f.push_back({QStringLiteral("modelo-180"),
                                   QStringLiteral("El resumen anual del arrendador %1 guarda alquileres %2 y retenciones "
                                                  "%3; sus facturas del año dan %4 y %5")
                                       .arg(Texto(r.value(0)), Euros(Centimos(Numero(r.value(1)))),
                                            Euros(Centimos(Numero(r.value(2)))), Euros(a.base), Euros(a.retenido))});
              });
    });
}

std::vector<Fallo> ComparaResumen180(const Libro &libro, const QStringList &textos)
{
    const Arrendamientos a(libro);
    QStringList mal;
    std::set<QString> vistos;
    qint64 alquiler = 0, retenido = 0;
    for (const QString &t : textos) {
        const QStringList c = t.split(u'|');
        if (c.size() == 3) {
            vistos.insert(c[0]);
            const auto x = a.anuales.find(c[0]);
            const Suma s = x == a.anuales.end() ? Suma{} : x->second;
            alquiler += a.AlquilerDeclarado(s);
            retenido += s.retenido;
            if (CentimosLeidos(c[2]) != std::llabs(s.retenido) || CentimosLeidos(c[1]) != a.AlquilerDeclarado(s))
                mal << QStringLiteral("el arrendador %1 declara alquileres %2 y retenciones %3; sus facturas retienen %4 (que "
                                      "declaran %5 de alquileres)")
                           .arg(c[0], c[1], c[2], Euros(s.retenido), Euros(a.AlquilerDeclarado(s)));
        } else if (c.size() == 4 && c[0] == QLatin1String("resumen")) {
            qint64 cuantos = 0;
            for (const auto &[nif, s] : a.anuales)
                cuantos += s.retenido != 0;
            if (c[1].toLongLong() != cuantos || CentimosLeidos(c[2]) != alquiler || CentimosLeidos(c[3]) != std::llabs(retenido))
                mal << QStringLiteral("el resumen dice %1 arrendadores, alquileres %2 y retenciones %3; las facturas dan %4, "
                                      "%5 y %6")
                           .arg(c[1], c[2], c[3], QString::number(cuantos), Euros(alquiler), Euros(std::llabs(retenido)));
        }
    }
    for (const auto &[nif, s] : a.anuales)
        if (s.retenido != 0 && !vistos.count(nif))
            mal << QStringLiteral("el arrendador %1 no sale, y sus facturas retienen %2").arg(nif, Euros(s.retenido));
    if (mal.isEmpty())
        return {};
    return {{QStringLiteral("modelo-180"),
             QStringLiteral("El modelo 180 de %1 leído de los apuntes: %2").arg(EjercicioAbierto(), mal.join(QStringLiteral("; ")))}};
}

} // namespace torvex::secuencia
