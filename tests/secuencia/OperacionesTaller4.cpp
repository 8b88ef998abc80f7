// The workshop's orders typed past their bill: raw material typed by hand
// into a new order of the tool box (a raw material the check made, on the
// grid's empty row beside the bill's lines, its units and its cost typed
// over; an article that is no raw material, which the window must not take;
// now and then one of the bill's lines taken out with «Eliminar artículo»
// first), and an operator made in its window and named on a new order's
// labour by its code. What the order stores is held to what the step typed
// over the bill as stored, and to the operator's file as the step typed it;
// the stock rules book the lines.

#include "secuencia/Operaciones.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Escandallos.h"
#include "data/produccion/MProduccion.h"
#include "data/produccion/OrdenesProduccion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/Produccion/FOperarios.h"
#include "programs/Produccion/FOrdenes.h"
#include "programs/Produccion/IMFACProduccion.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/FichasTecleadas.h"
#include "secuencia/Lectura.h"
#include "secuencia/OrdenesDeProduccion.h"
#include "secuencia/Secuencia.h"
#include "support/VentanasDePrueba.h"

#include <QApplication>
#include <QTabWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <map>
#include <optional>

namespace torvex::secuencia {

namespace {

// Column numbers of the order's raw-material grid. filaDe reads them, and so does the typing
// further down, so a moved column must be changed here.
constexpr int kArticulo = 0, kDescripcion = 2, kUnidades = 3, kPrecio = 4;
// One rule name covers both what the window shows while the step types and what the file holds
// afterwards.
const QString kRegla = QStringLiteral("orden-materia-tecleada");

// One line of an order, used both for what is expected and for what is stored. Units and amount
// are per unit made. For the bill's own lines only the units are filled in on the expected side;
// their price and amount stay 0 and are not compared.
struct Linea {
    double unidades = 0, precio = 0, importe = 0;
};

// Reads a figure as the step types it, with comma or dot: «1,5» gives 1.5 and «0.25» gives 0.25.
// The copy is needed because replace changes the string it works on. Text that is no number gives
// 0.
double tecleada(const QString &t) { return QString(t).replace(u',', u'.').toDouble(); }

// For the messages: two decimals with a comma, so 8.4 reads «8,40».
QString cifra(double v) { return QString::number(v, 'f', 2).replace(u'.', u','); }

// Up to 12 significant digits, so that a message about a mismatch shows a difference smaller than
// a cent, which cifra would round away.
QString decimal(double v) { return QString::number(v, 'g', 12).replace(u'.', u','); }

// The bill's components with their units, as the bill stands stored.
std::map<QString, double> delEscandallo(const QString &bill)
{
    // Lines that repeat an article are added into one entry: 2 and 3 of the same code give 5.
    std::map<QString, double> m;
    Filas(data::BaseEscandallos,
          QStringLiteral("SELECT ESCANLINEACODART, ESCANLINEAUNIDAD FROM ESCANLINEAS WHERE ESCANLINEACODIGO = ?"),
          [&](dao::Recordset &r) { m[Texto(r.value(0))] += Numero(r.value(1)); }, {bill});
    return m;
}

// The lines stay in a vector and not in a map because the total is rounded line by line in their
// order, and because two lines of one article must remain visible as two.
struct OrdenGuardada {
    double totalPrima = 0;
    std::vector<std::pair<QString, Linea>> lineas; // in the order of their numbers
};

// Empty when PRODUCCION has no row with that number, which the caller takes as an order that was
// not saved.
std::optional<OrdenGuardada> guardada(const QString &numero)
{
    std::optional<OrdenGuardada> o;
    DeFichero(data::BaseProd, QStringLiteral("PROD.MDB"), [&](const dao::DatabaseRef &b) {
        Filas(b, QStringLiteral("SELECT TOTALPRIMA FROM PRODUCCION WHERE NORDEN = ?"),
              [&](dao::Recordset &r) { o = OrdenGuardada{Numero(r.value(0)), {}}; }, {numero});
        // The lines are hung on the header just read; without one there is no object to push them
        // into.
        if (o)
            Filas(b,
                  QStringLiteral("SELECT PROLINEASCODARTI, PROLINEASUNI, PROLINEASPRECIO, PROLINEASIMPORTE FROM "
                                 "PRODUCCIONLINEAS WHERE PROLINEASORDEN = ? ORDER BY PROLINEASNUMLI"),
                  [&](dao::Recordset &r) {
                      // The inner braces fill Linea in the order of its members, so the columns of
                      // the SELECT must keep the order units, price, amount.
                      o->lineas.push_back({Texto(r.value(0)), {Numero(r.value(1)), Numero(r.value(2)), Numero(r.value(3))}});
                  },
                  {numero});
    });
    return o;
}

// The raw materials the check made in the article window that are still there.
QStringList materiasPrimas()
{
    // The codes come from what the check typed, but each one marked as raw material is looked up
    // again in the articles table. One since deleted, or no longer flagged, gives no row and drops
    // out.
    QStringList out;
    for (const auto &[codigo, marcas] : ArticulosTecleados())
        if (marcas.count(QStringLiteral("TipoMateriaPrima")))
            Filas(data::BaseArticulos,
                  QStringLiteral("SELECT ArtCodigo FROM ArticulosTabla WHERE ArtCodigo = ? AND TipoMateriaPrima = '1'"),
                  [&](dao::Recordset &) { out << codigo; }, {codigo});
    return out;
}

// Looks an article up among the filled lines. Row 0 is the heading and the last row is the empty
// one where new lines are typed, so both are left out: with 4 rows, only 1 and 2 are searched.
// Gives -1 when the article is not listed.
int filaDe(ui::FlexGrid &g, const QString &articulo)
{
    for (int f = 1; f < g.Rows() - 1; ++f)
        if (g.TextMatrix(f, kArticulo).trimmed() == articulo)
            return f;
    return -1;
}

// Chooses what to type, works out from the stored bill what the order must keep, drives the
// window, then reads the order back and compares. A mismatch goes to c.Falla and the step still
// counts as Hecho; Rechazado means that no new order was stored, Nada that the bill has no lines
// to work with.
Resultado ordenConMateriaTecleada(Contexto &c)
{
    const QString bill = Maestros::Escandallo();
    const std::map<QString, double> componentes = delEscandallo(bill);
    if (componentes.empty())
        return Resultado::Nada;
    const int unidades = c.Entre(QStringLiteral("unidades"), 1, 3);
    // The texts are compared word for word below to set conMateria and conOtro. A change to an
    // option here must be made there too, or that choice falls through to «nada».
    const QString teclea = c.Uno(QStringLiteral("teclea"), {QStringLiteral("una materia prima"),
                                                            QStringLiteral("un artículo que no es materia prima"),
                                                            QStringLiteral("nada")});
    const bool conMateria = teclea == QLatin1String("una materia prima");
    // With no raw material yet, one is made first in the article window.
    QStringList materias = materiasPrimas();
    if (conMateria && materias.isEmpty()) {
        c.Cuenta(QStringLiteral("antes, una materia prima en Artículos"));
        const Resultado hecho = Tambien(c, QStringLiteral("artículo nuevo tras uno con números de serie"),
                                        {{QStringLiteral("otra marca"), QStringLiteral("Materia Prima")}});
        // The list was read before the article was made, so it has to be read again. If the other
        // step says it was done and there is still no raw material, this one ends as refused; any
        // other result is passed on as it is.
        materias = materiasPrimas();
        if (hecho != Resultado::Hecho || materias.isEmpty())
            return hecho == Resultado::Hecho ? Resultado::Rechazado : hecho;
    }
    const bool conOtro = teclea == QStringLiteral("un artículo que no es materia prima");
    // With nothing typed it takes a line out, so that the order is not the bill's.
    const bool quita = !conMateria && !conOtro ? true : c.Moneda(QStringLiteral("quita una línea del escandallo"), 40);
    // The map's keys, so each component is offered once, whatever number of bill lines name it.
    QStringList suyos;
    for (const auto &[a, u] : componentes)
        suyos << a;
    const QString quitada = quita ? c.Uno(QStringLiteral("línea quitada"), suyos) : QString();
    QString materia, cantidad, precio;
    if (conMateria) {
        materia = c.Uno(QStringLiteral("materia prima"), materias);
        // Commas and dots are mixed on purpose among the choices: the window gets the text as it
        // stands, while the expected figure comes from tecleada, which takes both.
        cantidad = c.Uno(QStringLiteral("cantidad por unidad"),
                         {QStringLiteral("2"), QStringLiteral("1,5"), QStringLiteral("0.25")});
        precio = c.Uno(QStringLiteral("precio"), {QStringLiteral("4,20"), QStringLiteral("0.75"), QStringLiteral("12")});
    } else if (conOtro) {
        // The office's goods: none is a raw material.
        materia = c.Uno(QStringLiteral("artículo"), Maestros::Articulos());
    }
    const bool termina = c.Moneda(QStringLiteral("terminada"), 70);

    // What the order must keep: the bill's lines, less the one taken out,
    // plus the raw material at what was typed.
    std::map<QString, Linea> debe;
    // Only units are expected of the bill's lines. An article typed that is no raw material is not
    // added to debe, so if the order stored it, the last comparison would report it.
    for (const auto &[a, u] : componentes)
        if (a != quitada)
            debe[a].unidades = u;
    if (conMateria) {
        // The amount is per unit made and does not depend on the order's quantity: 1,5 at 4,20
        // gives 6.30 whether the order is for 1 or for 3.
        Linea &l = debe[materia];
        l.unidades = tecleada(cantidad);
        l.precio = tecleada(precio);
        l.importe = l.unidades * l.precio;
    }
    c.Cuenta(QStringLiteral("orden de producción de %1 de %2, %3")
                 .arg(QString::number(unidades), bill,
                      termina ? QStringLiteral("terminada") : QStringLiteral("en curso")));
    if (quita) {
        c.Cuenta(QStringLiteral("quita del escandallo la línea de %1").arg(quitada));
        c.Camino(QStringLiteral("línea del escandallo quitada de una orden"));
    }
    if (conMateria) {
        c.Cuenta(QStringLiteral("teclea la materia prima %1: %2 por unidad a %3, %4")
                     .arg(materia, cantidad, precio, cifra(debe[materia].importe)));
        c.Camino(QStringLiteral("materia prima tecleada en una orden"));
    } else if (conOtro) {
        c.Cuenta(QStringLiteral("teclea %1, que no es materia prima").arg(materia));
        c.Camino(QStringLiteral("artículo que no es materia prima tecleado en una orden"));
    }

    QString numero;
    // The numbers in use before the window opens. Without them an order already there could pass
    // for the one just saved.
    const QStringList antes = NumerosDeOrden();
    // Marks where the messages stood, so that only those shown from here on are told as the
    // window's answer.
    const qsizetype vistos = c.usuario.Vistos().size();
    // The lambda writes numero by reference; the checks after the window use it to find the order
    // in its file.
    const Resultado r = EnProduccion(c, [&](produccion::FOrdenes &w) {
        w.Comando(QStringLiteral("NUEVO"));
        // The bill goes in before the grid is touched, because taking a line out and finding the
        // empty row both depend on the bill's lines being listed.
        EscribeCaja(w.CODART(), bill);
        EscribeCaja(w.Cantidad(), QString::number(unidades));
        EscribeCaja(w.CliCodigo(), Maestros::Clientes().front());
        // findText gives -1 when no entry starts with 0001, and that index would leave the box
        // with nothing chosen; max turns it into the first entry.
        w.ALMDEST()->setCurrentIndex(std::max(0, w.ALMDEST()->findText(QStringLiteral("0001"), Qt::MatchStartsWith)));
        ui::FlexGrid &reja = *w.Reja();
        if (quita) {
            // A component the grid does not list ends the step here, before anything is saved.
            const int f = filaDe(reja, quitada);
            if (f < 0) {
                c.Cuenta(QStringLiteral("la orden no lista %1").arg(quitada));
                return Resultado::Rechazado;
            }
            QuitaConElMenu(reja, f, kDescripcion, QStringLiteral("&Eliminar artículo"));
            // The row is searched for again by its article, since the old row number may now hold
            // another line.
            if (filaDe(reja, quitada) >= 0)
                c.Falla(kRegla, QStringLiteral("«Eliminar artículo» deja en la orden la línea de %1").arg(quitada));
        }
        if (conMateria || conOtro) {
            // Taken after the removal above, which can change the number of rows; a value read
            // earlier could point past the empty row.
            const int f = reja.Rows() - 1;
            TecleaCelda(reja, f, kArticulo, materia);
            if (conOtro) {
                // Refused, the cell may stay open: Esc leaves it.
                if (QWidget *e = QApplication::focusWidget(); e && reja.isAncestorOf(e))
                    QTest::keyClick(e, Qt::Key_Escape);
            } else {
                // The cell is read back before units and cost are typed, so that they are not
                // written on a row that did not take the article.
                if (reja.TextMatrix(f, kArticulo).trimmed() != materia) {
                    c.Falla(kRegla, QStringLiteral("La materia prima %1 tecleada en la línea vacía no se queda en ella")
                                        .arg(materia));
                    return Resultado::Hecho;
                }
                TecleaCelda(reja, f, kUnidades, cantidad);
                TecleaCelda(reja, f, kPrecio, precio);
            }
        }
        // The state's value serves as the index in the box, so the entries must be in the order of
        // those constants.
        w.ESTADO()->setCurrentIndex(termina ? data::Finalizado : data::EnCurso);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user.
        // It is emitted by hand so that whatever listens to it runs as if someone had picked the
        // state.
        emit w.ESTADO()->activated(termina ? data::Finalizado : data::EnCurso);
        // Read while the window still shows the order, before saving. Both boxes are joined to
        // form the number that the file is searched by.
        numero = w.CodOrden()->text() + w.Orden()->text();
        w.Comando(QStringLiteral("GRABAR"));
        // Done only if the number was not there before and is there now. A save that produced no
        // order, or a number already in use, counts as refused.
        return antes.contains(numero) || !NumerosDeOrden().contains(numero) ? Resultado::Rechazado : Resultado::Hecho;
    });
    if (r != Resultado::Hecho)
        return r;
    // Tells what the window answered to the article, each message cut at its first colon; one
    // without a colon is told whole.
    if (conOtro)
        for (qsizetype i = vistos; i < c.usuario.Vistos().size(); ++i)
            c.Cuenta(QStringLiteral("la ventana dice: %1").arg(c.usuario.Vistos()[i].section(u':', 0, 0)));
    c.Cuenta(QStringLiteral("grabada la orden %1").arg(numero));
    const std::optional<OrdenGuardada> o = guardada(numero);
    if (!o) {
        c.Falla(kRegla, QStringLiteral("La orden %1 no está en su fichero").arg(numero));
        return Resultado::Hecho;
    }
    // Indexes the stored lines by article. A second line of the same article is reported first,
    // and then its figures replace those of the earlier one.
    std::map<QString, Linea> hay;
    for (const auto &[a, l] : o->lineas) {
        if (hay.count(a))
            c.Falla(kRegla, QStringLiteral("La orden %1 guarda dos líneas de %2").arg(numero, a));
        hay[a] = l;
    }
    for (const auto &[a, d] : debe) {
        const auto i = hay.find(a);
        // A missing line has no figures to compare, so the loop goes on to the next article.
        if (i == hay.end()) {
            c.Falla(kRegla, QStringLiteral("La orden %1 no guarda la línea de %2, %3 por unidad")
                                .arg(numero, a, Unidades(d.unidades)));
            continue;
        }
        // Units are doubles that have been through text and the file, so they are held to a tiny
        // margin and not to exact equality.
        if (std::abs(i->second.unidades - d.unidades) > 1e-9)
            c.Falla(kRegla, QStringLiteral("La orden %1 guarda %2 de %3 por unidad y el paso dejó %4")
                                .arg(numero, Unidades(i->second.unidades), a, Unidades(d.unidades)));
        // Price and amount are checked just for the typed line, the one whose expected figures
        // were set. The amount gets a wider margin since it is a product.
        if (a == materia && conMateria &&
            (std::abs(i->second.precio - d.precio) > 1e-9 || std::abs(i->second.importe - d.importe) > 1e-6))
            c.Falla(kRegla, QStringLiteral("La orden %1 guarda %2 a %3, %4, y el paso tecleó %5 a %6, %7")
                                .arg(numero, a, decimal(i->second.precio), decimal(i->second.importe), cantidad,
                                     precio, decimal(d.importe)));
    }
    // The opposite direction: lines stored that nobody expected. It catches the line that was
    // taken out and came back, and the article that the window should have turned away.
    for (const auto &[a, l] : hay)
        if (!debe.count(a))
            c.Falla(kRegla, QStringLiteral("La orden %1 guarda %2 de %3, que el paso no le dio%4")
                                .arg(numero, Unidades(l.unidades), a,
                                     a == quitada ? QStringLiteral(" (la quitó)") : QString()));
    // The raw-material total adds the lines in their order, each partial
    // sum to the cent; the typed line counts at what the step typed.
    double prima = 0;
    // Rounding at each line is not the same as rounding the sum. Two lines of 0.333 give 0.33 and
    // then 0.663, kept as 0.66, while their sum of 0.666 would round to 0.67.
    for (const auto &[a, l] : o->lineas) {
        const auto d = debe.find(a);
        // The bill's lines count at stored units by stored price, not at their stored amount. The
        // end test comes first because d can be read only when the article was expected.
        const double importe = d != debe.end() && a == materia && conMateria ? d->second.importe : l.unidades * l.precio;
        // The small addition corrects half cents that binary leaves just short: 1.005 by 100 comes
        // out slightly under 100.5 and would round down to 1.00; with it the result is 1.01.
        prima = std::round((prima + importe) * 100 + 1e-9) / 100;
    }
    // Both sides are figures in cents, so a margin of a tenth of a cent forgives binary noise but
    // not one cent of difference.
    if (std::abs(o->totalPrima - prima) > 0.001)
        c.Falla(kRegla, QStringLiteral("La orden %1 guarda una materia prima de %2 y sus líneas suman %3")
                            .arg(numero, cifra(o->totalPrima), cifra(prima)));
    c.Cuenta(QStringLiteral("la orden %1 guarda %2 líneas, materia prima %3")
                 .arg(numero, QString::number(o->lineas.size()), cifra(o->totalPrima)));
    return Resultado::Hecho;
}

struct Operario {
    QString nombre, apellidos, precio; // as typed
};

// The stored price comes back as the number beside the Operario, whose own precio stays empty
// because that field is for typed text. Empty when the file has no such code.
std::optional<std::pair<Operario, double>> operarioGuardado(const QString &codigo)
{
    std::optional<std::pair<Operario, double>> o;
    DeFichero(data::BaseProd, QStringLiteral("PROD.MDB"), [&](const dao::DatabaseRef &b) {
        Filas(b, QStringLiteral("SELECT NOMOP, APEOP, PHORA FROM OPERARIOS WHERE CODOP = ?"),
              [&](dao::Recordset &r) { o = {{Texto(r.value(0)), Texto(r.value(1)), {}}, Numero(r.value(2))}; }, {codigo});
    });
    return o;
}

// Every operator stored: code -> name, surname and price as the file keeps them.
std::map<QString, QString> operarios()
{
    // Each operator is folded into one text, so comparing two of these maps shows a change in
    // name, surname or price with a single test per code.
    std::map<QString, QString> out;
    DeFichero(data::BaseProd, QStringLiteral("PROD.MDB"), [&](const dao::DatabaseRef &b) {
        Filas(b, QStringLiteral("SELECT CODOP, NOMOP, APEOP, PHORA FROM OPERARIOS"), [&](dao::Recordset &r) {
            out[Texto(r.value(0))] = QStringLiteral("%1 %2 a %3").arg(Texto(r.value(1)), Texto(r.value(2)),
                                                                     decimal(Numero(r.value(3))));
        });
    });
    return out;
}

// minutos at -1 means that the row holds no valid time, which a plain 0 would confuse with no
// minutes worked.
struct TiempoGuardado {
    QString codigo;
    double precio = 0, importe = 0;
    int minutos = -1;
};

// Gives the order's labour total and its rows in the order they were inserted. An order that is
// not found gives 0 and no rows.
std::pair<double, std::vector<TiempoGuardado>> tiemposGuardados(const QString &numero)
{
    std::pair<double, std::vector<TiempoGuardado>> t;
    DeFichero(data::BaseProd, QStringLiteral("PROD.MDB"), [&](const dao::DatabaseRef &b) {
        Filas(b, QStringLiteral("SELECT TOTALOBRA FROM PRODUCCION WHERE NORDEN = ?"),
              [&](dao::Recordset &r) { t.first = Numero(r.value(0)); }, {numero});
        Filas(b, QStringLiteral("SELECT CODOP, PHORA, NHORAS, IMPORTE FROM OPERCOD WHERE NORDEN = ? ORDER BY rowid"),
              [&](dao::Recordset &r) {
                  // The hours worked are kept as a date and time counted from 30 December 1899,
                  // day zero of OLE dates. 05:30 on that day is 19800 seconds, so 330 minutes;
                  // 01:00 on the 31st would be 1500, so more than a day also counts right.
                  const QDateTime h = r.value(2).toDateTime();
                  const QDateTime cero(QDate(1899, 12, 30), QTime(0, 0));
                  t.second.push_back({Texto(r.value(0)), Numero(r.value(1)), Numero(r.value(3)),
                                      h.isValid() ? int(cero.secsTo(h) / 60) : -1});
              },
              {numero});
    });
    return t;
}

// Producción → Operarios: Nuevo proposes the next code, the operator typed
// and saved; then a new order of the tool box whose labour row names that
// operator by its code (typed short now and then) and takes the name and
// the hour's price from the file, a morning of 5 h 30 worked. The operator
// stored is held to what was typed ("operario"), the order's row and labour
// to that operator's price over those hours ("orden-operario").
Resultado operarioEnLaOrden(Contexto &c)
{
    static const std::vector<std::pair<const char *, const char *>> personas{
        {"Luis", "Moreno Gil"}, {"Ana", "Ruiz"}, {"Jorge", "Sanz Vidal"}};
    QStringList nombres;
    for (const auto &p : personas)
        nombres << QString::fromUtf8(p.first);
    const QString quien = c.Uno(QStringLiteral("operario"), nombres);
    Operario o;
    // Recovers the surname from the first name drawn, so first names in the list must not repeat.
    for (const auto &p : personas)
        if (quien == QString::fromUtf8(p.first))
            o = {quien, QString::fromUtf8(p.second), {}};
    o.precio = c.Uno(QStringLiteral("precio por hora"), {QStringLiteral("17,50"), QStringLiteral("21"),
                                                         QStringLiteral("12.80")});
    const bool corto = c.Moneda(QStringLiteral("su código tecleado sin ceros"), 50);
    const bool termina = c.Moneda(QStringLiteral("terminada"), 60);
    // Read before the window opens: it serves to see that the proposed code is free and that
    // saving leaves the other operators alone.
    const std::map<QString, QString> antes = operarios();
    c.Cuenta(QStringLiteral("Operarios: Nuevo, %1 %2 a %3 la hora").arg(o.nombre, o.apellidos, o.precio));

    QString codigo;
    // Turns true once the window has appeared and its steps have run. It does not say that the
    // operator was stored; that is checked in the file further down.
    bool grabado = false;
    PorElMenuDeProduccion(c, QStringLiteral("M01012"), [&] {
        test::CuandoAparezca<produccion::FOperarios>("FOperarios", [&](produccion::FOperarios *w) {
            w->Comando(QStringLiteral("NUEVO"));
            // Taken right after NUEVO, when the box holds the code that the window proposes.
            codigo = w->CODIGO()->text().trimmed();
            EscribeCaja(w->NOMBRE(), o.nombre);
            EscribeCaja(w->APELLIDOS(), o.apellidos);
            EscribeCaja(w->PHORA(), o.precio);
            w->Comando(QStringLiteral("GUARDAR"));
            grabado = true;
            w->Comando(QStringLiteral("SALIR"));
        });
    });
    if (!grabado)
        return Resultado::Nada;
    c.Cuenta(QStringLiteral("propone el código %1").arg(codigo));
    const QString regla = QStringLiteral("operario");
    // With an empty code, or one that belongs to someone else, the checks below would be reading
    // another operator's row, so the step stops.
    if (codigo.isEmpty() || antes.count(codigo)) {
        c.Falla(regla, QStringLiteral("Nuevo propone para el operario el código «%1», que ya tiene otro").arg(codigo));
        return Resultado::Hecho;
    }
    // The operators there before stay as they were.
    const std::map<QString, QString> ahora = operarios();
    // Compares the operators from before one by one. The count goes ahead of at because at throws
    // when the code is gone.
    for (const auto &[k, v] : antes)
        if (!ahora.count(k) || ahora.at(k) != v)
            c.Falla(regla, QStringLiteral("El operario %1, %2, queda %3 tras guardar el %4")
                               .arg(k, v, ahora.count(k) ? ahora.at(k) : QStringLiteral("borrado"), codigo));
    const auto guardado = operarioGuardado(codigo);
    if (!guardado) {
        c.Falla(regla, QStringLiteral("El operario %1 no está en su fichero").arg(codigo));
        return Resultado::Hecho;
    }
    if (guardado->first.nombre != o.nombre || guardado->first.apellidos != o.apellidos ||
        std::abs(guardado->second - tecleada(o.precio)) > 1e-9)
        c.Falla(regla, QStringLiteral("El operario %1 se guarda como %2 %3 a %4 la hora y se tecleó %5 %6 a %7")
                           .arg(codigo, guardado->first.nombre, guardado->first.apellidos, decimal(guardado->second),
                                o.nombre, o.apellidos, o.precio));

    // Its labour on a new order: a morning from 08:00 to 13:30, the end day
    // left empty.
    const int minutos = 330;
    // The row's amount is expected unrounded and the order's labour total to the cent, hence two
    // figures. At 17,50 an hour, 330 minutes are 5.5 hours and give 96.25 in both.
    const double importe = tecleada(o.precio) * minutos / 60.0;
    const double obra = std::round(importe * 100 + 1e-9) / 100;
    // Going through a number drops the leading zeros: «0007» is typed as «7». It counts on the
    // code being all digits, as toInt gives 0 for anything else.
    const QString tecleado = corto ? QString::number(codigo.toInt()) : codigo;
    c.Cuenta(QStringLiteral("orden de producción de 1 de %1, %2, el operario %3 tecleado «%4» de 08:00 a 13:30: %5")
                 .arg(Maestros::Escandallo(), termina ? QStringLiteral("terminada") : QStringLiteral("en curso"),
                      codigo, tecleado, cifra(obra)));
    c.Camino(QStringLiteral("operario de su fichero en una orden"));
    const QString reglaOrden = QStringLiteral("orden-operario");
    QString numero;
    const QStringList ordenesAntes = NumerosDeOrden();
    const Resultado r = EnProduccion(c, [&](produccion::FOrdenes &w) {
        w.Comando(QStringLiteral("NUEVO"));
        EscribeCaja(w.CODART(), Maestros::Escandallo());
        EscribeCaja(w.Cantidad(), QStringLiteral("1"));
        EscribeCaja(w.CliCodigo(), Maestros::Clientes().front());
        w.ALMDEST()->setCurrentIndex(std::max(0, w.ALMDEST()->findText(QStringLiteral("0001"), Qt::MatchStartsWith)));
        // Brings the page with the labour grid to the front before its cells are typed in.
        w.SSTab1()->setCurrentIndex(1);
        ui::FlexGrid &g = *w.OperGrid();
        // The code goes first because the name and price read next are those the row fills in from
        // it.
        TecleaCelda(g, 1, 0, tecleado);
        const QString nombre = g.TextMatrix(1, 2).trimmed();
        // The figure may be absent, so the test below asks for it before reading its value.
        const std::optional<double> precio = g.CifraCelda(1, 3);
        if (nombre != o.nombre + u' ' + o.apellidos || !precio || std::abs(*precio - tecleada(o.precio)) > 1e-9)
            c.Falla(reglaOrden, QStringLiteral("El operario «%1» tecleado en la orden muestra «%2» a %3 la hora; su "
                                               "fichero guarda %4 %5 a %6")
                                    .arg(tecleado, nombre, g.TextMatrix(1, 3).trimmed(), o.nombre, o.apellidos, o.precio));
        // Hours are typed as four digits with no colon, and the day as day and month: 5 March is
        // «0503».
        TecleaCelda(g, 1, 4, QStringLiteral("0800"));
        TecleaCelda(g, 1, 5, QStringLiteral("1330"));
        TecleaCelda(g, 1, 6, c.dia.toString(QStringLiteral("ddMM")));
        w.ESTADO()->setCurrentIndex(termina ? data::Finalizado : data::EnCurso);
        emit w.ESTADO()->activated(termina ? data::Finalizado : data::EnCurso);
        numero = w.CodOrden()->text() + w.Orden()->text();
        w.Comando(QStringLiteral("GRABAR"));
        // The same test as for the raw-material order: the number has to be new and has to be in
        // the file.
        return ordenesAntes.contains(numero) || !NumerosDeOrden().contains(numero) ? Resultado::Rechazado
                                                                                  : Resultado::Hecho;
    });
    if (r != Resultado::Hecho)
        return Resultado::Hecho; // the operator was made; the order's refusal is told
    c.Cuenta(QStringLiteral("grabada la orden %1").arg(numero));
    const auto [total, filas] = tiemposGuardados(numero);
    // Exactly one row is required, and this must come before front, which is undefined on an empty
    // vector.
    if (filas.size() != 1) {
        c.Falla(reglaOrden, QStringLiteral("La orden %1 guarda %2 filas de operarios y el paso tecleó una")
                                .arg(numero, QString::number(filas.size())));
        return Resultado::Hecho;
    }
    const TiempoGuardado &t = filas.front();
    // The row must hold the operator's full code even when it was typed short. Minutes are
    // compared exactly, being whole numbers; price and amount with a margin.
    if (t.codigo != codigo || std::abs(t.precio - tecleada(o.precio)) > 1e-9 || t.minutos != minutos ||
        std::abs(t.importe - importe) > 1e-6)
        c.Falla(reglaOrden, QStringLiteral("La orden %1 guarda para el operario %2 %3 la hora, %4 minutos y %5; el "
                                           "operario %6 cobra %7 la hora, %8 minutos son %9")
                                .arg(numero, t.codigo, decimal(t.precio), QString::number(t.minutos),
                                     decimal(t.importe), codigo, o.precio, QString::number(minutos))
                                .arg(decimal(importe)));
    if (std::abs(total - obra) > 0.001)
        c.Falla(reglaOrden, QStringLiteral("La orden %1 guarda una mano de obra de %2 y su operario hizo %3")
                                .arg(numero, cifra(total), cifra(obra)));
    return Resultado::Hecho;
}

} // namespace

// The one function here that can be reached from outside; it adds both steps to the caller's list
// under the names they are run by.
void AnadeTaller4(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("orden de producción con materias tecleadas"), 1, ordenConMateriaTecleada});
    ops.push_back({QStringLiteral("operario nuevo en una orden de producción"), 1, operarioEnLaOrden});
}

} // namespace torvex::secuencia
