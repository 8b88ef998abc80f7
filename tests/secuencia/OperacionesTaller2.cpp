// The labour of a production order: a new order of the tool box with one or
// two stretches of work typed on its tab «Operarios/Mano de Obra» (an
// operator's code, the hour's price, when it began and ended, the days),
// now and then after a row typed and taken out with «Eliminar Operario»,
// saved in progress or finished, read again, and now and then processed
// into its note. The rows stored, the order's labour and the note's price
// are held to what the check works out from what it typed.

#include "secuencia/Operaciones.h"

#include "data/ModuloFichero.h"
#include "data/produccion/MProduccion.h"
#include "data/produccion/OrdenesProduccion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/Produccion/FOrdenes.h"
#include "programs/Produccion/IMFACProduccion.h"
#include "secuencia/Documentos.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Lectura.h"
#include "secuencia/OrdenesDeProduccion.h"
#include "secuencia/Secuencia.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <cmath>
#include <optional>

namespace torvex::secuencia {

namespace {

// The labour grid's columns, as the window lays them out.
constexpr int kCodigo = 0, kPrecio = 3, kHoraIni = 4, kHoraFin = 5, kDiaIni = 6, kDiaFin = 7, kHoras = 8,
              kImporte = 9;

// One row of the labour grid, with the text to type beside the figures expected from it. The
// minutes and the amount are filled in by tramos, apart from the window, so that both can be held
// against what it shows and stores.
struct Tramo {
    QString codigo;  // as typed
    QString precio;  // as typed
    QString inicio, fin; // hh:mm
    QDate desde, hasta;  // hasta invalid: its cell left empty
    int minutos = 0;     // what the check works out
    double importe = 0;
};

// Takes a decimal comma or a point, so "22,50" gives 22.5 and "9.75" gives 9.75. The text is
// copied first because replace changes the string it is called on. Text that is no number gives 0.
double tecleada(const QString &t) { return QString(t).replace(u',', u'.').toDouble(); }

// Cuts by position, so the hour needs its two digits: "13:30" gives 13 * 60 + 30 = 810.
int minutosDe(const QString &hhmm) { return hhmm.left(2).toInt() * 60 + hhmm.mid(3, 2).toInt(); }

// The nudge lifts halves that binary doubles hold a hair short: 1.005 * 100 comes out just under
// 100.5 and would round down to 1.00, but with it gives 1.01. It follows the sign, so that
// negative amounts round away from zero as well.
double centimos(double v) { return std::round(v * 100 + (v >= 0 ? 1e-9 : -1e-9)) / 100; }

QString cifra(double v) { return QString::number(v, 'f', 2).replace(u'.', u','); }

struct TiempoGuardado {
    QString codigo;
    double precio = 0, importe = 0;
    // Stays -1 when the stored hours are no valid date; no drawn stretch is that long, so the
    // comparison then fails.
    int minutos = -1;
};

struct OrdenGuardada {
    double totalObra = 0, totalPrima = 0, unidades = 0;
    int estado = -1;
    QString codart, canal;
    // 0 stands for a null field, and the check takes only a number above 0 as a link to a note.
    double docuva = 0;
    std::vector<TiempoGuardado> tiempos;
};

// Reads the order and its labour rows straight from the data file, past the window. Empty when no
// order has the number, which callers must test before using it.
std::optional<OrdenGuardada> guardada(const QString &numero)
{
    std::optional<OrdenGuardada> o;
    DeFichero(data::BaseProd, QStringLiteral("PROD.MDB"), [&](const dao::DatabaseRef &b) {
        Filas(b,
              QStringLiteral("SELECT TOTALOBRA, TOTALPRIMA, UNIDADES, ESTADO, CODART, CANAL, DOCUVA FROM PRODUCCION "
                             "WHERE NORDEN = ?"),
              [&](dao::Recordset &r) {
                  o = OrdenGuardada{Numero(r.value(0)), Numero(r.value(1)), Numero(r.value(2)),
                                    Texto(r.value(3)).toInt(), Texto(r.value(4)), Texto(r.value(5)).toUpper(),
                                    r.value(6).isNull() ? 0 : Numero(r.value(6)), {}};
              },
              {numero});
        // The rows come in rowid order, because the check pairs stored row i with typed stretch i.
        if (o)
            Filas(b, QStringLiteral("SELECT CODOP, PHORA, NHORAS, IMPORTE FROM OPERCOD WHERE NORDEN = ? ORDER BY rowid"),
                  [&](dao::Recordset &r) {
                      const QDateTime h = r.value(2).toDateTime();
                      // Hours are stored as a date counted from 30 December 1899. 16:30 on that
                      // day is 990 minutes, and midnight of the 31st is 1440, so lengths of a day
                      // or more still come out whole.
                      const QDateTime cero(QDate(1899, 12, 30), QTime(0, 0));
                      o->tiempos.push_back({Texto(r.value(0)), Numero(r.value(1)), Numero(r.value(3)),
                                            h.isValid() ? int(cero.secsTo(h) / 60) : -1});
                  },
                  {numero});
    });
    return o;
}

// The stretches drawn: their price, hours and days, and the minutes and
// amount the check works out for each (the day count from the first day to
// the last, the hours of a day past midnight when they end before they begin).
std::vector<Tramo> tramos(Contexto &c)
{
    // Short codes and a full one on purpose: the stored code is later expected padded to five
    // digits whichever way it was typed.
    static const QStringList codigos{QStringLiteral("1"), QStringLiteral("00002"), QStringLiteral("3")};
    static const QStringList precios{QStringLiteral("18"), QStringLiteral("22,50"), QStringLiteral("9.75"),
                                     QStringLiteral("31,40")};
    // The timetables give 330, 225, 480 and 15 minutes a day; the third runs past midnight.
    static const std::vector<std::pair<const char *, std::pair<const char *, const char *>>> horarios{
        {"mañana", {"08:00", "13:30"}},
        {"tarde", {"15:15", "19:00"}},
        {"noche", {"22:00", "06:00"}},
        {"un cuarto", {"10:45", "11:00"}}};
    QStringList nombres;
    for (const auto &h : horarios)
        nombres << QString::fromUtf8(h.first);
    QStringList dias{QStringLiteral("un día, el último vacío"), QStringLiteral("un día, los dos tecleados")};
    // Days are typed without their year, and this choice begins two days back. From 3 January on,
    // that first day still falls in the same year; earlier it would land in the one before.
    if (c.dia.dayOfYear() > 2)
        dias << QStringLiteral("tres días");
    std::vector<Tramo> v;
    const int n = c.Entre(QStringLiteral("tramos de trabajo"), 1, 2);
    for (int i = 0; i < n; ++i) {
        Tramo t;
        t.codigo = c.Uno(QStringLiteral("operario del tramo %1").arg(i + 1), codigos);
        t.precio = c.Uno(QStringLiteral("precio por hora del tramo %1").arg(i + 1), precios);
        const QString h = c.Uno(QStringLiteral("horario del tramo %1").arg(i + 1), nombres);
        for (const auto &x : horarios)
            if (h == QString::fromUtf8(x.first)) {
                t.inicio = QString::fromUtf8(x.second.first);
                t.fin = QString::fromUtf8(x.second.second);
            }
        const QString d = c.Uno(QStringLiteral("días del tramo %1").arg(i + 1), dias);
        // The third choice may not be in the list. value(2) then gives an empty string, where an
        // index would run past the end.
        t.desde = d == dias.value(2) ? c.dia.addDays(-2) : c.dia;
        t.hasta = d == dias[0] ? QDate() : c.dia;
        // The night shift gives 360 - 1320 = -960, and a day's 1440 added makes it 480.
        int porDia = minutosDe(t.fin) - minutosDe(t.inicio);
        if (porDia < 0)
            porDia += 24 * 60;
        // An end day left empty is the first day's.
        const QDate ultimo = t.hasta.isValid() ? t.hasta : t.desde;
        // Both end days count, hence the + 1, and the hours are worked on each day rather than in
        // one run: 22:00 to 06:00 over three days is 480 * 3 = 1440 minutes.
        t.minutos = porDia * int(t.desde.daysTo(ultimo) + 1);
        // Left unrounded, since the rows are compared at full precision: 225 minutes at 22,50 are
        // 84.375. Only the order's total is brought to cents.
        t.importe = tecleada(t.precio) * t.minutos / 60.0;
        v.push_back(t);
    }
    return v;
}

QString relato(const Tramo &t)
{
    return QStringLiteral("operario %1 a %2 la hora, de %3 a %4, del %5%6: %7 minutos, %8")
        .arg(t.codigo, t.precio, t.inicio, t.fin, t.desde.toString(QStringLiteral("dd/MM")),
             t.hasta.isValid() ? QStringLiteral(" al %1").arg(t.hasta.toString(QStringLiteral("dd/MM")))
                               : QStringLiteral(" (el último vacío)"),
             QString::number(t.minutos), cifra(t.importe));
}

// Each stretch typed on its own row, its cells in the order a user fills them.
void tecleaTramos(produccion::FOrdenes &w, const std::vector<Tramo> &v, int desde = 1)
{
    // The tab with the labour grid is brought to the front before its cells are typed in.
    w.SSTab1()->setCurrentIndex(1);
    ui::FlexGrid &g = *w.OperGrid();
    for (size_t i = 0; i < v.size(); ++i) {
        // Stretch i goes to row i + desde. Starting at 2 leaves row 1 to the extra stretch typed
        // before.
        const int f = int(i) + desde;
        const Tramo &t = v[i];
        TecleaCelda(g, f, kCodigo, t.codigo);
        TecleaCelda(g, f, kPrecio, t.precio);
        // Hours and days are typed as bare digits: "08:00" goes in as 0800 and 5 March as 0503.
        TecleaCelda(g, f, kHoraIni, QString(t.inicio).remove(u':'));
        TecleaCelda(g, f, kHoraFin, QString(t.fin).remove(u':'));
        TecleaCelda(g, f, kDiaIni, t.desde.toString(QStringLiteral("ddMM")));
        if (t.hasta.isValid())
            TecleaCelda(g, f, kDiaFin, t.hasta.toString(QStringLiteral("ddMM")));
    }
}

// The hours don't wrap at a day: 1440 minutes give "24:00", and 15 give "00:15".
QString horasMinutos(int m)
{
    return QStringLiteral("%1:%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
}

// The order read again in its window: each row's hours and amount (the
// whole product, which only the cell's display rounds), and the labour box,
// as the check works them out.
void reLeida(Contexto &c, produccion::FOrdenes &w, const QString &numero, const std::vector<Tramo> &v, double obra)
{
    // The full number is the text of CodOrden followed by that of Orden, and only the second part
    // goes in this box. The cut at two characters holds as long as the first part is two long.
    EscribeCaja(w.Orden(), numero.mid(2));
    const QString regla = QStringLiteral("orden-mano-de-obra");
    if (std::abs(ui::CifraOCero(w.MObra()) - obra) > 0.001)
        c.Falla(regla, QStringLiteral("La orden %1 leída otra vez muestra una mano de obra de %2 y el paso tecleó %3")
                           .arg(numero, w.MObra()->text(), cifra(obra)));
    ui::FlexGrid &g = *w.OperGrid();
    for (size_t i = 0; i < v.size(); ++i) {
        const int f = int(i) + 1;
        // A row the grid lacks reads as empty hours and no amount, so it is reported as a failure
        // instead of being read out of range.
        const QString horas = f < g.Rows() ? g.TextMatrix(f, kHoras).trimmed() : QString();
        const std::optional<double> importe = f < g.Rows() ? g.CifraCelda(f, kImporte) : std::nullopt;
        if (horas != horasMinutos(v[i].minutos) || !importe || std::abs(*importe - v[i].importe) > 1e-6)
            c.Falla(regla, QStringLiteral("La orden %1 leída otra vez muestra en su fila %2 %3 horas por %4, y el paso "
                                          "tecleó %5 horas por %6")
                               .arg(numero, QString::number(f), horas, f < g.Rows() ? g.TextMatrix(f, kImporte) : QString(),
                                    horasMinutos(v[i].minutos), cifra(v[i].importe)));
    }
}

// Makes the order in the window, then checks it in three places: read again on screen, in its
// file, and in the note when it is processed. Differences go to c.Falla and don't change the
// result; Rechazado is returned here only when the window stored no new order.
Resultado ordenConManoDeObra(Contexto &c)
{
    const int unidades = c.Entre(QStringLiteral("unidades"), 1, 3);
    const std::vector<Tramo> v = tramos(c);
    // Now and then a stretch typed first is taken out again before saving.
    const bool quita = c.Moneda(QStringLiteral("un tramo de más quitado"), 30);
    // Two hours at 40 make the 120 minutes and the 80. Operator 00009 is not among the codes
    // tramos draws, so this row can be told from the others if it stays behind.
    const Tramo sobra{QStringLiteral("00009"), QStringLiteral("40"), QStringLiteral("07:00"), QStringLiteral("09:00"),
                      c.dia, c.dia, 120, 80};
    const bool termina = c.Moneda(QStringLiteral("terminada"), 70);
    double obra = 0;
    for (const Tramo &t : v)
        obra += t.importe;
    // The sum is rounded once, not stretch by stretch: two of 84.375 make 168.75, where rounding
    // each first would give 168.76.
    obra = centimos(obra);
    c.Cuenta(QStringLiteral("orden de producción de %1 de %2, %3, con mano de obra de %4")
                 .arg(QString::number(unidades), Maestros::Escandallo(),
                      termina ? QStringLiteral("terminada") : QStringLiteral("en curso"), cifra(obra)));
    for (const Tramo &t : v)
        c.Cuenta(relato(t));
    if (quita) {
        c.Cuenta(QStringLiteral("antes, una fila de más quitada: %1").arg(relato(sobra)));
        c.Camino(QStringLiteral("tramo de mano de obra quitado"));
    }
    QString numero;
    // Taken before the window opens, to tell afterwards whether the number saved is a new one.
    const QStringList antes = NumerosDeOrden();
    const Resultado r = EnProduccion(c, [&](produccion::FOrdenes &w) {
        w.Comando(QStringLiteral("NUEVO"));
        EscribeCaja(w.CODART(), Maestros::Escandallo());
        EscribeCaja(w.Cantidad(), QString::number(unidades));
        EscribeCaja(w.CliCodigo(), Maestros::Clientes().front());
        // findText gives -1 when no warehouse starts with 0001; the first entry is then chosen
        // instead of none.
        w.ALMDEST()->setCurrentIndex(std::max(0, w.ALMDEST()->findText(QStringLiteral("0001"), Qt::MatchStartsWith)));
        if (quita) {
            // The extra stretch takes row 1 and the real ones follow from row 2. Taking row 1 out
            // must move them up, since reLeida looks for them from row 1.
            tecleaTramos(w, {sobra});
            tecleaTramos(w, v, 2);
            QuitaConElMenu(*w.OperGrid(), 1, 2, QStringLiteral("&Eliminar Operario"));
        } else {
            tecleaTramos(w, v);
        }
        if (termina) {
            w.ESTADO()->setCurrentIndex(data::Finalizado);
            // Setting the index from code does not make Qt emit activated, which is kept for the
            // user's own choice. It is emitted by hand so that whatever listens to it runs.
            emit w.ESTADO()->activated(data::Finalizado);
        } else {
            w.ESTADO()->setCurrentIndex(data::EnCurso);
            emit w.ESTADO()->activated(data::EnCurso);
        }
        numero = w.CodOrden()->text() + w.Orden()->text();
        w.Comando(QStringLiteral("GRABAR"));
        // The order counts as saved only if its number was absent before and is listed now. A
        // number that was already there proves nothing about this save.
        if (antes.contains(numero) || !NumerosDeOrden().contains(numero))
            return Resultado::Rechazado;
        reLeida(c, w, numero, v, obra);
        return Resultado::Hecho;
    });
    if (r != Resultado::Hecho)
        return r;
    c.Cuenta(QStringLiteral("grabada la orden %1").arg(numero));
    const QString regla = QStringLiteral("orden-mano-de-obra");
    // Read once EnProduccion has returned, so this looks at what reached the file and not at what
    // the window holds.
    const std::optional<OrdenGuardada> o = guardada(numero);
    if (!o) {
        c.Falla(regla, QStringLiteral("La orden %1 no está en su fichero").arg(numero));
        return Resultado::Hecho;
    }
    if (std::abs(o->totalObra - obra) > 0.001)
        c.Falla(regla, QStringLiteral("La orden %1 guarda una mano de obra de %2 y el paso tecleó %3")
                           .arg(numero, cifra(o->totalObra), cifra(obra)));
    if (o->tiempos.size() != v.size())
        c.Falla(regla, QStringLiteral("La orden %1 guarda %2 filas de operarios y el paso tecleó %3")
                           .arg(numero, QString::number(o->tiempos.size()), QString::number(v.size())));
    // Runs to the shorter of the two lists: a difference in count is reported above, and the rows
    // both have are still compared.
    for (size_t i = 0; i < std::min(v.size(), o->tiempos.size()); ++i) {
        const Tramo &t = v[i];
        const TiempoGuardado &g = o->tiempos[i];
        // "1" is expected as "00001"; "00002" stays as it is.
        const QString codigo = t.codigo.rightJustified(5, u'0');
        if (g.codigo != codigo || std::abs(g.precio - tecleada(t.precio)) > 1e-9 || g.minutos != t.minutos ||
            std::abs(g.importe - t.importe) > 1e-6)
            c.Falla(regla, QStringLiteral("La orden %1 guarda para el operario %2 %3 la hora, %4 minutos y %5; el paso "
                                          "tecleó %6")
                               .arg(numero, g.codigo, cifra(g.precio), QString::number(g.minutos),
                                    QString::number(g.importe, 'f', 4), relato(t)));
    }
    // Finished, it may be made into its note: the made article at the
    // order's cost a unit of its materials plus the order's labour.
    if (o->estado == data::Finalizado && c.Moneda(QStringLiteral("procesa su albarán"), 60)) {
        c.Camino(QStringLiteral("albarán de una orden con mano de obra"));
        // The order itself is already saved and checked, so the step still counts as done when the
        // note is not made.
        if (OrdenOtraVez(c, numero, false) != Resultado::Hecho)
            return Resultado::Hecho;
        // Read again because the copy in o was taken before processing and can't show the link to
        // the note.
        const std::optional<OrdenGuardada> p = guardada(numero);
        const Libro libro = LeeLibro();
        // An order without a channel is looked up under "00".
        const DocumentoGuardado *d =
            p && p->docuva > 0
                ? libro.Busca(QStringLiteral("ALBA"), p->canal.isEmpty() ? QStringLiteral("00") : p->canal, p->docuva)
                : nullptr;
        if (!d || d->lineas.empty()) {
            c.Falla(regla, QStringLiteral("La orden %1 procesada no enlaza ningún albarán que exista").arg(numero));
            return Resultado::Hecho;
        }
        const double prima = centimos(p->totalPrima);
        // With a labour article the labour goes on a line of its own.
        const LineaGuardada &hecha = d->lineas.front();
        const bool aparte = d->lineas.size() > 1;
        // With materials at 12,00 and labour at 168,75, a single line must be priced 180,75. With
        // a second line the first must stay at 12,00 and the second carry 168,75. The labour goes
        // in whole, not shared among the units.
        const double debe = aparte ? prima : centimos(prima + obra);
        if (std::abs(hecha.precio - debe) > 0.001 || std::abs(hecha.cantidad - unidades) > 1e-9)
            c.Falla(regla, QStringLiteral("La orden %2 lleva en %1 %3 a %4 y hizo %5 a %6 (materia %7 y mano de obra "
                                          "%8)")
                               .arg(d->Nombre(), numero, Unidades(hecha.cantidad), cifra(hecha.precio),
                                    QString::number(unidades), cifra(debe), cifra(prima), cifra(obra)));
        // Testing aparte first keeps the second line from being read when the note has just one.
        if (aparte && std::abs(d->lineas[1].precio - obra) > 0.001)
            c.Falla(regla, QStringLiteral("La orden %2 lleva en %1 la mano de obra a %3 y el paso tecleó %4")
                               .arg(d->Nombre(), numero, cifra(d->lineas[1].precio), cifra(obra)));
        c.Cuenta(QStringLiteral("%1 lleva %2 unidades a %3")
                     .arg(d->Nombre(), QString::number(hecha.cantidad), cifra(hecha.precio)));
    }
    return Resultado::Hecho;
}

} // namespace

void AnadeTaller2(std::vector<Operacion> &ops)
{
    // Appended at the end, so operations already in the list keep their place.
    ops.push_back({QStringLiteral("orden de producción con mano de obra"), 1, ordenConManoDeObra});
}

} // namespace torvex::secuencia
