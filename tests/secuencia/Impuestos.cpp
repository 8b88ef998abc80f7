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

#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <string_view>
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

using Clave = std::pair<int, qint64>; // quarter, rate in ten-thousandths

// The return as the check works it out from the invoices it knows: base and
// quota in cents at each rate (VAT and surcharge apart), the input VAT, and
// the series of each quarter's sales invoices.
struct Devengado {
    std::map<Clave, std::pair<qint64, qint64>> iva, recargo;
    std::map<int, qint64> soportado;
    std::map<int, std::set<QString>> series;
};

Devengado devengado(const Libro &libro, std::vector<Fallo> *f)
{
    const int ejercicio = EjercicioAbierto().toInt();
    Devengado n;
    auto &iva = n.iva, &recargo = n.recargo;
    auto &soportado = n.soportado;
    const auto tasa = [](double t) { return std::llround(t * 10000); };
    const auto fuera = [&](const DocumentoGuardado &d, const QDate &dia) {
        if (f)
            f->push_back({QStringLiteral("iva-declarado"),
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
        if (d.fecha.isValid() && d.fecha.year() == ejercicio)
            n.series[trimestre(d.fecha)].insert(d.serie);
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
                // A class billed the surcharge declares its base even where
                // the surcharge comes to less than a cent.
                if ((k.recargo != 0 || k.porRecargo != 0) && !conRecargo[x.clase]) {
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
                if (figuras[2] != 0 || (k.porRecargo != 0 && !k.variosTipos)) {
                    auto &r = recargo[{trimestre(d.fecha), tasa(k.porRecargo)}];
                    r.first += signo * figuras[0];
                    r.second += signo * figuras[2];
                }
            }
    }
    return n;
}

// A return's boxes as some reader gives their text (nothing: the box was
// not there to read) against the check's figures for quarter t. `todo`
// holds the totals and the result as well: no run stores a return, so
// nothing comes in to compensate.
void comparaCasillas(const Devengado &n, int t, const std::function<std::optional<QString>(const QString &)> &texto,
                     const QString &donde, bool todo, std::vector<Fallo> &f)
{
    const auto cifra = [&](const char *k) { return CentimosLeidos(texto(QString::fromLatin1(k)).value_or(QString())); };
    struct Fila {
        const char *base, *tasa, *cuota;
        bool recargo;
    };
    static const Fila filas[] = {{"01", "02", "03", false}, {"04", "05", "06", false}, {"07", "08", "09", false},
                                 {"10", "11", "12", true},  {"13", "14", "15", true},  {"16", "17", "18", true}};
    std::map<Clave, std::pair<qint64, qint64>> declaradoIva, declaradoRecargo;
    for (const Fila &x : filas) {
        const QString r = texto(QString::fromLatin1(x.tasa)).value_or(QString()).trimmed();
        if (r.isEmpty())
            continue;
        const qint64 b = cifra(x.base), q = cifra(x.cuota);
        if (b != 0 || q != 0)
            (x.recargo ? declaradoRecargo : declaradoIva)[{t, CentimosLeidos(r) * 100}] = {b, q};
    }
    qint64 devengada = 0;
    for (const bool conRecargo : {false, true}) {
        const auto &nuestras = conRecargo ? n.recargo : n.iva;
        auto &suyas = conRecargo ? declaradoRecargo : declaradoIva;
        std::set<Clave> claves;
        for (const auto &[k, v] : nuestras)
            if (k.first == t && (v.first != 0 || v.second != 0))
                claves.insert(k);
        for (const auto &[k, v] : suyas)
            claves.insert(k);
        for (const Clave &k : claves) {
            const auto i = nuestras.find(k);
            const std::pair<qint64, qint64> a = i == nuestras.end() ? std::pair<qint64, qint64>{} : i->second;
            const auto b = suyas[k];
            devengada += a.second;
            if (a != b)
                f.push_back({QStringLiteral("iva-declarado"),
                             QStringLiteral("El %1.º trimestre, %2 al %3 %: las facturas dan base %4 y cuota %5, el "
                                            "modelo 300 %8 declara base %6 y cuota %7")
                                 .arg(QString::number(t), conRecargo ? QStringLiteral("recargo") : QStringLiteral("IVA"),
                                      QString::number(double(k.second) / 10000), Euros(a.first), Euros(a.second),
                                      Euros(b.first), Euros(b.second), donde)});
        }
    }
    const auto s = n.soportado.find(t);
    const qint64 deducible = s == n.soportado.end() ? 0 : s->second;
    std::vector<std::pair<const char *, qint64>> totales = {{"22", deducible}};
    if (todo) {
        const qint64 resultado = devengada - deducible;
        totales = {{"21", devengada}, {"22", deducible}, {"27", deducible}, {"28", resultado}, {"31", 0},
                   {"34", resultado}, {"I", std::max<qint64>(resultado, 0)}, {"D", std::min<qint64>(resultado, 0)}};
    }
    for (const auto &[k, debe] : totales) {
        // "A compensar o a devolver" shows the amount with or without its sign.
        const qint64 hay = cifra(k);
        if (hay != debe && !(k == std::string_view("D") && hay == -debe))
            f.push_back({QStringLiteral("iva-declarado"),
                         QStringLiteral("El %1.º trimestre: las facturas dan en la casilla %2 %3, el modelo 300 %4 "
                                        "pone «%5»")
                             .arg(QString::number(t), QString::fromLatin1(k), Euros(debe), donde,
                                  texto(QString::fromLatin1(k)).value_or(QStringLiteral("nada")))});
    }
}

// Every series the check's invoices of the quarter are in, named in what the
// return says it read ("Todas las series: facturas de las series 00 y 01,
// menos los abonos de la serie AB.").
void comparaSeries(const Devengado &n, int t, const QString &rotulo, const QString &donde, std::vector<Fallo> &f)
{
    const auto s = n.series.find(t);
    if (s == n.series.end())
        return;
    static const QRegularExpression separa(QStringLiteral("[\\s,.:]+"));
    const QStringList palabras = rotulo.split(separa, Qt::SkipEmptyParts);
    QStringList faltan;
    for (const QString &serie : s->second)
        if (serie.isEmpty() ? !rotulo.contains(QStringLiteral("sin serie")) : !palabras.contains(serie))
            faltan << (serie.isEmpty() ? QStringLiteral("sin serie") : serie);
    if (!faltan.isEmpty())
        f.push_back({QStringLiteral("iva-declarado"),
                     QStringLiteral("El %1.º trimestre tiene facturas de la serie %2; el modelo 300 %3 dice «%4»")
                         .arg(QString::number(t), faltan.join(QStringLiteral(", ")), donde, rotulo)});
}

} // namespace

void IvaDeclarado(const Libro &libro, std::vector<Fallo> &f)
{
    if (!Abierta(data::BaseFacturas))
        return;
    const Devengado n = devengado(libro, &f);
    for (int t = 1; t <= 4; ++t) {
        // The return as its window computes it.
        finance::DeclaracionIva d;
        d.Periodo = QStringLiteral("%1T").arg(t);
        d.LEERIVA300();
        d.Calcula();
        comparaCasillas(
            n, t, [&d](const QString &k) { return std::optional<QString>(d.Casilla(k)); }, QStringLiteral("calculado"),
            false, f);
    }
}

std::vector<Fallo> ComparaModelo300(const Libro &libro, const QString &periodo, const QStringList &textos)
{
    std::vector<Fallo> f;
    const int t = periodo.left(1).toInt();
    if (t < 1 || t > 4)
        return f;
    const Devengado n = devengado(libro, nullptr);
    for (const QString &prefijo : {QString(), QStringLiteral("pdf:")}) {
        std::map<QString, QString> cajas;
        for (const QString &x : textos)
            if (x.startsWith(prefijo) && (!prefijo.isEmpty() || !x.startsWith(QStringLiteral("pdf:"))))
                if (const qsizetype i = x.indexOf(u'|'); i >= 0)
                    cajas[x.mid(prefijo.size(), i - prefijo.size())] = x.mid(i + 1);
        const QString donde = prefijo.isEmpty() ? QStringLiteral("de la ventana") : QStringLiteral("del PDF");
        if (cajas.size() <= 1) {
            f.push_back({QStringLiteral("iva-declarado"),
                         QStringLiteral("El modelo 300 del %1 no tiene casillas %2").arg(periodo, donde)});
            continue;
        }
        comparaCasillas(
            n, t,
            [&cajas](const QString &k) {
                const auto i = cajas.find(k);
                return i == cajas.end() ? std::nullopt : std::optional<QString>(i->second);
            },
            donde, true, f);
        comparaSeries(n, t, cajas[QStringLiteral("series")], donde, f);
    }
    return f;
}

namespace {

struct Suma {
    std::set<QString> quienes;
    qint64 base = 0, retenido = 0;
};

} // namespace

std::map<QString, QString> Arrendadores()
{
    std::map<QString, QString> arrendadores;
    Filas(data::BaseProveedores,
          QStringLiteral("SELECT ProvCodigo, ProvCif, ProvSujetoIrpf, ProvPorcenirIrpf FROM ProveedoresTabla"),
          [&](dao::Recordset &r) {
              const int fila = int(std::llround(Numero(r.value(3)))) + 11;
              if (Texto(r.value(2)) == QLatin1String("1") && (fila == 19 || fila == 20))
                  arrendadores[Texto(r.value(0))] = Texto(r.value(1));
          });
    return arrendadores;
}

namespace {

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
        std::map<QString, QString> arrendadores = Arrendadores();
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
