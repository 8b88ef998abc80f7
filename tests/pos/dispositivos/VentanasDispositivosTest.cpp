// The device window and the group wizard driven offscreen as a user drives
// them: what they offer, what they store, and what they keep when a save is
// refused. Pictures of both are left under the artifacts folder.
#include "BaseDispositivosDePrueba.h"

#include "data/Filas.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "pos/dispositivos/AsisGrupos.h"
#include "pos/dispositivos/MantDispositivos.h"
#include "session/busqueda/LISEM.h"
#include "session/busqueda/RejaBusqueda.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/mando/TerminalesAbiertos.h"
#include "support/Espera.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QAbstractItemView>
#include <QPainter>
#include <QPixmap>

#include <memory>
#include <tuple>
#include <utility>
#include <QToolButton>

using namespace torvex;
using pos::AsisGrupos;
using pos::MantDispositivos;
using pos::TipoDispositivo;
using T = TipoDispositivo;

namespace {

// Adds the gestures of a user to the device fixture. An ASSERT inside these helpers leaves only
// the helper, not the test that called it, so the tests check the outcome again themselves. Text
// that needs no key handling is set directly in the tests instead.
class VentanasDispositivos : public test::BaseDispositivosDePrueba
{
protected:
    // A terminal of another computer is running: the guard asks.
    static void TerminalAbierto()
    {
        // The folder has to exist before the mark can be created in it. Opening the file for
        // writing is enough: its presence is what makes the guard ask, and nothing is written into
        // it.
        ASSERT_TRUE(QDir().mkpath(session::TerminalesAbiertos::Carpeta()));
        QFile marca(session::TerminalesAbiertos::Carpeta() + QStringLiteral("/otro-equipo-4242"));
        ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    }
    // Types into the cell as the user does: the editor, the text, Enter.
    static void Teclea(ui::FlexGrid *g, int fila, int columna, const QString &texto)
    {
        // The cell is selected first because the grid decides by the cursor whether it can be
        // edited and which list it offers.
        g->Select(fila, columna);
        ASSERT_TRUE(g->EditCell()) << fila << "," << columna;
        // Replaces the whole text without key events, so the change of a point into a comma while
        // typing is not exercised here. Committing is what moves the cursor on to the next cell.
        g->setEditText(texto);
        ASSERT_TRUE(g->commitEdit());
    }
    // From step 1 to "Finalizar", with the confirmation or refusal answered.
    void Finaliza(AsisGrupos &w)
    {
        // Expects the wizard at step 1 with a code in its box. Two clicks lead to step 3 and the
        // third one saves. The prompter is cleared just before it, so the messages counted
        // afterwards belong to the save alone, and the answer is ready before the box appears.
        w.cmdSiguiente()->click();
        w.cmdSiguiente()->click();
        guion.Limpia();
        guion.Responde(ui::vbOK);
        w.cmdSiguiente()->click();
    }
    // Types a code as the user does and leaves its box with Enter.
    static void Intro(QLineEdit *caja, const QString &texto)
    {
        // The focus is given by call and not with the mouse, since a click in a code box empties
        // what is on show. Selecting everything makes the typed text replace the old code instead
        // of being added to it.
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Return);
    }
};

// A cell's list chosen with the mouse, as the window system delivers the
// clicks: one on the cell opens its list, one on the entry chooses it.
void EligeConElRaton(ui::FlexGrid *g, int fila, int columna, const QString &entrada)
{
    // The clicks go to the native window and not to the widget, so the cell's centre is translated
    // to window coordinates. The window must already be on screen; the tests that call this wait
    // for that first.
    QWidget *ventana = g->window();
    const QPoint celda = g->viewport()->mapTo(ventana, g->visualRect(g->model()->index(fila, columna)).center());
    QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, {}, celda);
    auto *combo = qobject_cast<QComboBox *>(g->editorWidget());
    ASSERT_NE(combo, nullptr) << "the click opens the cell's list";
    // The open list is a window of its own. The second click is therefore sent to its handle, with
    // coordinates relative to it.
    QWidget *lista = QApplication::activePopupWidget();
    ASSERT_NE(lista, nullptr);
    const int n = combo->findText(entrada);
    ASSERT_GE(n, 0) << entrada.toStdString();
    // The entry may lie outside the visible part of a long list, such as the printer's 25 ports.
    // It is scrolled into view before its position is taken, as a click on a hidden row would miss
    // it.
    combo->view()->scrollTo(combo->model()->index(n, 0));
    const QPoint punto(lista->width() / 2, combo->view()->viewport()->mapTo(
                                               lista, combo->view()->visualRect(combo->model()->index(n, 0)).center()).y());
    // A release too soon after the list opened is taken for the opening click's.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseMove(lista->windowHandle(), punto);
    QTest::mouseClick(lista->windowHandle(), Qt::LeftButton, {}, punto);
    // Waits until the cell has left its editor, so that callers can read the chosen text and the
    // new cursor position straight away.
    ESPERA_QUE(!g->isEditing());
}

// The screen a user sees: the window in the middle of a 1280x1024 desktop.
void GuardaPantalla(QWidget *w, const QString &nombre)
{
    // Paints the grabbed window onto a plain background of fixed size. A window larger than
    // 1280x1024 would get a negative offset and come out cut on opposite sides, which makes it
    // visible that it does not fit.
    QPixmap pantalla(1280, 1024);
    pantalla.fill(QColor(0x2b, 0x41, 0x60));
    QPainter pintor(&pantalla);
    const QPixmap ventana = w->grab();
    pintor.drawPixmap((pantalla.width() - ventana.width()) / 2, (pantalla.height() - ventana.height()) / 2, ventana);
    // The painter has to finish with the pixmap before it is saved.
    pintor.end();
    EXPECT_TRUE(pantalla.save(test::artifactDir() + QLatin1Char('/') + nombre));
}

// Looks at the window before any code is entered, once for each separator. The separators are set
// before the window is built, and each pass builds its own, so captions, defaults and lists all
// start from the setting under test.
TEST_F(VentanasDispositivos, LaVentanaAbreConSusPestanasRejasYListas)
{
    for (const bool coma : {true, false}) {
        SCOPED_TRACE(coma ? "es_ES" : "C");
        FijaSeparadores(coma ? QStringLiteral(",") : QStringLiteral("."), coma ? QStringLiteral(".") : QStringLiteral(","));
        MantDispositivos w;
        w.show();
        EXPECT_EQ(w.SSTab1()->currentIndex(), 0);
        // Tabs 0, 1 and 3 are displays, printers and readers. Tabs 2 and 4 cannot be chosen, yet
        // the captions of the drawer and scale grids are checked below with the others.
        EXPECT_EQ(w.SSTab1()->count(), 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(w.SSTab1()->isTabEnabled(i), i != 2 && i != 4) << i;
        // Work starts from a code: until there is one its box is open and the grid is closed.
        for (T t : {T::Visor, T::Impresora, T::Lector}) {
            EXPECT_FALSE(w.Grid(t)->isEnabled());
            EXPECT_TRUE(w.Codigo(t)->isEnabled());
        }
        EXPECT_FALSE(w.Combo1()->isEnabled());
        // The number at the start of an entry equals its position, here 8. That position is what
        // gets stored as the display's model.
        EXPECT_EQ(w.Combo1()->count(), 9);
        EXPECT_EQ(w.Combo1()->itemText(8), QStringLiteral("8 .- ADM 787/788"));
        EXPECT_FALSE(w.Option1(0)->isChecked() || w.Option1(1)->isChecked());

        // Columns 0 and 2 are captions. The last two rows are defaults the reader tab shows before
        // anything is typed, and the waiting time among them already carries the decimal separator
        // of the pass.
        const struct {
            const char *grid;
            int fila, columna;
            const char *texto;
        } celdas[] = {{"GridVisores", 6, 0, "Nº de Lineas"},     {"GridVisores", 12, 2, "Coord fil/col"},
                      {"GridImpresoras", 7, 2, "Nº Columnas"},   {"GridImpresoras", 9, 2, "Apertura cajón"},
                      {"GridCajones", 8, 0, "Apertura Cajón"},   {"GridBasculas", 10, 0, "Activa/desactiva Beep"},
                      {"GridLectores", 6, 0, "Tiempo de parada"}, {"GridLectores", 2, 1, "9600"},
                      {"GridLectores", 6, 1, coma ? "0,5" : "0.5"}};
        for (const auto &c : celdas)
            EXPECT_EQ(w.findChild<ui::FlexGrid *>(c.grid)->TextMatrix(c.fila, c.columna), QString::fromUtf8(c.texto))
                << c.grid << " " << c.fila;

        // The lists follow the cursor; captions never edit.
        const struct {
            T tipo;
            int fila, columna;
            const char *lista;
        } listas[] = {{T::Lector, 4, 1, coma ? "1|1,5|2" : "1|1.5|2"},
                      {T::Lector, 6, 1, coma ? "|0,5|1|1,5|2|2,5|3" : "|0.5|1|1.5|2|2.5|3"},
                      {T::Visor, 6, 1, "1|2"},
                      {T::Visor, 7, 1, ""},
                      {T::Visor, 10, 3, "Si|No"},
                      {T::Impresora, 8, 3, "Si|No"},
                      {T::Impresora, 0, 1,
                       "LPT1|LPT2|LPT3|LPT4|LPT5|LPT6|LPT7|LPT8|LPT9|COM1|COM2|COM3|COM4|COM5|COM6|COM7|COM8|COM9|COM10|"
                       "COM11|COM12|COM13|COM14|COM15|COM16"}};
        for (const auto &l : listas) {
            ui::FlexGrid *g = w.Grid(l.tipo);
            g->Select(l.fila, l.columna);
            EXPECT_TRUE(g->Editable());
            EXPECT_EQ(g->ColComboList(l.columna), QString::fromUtf8(l.lista)) << l.fila;
            // The column to the left of a value holds its caption, so one step back from 1 or 3
            // must close the editing again.
            g->Select(l.fila, l.columna - 1);
            EXPECT_FALSE(g->Editable());
        }
        const QStringList claves = {"Nuevo", "Grabar", "Borrar", "Listado", "AYUDA", "Salir"};
        // Groups and items of the bar are counted from 1, hence the shift by one against the list
        // of keys.
        ui::SideBarGroup *grupo = w.SSListBar1()->Groups(1);
        ASSERT_EQ(grupo->Count(), claves.size());
        for (int i = 0; i < claves.size(); ++i)
            EXPECT_EQ(grupo->Item(i + 1)->Key(), claves[i]);
        // One picture is enough; the second pass would write over the same file.
        if (coma) {
            EXPECT_TRUE(w.grab().save(test::artifactDir() + QStringLiteral("/MantDispositivos.png")));
        }
    }
}

// Follows one printer through its whole life: proposed code, typed cells, saving, reading back, a
// change turned down and a deletion refused. The steps build on each other, so the stored name
// must stay "Epson del mostrador" from the first save to the end.
TEST_F(VentanasDispositivos, UnaImpresoraDeNuevoAGrabadoYUnCambioRechazadoConservaLoTecleado)
{
    MantDispositivos w;
    w.show();
    w.SSTab1()->setCurrentIndex(1);
    // Acts on the tab on show, so the tab is chosen first. With no printer stored the code
    // proposed is 0001, and the grid opens.
    w.Nuevo();
    EXPECT_EQ(w.Codigo(T::Impresora)->text(), QStringLiteral("0001"));
    ASSERT_TRUE(w.Grid(T::Impresora)->isEnabled());
    w.Nombre(T::Impresora)->setText(QStringLiteral("Epson del mostrador"));
    ui::FlexGrid *g = w.Grid(T::Impresora);

    // A serial port is taken as any other, the cursor on to the protocol.
    Teclea(g, 0, 1, QStringLiteral("COM5"));
    EXPECT_TRUE(guion.Mensajes().isEmpty());
    EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("COM5"));
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 1);
    Teclea(g, 1, 1, QStringLiteral("RTS/CTS"));
    EXPECT_EQ(g->Row(), 2);
    for (const auto &[fila, texto] : {std::pair{2, "9600"}, {3, "8"}, {4, "1"}, {5, "(Ninguno)"}})
        Teclea(g, fila, 1, QString::fromUtf8(texto));
    Teclea(g, 7, 3, QStringLiteral("42"));
    // Row 9 is the last one of the first value column. The cursor must jump to row 0 of column 3,
    // over the captions in column 2, with the grid scrolled back to its top.
    Teclea(g, 9, 1, QStringLiteral("B"));
    EXPECT_EQ(g->Row(), 0);
    EXPECT_EQ(g->Col(), 3);
    EXPECT_EQ(g->TopRow(), 0);
    Teclea(g, 0, 3, QStringLiteral("i"));
    Teclea(g, 8, 3, QStringLiteral("Si"));
    Teclea(g, 9, 3, QStringLiteral("p0"));
    EXPECT_EQ(g->Row(), 9) << "the last cell keeps the cursor";
    EXPECT_TRUE(guion.Mensajes().isEmpty());

    // Save runs from the side bar as from the button.
    w.SSListBar1()->ClickItem(w.SSListBar1()->FindItem(QStringLiteral("Grabar")));
    EXPECT_TRUE(w.Codigo(T::Impresora)->text().isEmpty());
    EXPECT_FALSE(g->isEnabled());
    EXPECT_EQ(Guardado(data::RsImpresorasTabla, "DispImpIndice", "0001", "DispImpNombre"), QVariant("Epson del mostrador"));
    EXPECT_EQ(Guardado(data::RsImpresorasTabla, "DispImpIndice", "0001", "DispImpPuerto"), QVariant("COM5"));
    EXPECT_EQ(Guardado(data::RsImpresorasTabla, "DispImpIndice", "0001", "dispimpTipoPuerto"), QVariant("Serie"));
    EXPECT_EQ(Guardado(data::RsImpresorasTabla, "DispImpIndice", "0001", "DispImpProtocolo"), QVariant(2.0));
    EXPECT_EQ(Guardado(data::RsImpresorasTabla, "DispImpIndice", "0001", "DispImpBufferInterno"), QVariant("1"));

    // Enter pads the code and reads the printer.
    Intro(w.Codigo(T::Impresora), QStringLiteral("1"));
    EXPECT_EQ(w.Codigo(T::Impresora)->text(), QStringLiteral("0001"));
    EXPECT_EQ(w.Nombre(T::Impresora)->text(), QStringLiteral("Epson del mostrador"));
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("RTS/CTS"));
    EXPECT_TRUE(w.grab().save(test::artifactDir() + QStringLiteral("/MantDispositivos-Impresoras.png")));
    GuardaPantalla(&w, QStringLiteral("MantDispositivos-Impresoras-1280x1024.png"));

    // With a terminal running the user says no: nothing stored, nothing lost.
    TerminalAbierto();
    w.Nombre(T::Impresora)->setText(QStringLiteral("Cambiada"));
    guion.Limpia();
    guion.Responde(ui::vbNo);
    // Only a change of something stored makes the guard ask, and only with a terminal marked as
    // running. Exactly one question is expected; after the no, both the typed name and the stored
    // one stay as they are.
    w.Grabar();
    EXPECT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(w.Nombre(T::Impresora)->text(), QStringLiteral("Cambiada"));
    EXPECT_EQ(w.Codigo(T::Impresora)->text(), QStringLiteral("0001"));
    EXPECT_EQ(Guardado(data::RsImpresorasTabla, "DispImpIndice", "0001", "DispImpNombre"), QVariant("Epson del mostrador"));

    // A printer a group names is not deleted; the tab keeps it and says why,
    // with no question about the terminals first: the answer would change nothing.
    Anade(data::RsGruposTabla, {{"DispGrpCodigo", "0002"}, {"DispGrpImpresora", "0001"}});
    guion.Limpia();
    guion.Responde(ui::vbOK);
    w.SSListBar1()->ClickItem(w.SSListBar1()->FindItem(QStringLiteral("Borrar")));
    // The whole list is compared, so a question before the refusal would fail it. The terminal's
    // mark is still in place, which is what could have caused one. With a single group the wording
    // is singular.
    EXPECT_EQ(guion.Mensajes(),
              QStringList{QStringLiteral("No se puede borrar la impresora 0001: el grupo 0002 lo tiene asignado.")});
    EXPECT_EQ(w.Codigo(T::Impresora)->text(), QStringLiteral("0001"));
    EXPECT_EQ(Guardado(data::RsImpresorasTabla, "DispImpIndice", "0001", "DispImpNombre"), QVariant("Epson del mostrador"));

    // A click in the code box empties the tab.
    QTest::mouseClick(w.Codigo(T::Impresora), Qt::LeftButton);
    EXPECT_TRUE(w.Nombre(T::Impresora)->text().isEmpty());
    EXPECT_TRUE(g->TextMatrix(1, 1).isEmpty());
}

// Moves a reader between keyboard and serial port. The first part checks that the grid follows the
// option chosen; the second saves a serial reader, and the third reads a keyboard one over it.
TEST_F(VentanasDispositivos, UnLectorPorTecladoOPorPuertoYElPuntoQueSeVuelveComa)
{
    MantDispositivos w;
    w.show();
    w.SSTab1()->setCurrentIndex(3);
    w.Nuevo();
    EXPECT_EQ(w.Codigo(T::Lector)->text(), QStringLiteral("0001"));
    ui::FlexGrid *g = w.Grid(T::Lector);
    w.Option1(0)->click();
    EXPECT_FALSE(g->isEnabled());
    w.Option1(1)->click();
    EXPECT_TRUE(g->isEnabled());
    EXPECT_FALSE(w.Option1(0)->isChecked());

    // The point turns into a comma as keys are pressed, so this text is sent key by key and not
    // with the helper. The editor is emptied first, or the new keys would be added to the default
    // "0,5".
    g->Select(6, 1);
    ASSERT_TRUE(g->EditCell());
    g->setEditText(QString());
    QTest::keyClicks(g->editorWidget(), QStringLiteral("1.5"));
    EXPECT_EQ(g->EditText(), QStringLiteral("1,5"));
    ASSERT_TRUE(g->commitEdit());
    // The reader grid has a single value column, so from row 6 the cursor goes back to row 0 of
    // the same column. The printer grid differs: there the last cell keeps it.
    EXPECT_EQ(g->Row(), 0) << "after the last row the cursor starts again at the top";
    EXPECT_EQ(g->Col(), 1);
    // Only the waiting time was typed; the rest comes from the defaults, such as the stop bits
    // stored as the text "1". The waiting time is stored as the number 1.5.
    w.Grabar();
    EXPECT_EQ(Guardado(data::RsLectorTabla, "DispLecIndice", "0001", "displectiempoparada"), QVariant(1.5));
    EXPECT_EQ(Guardado(data::RsLectorTabla, "DispLecIndice", "0001", "DispLecBitsParada"), QVariant("1"));
    EXPECT_EQ(Guardado(data::RsLectorTabla, "DispLecIndice", "0001", "displecTipoConexion"), QVariant("Serie"));
    EXPECT_EQ(g->TextMatrix(6, 1), QStringLiteral("0,5")) << "cleared to the defaults";

    // A keyboard reader read while the keyboard is already chosen: the grid
    // closes all the same and keeps its cells.
    Anade(data::RsLectorTabla, {{"DispLecCodigo", "0002"}, {"DispLecNombre", "Pistola"}, {"displecTipoConexion", "Teclado"}});
    w.Nuevo();
    // The keyboard is chosen before the read, so reading a keyboard reader does not change the
    // option. The grid has to be closed even without that change. Its "9600" is the default left
    // by Nuevo, because a keyboard reader writes no serial cells.
    w.Option1(0)->click();
    Intro(w.Codigo(T::Lector), QStringLiteral("2"));
    EXPECT_EQ(w.Nombre(T::Lector)->text(), QStringLiteral("Pistola"));
    EXPECT_TRUE(w.Option1(0)->isChecked());
    EXPECT_FALSE(g->isEnabled());
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("9600"));
}

// Shows that one save covers every tab with something typed, and not just the one on show. It then
// runs the lookup and the remaining orders of the bar on the printer stored.
TEST_F(VentanasDispositivos, GrabarGuardaLasTresPestanasYLasOrdenesDeLaBarra)
{
    Anade(data::RsVisorTabla, {{"DispVisCodigo", "9999"}, {"DispVisNombre", "Último"}});
    // A parallel port and a number of columns are all this printer needs, so the later save that
    // changes its name is not refused for lacking data.
    Anade(data::RsImpresorasTabla, {{"DispImpCodigo", "0012"}, {"DispImpNombre", "Cocina"}, {"DispImpPuerto", "LPT2"},
                                     {"dispimpTipoPuerto", "Paralelo"}, {"DispImpNumeroColumnas", "42"}});
    // Records what would be launched, so that the help order can be checked by its target without
    // opening anything. It lives as long as the window does.
    devices::LanzadorGrabador lanzador;
    MantDispositivos w;
    w.show();

    // No code is left after 9999: the box stays empty, the grid opens.
    w.Nuevo();
    EXPECT_TRUE(w.Codigo(T::Visor)->text().isEmpty());
    EXPECT_TRUE(w.Grid(T::Visor)->isEnabled());
    EXPECT_TRUE(w.Combo1()->isEnabled());

    // Enter on a blank code does nothing; on 12 it reads 0012.
    w.SSTab1()->setCurrentIndex(1);
    Intro(w.Codigo(T::Impresora), QStringLiteral("  "));
    EXPECT_FALSE(w.Grid(T::Impresora)->isEnabled());
    Intro(w.Codigo(T::Impresora), QStringLiteral("12"));
    EXPECT_EQ(w.Nombre(T::Impresora)->text(), QStringLiteral("Cocina"));

    // A display typed on the first tab is stored by Save pressed on the second.
    Intro(w.Codigo(T::Visor), QStringLiteral("3"));
    w.Nombre(T::Visor)->setText(QStringLiteral("Visor nuevo"));
    w.Combo1()->setCurrentIndex(4);
    // Port, speed, data bits, stop bits, parity, lines and characters per line are enough for a
    // display to be saved. The protocol in row 1 is left out and does not hold it back.
    for (const auto &[fila, columna, texto] : {std::tuple{0, 1, "COM2"}, {2, 1, "9600"}, {3, 1, "8"}, {4, 1, "1"},
                                               {5, 1, "(Ninguno)"}, {6, 1, "2"}, {1, 3, "20"}})
        Teclea(w.Grid(T::Visor), fila, columna, QString::fromUtf8(texto));
    w.Nombre(T::Impresora)->setText(QStringLiteral("Cocina 2"));
    w.findChild<QPushButton *>(QStringLiteral("CmdGrabar"))->click();
    EXPECT_EQ(Guardado(data::RsVisorTabla, "DispVisIndice", "0003", "DispVisNombre"), QVariant("Visor nuevo"));
    EXPECT_EQ(Guardado(data::RsVisorTabla, "DispVisIndice", "0003", "DispVisModelo"), QVariant("4"));
    EXPECT_EQ(Guardado(data::RsImpresorasTabla, "DispImpIndice", "0012", "DispImpNombre"), QVariant("Cocina 2"));
    // One save empties both tabs and puts the list of models back on its first entry.
    EXPECT_TRUE(w.Codigo(T::Visor)->text().isEmpty());
    EXPECT_TRUE(w.Codigo(T::Impresora)->text().isEmpty());
    EXPECT_EQ(w.Combo1()->currentIndex(), 0);

    // The lookup hands back the code as stored and reads it.
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<session::LISEM *>(QApplication::activeModalWidget());
        if (!d)
            return;
        EXPECT_EQ(session::busqueda().TipoBusqueda, 52);
        // Row 0 holds the headings, so 1 is the first result and here the only printer.
        d->busi()->setRow(1);
        d->SELECCIONA();
    });
    w.Lupa(T::Impresora)->click();
    EXPECT_EQ(w.Codigo(T::Impresora)->text(), QStringLiteral("0012"));
    EXPECT_EQ(w.Nombre(T::Impresora)->text(), QStringLiteral("Cocina 2"));

    // Help by its key; Listado runs nothing; Salir closes without asking.
    w.SSListBar1()->ClickItem(w.SSListBar1()->FindItem(QStringLiteral("AYUDA")));
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    EXPECT_EQ(lanzador.Llamadas()[0].objetivo, QStringLiteral("html\\dispositivos.htm"));
    w.SSListBar1()->ClickItem(w.SSListBar1()->FindItem(QStringLiteral("Listado")));
    // Leaves an unsaved name behind on purpose. Salir closes the window without a question, and
    // the last check finds the name stored earlier.
    w.Nombre(T::Impresora)->setText(QStringLiteral("Sin grabar"));
    w.SSListBar1()->ClickItem(w.SSListBar1()->FindItem(QStringLiteral("Salir")));
    EXPECT_FALSE(w.isVisible());
    // The prompter was not cleared in this test, so this covers all of it: neither the save of
    // both tabs nor the exit asked or told anything.
    EXPECT_TRUE(guion.Peticiones().isEmpty());
    EXPECT_EQ(Guardado(data::RsImpresorasTabla, "DispImpIndice", "0012", "DispImpNombre"), QVariant("Cocina 2"));
}

// A first wizard creates a group. A second one finds it in the lookup, is refused when it tries to
// write over a group it has not read, and succeeds once it has read it. The refusal hangs on the
// reading, not on the code alone.
TEST_F(VentanasDispositivos, ElAsistenteCreaUnGrupoQueSaleEnLaBusquedaYNoPisaOtro)
{
    Anade(data::RsImpresorasTabla, {{"DispImpCodigo", "0001"}, {"DispImpNombre", "Epson"}});
    Anade(data::RsLectorTabla, {{"DispLecCodigo", "0001"}, {"DispLecNombre", "Lector"}});
    {
        auto w = std::make_unique<AsisGrupos>();
        w->show();
        EXPECT_EQ(w->PasoActual(), 1);
        EXPECT_FALSE(w->cmdSiguiente()->isEnabled());
        EXPECT_FALSE(w->cmdAtras()->isEnabled());
        // Each kind has a number shared by its list, its box in step 2 and its row in step 3: 2 is
        // the printer, 4 the display. An entry is the code, a tab and the name; with no display
        // stored the list is empty.
        EXPECT_EQ(w->Lista(2), QStringLiteral("0001\tEpson"));
        EXPECT_EQ(w->Lista(4), QString());
        // The new device file already holds group 0001, so the first code proposed is 0002. Having
        // a code is what opens the button to the next step.
        w->PictureNuevo()->click();
        EXPECT_EQ(w->Text9()->text(), QStringLiteral("0002"));
        EXPECT_TRUE(w->cmdSiguiente()->isEnabled());
        // The blanks tell the two uses apart: the final message repeats the name as typed, while
        // the table must hold it trimmed.
        w->Text10()->setText(QStringLiteral(" Caja 2 "));
        w->cmdSiguiente()->click();
        EXPECT_EQ(w->PasoActual(), 2);
        EXPECT_FALSE(w->Casilla(0)->isVisible());
        EXPECT_TRUE(w->Casilla(2)->isVisible());
        w->Casilla(2)->click();
        // Ticks the display although none is stored. Its row in step 3 stays without a code and
        // does not hamper the save; when the group is read back this box is found unticked.
        w->Casilla(4)->click();
        w->cmdSiguiente()->click();
        EXPECT_EQ(w->cmdSiguiente()->text(), QStringLiteral("Finalizar"));
        // Step 3 hides the rows of the kinds not ticked: 3 was left out, 2 was chosen.
        EXPECT_TRUE(w->Grid1()->RowHidden(3));
        EXPECT_FALSE(w->Grid1()->RowHidden(2));
        w->Grid1()->Select(2, 1);
        EXPECT_EQ(w->Grid1()->ColComboList(1), QStringLiteral("0001\tEpson"));
        // The list shows code and name, but the cell and the group hold the code alone.
        w->Grid1()->setTextMatrix(2, 1, QStringLiteral("0001"));
        EXPECT_TRUE(w->grab().save(test::artifactDir() + QStringLiteral("/AsisGrupos.png")));
        guion.Responde(ui::vbOK);
        w->cmdSiguiente()->click();
        ASSERT_EQ(guion.Mensajes().size(), 1);
        EXPECT_EQ(guion.Ultima().texto, QStringLiteral("La configuración del grupo  Caja 2 \r\nha concluido con éxito"));
        EXPECT_EQ(guion.Ultima().icono, ui::vbInformation);
        EXPECT_FALSE(w->isVisible());
    }
    // The kinds without a device are stored as empty text, also the display that was ticked
    // without choosing one.
    const struct {
        const char *campo;
        const char *valor;
    } guardado[] = {{"DispGrpNombre", "Caja 2"}, {"DispGrpImpresora", "0001"}, {"DispGrpVisor", ""},
                    {"DispGrpLector", ""},       {"DispGrpBascula", ""},       {"DispGrpCajon", ""}};
    for (const auto &c : guardado)
        EXPECT_EQ(Guardado(data::RsGruposTabla, "DispGrpIndice", "0002", c.campo), QVariant(c.valor)) << c.campo;

    // The new group is in the list of groups, and chosen there it is read.
    AsisGrupos w;
    w.show();
    QStringList vistos;
    // Queued before the click, because the lookup is modal. The rows are gathered inside it and
    // compared once it has closed. Row 0 has the headings, so row 2 is the second group, 0002.
    QTimer::singleShot(0, [&vistos] {
        auto *d = qobject_cast<session::LISEM *>(QApplication::activeModalWidget());
        if (!d)
            return;
        EXPECT_EQ(session::busqueda().TipoBusqueda, 56);
        for (int f = 1; f < d->busi()->Rows(); ++f)
            vistos << d->busi()->TextMatrix(f, 0) + u'=' + d->busi()->TextMatrix(f, 1);
        d->busi()->setRow(2);
        d->SELECCIONA();
    });
    w.Picture2()->click();
    EXPECT_EQ(vistos, QStringList({"0001=Grupo General", "0002=Caja 2"}));
    EXPECT_EQ(w.Text9()->text(), QStringLiteral("0002"));
    EXPECT_EQ(w.Text10()->text(), QStringLiteral("Caja 2"));
    EXPECT_TRUE(w.Casilla(2)->isChecked());
    EXPECT_FALSE(w.Casilla(4)->isChecked());
    // The lookup hands over its choice through state shared by the session. It must be empty once
    // used, or a later lookup could pick up this code.
    EXPECT_TRUE(session::busqueda().CodigoSeleccionado.isEmpty());

    // An existing code typed without reading it is not replaced; read, it is.
    QTest::mouseClick(w.Text9(), Qt::LeftButton);
    EXPECT_FALSE(w.Casilla(2)->isChecked());
    // The code is set without Enter, so the group is not read and the save counts as a new one. It
    // is refused, the wizard stays on step 3 and the stored name is untouched.
    w.Text9()->setText(QStringLiteral("0001"));
    w.Text10()->setText(QStringLiteral("Otro"));
    Finaliza(w);
    ASSERT_EQ(guion.Mensajes().size(), 1);
    EXPECT_EQ(guion.Ultima().texto, QStringLiteral("El grupo 0001 no se ha grabado: ya existe un grupo con ese código. "
                                                   "Léalo con Intro o con la lupa para modificarlo."));
    EXPECT_EQ(w.PasoActual(), 3);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Guardado(data::RsGruposTabla, "DispGrpIndice", "0001", "DispGrpNombre"), QVariant("Grupo General"));

    // Back to step 1, where the helper that finishes the wizard has to start. The button must also
    // lose the caption "Finalizar" on the way.
    w.cmdAtras()->click();
    w.cmdAtras()->click();
    EXPECT_EQ(w.cmdSiguiente()->text(), QStringLiteral("Siguiente >>"));
    Intro(w.Text9(), QStringLiteral("1"));
    EXPECT_EQ(w.Text10()->text(), QStringLiteral("Grupo General"));
    w.Text10()->setText(QStringLiteral("Tienda"));
    Finaliza(w);
    EXPECT_EQ(guion.Ultima().texto, QStringLiteral("La configuración del grupo Tienda\r\nha concluido con éxito"));
    EXPECT_EQ(Guardado(data::RsGruposTabla, "DispGrpIndice", "0001", "DispGrpNombre"), QVariant("Tienda"));
}

} // namespace

namespace {

// A display set up with the mouse, as a new user does it: the lists open
// where they are clicked and stay open until an entry is chosen; saved
// without its parity it is refused, naming what it lacks, and nothing is
// stored until it has it.
TEST_F(VentanasDispositivos, UnVisorElegidoConElRatonSinParidadNoSeGrabaYDiceQueLeFalta)
{
    MantDispositivos w;
    w.show();
    // The mouse helper sends its clicks to the native window, so that has to be on screen before
    // the first one.
    ASSERT_TRUE(torvex::test::EsperaExpuesta(&w));
    w.Nuevo();
    ASSERT_EQ(w.Codigo(T::Visor)->text(), QStringLiteral("0001"));
    w.Nombre(T::Visor)->setText(QStringLiteral("Visor del mostrador"));
    w.Combo1()->setCurrentIndex(4);
    ui::FlexGrid *g = w.Grid(T::Visor);
    // Row 5, the parity, is skipped on purpose. So is row 1, the protocol, but the refusal below
    // names only the parity. After each choice the cursor must stand on the following row, even
    // when that is one of the two skipped.
    for (const auto &[fila, entrada] : {std::pair{0, "COM4"}, {2, "9600"}, {3, "8"}, {4, "1"}, {6, "2"}}) {
        SCOPED_TRACE(fila);
        EligeConElRaton(g, fila, 1, QString::fromUtf8(entrada));
        EXPECT_EQ(g->TextMatrix(fila, 1), QString::fromUtf8(entrada));
        EXPECT_EQ(g->Row(), fila + 1) << "the cursor goes on to the next setting";
    }
    Teclea(g, 1, 3, QStringLiteral("20"));
    GuardaPantalla(&w, QStringLiteral("MantDispositivos-Visores-1280x1024.png"));

    guion.Responde(ui::vbOK);
    w.Grabar();
    // Comparing the whole list shows that a single message appears and that it names a single
    // cell. The row must not exist afterwards, and the tab keeps its code and cells so that the
    // user can complete it.
    ASSERT_EQ(guion.Mensajes(), QStringList{QStringLiteral(
                                    "El visor 0001 no se ha grabado: le falta «Paridad», sin lo que no puede funcionar. "
                                    "Rellénelo en su casilla de la rejilla y vuelva a grabar.")});
    EXPECT_EQ(guion.Ultima().titulo, QStringLiteral("KESTRELON TORVEX 3"));
    EXPECT_EQ(Guardado(data::RsVisorTabla, "DispVisIndice", "0001", "DispVisNombre"), QVariant("<no existe>"));
    EXPECT_EQ(w.Codigo(T::Visor)->text(), QStringLiteral("0001")) << "what was typed stays";
    EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("COM4"));

    // No parity has to be chosen as such: "(Ninguno)" is a value, stored as "N", while an empty
    // cell counts as missing.
    EligeConElRaton(g, 5, 1, QStringLiteral("(Ninguno)"));
    // Drops the earlier refusal, so that the empty list after the second save speaks for that save
    // alone.
    guion.Limpia();
    w.Grabar();
    EXPECT_TRUE(guion.Mensajes().isEmpty());
    EXPECT_EQ(Guardado(data::RsVisorTabla, "DispVisIndice", "0001", "DispVisParidad"), QVariant("N"));
    EXPECT_EQ(Guardado(data::RsVisorTabla, "DispVisIndice", "0001", "DispVisPuerto"), QVariant("4"));
    EXPECT_EQ(Guardado(data::RsVisorTabla, "DispVisIndice", "0001", "DispVisVelocidad"), QVariant(9600.0));
    EXPECT_TRUE(w.Codigo(T::Visor)->text().isEmpty());
}

// The group wizard names each device beside its code, as read and as
// chosen with the mouse from the list of its kind.
TEST_F(VentanasDispositivos, ElAsistenteMuestraElNombreDeCadaDispositivoJuntoASuCodigo)
{
    Anade(data::RsImpresorasTabla, {{"DispImpCodigo", "0001"}, {"DispImpNombre", "Impresora del mostrador"}});
    Anade(data::RsVisorTabla, {{"DispVisCodigo", "0001"}, {"DispVisNombre", "Visor del mostrador"}});
    Anade(data::RsVisorTabla, {{"DispVisCodigo", "0002"}, {"DispVisNombre", "Visor de la terraza"}});
    // Group 0001 comes with the new device file, so its row is looked up by the index and edited.
    // Adding it outright, as is done for the devices above, could clash with the one there.
    data::EditaOAnadeFila(data::RsGruposTabla, "DispGrpIndice", {QStringLiteral("0001")}, [] {
        data::RsGruposTabla->setValue("DispGrpCodigo", QStringLiteral("0001"));
        data::RsGruposTabla->setValue("DispGrpImpresora", QStringLiteral("0001"));
    });
    AsisGrupos w;
    w.show();
    ASSERT_TRUE(torvex::test::EsperaExpuesta(&w));
    Intro(w.Text9(), QStringLiteral("1"));
    w.cmdSiguiente()->click();
    // The printer's box is already ticked from the group read, so only the display has to be
    // added.
    w.Casilla(4)->click();
    w.cmdSiguiente()->click();
    ui::FlexGrid *g = w.Grid1();
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("0001"));
    EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("Impresora del mostrador"));
    // The display row is on show but has no code yet, so no name may stand beside it.
    EXPECT_EQ(g->TextMatrix(4, 2), QString());
    // The entry is found by its code alone, although the list also carries the name. Choosing it
    // fills the code in column 1 and, from the same list, the name in column 2. Only the code goes
    // into the group.
    EligeConElRaton(g, 4, 1, QStringLiteral("0002"));
    EXPECT_EQ(g->TextMatrix(4, 1), QStringLiteral("0002")) << "the group keeps the code";
    EXPECT_EQ(g->TextMatrix(4, 2), QStringLiteral("Visor de la terraza"));
    GuardaPantalla(&w, QStringLiteral("AsisGrupos-1280x1024.png"));
    guion.Responde(ui::vbOK);
    w.cmdSiguiente()->click();
    EXPECT_EQ(Guardado(data::RsGruposTabla, "DispGrpIndice", "0001", "DispGrpVisor"), QVariant("0002"));
}

} // namespace
