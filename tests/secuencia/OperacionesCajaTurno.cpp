// The till's remanent: the cash left for change typed anew on its card, the
// till counted and closed, and the closing's word on what to leave in the
// drawer read against the count and the remanent the check typed; the card
// then given back the company's remanent.
//
// A till promotion changed in the office's wizard: made on one article at a
// percentage off, then opened again by its code and given another kind and
// figure, days of the week and hours (now and then without its dates), and
// now and then a family's articles. The seller sells at an hour the check
// sets, on the step's day, and every line is read against what the check
// works out itself from what it typed. The promotion is deleted at the end.

#include "secuencia/Lectura.h"
#include "secuencia/EnLasOfertas.h"
#include "secuencia/Operaciones.h"
#include "secuencia/OperacionesCaja.h"

#include "data/Filas.h"
#include "data/companias/Ofertas.h"
#include "data/sesion/Cajas.h"
#include "data/maestros/Articulos.h"
#include "platform/core/Reloj.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/grid/FlexGrid.h"
#include "pos/cajas/Cajas.h"
#include "pos/ofertas/AsisOfertas.h"
#include "pos/terminal/SesionCaja.h"
#include "programs/QuintavoTerm/PosAb.h"
#include "secuencia/Escritorio.h"
#include "session/busqueda/LISEM.h"
#include "session/busqueda/RejaBusqueda.h"
#include "support/VentanasDePrueba.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <set>

namespace torvex::secuencia {

namespace {

using namespace ofertas;

using quintavo::PosAb;
using namespace caja;

// Every fault found in the promotion, from its making to its sale, is reported under this one
// rule; the remanent further down has its own.
const QString kRegla = QStringLiteral("caja-oferta-cambiada");

// The promotion as the check typed it last: a fixed price (kind 0, cents)
// or a percentage off (kind 2); its dates when ticked; its weekdays (1
// Monday .. 7 Sunday) and hours when ticked; its articles.
struct Oferta {
    // Also the index of the wizard's option and figure box (Opcion1, TextCantidad) and the value
    // expected in OfTipo, so a new kind must fit all three.
    int tipo = 2;
    // The unit hangs on tipo: 1250 is 12,50 € for kind 0, while 25 is 25 % for kind 2. Changing
    // tipo without drawing the figure anew would give it another meaning.
    qint64 cifra = 0;
    bool porFechas = true;
    QDate desde, hasta;
    // Empty means no limit by weekday. The first day is never after the last, as enVigor compares
    // plainly and knows no range that runs over Sunday into Monday.
    std::optional<std::pair<int, int>> dias;
    std::optional<std::pair<QTime, QTime>> horas;
    // A set, so an article that is chosen by itself and also comes with the family counts once,
    // and the codes come out sorted for the comparison in ofertaGuardada.
    std::set<QString> articulos;

    // The periods that are set must all hold together, and both ends count as inside. With hours
    // from 10:00 to 12:00, a sale at 12:00:00 is in force and one at 12:00:01 is not.
    bool enVigor(const QDateTime &ahora) const
    {
        const QDate d = ahora.date();
        if (porFechas && (d < desde || d > hasta))
            return false;
        if (dias && (d.dayOfWeek() < dias->first || d.dayOfWeek() > dias->second))
            return false;
        return !horas || (ahora.time() >= horas->first && ahora.time() <= horas->second);
    }
};

// Division to the nearest whole in integers, halves away from zero; d must be positive. 12350 over
// 100 gives (24700 + 100) / 200 = 124, 12345 gives 123, and -12350 gives -124, as the sign is put
// back at the end.
qint64 redondea(qint64 n, qint64 d)
{
    const qint64 a = n < 0 ? -n : n;
    const qint64 r = (2 * a + d) / (2 * d);
    return n < 0 ? -r : r;
}

// What a line of so many units collects, and its unit price in
// hundred-thousandths of a euro.
std::pair<qint64, qint64> esperado(const Oferta &o, const QString &articulo, int unidades, const QDateTime &ahora)
{
    // In cents. One cent is 1000 hundred-thousandths of a euro, which is where the factors of the
    // second figure come from.
    const qint64 precio = Maestros::PrecioCaja(articulo);
    // Out of the promotion, either by article or by moment, the line keeps the ordinary price.
    if (!o.articulos.count(articulo) || !o.enVigor(ahora))
        return {precio * unidades, precio * 1000};
    // The fixed price takes the place of the ordinary one, even where it is the higher of the two.
    if (o.tipo == 0)
        return {o.cifra * unidades, o.cifra * 1000};
    // The discount is rounded once, on the whole line. Three units at 333 cents with 10 % off are
    // 89910 / 100, so 899 cents; rounding the unit first would give 3 × 300 = 900. The unit price
    // keeps its decimals: 333 × 90 × 10 = 299700, that is 2,997 €.
    return {redondea(precio * unidades * (100 - o.cifra), 100), precio * (100 - o.cifra) * 10};
}

QString hora(const QTime &t) { return t.toString(QStringLiteral("HH:mm")); }

// A weekday chosen in its list with the keys, from its first.
void eligeDia(QComboBox *lista, int dia)
{
    // Home first, so that the count starts from the top whatever was chosen before; then one Down
    // less than the day's number. Wednesday, 3, takes two presses and Monday none, which needs a
    // list that begins on Monday.
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Home);
    for (int i = 1; i < dia; ++i)
        QTest::keyClick(lista, Qt::Key_Down);
}

// Made new: a percentage off one article, dated; its code, or nothing.
QString creaOferta(Contexto &c, const Oferta &o, const QString &articulo)
{
    // Filled inside the wizard's callback, so it may hold a code even when a later step fails; the
    // return at the end gives it out only if the wizard went through.
    QString codigo;
    const bool hecho = EnElAsistente(c, [&](pos::AsisOfertas &w) {
        Clic(w.Option1[0]);
        Clic(w.cmdSiguiente);
        codigo = w.Text9->text().trimmed();
        Escribe(w.Text10, QStringLiteral("Oferta de la tarde"));
        Clic(w.cmdSiguiente);
        // The step is checked before its boxes are touched: if the wizard refused to move on,
        // going on would type into a step that is not the current one.
        if (w.PasoActual() != 2)
            return false;
        Clic(w.Opcion1[2]);
        Escribe(w.TextCantidad[2], QString::number(o.cifra));
        Clic(w.cmdSiguiente);
        if (w.PasoActual() != 3)
            return false;
        // A new promotion gets its dates by this one click. cambiaOferta later counts on finding
        // the box ticked.
        Clic(w.Check1);
        TecleaFecha(c, w.Fecha1, o.desde, QStringLiteral("el comienzo de la oferta"));
        TecleaFecha(c, w.Fecha2, o.hasta, QStringLiteral("el fin de la oferta"));
        Clic(w.cmdSiguiente);
        if (w.PasoActual() != 4)
            return false;
        // What to pick in the search is set before the tool is triggered; the order must stay so.
        // cambiaOferta does the same with the family.
        EligeEnLaBusqueda(c, kRegla, articulo, QStringLiteral("artículos"));
        w.Menu()->Tools(QStringLiteral("AñadirArticulo"))->action()->trigger();
        Clic(w.cmdSiguiente);
        return true;
    });
    // An empty code is the only sign of failure the caller gets.
    return hecho ? codigo : QString();
}

// Opened again by its code (typed short now and then), given what `o` now
// says; a family's articles added when one is given. Whether it closed.
bool cambiaOferta(Contexto &c, const QString &codigo, const Oferta &o, bool corto, const QString &familia)
{
    // The mirror of creaOferta, by the other option of the first step. It types only what differs
    // from the promotion as made, so it works on one that creaOferta has just stored with dates
    // and without weekdays or hours.
    return EnElAsistente(c, [&](pos::AsisOfertas &w) {
        Clic(w.Option1[1]);
        Clic(w.cmdSiguiente);
        // The short form drops the leading zeros: 0007 is typed as 7. After Tab the box must show
        // the full code again, together with the description that creaOferta typed, so the two
        // literals must be kept equal.
        Escribe(w.Text9, corto ? QString::number(codigo.toInt()) : codigo);
        QTest::keyClick(w.Text9, Qt::Key_Tab);
        if (w.Text9->text().trimmed() != codigo || w.Text10->text().trimmed() != QLatin1String("Oferta de la tarde"))
            c.Falla(kRegla, QStringLiteral("Abierta con «%1», la oferta muestra %2 «%3»")
                                .arg(corto ? QString::number(codigo.toInt()) : codigo, w.Text9->text(), w.Text10->text()));
        Clic(w.cmdSiguiente);
        if (w.PasoActual() != 2)
            return false;
        Clic(w.Opcion1[o.tipo]);
        // A price goes in as an amount made from its cents, a percentage as a bare whole number,
        // each in the box of its own kind.
        Escribe(w.TextCantidad[o.tipo], o.tipo == 0 ? Tecleado(o.cifra) : QString::number(o.cifra));
        Clic(w.cmdSiguiente);
        if (w.PasoActual() != 3)
            return false;
        if (!w.Check1->isChecked())
            c.Falla(kRegla, QStringLiteral("La oferta %1, abierta de nuevo, no muestra sus fechas").arg(codigo));
        // The box comes ticked, so a click takes the dates away. When they stay nothing is typed,
        // and the bounds in `o` must still be those given at its making.
        if (!o.porFechas)
            Clic(w.Check1);
        if (o.dias) {
            // Not ticked when the promotion was made, so one click turns the weekdays on; the
            // hours below work alike.
            Clic(w.Check2);
            eligeDia(w.Dia1, o.dias->first);
            eligeDia(w.Dia2, o.dias->second);
        }
        if (o.horas) {
            Clic(w.Check3);
            // Only the digits are typed: 09:05 goes in as 0905.
            Escribe(w.Hora1, hora(o.horas->first).remove(u':'));
            Escribe(w.Hora2, hora(o.horas->second).remove(u':'));
        }
        Clic(w.cmdSiguiente);
        if (w.PasoActual() != 4)
            return false;
        // Only the family's code is given here. The caller must already have put its articles into
        // `o.articulos`, or the stored list would not match.
        if (!familia.isEmpty()) {
            EligeEnLaBusqueda(c, kRegla, familia, QStringLiteral("familias"));
            w.Menu()->Tools(QStringLiteral("AñadirFamilia"))->action()->trigger();
        }
        Clic(w.cmdSiguiente);
        return true;
    });
}

// The stored promotion is the last typed: kind, figure, each period ticked
// with its bounds, each article once.
void ofertaGuardada(Contexto &c, const QString &codigo, const Oferta &o)
{
    // BuscaFila leaves this shared recordset on the promotion's row, and the two readers below
    // take their fields from it, so it must not be moved until they are done.
    const dao::RecordsetRef &rs = data::RsOfertasTabla;
    if (!data::BuscaFila(rs, QStringLiteral("OfertasIndex1"), {codigo})) {
        c.Falla(kRegla, QStringLiteral("La oferta %1 no está grabada").arg(codigo));
        return;
    }
    const auto texto = [&rs](const char *campo) { return rs->value(campo).toString().trimmed(); };
    const auto marca = [&](const char *campo) { return texto(campo) == QLatin1String("1"); };
    QStringList mal;
    // Prices are kept in euros in the table: 1250 cents must be found as 12,5. A percentage is
    // stored as typed.
    const double cifra = o.tipo == 0 ? double(o.cifra) / 100 : double(o.cifra);
    if (texto("OfTipo") != QString::number(o.tipo) || std::abs(rs->value("OfCantidad1").toDouble() - cifra) > 1e-9)
        mal << QStringLiteral("tipo %1 por %2").arg(texto("OfTipo"), texto("OfCantidad1"));
    // The mark must agree in any case, but the dates are compared only when it is ticked; what an
    // unticked period leaves in its fields is not judged. Weekdays and hours follow the same rule.
    if (marca("OfPorFechas") != o.porFechas ||
        (o.porFechas && (rs->value("OfFecha1").toDate() != o.desde || rs->value("OfFecha2").toDate() != o.hasta)))
        mal << QStringLiteral("fechas %1 del %2 al %3")
                   .arg(texto("OfPorFechas"), rs->value("OfFecha1").toDate().toString(QStringLiteral("dd/MM/yyyy")),
                        rs->value("OfFecha2").toDate().toString(QStringLiteral("dd/MM/yyyy")));
    if (marca("OfPorDias") != bool(o.dias) ||
        (o.dias && (texto("OfDia1").toInt() != o.dias->first || texto("OfDia2").toInt() != o.dias->second)))
        mal << QStringLiteral("días %1 del %2 al %3").arg(texto("OfPorDias"), texto("OfDia1"), texto("OfDia2"));
    // The fields hold a date and a time; only the time counts.
    const QTime h1 = rs->value("OfHora1").toDateTime().time(), h2 = rs->value("OfHora2").toDateTime().time();
    if (marca("OfPorHoras") != bool(o.horas) || (o.horas && (h1 != o.horas->first || h2 != o.horas->second)))
        mal << QStringLiteral("horas %1 de %2 a %3").arg(texto("OfPorHoras"), hora(h1), hora(h2));
    // A list and not a set, so that an article stored twice shows up as a difference.
    QStringList guardados;
    auto a = data::BaseOfertas->OpenRecordset(QStringLiteral("SELECT OfCodArticulo FROM ArticulosPorOferta WHERE OfCodigo = ?"),
                                              dao::RecordsetType::Snapshot, {codigo});
    for (; !a->eof(); a->MoveNext())
        guardados << a->value(0).toString().trimmed();
    // Sorted because the query asks for no order, while the expected codes come sorted out of
    // their set.
    guardados.sort();
    QStringList debe(o.articulos.begin(), o.articulos.end());
    if (guardados != debe)
        mal << QStringLiteral("artículos %1 (debe %2)").arg(guardados.join(QStringLiteral(", ")), debe.join(QStringLiteral(", ")));
    // All the differences are gathered first and told in one fault.
    if (!mal.isEmpty())
        c.Falla(kRegla, QStringLiteral("La oferta %1 cambiada se grabó con %2").arg(codigo, mal.join(QStringLiteral("; "))));
}

// The articles whose cards name that family.
std::set<QString> deLaFamilia(const QString &familia)
{
    // Codes are trimmed as in the other lists, so that padding in the table does not make two
    // equal codes differ.
    std::set<QString> s;
    auto rs = data::BaseArticulos->OpenRecordset(QStringLiteral("SELECT ArtCodigo FROM ArticulosTabla WHERE Familia = ?"),
                                                 dao::RecordsetType::Snapshot, {familia});
    for (; !rs->eof(); rs->MoveNext())
        s.insert(rs->value(0).toString().trimmed());
    return s;
}

// A weekday range that holds `hoy` well inside, at one of its ends, or
// leaves it out; a range of hours so around `t`.
std::pair<int, int> diasSegun(Contexto &c, const QString &como, int hoy)
{
    // Either draw may fall on `hoy` itself, so the range can also end or begin there, but it
    // always holds it. Values inside braces are worked out from left to right, which keeps the
    // order of the draws fixed.
    if (como == QLatin1String("dentro"))
        return {c.Entre(QStringLiteral("días antes"), 1, hoy), c.Entre(QStringLiteral("último día"), hoy, 7)};
    if (como == QLatin1String("primero"))
        return {hoy, c.Entre(QStringLiteral("último día"), hoy, 7)};
    if (como == QStringLiteral("último"))
        return {c.Entre(QStringLiteral("días antes"), 1, hoy), hoy};
    // Out: the days after it, or those before.
    if (hoy < 7 && (hoy == 1 || c.Moneda(QStringLiteral("días después"))))
        return {c.Entre(QStringLiteral("primer día"), hoy + 1, 7), 7};
    // Reached only with `hoy` from 2 to 7, so there is at least one day before it. Sunday always
    // comes here, having no day after it in the week, and Monday never does. For a Thursday, 4,
    // the range is 1 to something between 1 and 3.
    return {1, c.Entre(QStringLiteral("último día"), 1, hoy - 1)};
}
// The margins rest on a sale between 10:00 and 20:59, as the caller draws it. QTime wraps round at
// midnight, and a range that wrapped would have its end before its start, so a wider sale time
// needs these limits worked out again.
std::pair<QTime, QTime> horasSegun(Contexto &c, const QString &como, const QTime &t)
{
    const auto minutos = [&](const QString &que, int desde, int hasta) { return c.Entre(que, desde, hasta); };
    // At most 20:59 plus 180 minutes, 23:59, still the same day. With 0 minutes the range is the
    // single instant of the sale, which is in force at both ends.
    if (como == QLatin1String("desde su hora"))
        return {t, t.addSecs(60 * minutos(QStringLiteral("minutos de la oferta"), 0, 180))};
    if (como == QLatin1String("hasta su hora"))
        return {t.addSecs(-60 * minutos(QStringLiteral("minutos de la oferta"), 0, 60)), t};
    // The latest start is 20:59 plus 60 minutes, 21:59, just the fixed end. The margin of at least
    // one minute keeps the sale outside.
    if (como == QStringLiteral("fuera, después"))
        return {t.addSecs(60 * minutos(QStringLiteral("minutos de margen"), 1, 60)), QTime(21, 59)};
    // The earliest end is 10:00 less 60 minutes, 09:00, just the fixed start.
    if (como == QLatin1String("fuera, antes"))
        return {QTime(9, 0), t.addSecs(-60 * minutos(QStringLiteral("minutos de margen"), 1, 60))};
    // Any other word ends here, with the sale at least a minute away from both ends.
    return {t.addSecs(-60 * minutos(QStringLiteral("minutos antes"), 1, 60)),
            t.addSecs(60 * minutos(QStringLiteral("minutos después"), 1, 60))};
}

// A ticket line as the screen shows it, in the units that esperado returns: cents for the amount,
// hundred-thousandths of a euro for the price. The text keeps the cells as shown, for the message
// of a fault.
struct LineaVista {
    QString articulo;
    double unidades = 0;
    qint64 importe = 0, precio = 0;
    QString texto;
};
std::vector<LineaVista> lineasVistas(PosAb *p)
{
    std::vector<LineaVista> v;
    ui::FlexGrid *g = p->POSREJA();
    // The first two rows are passed over, so the result has one entry for each row after them.
    // Amounts are rounded and not cut: 0,29 × 100 is 28.999999999999996 in a double and must give
    // 29.
    for (int f = 2; f < g->Rows(); ++f)
        v.push_back({g->TextMatrix(f, PosAb::ColArticulo).trimmed(), CifraDe(g->TextMatrix(f, PosAb::ColCantidad)),
                     std::llround(CifraDe(g->TextMatrix(f, PosAb::ColImporte)) * 100),
                     std::llround(CifraDe(g->TextMatrix(f, PosAb::ColPrecio)) * 100000),
                     QStringLiteral("%1 a %2 por %3")
                         .arg(g->TextMatrix(f, PosAb::ColCantidad), g->TextMatrix(f, PosAb::ColPrecio),
                              g->TextMatrix(f, PosAb::ColImporte))});
    return v;
}

// `o` is the one record of what was typed: it is filled or changed first, then typed into the
// wizard, then compared with the stored row and at last with the sale. Once the first wizard has
// given a code, each way out deletes the promotion.
Resultado ofertaCambiada(Contexto &c)
{
    if (!hayCajaAbierta(c) || ejercicioDeLaCaja(c) != QString::number(c.dia.year()))
        return Resultado::Nada;
    QStringList quedan = Maestros::Articulos();
    const QString articulo = c.Uno(QStringLiteral("artículo en oferta"), quedan);
    // Taken out before the second draw, so that the ticket has two different articles and each
    // line can be found by its code.
    quedan.removeAll(articulo);
    const QString otro = c.Uno(QStringLiteral("otro artículo"), quedan);
    // The sale's moment, within the till's day.
    const QTime a(c.Entre(QStringLiteral("hora de la venta"), 10, 20), c.Entre(QStringLiteral("minuto de la venta"), 0, 59));
    // One instant serves to draw the hours, to set the clock and to work out the expected price;
    // all three must use it.
    const QDateTime ahora(c.dia, a);

    Oferta o;
    o.cifra = c.Entre(QStringLiteral("porcentaje al crearla"), 1, 90);
    // The margins start at 0 on both sides, so the sale may fall on the first or last day but
    // never outside the dates. Only weekdays and hours can put the promotion out of force.
    o.desde = c.dia.addDays(-c.Entre(QStringLiteral("días de margen"), 0, 5));
    o.hasta = c.dia.addDays(c.Entre(QStringLiteral("días de la oferta"), 0, 5));
    o.articulos = {articulo};
    const QString codigo = creaOferta(c, o, articulo);
    if (codigo.isEmpty()) {
        c.Falla(kRegla, QStringLiteral("El asistente de ofertas no termina de grabar la oferta"));
        return Resultado::Rechazado;
    }
    c.Cuenta(QStringLiteral("oferta %1: %2 % sobre %3, del %4 al %5")
                 .arg(codigo)
                 .arg(o.cifra)
                 .arg(articulo, o.desde.toString(QStringLiteral("dd/MM/yyyy")), o.hasta.toString(QStringLiteral("dd/MM/yyyy"))));
    ofertaGuardada(c, codigo, o);

    // Changed: another kind or figure, its periods, its articles.
    o.tipo = c.Moneda(QStringLiteral("precio fijo"), 40) ? 0 : 2;
    // Drawn again along with the kind, as the old percentage would otherwise be read as cents.
    o.cifra = o.tipo == 0 ? c.Entre(QStringLiteral("céntimos de la oferta"), 1, 3000)
                          : c.Entre(QStringLiteral("porcentaje de la oferta"), 1, 90);
    o.porFechas = !c.Moneda(QStringLiteral("sin fechas"), 30);
    const QString dias = c.Uno(QStringLiteral("días de la semana"), {QStringLiteral("no"), QStringLiteral("dentro"),
                                                                     QStringLiteral("primero"), QStringLiteral("último"),
                                                                     QStringLiteral("fuera")});
    // The words must be spelled as in diasSegun, where an unknown one is taken as out of the
    // range; in horasSegun an unknown one is taken as around the hour.
    if (dias != QLatin1String("no"))
        o.dias = diasSegun(c, dias, c.dia.dayOfWeek());
    const QString horas = c.Uno(QStringLiteral("horas"), {QStringLiteral("no"), QStringLiteral("alrededor"),
                                                          QStringLiteral("desde su hora"), QStringLiteral("hasta su hora"),
                                                          QStringLiteral("fuera, antes"), QStringLiteral("fuera, después")});
    if (horas != QLatin1String("no"))
        o.horas = horasSegun(c, horas, a);
    // The company's one family: its articles are those whose cards name it.
    const QString familia = c.Moneda(QStringLiteral("con una familia"), 40) ? QStringLiteral("0001") : QString();
    // The second article may come in with the family, and esperado then gives it the offer's price
    // too.
    if (!familia.isEmpty())
        for (const QString &x : deLaFamilia(familia))
            o.articulos.insert(x);
    const bool corto = c.Moneda(QStringLiteral("código corto"), 50);
    QStringList como{o.tipo == 0 ? QStringLiteral("a %1").arg(comoEnLaCaja(o.cifra)) : QStringLiteral("%1 %").arg(o.cifra)};
    if (!o.porFechas)
        como << QStringLiteral("sin fechas");
    if (o.dias)
        como << QStringLiteral("días %1 a %2 (%3)").arg(o.dias->first).arg(o.dias->second).arg(dias);
    if (o.horas)
        como << QStringLiteral("de %1 a %2 (%3)").arg(hora(o.horas->first), hora(o.horas->second), horas);
    if (!familia.isEmpty())
        como << QStringLiteral("con la familia %1").arg(familia);
    c.Cuenta(QStringLiteral("la oferta cambiada: %1").arg(como.join(QStringLiteral(", "))));
    // The promotion was already stored at its making, so it is deleted even though the change
    // failed.
    if (!cambiaOferta(c, codigo, o, corto, familia)) {
        c.Falla(kRegla, QStringLiteral("El asistente no termina de grabar la oferta %1 cambiada").arg(codigo));
        BorraOferta(c, codigo);
        return Resultado::Rechazado;
    }
    ofertaGuardada(c, codigo, o);
    if (o.dias && o.horas)
        c.Camino(QStringLiteral("oferta cambiada por días y horas en la caja"));

    const int unidades = c.Entre(QStringLiteral("unidades en oferta"), 1, 5), otras = c.Entre(QStringLiteral("otras unidades"), 1, 5);
    const bool tarjeta = c.Moneda(QStringLiteral("con tarjeta"), 30);
    c.Cuenta(QStringLiteral("a las %1, %2 × %3 y %4 × %5 (%6)")
                 .arg(hora(a))
                 .arg(unidades)
                 .arg(articulo)
                 .arg(otras)
                 .arg(otro, o.enVigor(ahora) ? QStringLiteral("en vigor") : QStringLiteral("fuera de ella")));
    // Set before the sale begins, so that the till and esperado judge the date, the weekday and
    // the hours at the same instant.
    FijaAhora(ahora);
    const std::vector<std::pair<QString, int>> tecleadas{{articulo, unidades}, {otro, otras}};
    const Resultado r = EnLaVenta(c, [&](Venta &v) {
        for (const auto &[art, n] : tecleadas) {
            // As a number, without the leading zeros of the code, so the article codes must be
            // numeric. The units follow as a second entry.
            teclea(v.Pantalla(), QString::number(art.toLongLong()));
            teclea(v.Pantalla(), QString::number(n));
        }
        const std::vector<LineaVista> vistas = lineasVistas(v.Pantalla());
        bool bien = vistas.size() == tecleadas.size();
        if (!bien)
            c.Falla(kRegla, QStringLiteral("El ticket tiene %1 líneas y debe 2").arg(vistas.size()));
        // The sum of the lines already rounded, not one rounding of the whole.
        qint64 total = 0;
        for (const auto &[art, n] : tecleadas) {
            const auto [importe, precio] = esperado(o, art, n, ahora);
            total += importe;
            // Looked up by article and not by place. The price may differ by up to 500, half a
            // cent: 299700 shown as 3,00 is 300000, which is 300 away and passes, while the line's
            // amount must match to the cent.
            const auto l = std::find_if(vistas.begin(), vistas.end(), [&](const LineaVista &x) { return x.articulo == art; });
            // The cell may show the price to fewer decimals than the till keeps.
            if (l == vistas.end() || l->importe != importe || std::abs(l->precio - precio) > 500 || l->unidades != n) {
                c.Falla(kRegla, QStringLiteral("La línea de %1 × %2 a las %3 del %4 muestra %5 y debe %6 a %7")
                                    .arg(QString::number(n), art, hora(a), c.dia.toString(QStringLiteral("dd/MM/yyyy")),
                                         l == vistas.end() ? QStringLiteral("nada") : l->texto, comoEnLaCaja(importe),
                                         QString::number(double(precio) / 100000, 'f', 5).replace(u'.', u',')));
                bien = false;
            }
        }
        const qint64 mostrado = std::llround(CifraDe(v.Pantalla()->Totaleuro()->text()) * 100);
        if (mostrado != total) {
            c.Falla(kRegla, QStringLiteral("El ticket muestra un total de %1 y debe %2")
                                .arg(v.Pantalla()->Totaleuro()->text(), comoEnLaCaja(total)));
            bien = false;
        }
        // A wrong ticket is not charged. The answer to F6's question is set before the key is
        // pressed, and No drops the lines.
        if (!bien) {
            c.usuario.Responde(QStringLiteral("pendiente de cobro el ticket actual"), ui::vbNo);
            tecla(v.Pantalla(), Qt::Key_F6);
            return;
        }
        for (const auto &[art, n] : tecleadas)
            v.Importe(art, n, esperado(o, art, n, ahora).first);
        if (!v.Cobra(tarjeta))
            c.Falla(kRegla, QStringLiteral("F5 no abre el cobro del ticket"));
    });
    // Deleted whether or not the sale went through, as it could otherwise change the prices of
    // later sales.
    if (!BorraOferta(c, codigo))
        c.Falla(kRegla, QStringLiteral("La oferta %1 sigue grabada tras eliminarla").arg(codigo));
    return r;
}

const QString kReglaRemanente = QStringLiteral("caja-remanente");

// Tpv → Cajas: the till read by its code, its remanent typed, Alt+G. Whether
// the stored card then holds that remanent (said when not).
bool remanenteTecleado(Contexto &c, qint64 centimos)
{
    // Registered before the menu opens the window, as the typing is done by the callback once it
    // appears. The answer about open terminals is likewise set before Alt+G.
    test::CuandoAparezca<pos::Cajas>("Cajas", [&](pos::Cajas *w) {
        EscribeCaja(w->Text1, Corto(kCaja));
        EscribeCaja(w->Text12, Tecleado(centimos));
        c.usuario.Responde(QStringLiteral("Hay terminales abiertos"), ui::vbYes);
        QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
        // Closed here when saving left it open, so that it does not stay over the next steps.
        if (w->isVisible())
            w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("Cajas");
    c.escritorio.Recoge();
    const std::optional<QVariantMap> f = data::LeeCaja(kCaja);
    // Read back from the stored card and not from the window. A missing card gives -1, which no
    // remanent of zero or more can equal.
    const qint64 guardado = f ? qint64(std::llround(f->value(QStringLiteral("CAJASREMANENTE")).toDouble() * 100)) : -1;
    if (guardado != centimos)
        c.Falla(kReglaRemanente, QStringLiteral("La ficha de la caja %1 guarda el remanente %2 y se tecleó %3")
                                     .arg(kCaja, comoEnLaCaja(guardado), comoEnLaCaja(centimos)));
    return guardado == centimos;
}

Resultado cierreConOtroRemanente(Contexto &c)
{
    if (!hayCajaAbierta(c) || ejercicioDeLaCaja(c) != QString::number(c.dia.year()))
        return Resultado::Nada;
    // Without an open session, or with one whose cash the check has not recorded, there is no
    // figure to set the remanent against and the step does nothing.
    const std::optional<double> sesion = pos::SesionCaja::SesionAbierta(kCaja);
    const std::optional<qint64> efectivo = sesion ? efectivoAnotado(ejercicioDeLaCaja(c), *sesion) : std::nullopt;
    if (!efectivo)
        return Resultado::Nada;
    // The count types what the session holds: a drawer holds no less than nothing.
    const qint64 hay = std::max<qint64>(0, *efectivo);
    const QString como = c.Uno(QStringLiteral("remanente"), {QStringLiteral("menos que el efectivo"), QStringLiteral("el efectivo"),
                                                             QStringLiteral("más que el efectivo"), QStringLiteral("nada")});
    // Stays at 0 for the last choice, nothing left in the drawer.
    qint64 deja = 0;
    if (como == QLatin1String("menos que el efectivo"))
        deja = std::max<qint64>(0, hay - c.Entre(QStringLiteral("céntimos de menos"), 1, 20000));
    else if (como == QLatin1String("el efectivo"))
        deja = hay;
    else if (como == QStringLiteral("más que el efectivo"))
        deja = hay + c.Entre(QStringLiteral("céntimos de más"), 1, 20000);
    c.Cuenta(QStringLiteral("el remanente de la caja, %1 (%2), con %3 en efectivo").arg(comoEnLaCaja(deja), como, comoEnLaCaja(hay)));
    if (!remanenteTecleado(c, deja)) {
        // The card may have been left with another figure, so the company's is typed again before
        // giving up.
        remanenteTecleado(c, Maestros::RemanenteCaja());
        return Resultado::Rechazado;
    }
    // Only messages after this mark are searched, so an earlier closing cannot be taken for this
    // one.
    const qsizetype vistos = c.usuario.Vistos().size();
    ComoSeCuenta cuenta;
    cuenta.cierra = true;
    // Stays empty unless the count was saved, and then there is nothing to hold the message
    // against.
    std::optional<qint64> contado;
    cuenta.despues = [&](Terminal &, const Recuento &r, bool grabado) {
        if (grabado)
            contado = r.contado;
    };
    const Resultado r = EnElArqueo(c, cuenta);
    // Given back, so that the next opening proposes what the later steps expect.
    remanenteTecleado(c, Maestros::RemanenteCaja());
    QString dicho;
    for (qsizetype i = vistos; i < c.usuario.Vistos().size(); ++i)
        if (c.usuario.Vistos()[i].contains(QStringLiteral("La caja ha quedado cerrada.")))
            dicho = c.usuario.Vistos()[i];
    // With no finished closing, no saved count or no closing message, the text is not judged and
    // the count's own result goes back.
    if (r != Resultado::Hecho || !contado || dicho.isEmpty())
        return r;
    if (hay >= deja && deja > 0)
        c.Camino(QStringLiteral("cierre de caja con su remanente cambiado"));
    // What to leave: all it holds when it holds no more than the remanent,
    // else the remanent, the rest taken out.
    const qint64 h = *contado;
    // With 120 € counted and a remanent of 50 €, it must say to take out 70 € and leave 50 €; with
    // 30 €, that there are 20 € less than the remanent; with 50 €, that it is just the remanent.
    // With both at zero the list stays empty.
    QStringList debe;
    if (h != 0 || deja != 0)
        debe << QStringLiteral("En la caja hay %1 € en efectivo").arg(comoEnLaCaja(h));
    if (h > deja)
        debe << QStringLiteral("retire %1 € y deje %2 €").arg(comoEnLaCaja(h - deja), comoEnLaCaja(deja));
    else if (h < deja)
        debe << QStringLiteral("%1 € menos que su remanente de %2 €").arg(comoEnLaCaja(deja - h), comoEnLaCaja(deja));
    else if (h != 0)
        debe << QStringLiteral("en efectivo, su remanente:");
    QStringList falta;
    for (const QString &t : debe)
        if (!dicho.contains(t))
            falta << QStringLiteral("«%1»").arg(t);
    // Nothing counted and nothing to leave: the closing must then not speak of cash at all.
    if (debe.isEmpty() && dicho.contains(QStringLiteral("En la caja hay")))
        falta << QStringLiteral("nada del efectivo");
    if (!falta.isEmpty())
        c.Falla(kReglaRemanente, QStringLiteral("Contados %1 con el remanente %2, el cierre dice «%3» y no %4")
                                     .arg(comoEnLaCaja(h), comoEnLaCaja(deja), dicho, falta.join(QStringLiteral(", "))));
    return r;
}

} // namespace

// Neither operation sets `lee`: the first stores a promotion and charges a ticket, the second
// changes the till's card and closes it.
void AnadeCajaTurno(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("caja: oferta cambiada por días y horas"), 1, ofertaCambiada});
    ops.push_back({QStringLiteral("caja: cierre con otro remanente"), 1, cierreConOtroRemanente});
}

} // namespace torvex::secuencia
