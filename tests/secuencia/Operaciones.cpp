/*
 * Gives the steps their shared means: typing dates and grid cells by key events, running one
 * operation inside another, and the table where every operation is found. A nested run looks its
 * operation up in that table, executes it on a Contexto of its own and then adds what it told,
 * read and saw fail to the outer step's. The table is built at the first call and stays the same
 * from then on.
 */
#include "secuencia/Operaciones.h"

#include "data/empresa/Contadores.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/Documentos.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

namespace torvex::secuencia {

namespace {

// Where the keys go: the widget with the focus, the box itself when none has it.
QWidget *aqui(QWidget &w) { return QApplication::focusWidget() ? QApplication::focusWidget() : &w; }

// The keys go to the window in front: the box's, as the person works in it.
void alFrente(QWidget &w)
{
    if (w.window()->isActiveWindow())
        return;
    QApplication::setActiveWindow(w.window());
    // The wait lets the window system catch up before any key is sent. Its answer is dropped, so
    // the typing goes ahead either way.
    const bool activa = QTest::qWaitForWindowActive(w.window());
    Q_UNUSED(activa);
}

} // namespace

void TecleaFecha(Contexto &c, QDateEdit *caja, const QDate &fecha, const QString &que)
{
    if (!caja)
        return;
    alFrente(*caja);
    QLineEdit *linea = caja->findChild<QLineEdit *>();
    // Three pixels from the left edge falls on the day, the first section, so that day, month and
    // year are filled in the order they are typed.
    QTest::mouseClick(linea ? static_cast<QWidget *>(linea) : caja, Qt::LeftButton, {}, QPoint(3, caja->height() / 2));
    QTest::keyClicks(aqui(*caja), fecha.toString(QStringLiteral("dd/MM/yyyy")));
    // Tab leaves the box and ends the editing, so the date compared below is the one the box
    // settled on, not one half typed.
    QTest::keyClick(aqui(*caja), Qt::Key_Tab);
    if (caja->date() != fecha)
        c.Falla(QStringLiteral("fecha-tecleada"), QStringLiteral("En %1 se teclea %2 y la caja queda en %3")
                                                      .arg(que, fecha.toString(QStringLiteral("dd/MM/yyyy")),
                                                           caja->date().toString(QStringLiteral("dd/MM/yyyy"))));
}


void TecleaCelda(ui::FlexGrid &g, int fila, int columna, const QString &texto)
{
    alFrente(g);
    g.setFocus();
    g.Select(fila, columna);
    if (texto.isEmpty()) {
        // Unlike typed text, an empty one has no first key to open the cell, so it is opened here;
        // a cell that refuses editing is left as it was.
        if (!g.EditCell())
            return;
        // A list without a blank entry offers no key that empties its cell:
        // the cell is emptied as the window's own code empties it.
        if (auto *lista = qobject_cast<QComboBox *>(QApplication::focusWidget()); lista && !lista->isEditable()) {
            g.setEditText(QString());
            g.commitEdit();
            return;
        }
        // Delete takes only the character after the cursor unless there is a selection, so the
        // whole text is selected first.
        if (auto *linea = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            linea->selectAll();
        QTest::keyClick(aqui(g), Qt::Key_Delete);
    } else {
        // The first key goes to the grid, which has no editor open yet, and the rest to whatever
        // has the focus by then: of "12,5" the grid gets "1" and the editor "2,5".
        QTest::keyClicks(&g, texto.left(1));
        QTest::keyClicks(aqui(g), texto.mid(1));
    }
    QTest::keyClick(aqui(g), Qt::Key_Return);
}

namespace {

Resultado tambien(Contexto &c, Azar &azar, const QString &operacion, const Elecciones &fijas, Elecciones *hechas)
{
    // The nested operation sees only the choices in `fijas`, not those fixed for the outer step,
    // but shares its user, desktop and day. Its draws come from `azar`, which the two callers
    // below choose.
    Contexto otra(azar, c.usuario, c.escritorio, c.dia, fijas);
    const Resultado r = Operaciones()[size_t(Posicion(operacion))].ejecuta(otra);
    c.relato << otra.relato;
    c.lecturas.insert(c.lecturas.end(), otra.lecturas.begin(), otra.lecturas.end());
    c.fallos.insert(c.fallos.end(), otra.fallos.begin(), otra.fallos.end());
    for (const QString &camino : otra.caminos)
        c.Camino(camino);
    // The outer step's own value wins; the nested one's is taken only when there was none.
    if (c.debeHacerse.isEmpty())
        c.debeHacerse = otra.debeHacerse;
    c.asientosIdos.insert(otra.asientosIdos.begin(), otra.asientosIdos.end());
    if (hechas)
        *hechas = otra.hechas;
    return r;
}

} // namespace

Resultado Tambien(Contexto &c, const QString &operacion, const Elecciones &fijas, Elecciones *hechas)
{
    return tambien(c, c.azar, operacion, fijas, hechas);
}

Resultado TambienAparte(Contexto &c, const QString &operacion, const Elecciones &fijas)
{
    Azar copia = c.Aparte(operacion);
    return tambien(c, copia, operacion, fijas, nullptr);
}

std::optional<double> NuevaFacturaCon(Contexto &c, const Elecciones &propias, const QStringList &aparte,
                                      Resultado &r)
{
    const QString serie = SerieDe(QStringLiteral("FACT"));
    // The numbers stored before the step, kept to tell the new invoice from them afterwards.
    std::set<double> antes;
    for (const DocumentoGuardado &d : LeeLibro().documentos)
        if (d.tipo == QLatin1String("FACT") && d.serie == serie)
            antes.insert(d.numero);
    // The step's own choices win: if both lists fix the quantity and only `c.fijas` the price, the
    // invoice gets the step's quantity and the written price. Names in `aparte` are held back from
    // the written ones only.
    Elecciones factura = propias;
    for (const auto &e : c.fijas)
        if (std::none_of(propias.begin(), propias.end(), [&](const auto &p) { return p.first == e.first; }) &&
            !aparte.contains(e.first))
            factura.push_back(e);
    r = Tambien(c, QStringLiteral("nueva factura"), factura);
    if (r != Resultado::Hecho)
        return std::nullopt;
    std::optional<double> numero;
    // With 1 and 2 stored before and 1, 2 and 3 now, the answer is 3. Were there several new ones,
    // the last in the book's order would be given.
    for (const DocumentoGuardado &d : LeeLibro().documentos)
        if (d.tipo == QLatin1String("FACT") && d.serie == serie && !antes.count(d.numero))
            numero = d.numero;
    return numero;
}

namespace {

// A slip made by hand, as the office's tools never make one: the counter of
// series 00's invoices one past its last. For the tests of what a case run
// by another process says; no run draws it.
void anadeDePrueba(std::vector<Operacion> &v)
{
    Operacion contador{QStringLiteral("sube a mano el contador de facturas"), 0, [](Contexto &) {
                           data::BaseContadores->Execute(
                               QStringLiteral("UPDATE ContadorTabla SET EmpNumFacturaVentas = EmpNumFacturaVentas + 1 "
                                              "WHERE IdContador = ?"),
                               {QStringLiteral("00")});
                           return Resultado::Hecho;
                       }};
    contador.deOtroProceso = true;
    v.push_back(contador);
}

} // namespace

const std::vector<Operacion> &Operaciones()
{
    // Built once, on first use. The Anade functions must not call Operaciones() while they add, as
    // that would re-enter this initialisation; the operations they add may, since they run later.
    // Nested runs reach an operation by its position here, so it should be looked up by name and
    // not kept as a fixed number: an area put in the middle moves all those after it.
    static const std::vector<Operacion> ops = [] {
        std::vector<Operacion> v;
        AnadeDocumentos(v);
        AnadeCartera(v);
        AnadeEjercicio(v);
        AnadeVarias(v);
        AnadeCaja(v);
        AnadeOtroPuesto(v);
        AnadeLecturas(v);
        AnadeComisiones(v);
        AnadeSalidas(v);
        AnadeHerramientas(v);
        AnadeCopias(v);
        AnadeCierreDeCompras(v);
        AnadeMantenimiento(v);
        AnadeGarantias(v);
        AnadePrecios(v);
        AnadeCajaTeclas(v);
        AnadeRetenciones(v);
        AnadeOfertas(v);
        AnadeEscandallo(v);
        AnadeCartera2(v);
        AnadeRastro(v);
        AnadeCajaEdicion(v);
        AnadeGastos2(v);
        AnadeCiclo2(v);
        AnadeCajaCierre(v);
        AnadeIva2(v);
        AnadeFlujo(v);
        AnadeRetenciones2(v);
        AnadeCajaFicha(v);
        AnadeTaller(v);
        AnadeVentana(v);
        AnadeTaller2(v);
        AnadeConta(v);
        AnadeMotor(v);
        AnadeCajaTurno(v);
        AnadeResto(v);
        AnadeCajaVenta(v);
        AnadeCajaMovimientos(v);
        AnadeCartera3(v);
        AnadeVentana2(v);
        AnadeCiclo3(v);
        AnadeGastos3(v);
        AnadeCartera4(v);
        AnadeVentana3(v);
        AnadeMotor2(v);
        AnadeRetenciones3(v);
        AnadeCajaCierre2(v);
        AnadeCartera5(v);
        AnadeCajaVenta2(v);
        AnadeTaller3(v);
        AnadeConta2(v);
        AnadeCajaCierre3(v);
        AnadeCartera6(v);
        AnadeComisiones2(v);
        AnadeAsistentes(v);
        AnadeRetenciones4(v);
        AnadeVentana4(v);
        AnadeVentana5(v);
        AnadeCajaDevolucion(v);
        AnadePrecios2(v);
        AnadeCartera7(v);
        AnadeCajaFicha2(v);
        AnadeCartera8(v);
        AnadeHerramientas2(v);
        AnadeConta3(v);
        AnadeTaller4(v);
        AnadeCajaDevolucion2(v);
        AnadeConta4(v);
        // Added after all the areas, so that it shifts none of their positions.
        anadeDePrueba(v);
        return v;
    }();
    return ops;
}

} // namespace torvex::secuencia
