/*
 * Rebuilds VAT return 300 and the rent withholding forms 115 and 180 from the invoices in a Libro,
 * and pushes a Fallo wherever what the application computed, showed, printed or wrote to file
 * differs. The VAT side goes through devengado, which sums cents by quarter and rate;
 * comparaCasillas then holds those sums to box texts, whichever reader supplies them. IvaGuardado
 * carries filed results from step to step, so IvaGuardadoTras has to run after a step that stores
 * a return before a later quarter can compensate from it. The withholding side goes through
 * Arrendamientos, which sums landlords' invoices by quarter and by tax number. Amounts are held in
 * whole cents and compared exactly, with no tolerance.
 */
#include "secuencia/Impuestos.h"

#include "data/companias/Modelo180.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/TiposIva.h"
#include "data/ventas/Facturas.h"
#include "data/companias/Proveedores.h"
#include "finance/retenciones/Declaracion115.h"
#include "finance/vat300/M300.h"
#include "finance/vat300/DeclaracionIva.h"
#include "platform/core/Sesion.h"
#include "secuencia/Gastos.h"
#include "secuencia/Lectura.h"
#include "secuencia/Secuencia.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <string_view>
#include <optional>
#include <set>

namespace torvex::secuencia {

namespace {

// Integer division puts months 1 to 3 in quarter 1: March gives (3 - 1) / 3 + 1 = 1 and April (4 -
// 1) / 3 + 1 = 2. An invalid date has month 0 and would also land in quarter 1, so callers test
// validity first.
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

// Walks the invoices once, purchases into the input VAT and sales into the rate tables, credit
// notes with their sign turned. With a list in f it also reports invoices whose date falls outside
// the open year; with null it leaves them out silently, which keeps the comparisons made after
// IvaDeclarado from repeating the same fault.
Devengado devengado(const Libro &libro, std::vector<Fallo> *f)
{
    const int ejercicio = EjercicioAbierto().toInt();
    Devengado n;
    auto &iva = n.iva, &recargo = n.recargo;
    auto &soportado = n.soportado;
    // Rates are doubles, so they are rounded to whole numbers before they serve as map keys: 5,2
    // becomes 52000 and 21 becomes 210000. Compared as doubles, two readings of one rate could end
    // up in separate rows.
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
            // Tested before the date, so a purchase without VAT raises no fault even when its date
            // is missing or lies in another year.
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
        // Till invoices are split line by line because one closing can bill tickets sold on
        // several days, which may fall in different quarters. Sales invoices that fail this test
        // go whole into the quarter of their own date.
        if (c.ivaIncluido && !d.caja.isEmpty()) {
            // A till's invoice: each line on the day its ticket was sold; a
            // class's surcharge on its first line's.
            std::vector<bool> conRecargo(c.clases.size(), false);
            // c.lineas runs parallel to d.lineas, and each line's clase indexes c.clases; the loop
            // relies on both.
            for (size_t i = 0; i < d.lineas.size(); ++i) {
                const Cifras::Linea &x = c.lineas[i];
                if (x.parteBase == 0 && x.parteIva == 0)
                    continue;
                const LineaGuardada &l = d.lineas[i];
                // The ticket is looked up in the invoice's own series, by the number of the line's
                // origin or by docuViene, depending on registrado. A line whose number matches no
                // ticket is declared on the invoice's date.
                const auto t = dias.find({d.serie, d.registrado ? (l.viene ? l.viene->numero : 0) : l.docuViene});
                const QDate dia = t == dias.end() ? d.fecha : t->second;
                if (!dia.isValid() || dia.year() != ejercicio) {
                    fuera(d, dia);
                    // One fault per invoice is enough, so the remaining lines are dropped as well;
                    // the lines already added stay in the sums.
                    break;
                }
                const Cifras::Clase &k = c.clases[x.clase];
                auto &s = iva[{trimestre(dia), tasa(k.porIva)}];
                s.first += signo * x.parteBase;
                s.second += signo * x.parteIva;
                // A class billed the surcharge declares its base even where
                // the surcharge comes to less than a cent.
                if ((k.recargo != 0 || k.porRecargo != 0) && !conRecargo[x.clase]) {
                    // The surcharge is known per class and not per line, so it is added once,
                    // whole. If a class has lines sold on 31 March and 1 April, in that order, its
                    // VAT is split between quarters 1 and 2 while its surcharge goes entirely to
                    // quarter 1.
                    conRecargo[x.clase] = true;
                    auto &r = recargo[{trimestre(dia), tasa(k.porRecargo)}];
                    r.first += signo * k.base;
                    r.second += signo * k.recargo;
                }
            }
            continue;
        }
        // An invoice whose classes are all zero is passed over before its date is looked at, so it
        // cannot be reported as outside the year. Its series has already been noted for the
        // quarter.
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
                // figuras holds base, VAT quota and surcharge, in that order, for one rate of the
                // class.
                auto &s = iva[{trimestre(d.fecha), tasa(t)}];
                s.first += signo * figuras[0];
                s.second += signo * figuras[1];
                // A surcharge row is opened when there is an amount, or when the class bears a
                // surcharge rate and does not mix VAT rates. That keeps the base of a surcharge
                // that rounds to 0 cents, without giving each rate of a mixed class a row it has
                // no amount for.
                if (figuras[2] != 0 || (k.porRecargo != 0 && !k.variosTipos)) {
                    auto &r = recargo[{trimestre(d.fecha), tasa(k.porRecargo)}];
                    r.first += signo * figuras[0];
                    r.second += signo * figuras[2];
                }
            }
    }
    return n;
}

// The output VAT (surcharge included) and the input VAT of quarter t, by the
// check's figures.
qint64 devengadaDe(const Devengado &n, int t)
{
    // Only the quotas are added, v.second; the bases play no part in the result.
    qint64 total = 0;
    for (const auto *m : {&n.iva, &n.recargo})
        for (const auto &[k, v] : *m)
            if (k.first == t)
                total += v.second;
    return total;
}
qint64 deducibleDe(const Devengado &n, int t)
{
    const auto s = n.soportado.find(t);
    return s == n.soportado.end() ? 0 : s->second;
}

// What quarter t takes to compensate: what the previous quarter's return
// left to compensate when a step stored it (the check's figure then: later
// invoices of that quarter do not change a return filed).
qint64 compensacionDe(const IvaGuardado &guardado, int t)
{
    // The first quarter compensates nothing: a balance from the year before is not looked for.
    if (t <= 1)
        return 0;
    const auto i = guardado.find(EjercicioAbierto() + u'|' + QString::number(t - 1) + u'T');
    // Results are stored signed, and only a negative one carries over, still negative so that it
    // can simply be added: -5000 stored for 1T gives -5000 in 2T, while +3000 gives 0. With no
    // return stored for the previous quarter it is 0 as well.
    return i == guardado.end() ? 0 : std::min<qint64>(i->second, 0);
}

// Quarter t's figures as the check had them when a step stored its return,
// beside its result: "2026|1T|31" what it compensated, "2026|1T|iva|210000|b"
// and "|c" a rate's base and quota ("rec" the surcharge's), "2026|1T|soportado".
void recuerda(IvaGuardado &g, const QString &clave, const Devengado &n, int t, qint64 compensa)
{
    // The details of an earlier filing are erased first, or a rate that the quarter no longer has
    // would survive and come back through recordado. The bar closing the prefix keeps the scan to
    // this return's own details, and the ordered map holds them together.
    for (auto i = g.lower_bound(clave + u'|'); i != g.end() && i->first.startsWith(clave + u'|');)
        i = g.erase(i);
    // The plain key holds the signed result, which compensacionDe looks up for the next quarter.
    g[clave] = devengadaDe(n, t) - deducibleDe(n, t) + compensa;
    g[clave + QStringLiteral("|31")] = compensa;
    g[clave + QStringLiteral("|soportado")] = deducibleDe(n, t);
    for (const auto &[nombre, m] : {std::pair{"iva", &n.iva}, std::pair{"rec", &n.recargo}})
        for (const auto &[k, v] : *m)
            if (k.first == t) {
                const QString r = clave + u'|' + QString::fromLatin1(nombre) + u'|' + QString::number(k.second);
                g[r + QStringLiteral("|b")] = v.first;
                g[r + QStringLiteral("|c")] = v.second;
            }
}

// The figures a stored return was filed with, as `recuerda` kept them.
Devengado recordado(const IvaGuardado &g, const QString &clave, int t)
{
    // The series are not kept by recuerda, so the result has none. The "31" entry is skipped here
    // too; ComparaFichero300 takes it straight from the map.
    Devengado n;
    for (auto i = g.lower_bound(clave + u'|'); i != g.end() && i->first.startsWith(clave + u'|'); ++i) {
        const QStringList p = i->first.mid(clave.size() + 1).split(u'|');
        if (p.size() == 1 && p[0] == QLatin1String("soportado"))
            n.soportado[t] = i->second;
        else if (p.size() == 3) {
            // A detail key has three parts, table, rate and b or c: "iva|210000|b" fills the base
            // of the VAT row at 21 %. The two entries of a rate arrive separately and meet in the
            // same row.
            auto &fila = (p[0] == QLatin1String("iva") ? n.iva : n.recargo)[{t, p[1].toLongLong()}];
            (p[2] == QLatin1String("b") ? fila.first : fila.second) = i->second;
        }
    }
    return n;
}

// A return's boxes as some reader gives their text (nothing: the box was
// not there to read) against the check's figures for quarter t. `todo`
// holds the totals and the result as well, box 31 taking `compensa` from
// the previous quarter's stored return.
void comparaCasillas(const Devengado &n, int t, const std::function<std::optional<QString>(const QString &)> &texto,
                     const QString &donde, bool todo, std::vector<Fallo> &f, qint64 compensa = 0,
                     const QString &regla = QStringLiteral("iva-declarado"))
{
    const auto cifra = [&](const char *k) { return CentimosLeidos(texto(QString::fromLatin1(k)).value_or(QString())); };
    struct Fila {
        const char *base, *tasa, *cuota;
        bool recargo;
    };
    // Each row names the boxes of its base, rate and quota. The first three rows are VAT and the
    // last three surcharge, and the flag decides which table a row is compared with.
    static const Fila filas[] = {{"01", "02", "03", false}, {"04", "05", "06", false}, {"07", "08", "09", false},
                                 {"10", "11", "12", true},  {"13", "14", "15", true},  {"16", "17", "18", true}};
    std::map<Clave, std::pair<qint64, qint64>> declaradoIva, declaradoRecargo;
    for (const Fila &x : filas) {
        const QString r = texto(QString::fromLatin1(x.tasa)).value_or(QString()).trimmed();
        // A row without a rate has nothing to be matched by and is not compared.
        if (r.isEmpty())
            continue;
        const qint64 b = cifra(x.base), q = cifra(x.cuota);
        // CentimosLeidos gives the rate in hundredths, and a further 100 brings it to the
        // ten-thousandths of Clave: "21,00" is 2100 and then 210000. Rows with zero base and quota
        // are dropped, as the check's own zero rows are below, so a rate that is merely printed is
        // no difference.
        if (b != 0 || q != 0)
            (x.recargo ? declaradoRecargo : declaradoIva)[{t, CentimosLeidos(r) * 100}] = {b, q};
    }
    // Summed from the check's own figures and not from the return's, so box 21 is held to the
    // invoices even when a row above it is already wrong.
    qint64 devengada = 0;
    for (const bool conRecargo : {false, true}) {
        const auto &nuestras = conRecargo ? n.recargo : n.iva;
        auto &suyas = conRecargo ? declaradoRecargo : declaradoIva;
        // The union of both sides' rates, so that a rate the return leaves out and one it invents
        // are both reported.
        std::set<Clave> claves;
        for (const auto &[k, v] : nuestras)
            if (k.first == t && (v.first != 0 || v.second != 0))
                claves.insert(k);
        for (const auto &[k, v] : suyas)
            claves.insert(k);
        for (const Clave &k : claves) {
            const auto i = nuestras.find(k);
            const std::pair<qint64, qint64> a = i == nuestras.end() ? std::pair<qint64, qint64>{} : i->second;
            // A rate missing from the return is created here as 0 and 0, and the comparison then
            // fails against the invoices' figures.
            const auto b = suyas[k];
            devengada += a.second;
            if (a != b)
                f.push_back({regla,
                             QStringLiteral("El %1.º trimestre, %2 al %3 %: las facturas dan base %4 y cuota %5, el "
                                            "modelo 300 %8 declara base %6 y cuota %7")
                                 .arg(QString::number(t), conRecargo ? QStringLiteral("recargo") : QStringLiteral("IVA"),
                                      QString::number(double(k.second) / 10000), Euros(a.first), Euros(a.second),
                                      Euros(b.first), Euros(b.second), donde)});
        }
    }
    const qint64 deducible = deducibleDe(n, t);
    std::vector<std::pair<const char *, qint64>> totales = {{"22", deducible}};
    if (todo) {
        const qint64 diferencia = devengada - deducible, resultado = diferencia + compensa;
        totales = {{"21", devengada},  {"22", deducible}, {"27", deducible},
                   {"28", diferencia}, {"30", diferencia}, {"31", compensa},
                   {"34", resultado},  {"I", std::max<qint64>(resultado, 0)}, {"D", std::min<qint64>(resultado, 0)}};
    }
    for (const auto &[k, debe] : totales) {
        // "A compensar o a devolver" shows the amount with or without its sign.
        const qint64 hay = cifra(k);
        // The string_view compares the letters; comparing the const char pointers would depend on
        // where the literals are stored. Only D may differ in sign.
        if (hay != debe && !(k == std::string_view("D") && hay == -debe))
            f.push_back({regla,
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
    // A quarter without sales invoices demands nothing of the label.
    const auto s = n.series.find(t);
    if (s == n.series.end())
        return;
    static const QRegularExpression separa(QStringLiteral("[\\s,.:]+"));
    // The label is cut into whole words so that series 00 is not taken as present because some
    // longer number contains it. An invoice without a series is searched for in the uncut label,
    // since "sin serie" would be split in two.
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

// Computes the four quarters' returns and compares their rate rows and input VAT with the
// invoices. It is the caller that hands devengado the fault list, so invoices outside the year are
// reported from here.
void IvaDeclarado(const Libro &libro, std::vector<Fallo> &f)
{
    if (!Abierta(data::BaseFacturas))
        return;
    const Devengado n = devengado(libro, &f);
    for (int t = 1; t <= 4; ++t) {
        // The return as its window computes it.
        finance::DeclaracionIva d;
        // The period has to be set before LEERIVA300 reads, and Calcula works on what was read.
        // Each quarter uses a new declaration, so nothing read for one quarter reaches the next.
        d.Periodo = QStringLiteral("%1T").arg(t);
        d.LEERIVA300();
        d.Calcula();
        comparaCasillas(
            n, t, [&d](const QString &k) { return std::optional<QString>(d.Casilla(k)); }, QStringLiteral("calculado"),
            false, f);
    }
}

// Holds a finished return to the invoices twice, once as its window shows it and once as its PDF
// prints it. The texts arrive as "box|text", those of the PDF with "pdf:" in front, and both must
// agree with the same figures.
std::vector<Fallo> ComparaModelo300(const Libro &libro, const QString &periodo, const QStringList &textos,
                                    const IvaGuardado &guardado)
{
    std::vector<Fallo> f;
    // The period is written "1T" to "4T". Anything that does not begin with such a digit yields no
    // faults at all.
    const int t = periodo.left(1).toInt();
    if (t < 1 || t > 4)
        return f;
    const Devengado n = devengado(libro, nullptr);
    for (const QString &prefijo : {QString(), QStringLiteral("pdf:")}) {
        std::map<QString, QString> cajas;
        // Every text starts with the empty prefix, so the window's pass has to turn away the PDF's
        // entries explicitly. The cut is made at the first bar, and bars further on stay in the
        // text.
        for (const QString &x : textos)
            if (x.startsWith(prefijo) && (!prefijo.isEmpty() || !x.startsWith(QStringLiteral("pdf:"))))
                if (const qsizetype i = x.indexOf(u'|'); i >= 0)
                    cajas[x.mid(prefijo.size(), i - prefijo.size())] = x.mid(i + 1);
        const QString donde = prefijo.isEmpty() ? QStringLiteral("de la ventana") : QStringLiteral("del PDF");
        // With no boxes, or with just one entry such as the series label, a single fault is raised
        // instead of one for each box.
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
            donde, true, f, compensacionDe(guardado, t));
        // If the label was not read, the lookup gives an empty text and every series of the
        // quarter is reported as missing.
        comparaSeries(n, t, cajas[QStringLiteral("series")], donde, f);
    }
    return f;
}

// Negative when the quarter is left to compensate, positive when there is something to pay; in
// cents, from the invoices as they stand now.
qint64 ResultadoDelTrimestre(const Libro &libro, int t, const IvaGuardado &guardado)
{
    const Devengado n = devengado(libro, nullptr);
    return devengadaDe(n, t) - deducibleDe(n, t) + compensacionDe(guardado, t);
}

IvaGuardado IvaGuardadoTras(const Libro &libro, const IvaGuardado *antes)
{
    IvaGuardado g = antes ? *antes : IvaGuardado{};
    // Worked out on the first stored return and reused, since the books do not change within the
    // loop; a step that stores none does not pay for it.
    std::optional<Devengado> n;
    for (const Lectura &l : LoDelPaso().lecturas) {
        const int t = l.clave.left(1).toInt();
        if (l.ventana != QLatin1String("Modelo 300 grabado") || t < 1 || t > 4)
            continue;
        // A return read back as stored and filed again keeps its figures.
        if (l.textos.contains(QStringLiteral("releida|1")))
            continue;
        if (!n)
            n = devengado(libro, nullptr);
        // The compensation is read from g, the copy being updated, and not from antes. If a step
        // stores 1T and then 2T, the second quarter takes what the first has just left.
        recuerda(g, EjercicioAbierto() + u'|' + l.clave, *n, t, compensacionDe(g, t));
    }
    return g;
}

namespace {

// The agency's record of a return, field by field: where each starts and
// how wide it is.
struct Campo {
    // desde counts from 0, while the faults give the position counted from 1.
    int desde, ancho;
};
constexpr Campo kCabecera{0, 6}, kSinActividad{6, 1}, kAdministracion{7, 5}, kNif{12, 9}, kHueco{21, 4},
    kApellidos{25, 30}, kNombre{55, 15}, kEjercicio{148, 4}, kPeriodo{152, 2}, kCompensar{531, 13},
    kDevolver{544, 13}, kCuentaDevolucion{557, 20}, kFormaDePago{577, 2}, kIngreso{579, 13}, kCuentaIngreso{592, 20},
    kBlancos1{612, 100}, kCeros{712, 9}, kBlancos2{721, 350}, kSiglo{1071, 2}, kMes{1073, 10}, kAnoDelPlazo{1083, 4};
// The end of the last field, 1083 + 4. Changing a width above means moving the fields after it and
// this length too.
constexpr int kLargo = 1087;

// The boxes' fields from position 154 on: an amount takes 13 digits (11
// and the cents), a VAT rate 4, a surcharge rate 3, the share of box 29 5.
std::map<QString, Campo> camposDeCasillas()
{
    // Positions are accumulated, so one box's width moves all those after it: box 01 starts at
    // 154, 02 at 167, 03 at 171 and 04 at 184. The 34 widths add up to 377, which ends exactly
    // where kCompensar starts, at 531.
    std::map<QString, Campo> m;
    int p = 154;
    for (int i = 1; i <= 34; ++i) {
        // Two digits, "01" to "34", because comparaCasillas asks for the boxes by those names.
        const QString k = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        const int ancho = (i == 2 || i == 5 || i == 8) ? 4 : (i == 11 || i == 14 || i == 17) ? 3 : i == 29 ? 5 : 13;
        m[k] = {p, ancho};
        p += ancho;
    }
    return m;
}

// A figure of the record in hundredths ("N" before it when below zero);
// nothing when the field holds anything else.
std::optional<qint64> centesimas(const QString &campo)
{
    const bool negativo = campo.startsWith(u'N');
    const QString digitos = negativo ? campo.mid(1) : campo;
    // At least one digit and nothing else: a blank field or a lone "N" is no figure and must not
    // pass for zero.
    static const QRegularExpression soloCifras(QStringLiteral("^\\d+$"));
    if (!soloCifras.match(digitos).hasMatch())
        return std::nullopt;
    return (negativo ? -1 : 1) * digitos.toLongLong();
}

// Upper case, padded with spaces on the right and, through the last argument, cut when longer than
// n, so the field always fills its width.
QString ancho(const QString &texto, int n) { return texto.toUpper().leftJustified(n, u' ', true); }

} // namespace

// Checks the fixed-width record written for the agency. The boxes are turned back into amounts and
// go through comparaCasillas, as the window's do, and the fields around them are compared as exact
// text, each difference being a fault of its own.
std::vector<Fallo> ComparaFichero300(const Libro &libro, const QString &periodo, const QStringList &textos,
                                     const IvaGuardado &guardado)
{
    std::vector<Fallo> f;
    const int t = periodo.left(1).toInt();
    if (t < 1 || t > 4)
        return f;
    std::map<QString, QString> dado;
    for (const QString &x : textos)
        if (const qsizetype i = x.indexOf(u'|'); i >= 0)
            dado[x.left(i)] = x.mid(i + 1);
    // A return printed on paper is read as the window's is; one only stored
    // is held by what compensates from it or reads it back.
    if (dado[QStringLiteral("formato")] != QLatin1String("Continuo"))
        return f;
    const QString linea = dado[QStringLiteral("linea")];
    const auto falla = [&](const QString &que) {
        f.push_back({QStringLiteral("modelo-300-fichero"),
                     QStringLiteral("El fichero del modelo 300 del %1 para la Agencia Tributaria: %2").arg(periodo, que)});
    };
    // Every field is found by position, so a record of the wrong length is reported once and left
    // there; the comparisons after it would fail for that reason alone.
    if (linea.size() != kLargo) {
        falla(QStringLiteral("tiene %1 caracteres, no %2").arg(linea.size()).arg(kLargo));
        return f;
    }
    const auto en = [&](Campo c) { return linea.mid(c.desde, c.ancho); };
    const auto debe = [&](Campo c, const QString &esperado, const QString &que) {
        if (en(c) != esperado)
            falla(QStringLiteral("%1 en la posición %2 es «%3», debía ser «%4»").arg(que).arg(c.desde + 1).arg(en(c), esperado));
    };
    // The "N" of a negative amount takes one of the n places: -250000 in 13 places is
    // "N000000250000", and 250000 is "0000000250000".
    const auto cifra = [](qint64 v, int n) {
        const QString d = QString::number(std::llabs(v));
        return v < 0 ? u'N' + d.rightJustified(n - 1, u'0') : d.rightJustified(n, u'0');
    };

    // Read back as stored ("releida|1"), the return is filed with the
    // figures it was stored with.
    const QString clave = EjercicioAbierto() + u'|' + periodo;
    const bool releida = dado[QStringLiteral("releida")] == QLatin1String("1");
    // recuerda writes the result and its "|31" entry together, so finding the key here is what
    // lets guardado.at below succeed without throwing.
    if (releida && !guardado.count(clave)) {
        falla(QStringLiteral("se ha releído un modelo que ningún paso grabó"));
        return f;
    }
    // A return read back is held to the figures kept when it was filed, because invoices may have
    // been added to the quarter since then. A new one is held to the books as they are now.
    const Devengado n = releida ? recordado(guardado, clave, t) : devengado(libro, nullptr);
    const qint64 compensa = releida ? guardado.at(clave + QStringLiteral("|31")) : compensacionDe(guardado, t);
    const qint64 resultado = devengadaDe(n, t) - deducibleDe(n, t) + compensa;
    const bool efectivo = dado[QStringLiteral("efectivo")] == QLatin1String("1");
    // A refund asked for by transfer (no bank chosen: its account blank).
    const bool devuelve = resultado < 0 && dado[QStringLiteral("devolver")] == QLatin1String("1");
    const QString ejercicio = EjercicioAbierto();

    debe(kCabecera, QStringLiteral("30001 "), QStringLiteral("la cabecera"));
    // "N" only for a result of exactly zero; a return to pay, to compensate or to refund leaves a
    // space.
    debe(kSinActividad, resultado == 0 ? QStringLiteral("N") : QStringLiteral(" "), QStringLiteral("«sin actividad»"));
    debe(kAdministracion, dado[QStringLiteral("codigo")].rightJustified(5, u'0'), QStringLiteral("la administración"));
    debe(kNif, ancho(dado[QStringLiteral("nif")], 9), QStringLiteral("el NIF"));
    debe(kHueco, QString(4, u' '), QStringLiteral("el hueco tras el NIF"));
    const QString nombre = dado[QStringLiteral("nombre")];
    // The comma separates the two fields: what precedes it goes to the surnames and what follows,
    // trimmed, to the first name. A name without a comma goes whole into the first field and
    // leaves the second blank.
    const qsizetype coma = nombre.indexOf(u',');
    debe(kApellidos, ancho(coma < 0 ? nombre : nombre.left(coma), 30), QStringLiteral("los apellidos o la razón social"));
    debe(kNombre, ancho(coma < 0 ? QString() : nombre.mid(coma + 1).trimmed(), 15), QStringLiteral("el nombre"));
    debe(kEjercicio, ejercicio, QStringLiteral("el ejercicio"));
    debe(kPeriodo, periodo, QStringLiteral("el periodo"));

    // The boxes, read as amounts and held to the check's figures as the
    // window's are; the share attributed is all of it.
    const std::map<QString, Campo> campos = camposDeCasillas();
    std::map<QString, QString> cajas;
    for (const auto &[k, c] : campos) {
        // A field that is not a number is reported and then counted as 0, so it may also show up
        // as a difference in the comparison below.
        const std::optional<qint64> v = centesimas(en(c));
        if (!v)
            falla(QStringLiteral("la casilla %1 (posición %2) es «%3», no una cifra").arg(k).arg(c.desde + 1).arg(en(c)));
        // Written back as text in euros, the form comparaCasillas reads. A rate survives the trip
        // too: "2100" becomes 21,00 and "520" becomes 5,20, which give the keys 210000 and 52000.
        cajas[k] = Euros(v.value_or(0));
    }
    debe(campos.at(QStringLiteral("29")), QStringLiteral("10000"), QStringLiteral("la casilla 29"));
    cajas[QStringLiteral("I")] = Euros(centesimas(en(kIngreso)).value_or(0));
    cajas[QStringLiteral("D")] = Euros(centesimas(en(devuelve ? kDevolver : kCompensar)).value_or(0));
    comparaCasillas(
        n, t,
        [&cajas](const QString &k) {
            const auto i = cajas.find(k);
            return i == cajas.end() ? std::nullopt : std::optional<QString>(i->second);
        },
        QStringLiteral("del fichero"), true, f, compensa, QStringLiteral("modelo-300-fichero"));

    // The result: to compensate, or to pay in cash or by direct debit (no
    // bank was chosen: its account blank).
    debe(kCompensar, resultado < 0 && !devuelve ? cifra(resultado, 13) : QString(13, u'0'),
         QStringLiteral("el importe a compensar"));
    debe(kDevolver, devuelve ? cifra(resultado, 13) : QString(13, u'0'), QStringLiteral("el importe a devolver"));
    debe(kCuentaDevolucion, QString(20, u' '), QStringLiteral("la cuenta de la devolución"));
    // Two places, one for cash and one for direct debit, with an X in the one chosen; both stay
    // blank when there is nothing to pay.
    debe(kFormaDePago,
         resultado > 0 ? (efectivo ? QStringLiteral("X ") : QStringLiteral(" X")) : QStringLiteral("  "),
         QStringLiteral("la forma de pago"));
    debe(kIngreso, resultado > 0 ? cifra(resultado, 13) : QString(13, u'0'), QStringLiteral("el importe a ingresar"));
    debe(kCuentaIngreso, QString(20, u' '), QStringLiteral("la cuenta del ingreso"));
    debe(kBlancos1, QString(100, u' '), QStringLiteral("el hueco tras el pago"));
    debe(kCeros, QString(9, u'0'), QStringLiteral("los ceros tras el pago"));
    debe(kBlancos2, QString(350, u' '), QStringLiteral("el hueco final"));
    debe(kSiglo, QStringLiteral("20"), QStringLiteral("el siglo del plazo"));
    static const char *const meses[] = {"ABRIL", "JULIO", "OCTUBRE", "ENERO"};
    // The month is the one after the quarter ends, and t was checked to be 1 to 4 before it
    // indexes the table.
    debe(kMes, QString::fromLatin1(meses[t - 1]).leftJustified(10), QStringLiteral("el mes del plazo"));
    // The fourth quarter's term falls in the next year: 4T of 2026 expects ENERO and 2027, and 1T
    // of 2026 expects ABRIL and 2026.
    debe(kAnoDelPlazo, QString::number(ejercicio.toInt() + (t == 4 ? 1 : 0)), QStringLiteral("el año del plazo"));
    return f;
}

namespace {

struct Suma {
    // A set of supplier codes, so a landlord with several invoices counts once.
    std::set<QString> quienes;
    qint64 base = 0, retenido = 0;
};

} // namespace

// Gives supplier code to tax number for the suppliers subject to withholding at one of the rents'
// rates. The rate is stored as an index that lies 11 below its row, so only 8 and 9 pass, as rows
// 19 and 20.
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
    // Key 0 gathers invoices without a valid date: they match none of the quarters 1 to 4 but
    // still count in the year's sums.
    std::map<int, Suma> trimestres;
    // Keyed by tax number, so two supplier codes sharing one are added together.
    std::map<QString, Suma> anuales;
    std::optional<double> tasa;

    explicit Arrendamientos(const Libro &libro)
    {
        std::map<QString, QString> arrendadores = Arrendadores();
        for (const DocumentoGuardado &d : libro.documentos) {
            if (d.tipo != QLatin1String("CFAC") || !arrendadores.count(d.tercero))
                continue;
            const Cifras &c = libro.CifrasDe(d);
            // An invoice that withholds nothing is left out entirely: it adds no rent, and its
            // landlord is not counted.
            if (c.irpf == 0)
                continue;
            qint64 base = 0;
            // On an invoice with several classes only the bases that bear withholding are rent.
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
                  // The rows come ordered by code, so the first one read wins: code 19 where it
                  // exists, otherwise 20.
                  if (!tasa)
                      tasa = Numero(r.value(1));
              });
    }
    // The forms read only the withholding off the journal and gross the
    // rent up from it at the rents' rate (code 19, else 20): 150,45 withheld
    // at 19 % declares 791,84 of rent, whatever the invoices' 791,83.
    qint64 AlquilerDeclarado(const Suma &s) const
    {
        // In cents, 15045 * 100 / 19 / 100 is 791,84 euros, which Centimos rounds to 79184.
        // Without a rate, or with a rate of 0, the rent is 0 and the division is avoided.
        return tasa && *tasa != 0 ? Centimos(double(std::llabs(s.retenido)) * 100 / *tasa / 100) : qint64(0);
    }
};

} // namespace

// Two separate checks: form 115 is read afresh from the journal for each quarter and held to the
// rent grossed up from the withholding, while the stored annual summary is held to the invoices'
// own bases.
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
            // The period goes in first, and the rate and account are read before the journal
            // entries.
            m.LeeTipoYCuenta();
            QString error;
            const bool leido = m.LeerApuntes(&error);
            // A quarter without rents is compared with zeros, so a form that declares something
            // there is reported.
            static const Suma ninguna;
            const Suma &s = trimestres.count(t) ? trimestres.at(t) : ninguna;
            const qint64 retenido = Centimos(m.registro.retenciones.Valor().value_or(0));
            const qint64 alquiler = Centimos(m.registro.arrendamientos.Valor().value_or(0));
            const qint64 cuantos = std::llround(m.registro.arrendadores.Valor().value_or(0));
            // A failed reading is a fault in itself only when the invoices do withhold something;
            // in a quarter without withholding the form need only show zeros.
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
                  // A tax number with stored lines but no landlord's invoices is compared with
                  // zeros, so leftover lines in the summary are reported.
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

// Takes form 180 as read from the journal: lines of three parts, tax number, rent and withheld,
// and a closing line "resumen" with the count and both totals. Unlike the stored summary, its
// rents are held to AlquilerDeclarado.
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
            // The expected total adds each landlord's rent already rounded, as the lines show it;
            // grossing up the total withheld in one go could differ by a cent. It grows line by
            // line, so the "resumen" line has to come after all the landlords' lines.
            alquiler += a.AlquilerDeclarado(s);
            retenido += s.retenido;
            if (CentimosLeidos(c[2]) != std::llabs(s.retenido) || CentimosLeidos(c[1]) != a.AlquilerDeclarado(s))
                mal << QStringLiteral("el arrendador %1 declara alquileres %2 y retenciones %3; sus facturas retienen %4 (que "
                                      "declaran %5 de alquileres)")
                           .arg(c[0], c[1], c[2], Euros(s.retenido), Euros(a.AlquilerDeclarado(s)));
        } else if (c.size() == 4 && c[0] == QLatin1String("resumen")) {
            qint64 cuantos = 0;
            // Landlords whose invoices cancel out to zero withheld are not expected in the count.
            for (const auto &[nif, s] : a.anuales)
                cuantos += s.retenido != 0;
            if (c[1].toLongLong() != cuantos || CentimosLeidos(c[2]) != alquiler || CentimosLeidos(c[3]) != std::llabs(retenido))
                mal << QStringLiteral("el resumen dice %1 arrendadores, alquileres %2 y retenciones %3; las facturas dan %4, "
                                      "%5 y %6")
                           .arg(c[1], c[2], c[3], QString::number(cuantos), Euros(alquiler), Euros(std::llabs(retenido)));
        }
    }
    // The loop above sees only the tax numbers that the form lists; this one finds the landlords
    // it leaves out.
    for (const auto &[nif, s] : a.anuales)
        if (s.retenido != 0 && !vistos.count(nif))
            mal << QStringLiteral("el arrendador %1 no sale, y sus facturas retienen %2").arg(nif, Euros(s.retenido));
    if (mal.isEmpty())
        return {};
    // All the differences are joined into one fault, so a form yields at most one.
    return {{QStringLiteral("modelo-180"),
             QStringLiteral("El modelo 180 de %1 leído de los apuntes: %2").arg(EjercicioAbierto(), mal.join(QStringLiteral("; ")))}};
}

// Gives the window's boxes as "box|text", the form ComparaModelo300 takes apart. A box the window
// does not have is left out and not sent as empty, which lets the comparison tell "nada" from a
// blank box.
QStringList CasillasMostradas(finance::M300 *w)
{
    QStringList out;
    for (const QString &k : finance::DeclaracionIva::Casillas())
        if (w->Caja(k))
            out << k + u'|' + w->Caja(k)->text().trimmed();
    out << QStringLiteral("series|") + w->lblSeries()->text().trimmed();
    return out;
}

} // namespace torvex::secuencia
