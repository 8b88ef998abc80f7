/*
 * Works out which commission settlements the office owes and checks the commission files against
 * them. The rows of invoices and returns are read as they stand now, the stored settlements are
 * rebuilt from their heads and lines, and the settlements a step should have made come from the
 * step's readings, the settlements before it and those rows. LiquidacionesTras gives the record to
 * carry into the next step; LiquidacionesCuadran derives the same record for the step just done
 * and reports where the files or the rows' marks differ from it. Both take the step from
 * LoDelPaso(), so they must run while that still describes it.
 */
#include "secuencia/Liquidaciones.h"

#include "data/companias/Comisiones.h"
#include "secuencia/Libros.h"
#include "secuencia/Lectura.h"
#include "secuencia/Secuencia.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace torvex::secuencia {

namespace {

// The window name a reading must carry to count as a settlement; the rule and both public
// functions match on this same text.
const QString kLectura = QStringLiteral("Liquidación de comisiones");

// Besides the messages, the check of the marks compares this text with the pay day a row stores,
// so the format has to stay the one the rows use.
QString dia(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// A figure as settlements keep it: to six decimals, as figures of a few
// decimals each add up.
double exacta(double v) { return Redondea(v, 6); }

// A return's row counts against the sales, whatever sign it was stored with.
double conSigno(const QString &tipo, double v) { return tipo == QLatin1String("DEVO") ? -std::abs(v) : v; }

// The mark and the pay day stay as text, so that the check can tell "0", "1" and anything else
// apart, and an empty day from a written one.
struct FilaDeAhora {
    Pago ahora;
    QString liquidado, fechaPago;
};

// Each year's commission file, the open one or the file on disk; only the
// open one's when not `todos`.
void cadaFichero(const std::function<void(const QString &, const dao::DatabaseRef &)> &lee, bool todos = true)
{
    for (const QString &ano : todos ? Ejercicios() : QStringList{EjercicioAbierto()}) {
        const QString fichero = FicheroDelAno(QStringLiteral("Comisiones"), ano);
        if (fichero.isEmpty())
            continue;
        // The open year is read through its own open database; for the others an empty reference
        // goes with the file's path.
        DeFichero(ano == EjercicioAbierto() ? data::BaseComisiones : dao::DatabaseRef{}, fichero,
                  [&](const dao::DatabaseRef &b) { lee(ano, b); });
    }
}

// The rows of invoices and returns of every year (or the open one's), as they stand.
std::map<FilaLiquidable, FilaDeAhora> filasDeAhora(bool todos = true)
{
    std::map<FilaLiquidable, FilaDeAhora> filas;
    cadaFichero([&](const QString &ano, const dao::DatabaseRef &b) {
        Filas(b,
              QStringLiteral("SELECT COMIREPRESENTANTE, COMISIONESDOCUMENTO, UPPER(COMICANAL), COMIDOCUMENTO, COMILINEA, "
                             "COMIARTICULO, COMIFECHALIQUID, COMIPRECIOVENTA, COMIIMPCOMISION, COMILIQUIDADO, "
                             "COMIFECHAPAGO FROM COMISIONESTAB WHERE COMISIONESDOCUMENTO IN ('FACT', 'DEVO')"),
              [&](dao::Recordset &r) {
                  const QString tipo = Texto(r.value(1));
                  // The key is year, representative, document type, series in capitals, number,
                  // line and article. A row moved to another representative is therefore a new row
                  // here, and its old key is gone.
                  FilaDeAhora &x = filas[{ano, Texto(r.value(0)), tipo, Texto(r.value(2)), Numero(r.value(3)),
                                          Numero(r.value(4)), Texto(r.value(5))}];
                  // Signed and rounded on the way in, so that later differences and comparisons
                  // work on like figures: a return stored as 50 or as -50 is -50 in both cases.
                  x.ahora = {exacta(conSigno(tipo, Numero(r.value(7)))), exacta(conSigno(tipo, Numero(r.value(8)))),
                             Fecha(r.value(6))};
                  x.liquidado = Texto(r.value(9));
                  x.fechaPago = Texto(r.value(10));
              });
    }, todos);
    return filas;
}

// Looks for the column's name inside the table's own CREATE statement, ignoring case. It is a
// plain substring search, so a longer column name containing `campo` would match too; a table that
// isn't there gives false.
bool tieneCampo(const dao::DatabaseRef &b, const QString &tabla, const QString &campo)
{
    bool hay = false;
    Filas(
        b, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"),
        [&](dao::Recordset &r) { hay = hay || Texto(r.value(0)).contains(campo, Qt::CaseInsensitive); }, {tabla});
    return hay;
}

// A settlement as a file keeps it: its heads (one for the rows of each
// year it pays) and what their lines paid; and what does not hold together.
struct Guardada {
    // Its `ejercicio` is the year of the file that keeps it, not the year of the rows it pays.
    LiquidacionHecha liquidacion;
    // The years of rows its heads stand for; a second head for the same year is an incoherence.
    std::set<QString> anosConCabecera;
};

// Reads heads first and lines after, file by file, and folds the heads of one representative and
// period into one settlement. With a null `incoherencias` the result is the same and nothing is
// reported.
std::vector<Guardada> guardadas(QStringList *incoherencias, bool todos = true)
{
    std::vector<Guardada> out;
    cadaFichero([&](const QString &ano, const dao::DatabaseRef &b) {
        // One stored head while its file is read. `ventas` and `comision` are what it says; the
        // two sums gather what its lines say, to be compared once the lines have been read.
        struct Cabecera {
            size_t cual = 0;
            QString anoDeFilas, representante, desde, hasta, fecha;
            double ventas = 0, comision = 0, sumaVentas = 0, sumaComision = 0;
        };
        // Keyed by settlement number and made anew for each file, so the same number in two years'
        // files is no clash.
        std::map<double, Cabecera> cabeceras;
        // The column is asked for only where the table has it, since naming a missing column would
        // make the query fail.
        const bool conAno = tieneCampo(b, QStringLiteral("LIQUIDACIONES"), QStringLiteral("LIQEJERCICIO"));
        Filas(b,
              QStringLiteral("SELECT LIQNUMERO, LIQREPRESENTANTE, LIQDESDE, LIQHASTA, LIQFECHA, LIQVENTAS, LIQCOMISION%1 "
                             "FROM LIQUIDACIONES ORDER BY LIQNUMERO")
                  .arg(conAno ? QStringLiteral(", LIQEJERCICIO") : QString()),
              [&](dao::Recordset &r) {
                  Cabecera c;
                  // Without a year of its own, a head stands for rows of the year whose file holds
                  // it.
                  c.anoDeFilas = conAno && !Texto(r.value(7)).isEmpty() ? Texto(r.value(7)) : ano;
                  c.representante = Texto(r.value(1));
                  c.desde = Texto(r.value(2));
                  c.hasta = Texto(r.value(3));
                  c.fecha = Texto(r.value(4));
                  c.ventas = Numero(r.value(5));
                  c.comision = Numero(r.value(6));
                  const QDate desde = Fecha(r.value(2)), hasta = Fecha(r.value(3));
                  // Two heads of one period, say one for the rows of 2023 and one for those of
                  // 2024, both kept in the file of 2024, end up in the same settlement. The file's
                  // year is part of the match, so settlements kept in different files stay apart.
                  auto g = std::find_if(out.begin(), out.end(), [&](const Guardada &x) {
                      return x.liquidacion.ejercicio == ano && x.liquidacion.representante == c.representante &&
                             x.liquidacion.desde == desde && x.liquidacion.hasta == hasta;
                  });
                  if (g == out.end()) {
                      // The first head read, the one with the lowest number, sets the settlement's
                      // day; a later head with another day is reported and doesn't change it.
                      out.push_back({{c.representante, ano, desde, hasta, Fecha(r.value(4)), {}}, {}});
                      g = out.end() - 1;
                  } else if (g->liquidacion.dia != Fecha(r.value(4)) && incoherencias) {
                      *incoherencias << QStringLiteral("la liquidación %1 de %2 del %3 al %4 tiene cabeceras del %5 y del %6")
                                            .arg(Texto(r.value(0)), c.representante, c.desde, c.hasta,
                                                 dia(g->liquidacion.dia), c.fecha);
                  }
                  if (!g->anosConCabecera.insert(c.anoDeFilas).second && incoherencias)
                      *incoherencias << QStringLiteral("la liquidación de %1 del %2 al %3 tiene dos cabeceras de las filas de %4")
                                            .arg(c.representante, c.desde, c.hasta, c.anoDeFilas);
                  // An index and not the iterator, because a later push_back may reallocate the
                  // vector.
                  c.cual = size_t(g - out.begin());
                  if (cabeceras.count(Numero(r.value(0))) && incoherencias)
                      *incoherencias << QStringLiteral("el número de liquidación %1 está dos veces en el fichero de %2")
                                            .arg(Texto(r.value(0)), ano);
                  // On a repeated number the last head read stays in the map, and the lines of
                  // that number are added to it.
                  cabeceras[Numero(r.value(0))] = c;
              });
        Filas(b,
              QStringLiteral("SELECT LIQLNUMERO, LIQLREPRESENTANTE, LIQLDESDE, LIQLHASTA, LIQLFECHALIQ, LIQLTIPO, "
                             "UPPER(LIQLCANAL), LIQLDOCUMENTO, LIQLLINEA, LIQLARTICULO, LIQLFECHA, LIQLVENTA, "
                             "LIQLCOMISION FROM LIQUIDACIONESLINEAS"),
              [&](dao::Recordset &r) {
                  const auto c = cabeceras.find(Numero(r.value(0)));
                  const QString cual = QStringLiteral("la línea %1 de %2 %3/%4 de la liquidación %5 del fichero de %6")
                                           .arg(Texto(r.value(8)), Texto(r.value(5)), Texto(r.value(6)),
                                                QString::number(qint64(Numero(r.value(7)))), Texto(r.value(0)), ano);
                  if (c == cabeceras.end()) {
                      if (incoherencias)
                          *incoherencias << cual + QStringLiteral(" no tiene cabecera");
                      // A line without a head pays nothing in the result: there is no settlement
                      // to put it in and no year to give its row.
                      return;
                  }
                  Cabecera &k = c->second;
                  // Compared as stored text, so the line must repeat its head's representative,
                  // period and day exactly, not just name the same dates.
                  if (incoherencias && (Texto(r.value(1)) != k.representante || Texto(r.value(2)) != k.desde ||
                                        Texto(r.value(3)) != k.hasta || Texto(r.value(4)) != k.fecha))
                      *incoherencias << cual +
                                            QStringLiteral(" dice %1 del %2 al %3, hecha el %4, y su cabecera %5 del %6 al %7, el %8")
                                                .arg(Texto(r.value(1)), Texto(r.value(2)), Texto(r.value(3)),
                                                     Texto(r.value(4)), k.representante, k.desde, k.hasta, k.fecha);
                  // The line stores no year: it comes from the head, and so does the
                  // representative. This gives the same key that filasDeAhora builds, which is
                  // what lets payments and rows be matched.
                  const FilaLiquidable fila{k.anoDeFilas,      k.representante,    Texto(r.value(5)),
                                            Texto(r.value(6)), Numero(r.value(7)), Numero(r.value(8)),
                                            Texto(r.value(9))};
                  Pago &p = out[k.cual].liquidacion.pagos[fila];
                  // operator[] has just made an empty payment if there was none, so a valid date
                  // here means that an earlier line of this settlement filled it.
                  if (p.fecha.isValid() && incoherencias)
                      *incoherencias << cual + QStringLiteral(" paga una fila que ya pagó otra línea suya");
                  // Rounded after each addition, so that the exact comparisons with the figures
                  // due don't trip over what adding doubles leaves.
                  p.venta = exacta(p.venta + Numero(r.value(11)));
                  p.comision = exacta(p.comision + Numero(r.value(12)));
                  p.fecha = Fecha(r.value(10));
                  // Added to the head and not to the settlement, as each head states the totals of
                  // its own lines only.
                  k.sumaVentas += Numero(r.value(11));
                  k.sumaComision += Numero(r.value(12));
              });
        // Runs after the lines have been added; a head without lines must say zero for both
        // figures.
        for (const auto &[numero, k] : cabeceras)
            if (incoherencias && (exacta(k.ventas) != exacta(k.sumaVentas) || exacta(k.comision) != exacta(k.sumaComision)))
                *incoherencias << QStringLiteral("la liquidación %1 del fichero de %2 dice ventas %3 y comisión %4, y sus "
                                                 "líneas suman %5 y %6")
                                      .arg(QString::number(qint64(numero)), ano, QString::number(k.ventas, 'f', 6),
                                           QString::number(k.comision, 'f', 6), QString::number(k.sumaVentas, 'f', 6),
                                           QString::number(k.sumaComision, 'f', 6));
    }, todos);
    return out;
}

// The number a representative's code begins with, as the dialog's range reads it.
double numeroDeCodigo(const QString &codigo)
{
    // Reads the leading digits and stops at the first other character: "012A" is 12, while "A12"
    // and an empty code are 0.
    double n = 0;
    for (const QChar c : codigo.trimmed()) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

// What the office's settlement of a period makes, the rule of the README:
// for each representative of the range with a row of the open year (or of
// another one, dated in the period) or settled before, and that has no
// settlement of that very period, every row dated in the period, and of an
// earlier day within a period it settled before, whatever the year whose
// file holds it, is paid what it comes to now less what earlier
// settlements paid it; a row they paid that is gone, or no longer the
// representative's, what they paid, back. A settlement pays nothing of a
// row whose difference is no cent, and is kept even when it pays nothing.
Liquidaciones hechasEnElPaso(const Liquidaciones &antes, const std::map<FilaLiquidable, FilaDeAhora> &filas)
{
    Liquidaciones nuevas;
    // Readings are taken in the step's order, as each settlement changes what the next one owes.
    for (const Lectura &l : LoDelPaso().lecturas) {
        if (l.ventana != kLectura)
            continue;
        // The key holds the period's first day, its last day and the day of the settlement; the
        // two texts hold the range of representatives. A reading of another shape is passed over.
        const QStringList c = l.clave.split(u'|');
        if (c.size() != 3 || l.textos.size() != 2)
            continue;
        const QDate desde = Fecha(c[0]), hasta = Fecha(c[1]), hoy = Fecha(c[2]);
        const double de = numeroDeCodigo(l.textos[0]), a = numeroDeCodigo(l.textos[1]);
        const auto enRango = [&](const QString &r) { return numeroDeCodigo(r) >= de && numeroDeCodigo(r) <= a; };
        std::set<QString> representantes;
        // A row of the open year brings in its representative whatever its date, so one with
        // nothing to pay in the period still gets an empty settlement.
        for (const auto &[fila, x] : filas)
            if (enRango(std::get<1>(fila)) &&
                (std::get<0>(fila) == EjercicioAbierto() || (x.ahora.fecha >= desde && x.ahora.fecha <= hasta)))
                representantes.insert(std::get<1>(fila));
        // Built again for each reading and including what earlier readings of this step made, so
        // settling one period twice in a step makes it once and pays no row twice.
        const Liquidaciones todas = [&] {
            Liquidaciones t = antes;
            t.insert(t.end(), nuevas.begin(), nuevas.end());
            return t;
        }();
        // Someone whose rows have all gone appears only here, and still has to give back what was
        // paid.
        for (const LiquidacionHecha &h : todas)
            if (enRango(h.representante))
                representantes.insert(h.representante);
        for (const QString &r : representantes) {
            const auto suyas = [&](const LiquidacionHecha &h) { return h.representante == r; };
            // Having settled this exact period rules it out; an overlapping period doesn't, and
            // pays only the differences.
            if (std::any_of(todas.begin(), todas.end(),
                            [&](const LiquidacionHecha &h) { return suyas(h) && h.desde == desde && h.hasta == hasta; }))
                continue;
            // Both ends of each period count as settled.
            const auto yaLiquidado = [&](const QDate &f) {
                return std::any_of(todas.begin(), todas.end(),
                                   [&](const LiquidacionHecha &h) { return suyas(h) && f >= h.desde && f <= h.hasta; });
            };
            // What the earlier settlements paid for each row, added up. The date kept is that of
            // the last settlement in the list to pay it, used below for rows that no longer exist.
            std::map<FilaLiquidable, Pago> pagado;
            for (const LiquidacionHecha &h : todas)
                if (suyas(h))
                    for (const auto &[fila, p] : h.pagos) {
                        Pago &x = pagado[fila];
                        x.venta = exacta(x.venta + p.venta);
                        x.comision = exacta(x.comision + p.comision);
                        x.fecha = p.fecha;
                    }
            LiquidacionHecha n{r, EjercicioAbierto(), desde, hasta, hoy, {}};
            std::set<FilaLiquidable> claves;
            for (const auto &[fila, x] : filas)
                if (std::get<1>(fila) == r)
                    claves.insert(fila);
            // Rows paid before are added even if they are gone. When a row passes from one
            // representative to another, the first still has the old key here and pays it back,
            // while the second is owed the new key in full.
            for (const auto &[fila, p] : pagado)
                claves.insert(fila);
            for (const FilaLiquidable &fila : claves) {
                const auto f = filas.find(fila);
                const auto p = pagado.find(fila);
                // A missing side counts as zeros: a row not paid before is owed whole, and a row
                // that is gone is owed as a negative.
                const Pago ahora = f != filas.end() ? f->second.ahora : Pago{};
                const Pago antes = p != pagado.end() ? p->second : Pago{};
                const QDate fecha = f != filas.end() ? ahora.fecha : antes.fecha;
                // With January settled and February being settled now, a row dated 20 January and
                // entered late is paid in February; one from December stays out unless some
                // earlier settlement covered its day.
                if (!fecha.isValid() || !((fecha >= desde && fecha <= hasta) || (fecha < desde && yaLiquidado(fecha))))
                    continue;
                // A row paid 100 with 5 of commission that now comes to 120 and 6 is owed 20 and
                // 1; if it is gone, -100 and -5.
                const Pago debe{exacta(ahora.venta - antes.venta), exacta(ahora.comision - antes.comision), fecha};
                // Both differences must come to no cents: a change in the commission alone is
                // still paid.
                if (Centimos(debe.venta) == 0 && Centimos(debe.comision) == 0)
                    continue;
                n.pagos[fila] = debe;
            }
            // Kept even with no payments: its period then counts as settled, both for the repeat
            // test and for late rows.
            nuevas.push_back(std::move(n));
        }
    }
    return nuevas;
}

// The binding follows the key's field order, so a change to FilaLiquidable must be carried over
// here.
QString nombreFila(const FilaLiquidable &f)
{
    const auto &[ano, representante, tipo, serie, numero, linea, articulo] = f;
    return QStringLiteral("la línea %1 (%2) de %3 %4/%5 de %6")
        .arg(QString::number(linea), articulo, tipo, serie, QString::number(qint64(numero)), ano);
}

// Rounded for reading only; two payments that differ further down can print alike, since the
// comparison goes to six decimals.
QString cifras(const Pago &p)
{
    return QStringLiteral("ventas %1, comisión %2").arg(QString::number(p.venta, 'f', 2), QString::number(p.comision, 'f', 4));
}

QString nombre(const LiquidacionHecha &h)
{
    return QStringLiteral("La liquidación de %1 del %2 al %3 (fichero de %4)")
        .arg(h.representante, dia(h.desde), dia(h.hasta), h.ejercicio);
}

// The identity of a settlement: the year of its file, representative and period. Its day and
// payments are left out, so that a difference in those is reported as such and not as one
// settlement missing and another too many.
bool mismaLiquidacion(const LiquidacionHecha &a, const LiquidacionHecha &b)
{
    return a.ejercicio == b.ejercicio && a.representante == b.representante && a.desde == b.desde && a.hasta == b.hasta;
}

} // namespace

// With no record before, the starting point is what the files hold; after that the record grows by
// the rule alone, so an error in the files doesn't slip into what is expected.
Liquidaciones LiquidacionesTras(const Liquidaciones *antes)
{
    // Incoherences aren't gathered here; LiquidacionesCuadran reads the files again and reports
    // them.
    if (!antes) {
        Liquidaciones v;
        for (Guardada &g : guardadas(nullptr))
            v.push_back(std::move(g.liquidacion));
        return v;
    }
    Liquidaciones v = *antes;
    const bool liquida = std::any_of(LoDelPaso().lecturas.begin(), LoDelPaso().lecturas.end(),
                                     [](const Lectura &l) { return l.ventana == kLectura; });
    if (liquida) {
        // The rows of every year are needed, since a settlement can pay rows kept in another
        // year's file. They are read only when the step settled something.
        const Liquidaciones nuevas = hechasEnElPaso(*antes, filasDeAhora());
        v.insert(v.end(), nuevas.begin(), nuevas.end());
    }
    return v;
}

// Takes the state before the step, with the files already as the step left them. It compares
// settlements both ways, due against stored and stored against due, and then each row's mark
// against the sum of its payments.
void LiquidacionesCuadran(const Estado &antes, std::vector<Fallo> &f)
{
    const bool liquida = std::any_of(LoDelPaso().lecturas.begin(), LoDelPaso().lecturas.end(),
                                     [](const Lectura &l) { return l.ventana == kLectura; });
    // Another year's files change when a settlement marks or pays its rows,
    // or in that year: read them then, the open one's after every step.
    const bool todos = liquida || antes.ejercicio != EjercicioAbierto();
    // Keeps settlements of files not read this time from being reported as missing.
    const auto leido = [&](const QString &ano) { return todos || ano == EjercicioAbierto(); };
    const std::map<FilaLiquidable, FilaDeAhora> filas = filasDeAhora(todos);
    Liquidaciones debidas = antes.liquidaciones;
    // Empty when the step settled nothing; the files must then still hold exactly the earlier
    // settlements.
    const Liquidaciones nuevas = hechasEnElPaso(antes.liquidaciones, filas);
    debidas.insert(debidas.end(), nuevas.begin(), nuevas.end());

    // What the files keep, settlement by settlement, against the record.
    QStringList incoherencias;
    const std::vector<Guardada> hay = guardadas(&incoherencias, todos);
    for (const QString &i : incoherencias)
        f.push_back({QStringLiteral("liquidacion"), Mayuscula(i)});
    for (const LiquidacionHecha &d : debidas) {
        if (!leido(d.ejercicio))
            continue;
        const auto g = std::find_if(hay.begin(), hay.end(),
                                    [&](const Guardada &x) { return mismaLiquidacion(x.liquidacion, d); });
        if (g == hay.end()) {
            f.push_back({QStringLiteral("liquidacion"),
                         nombre(d) + QStringLiteral(", hecha el %1, no está guardada; paga %2 filas").arg(dia(d.dia)).arg(d.pagos.size())});
            continue;
        }
        const LiquidacionHecha &h = g->liquidacion;
        QStringList mal;
        if (h.dia != d.dia)
            mal << QStringLiteral("es del %1 y se hizo el %2").arg(dia(h.dia), dia(d.dia));
        // The head for the rows of its own year is required even when the settlement pays nothing.
        if (!g->anosConCabecera.count(d.ejercicio))
            mal << QStringLiteral("no tiene cabecera de las filas de %1, el año en que se hizo").arg(d.ejercicio);
        // The keys of both sides, so that a payment lacking and a payment too many both come up.
        // Each key is in at least one map, which is why the branches below can use the other
        // iterator once one is at its end.
        std::set<FilaLiquidable> claves;
        for (const auto &[fila, p] : d.pagos)
            claves.insert(fila);
        for (const auto &[fila, p] : h.pagos)
            claves.insert(fila);
        for (const FilaLiquidable &fila : claves) {
            const auto e = d.pagos.find(fila);
            const auto x = h.pagos.find(fila);
            if (x == h.pagos.end())
                mal << QStringLiteral("no paga %1 (%2), que debe pagar %3")
                           .arg(nombreFila(fila), dia(e->second.fecha), cifras(e->second));
            else if (e == d.pagos.end())
                mal << QStringLiteral("paga %1 %2 y no le debe nada").arg(nombreFila(fila), cifras(x->second));
            else if (x->second.venta != e->second.venta || x->second.comision != e->second.comision ||
                     x->second.fecha != e->second.fecha)
                mal << QStringLiteral("paga %1 (%2) %3, y le debe %4 (%5)")
                           .arg(nombreFila(fila), dia(x->second.fecha), cifras(x->second), cifras(e->second),
                                dia(e->second.fecha));
        }
        if (!mal.isEmpty())
            f.push_back({QStringLiteral("liquidacion"), nombre(d) + QStringLiteral(": ") + mal.join(QStringLiteral("; "))});
    }
    // The other way round: a stored settlement that the rule doesn't give.
    for (const Guardada &g : hay)
        if (std::none_of(debidas.begin(), debidas.end(),
                         [&](const LiquidacionHecha &d) { return mismaLiquidacion(g.liquidacion, d); }))
            f.push_back({QStringLiteral("liquidacion"),
                         nombre(g.liquidacion) + QStringLiteral(", del %1, está guardada y la oficina no la hizo")
                                                     .arg(dia(g.liquidacion.dia))});

    // Each row's mark, by what every settlement paid it. A period every
    // representative has settled already is only printed again: nothing is
    // marked unless this step settled that period, even where an earlier
    // step settled it that same day and a save has cleared a mark since.
    const auto liquidoAlgo = [&](const Lectura &l) {
        // True only if this step made a settlement with the reading's very period and day.
        const QStringList c = l.clave.split(u'|');
        return c.size() == 3 && std::any_of(nuevas.begin(), nuevas.end(), [&](const LiquidacionHecha &d) {
                   return d.desde == Fecha(c[0]) && d.hasta == Fecha(c[1]) && d.dia == Fecha(c[2]);
               });
    };
    std::set<QString> marcados;
    // Years whose fully paid rows must carry the mark after this step: a settlement that made
    // something marks in every year, a commission recalculation only in the open one.
    for (const Lectura &l : LoDelPaso().lecturas) {
        if (l.ventana == kLectura && liquidoAlgo(l))
            for (const QString &a : Ejercicios())
                marcados.insert(a);
        else if (l.ventana == QStringLiteral("Recálculo de comisiones"))
            marcados.insert(EjercicioAbierto());
    }
    // Only rows that still exist have a mark to check; payments of rows that are gone were
    // compared above.
    for (const auto &[fila, x] : filas) {
        Pago pagado;
        QDate ultimo;
        bool pagada = false;
        for (const LiquidacionHecha &h : debidas) {
            const auto p = h.pagos.find(fila);
            if (p == h.pagos.end())
                continue;
            pagada = true;
            pagado.venta = exacta(pagado.venta + p->second.venta);
            pagado.comision = exacta(pagado.comision + p->second.comision);
            // An invalid QDate sorts before a valid one, so the first settlement's day replaces
            // the empty start.
            ultimo = std::max(ultimo, h.dia);
        }
        // Compared in cents, in line with the rule, which leaves smaller differences unpaid.
        // `pagada` is needed as well: a row of zero sales and zero commission gets no payment, and
        // without it would pass for settled.
        const bool entera = pagada && Centimos(pagado.venta) == Centimos(x.ahora.venta) &&
                            Centimos(pagado.comision) == Centimos(x.ahora.comision);
        const QString cual = QStringLiteral("La comisión de ") + nombreFila(fila);
        const QString como = pagada ? QStringLiteral("sus liquidaciones le pagaron %1 (la última el %2), y es de %3")
                                          .arg(cifras(pagado), dia(ultimo), cifras(x.ahora))
                                    : QStringLiteral("ninguna liquidación la pagó");
        // A marked row must be paid in full and carry the day of the latest settlement that paid
        // it: paid on 31/01/2024 and topped up on 29/02/2024, it must say 29/02/2024.
        if (x.liquidado == QLatin1String("1")) {
            if (!entera)
                f.push_back({QStringLiteral("liquidacion-marca"), cual + QStringLiteral(" está liquidada y ") + como});
            else if (x.fechaPago != dia(ultimo))
                f.push_back({QStringLiteral("liquidacion-marca"),
                             cual + QStringLiteral(" está liquidada el %1 y la pagó la liquidación del %2")
                                        .arg(x.fechaPago.isEmpty() ? QStringLiteral("(sin día)") : x.fechaPago, dia(ultimo))});
        } else if (x.liquidado != QLatin1String("0")) {
            // The mark is "0" or "1"; an empty one is reported here too.
            f.push_back({QStringLiteral("liquidacion-marca"), cual + QStringLiteral(" tiene la marca «%1»").arg(x.liquidado)});
        } else if (!x.fechaPago.isEmpty()) {
            f.push_back({QStringLiteral("liquidacion-marca"),
                         cual + QStringLiteral(" no está liquidada y tiene el día de pago %1").arg(x.fechaPago)});
        } else if (entera && marcados.count(std::get<0>(fila))) {
            // An unmarked row that is fully paid is a finding only if its year was marked in this
            // step; after other steps it is accepted.
            f.push_back({QStringLiteral("liquidacion-marca"),
                         cual + QStringLiteral(" no está liquidada tras marcarse, y ") + como});
        }
    }
}

} // namespace torvex::secuencia
