/*
 * Drives the shop window with no shop server running: its layout, the highlight under the mouse,
 * opening and closing pages, the question to connect, the shop's web address and presses on grid
 * captions. Widgets are found by object name, and actions run either through simulated mouse
 * events or by calling the label's handler. DialogosGuion holds the answers to message boxes,
 * queued before the action, and records what was asked. Tests that read company tables call
 * abreEmpresaTienda before they make the window.
 */
#include "EmpresaTienda.h"

#include "exchange/tienda/NemuAsistente.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/tienda/ConexionTienda.h"

#include <QApplication>
#include <QHeaderView>
#include <QSqlRecord>
#include <QTest>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::exchange;

namespace {

// findChild gives null for an unknown name and the callers use the result directly, so the name
// must match the label's object name exactly.
QLabel *etiqueta(const NemuAsistente &v, const char *nombre)
{
    return v.findChild<QLabel *>(QString::fromLatin1(nombre));
}

// The point is relative to the widget; the default lies just inside its top left corner.
void pasa(QWidget *w, QPoint donde = QPoint(2, 2))
{
    QTest::mouseMove(w, donde);
}

// "Zonas" .. "Tienda": which are blue and bold.
QStringList resaltadas(const NemuAsistente &v)
{
    QStringList r;
    for (const char *n : {"Label14", "Label2", "Label3", "Label4", "Label5", "Label7", "Label6", "Label8"}) {
        const QLabel *l = etiqueta(v, n);
        const bool azul = l->palette().color(QPalette::WindowText) == QColor(0, 0, 255);
        const bool negra = l->palette().color(QPalette::WindowText) == QColor(0, 0, 0);
        // A label caught between the two states, say blue but not bold, is listed with "?" in
        // front, so the comparison with the expected names fails instead of overlooking it.
        if (azul && l->font().bold())
            r << l->text();
        else if (!negra || l->font().bold())
            r << QStringLiteral("?") + l->text();
    }
    return r;
}

// Object names of the enabled labels, "Salir" (Label9) included, in the fixed order of the list
// below, so that a result can be compared as a whole.
QStringList habilitadas(const NemuAsistente &v)
{
    QStringList r;
    for (const char *n : {"Label14", "Label2", "Label3", "Label4", "Label5", "Label7", "Label6", "Label8", "Label9"})
        if (etiqueta(v, n)->isEnabled())
            r << QString::fromLatin1(n);
    return r;
}

// Adds the shop settings of company 00001, which abreEmpresaTienda makes the active one and whose
// table it opens. Each call adds a row, so a test that wants other settings deletes the old row
// first.
void ajustesTienda(const QString &servidor, int puerto)
{
    test::fila(data::RsECOMERCETABLA, {{"ECOMERCEEMPRESA", "00001"},
                                       {"ECOMERCESERVDATOS", servidor},
                                       {"ECOMERCEPUERTO", QString::number(puerto)},
                                       {"ECOMERCEBASEDATOS", "tienda"},
                                       {"ECOMERCELOGIN", "web"},
                                       {"ECOMERCEPASSWORD", "x"}});
}

} // namespace

// Written out at 96 dpi: 15 twips a pixel.
TEST(NemuAsistente, ColocaBotonesImagenYRejillasAlCambiarDeTamano)
{
    NemuAsistente v;
    v.resize(1000, 700); // 15000 x 10500 twips
    v.show();
    // Pending show and resize events are delivered before the geometry is read.
    QApplication::processEvents();
    EXPECT_EQ(etiqueta(v, "Image1")->geometry(), QRect(907, 667, 80, 14));
    EXPECT_EQ(etiqueta(v, "Image2")->geometry(), QRect(893, 22, 100, 31));
    // QRect::right() is left + width - 1, hence the 1 added; 987 is also where Image1 ends (907 +
    // 80).
    EXPECT_EQ(etiqueta(v, "Label13")->geometry().right() + 1, 987);
    for (const char *g : {"vsFlexGrid1", "vsFlexGrid2", "vsFlexGrid3", "vsFlexGrid4", "SELEDOCU", "vsFlexGrid5", "vsFlexGrid6"})
        EXPECT_EQ(v.Grid(g)->geometry(), QRect(130, 66, 856, 587)) << g;
    // Page labels inside the bar: 930, 1330, ... 2530, then 3330 (Clientes) and on.
    QList<int> tops;
    for (const char *n : {"Label14", "Label2", "Label3", "Label4", "Label5", "Label7", "Label6", "Label8"})
        tops << etiqueta(v, n)->y();
    // Twips are rounded to the nearest pixel: 930 / 15 = 62, 1330 / 15 = 88.67 gives 89, and 3330
    // / 15 = 222.
    EXPECT_EQ(tops, (QList<int>{62, 89, 115, 142, 169, 222, 249, 275}));
    EXPECT_EQ(etiqueta(v, "SSPanel1")->y(), 35);
    EXPECT_EQ(etiqueta(v, "SSPanel2")->y(), 195);
    EXPECT_EQ(etiqueta(v, "Label9")->y(), 648);

    // Too small for the grids: their width and height stay, the rest moves.
    v.resize(100, 100);
    QApplication::processEvents();
    // At the first size the grids left 1000 - 856 = 144 pixels across and 700 - 587 = 113 down;
    // taken from 100, both would give a negative size.
    EXPECT_EQ(v.Grid("vsFlexGrid4")->geometry(), QRect(130, 66, 856, 587));
    // Image1 keeps its distance from the right and bottom edges, 1000 - 907 = 93 and 700 - 667 =
    // 33, so it lands on 100 - 93 = 7 and 100 - 33 = 67.
    EXPECT_EQ(etiqueta(v, "Image1")->geometry().topLeft(), QPoint(7, 67));
}

TEST(NemuAsistente, ResaltaLaPaginaBajoElRatonYSalirEnRojo)
{
    NemuAsistente v;
    v.show();
    pasa(etiqueta(v, "Label14"));
    EXPECT_EQ(resaltadas(v), QStringList{"Zonas"});
    // Highlights do not pile up: entering one label must clear the one before, and the empty
    // middle must clear the last.
    pasa(etiqueta(v, "Label2"));
    EXPECT_EQ(resaltadas(v), QStringList{"Familias"});
    pasa(&v, QPoint(v.width() / 2, v.height() / 2)); // the window's empty middle
    EXPECT_EQ(resaltadas(v), QStringList());

    QLabel *salir = etiqueta(v, "Label9");
    pasa(salir);
    EXPECT_EQ(salir->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_FALSE(salir->font().bold());
    pasa(&v, QPoint(v.width() / 2, v.height() / 2)); // the window's empty middle
    pasa(etiqueta(v, "Label5"));
    EXPECT_EQ(resaltadas(v), QStringList{"Artículos"});
    // Neither the empty middle nor a page label takes the red off "Salir"; it goes once the
    // pointer reaches Picture3.
    EXPECT_EQ(salir->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    pasa(v.findChild<QFrame *>(QStringLiteral("Picture3")));
    EXPECT_EQ(salir->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(resaltadas(v), QStringList());
}

TEST(NemuAsistente, CancelarCierraLaPaginaAbiertaYSalirDevuelveLaVentanaPrincipal)
{
    test::abreEmpresaTienda();
    test::fila(data::RsZONATAB, {{"ZONCODIGO", "0000000007"}, {"ZONDESCRIPCION", "Norte"}});
    NemuAsistente v;
    v.show();
    const QStringList todas{"Label14", "Label2", "Label3", "Label4", "Label5", "Label7", "Label6", "Label8", "Label9"};

    // No page open: the labels enabled and the heading hidden, nothing else.
    v.Label11_Click();
    EXPECT_EQ(habilitadas(v), todas);
    EXPECT_FALSE(etiqueta(v, "Label13")->isVisible());

    QTest::mouseClick(etiqueta(v, "Label14"), Qt::LeftButton);
    EXPECT_EQ(v.PaginaZonasActiva, 1);
    // An open page disables the page labels, so a second page cannot be opened by a click; "Salir"
    // stays available.
    EXPECT_EQ(habilitadas(v), QStringList{"Label9"});
    EXPECT_TRUE(etiqueta(v, "Label13")->isVisible());
    EXPECT_EQ(etiqueta(v, "Label13")->text(), "Envio de Zonas a su tienda...");
    ui::FlexGrid *zonas = v.Grid("vsFlexGrid6");
    ASSERT_TRUE(zonas->isVisible());
    // The caption row, the zone stored above and the general zone, which is listed without the
    // test adding it.
    EXPECT_EQ(zonas->Rows(), 3);
    EXPECT_EQ(zonas->TextMatrix(1, 0) + u'|' + zonas->TextMatrix(1, 1), "0000000007|Norte");
    EXPECT_EQ(zonas->TextMatrix(2, 0) + u'|' + zonas->TextMatrix(2, 1), "0000000001|ZONA GENERAL");
    // A disabled label opens nothing.
    QTest::mouseClick(etiqueta(v, "Label2"), Qt::LeftButton);
    EXPECT_EQ(v.PaginaFamiliasActiva, 0);

    // "Retroceder" does nothing; "Cancelar" closes the page.
    QTest::mouseClick(etiqueta(v, "Label12"), Qt::LeftButton);
    EXPECT_EQ(v.PaginaZonasActiva, 1);
    v.Grid("vsFlexGrid2")->show(); // a grid whose page is not open is left alone
    v.Grid("vsFlexGrid2")->setRows(4);
    QTest::mouseClick(etiqueta(v, "Label11"), Qt::LeftButton);
    EXPECT_EQ(v.PaginaZonasActiva, 0);
    EXPECT_FALSE(zonas->isVisible());
    // The closed page's grid loses its texts as well as being hidden, while vsFlexGrid2, whose
    // page was not open, keeps its four rows.
    EXPECT_EQ(zonas->TextMatrix(1, 1), "");
    EXPECT_EQ(v.Grid("vsFlexGrid2")->Rows(), 4);
    EXPECT_TRUE(v.Grid("vsFlexGrid2")->isVisible());
    EXPECT_EQ(habilitadas(v), todas);
    EXPECT_FALSE(etiqueta(v, "Label13")->isVisible());

    // "Cancelar" on the articles page hides the heading it never showed.
    v.Label5_Click();
    // Shown by hand; otherwise the heading would be hidden already and the check below would prove
    // nothing.
    etiqueta(v, "Label13")->show();
    v.Label11_Click();
    EXPECT_FALSE(etiqueta(v, "Label13")->isVisible());

    // "Salir", with a page open: the window unloads and says so.
    v.Label3_Click();
    // The spy counts only signals emitted after it is made, so it comes before the click.
    QSignalSpy descargada(&v, &NemuAsistente::Descargada);
    QTest::mouseClick(etiqueta(v, "Label9"), Qt::LeftButton);
    EXPECT_EQ(descargada.count(), 1);
    EXPECT_FALSE(v.isVisible());
}

TEST(NemuAsistente, AvanzarPideConectarYDiceComoNoSePudo)
{
    test::abreEmpresaTienda();
    // The connection is a single shared instance; one left open by an earlier test would make the
    // question to connect disappear.
    session::ConexionTienda::instancia().Cierra();
    NemuAsistente v;
    v.Label14_Click();
    ui::DialogosGuion guion;
    const QString pregunta = QStringLiteral("Usted no tiene establecida la conexión con el servidor. ¿Desea conectar ahora?");

    // No settings row for the company: said before anything is asked.
    guion.Responde(ui::vbOK);
    v.Label10_Click();
    EXPECT_EQ(guion.Mensajes(),
              QStringList{"Imposible conectar. Deberá de configurar su servidor en las propiedades de empresa."});
    EXPECT_EQ(guion.Ultima().titulo, "TorVex 2000.- e-Commerce");
    EXPECT_EQ(v.PaginaZonasActiva, 1);

    // Settings that point where nothing listens.
    QTcpServer cerrado;
    // Port 0 lets the system choose a free port. Once the server is closed its number is known and
    // nothing listens on it, so no fixed port has to be assumed unused.
    cerrado.listen(QHostAddress::LocalHost, 0);
    const int puerto = cerrado.serverPort();
    cerrado.close();
    ajustesTienda(QStringLiteral("127.0.0.1"), puerto);

    // Declined: nothing happens, the page stays open.
    guion.Limpia();
    guion.Responde(ui::vbNo);
    v.Label10_Click();
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Ultima().texto, pregunta);
    EXPECT_EQ(guion.Ultima().titulo, "TorVex.- Gestión e-Commerce");
    EXPECT_EQ(guion.Ultima().botones, ui::vbYesNo);
    EXPECT_EQ(guion.Ultima().icono, ui::vbInformation);
    // The second button, "No", is the default, so pressing Enter alone does not connect.
    EXPECT_EQ(guion.Ultima().botonPorDefecto, 2);
    EXPECT_EQ(v.PaginaZonasActiva, 1);

    // Accepted, with nothing listening there: refused, and asked again next time.
    guion.Limpia();
    // Answers are taken in order: "Yes" and then "OK" to the failure on the first press, "No" to
    // the question that the second press asks again.
    guion.Responde(ui::vbYes).Responde(ui::vbOK).Responde(ui::vbNo);
    v.Label10_Click();
    v.Label10_Click();
    EXPECT_EQ(guion.Mensajes(),
              (QStringList{pregunta, "No se ha podido realizar la conexión. Intenteló más tarde.", pregunta}));
    EXPECT_EQ(guion.Peticiones()[1].icono, ui::vbCritical);
    EXPECT_FALSE(session::ConexionTienda::instancia().Abierta());
    EXPECT_EQ(v.PaginaZonasActiva, 1);
    EXPECT_TRUE(guion.Errores().isEmpty());
}

TEST(NemuAsistente, TiendaAbreLaDireccionDelServidorSoloSiEsUnaDireccionWeb)
{
    test::abreEmpresaTienda();
    devices::LanzadorGrabador lanzador;
    ui::DialogosGuion guion;
    NemuAsistente v;
    struct {
        const char *servidor;
        const char *abre; // nullptr: refused with a message
    } casos[] = {{nullptr, nullptr}, // no settings row: nothing, not even a message
                 {"tienda.example.com", "http://tienda.example.com"},
                 {"192.168.1.20", "http://192.168.1.20"},
                 {"https://tienda.example.com/es", "https://tienda.example.com/es"},
                 {"ftp://tienda.example.com", nullptr},
                 {"javascript:alert(1)", nullptr},
                 {"/run/mysqld/mysqld.sock", nullptr},
                 {"evil.example/x?y", nullptr},
                 {"", nullptr}};
    for (const auto &c : casos) {
        // The table is emptied on each round, so a case sees only its own settings, or none in the
        // first one.
        data::BaseEcommerce->Execute(QStringLiteral("DELETE FROM ECOMERCETABLA"));
        if (c.servidor)
            ajustesTienda(QString::fromLatin1(c.servidor), 0);
        // Both recorders start each round empty, because the checks below count calls and messages
        // for one case.
        lanzador.Limpia();
        guion.Limpia();
        guion.Responde(ui::vbOK);
        v.Label8_Click();
        if (c.abre) {
            ASSERT_EQ(lanzador.Llamadas().size(), 1) << c.servidor;
            EXPECT_EQ(lanzador.Llamadas()[0].objetivo, QString::fromLatin1(c.abre));
            EXPECT_TRUE(guion.Peticiones().isEmpty());
        } else {
            EXPECT_TRUE(lanzador.Llamadas().isEmpty()) << (c.servidor ? c.servidor : "no row");
            EXPECT_EQ(guion.Peticiones().size(), c.servidor ? 1 : 0) << (c.servidor ? c.servidor : "no row");
        }
    }
    EXPECT_EQ(v.PaginaZonasActiva + v.PaginaClientesActiva + v.PaginaPedidosActiva, 0);
}

TEST(NemuAsistente, PulsarLaCabeceraInvierteLaColumnaDeCasillas)
{
    test::abreEmpresaTienda();
    test::fila(data::RsZONATAB, {{"ZONCODIGO", "0000000007"}, {"ZONDESCRIPCION", "Norte"}});
    test::fila(data::RsECOMERCEFAMITABLA, {{"ECOMERCEFAMICODIGO", "0007"}, {"ECOMERCEFAMIDESCRIPCION", "Bricolaje"}});
    test::fila(data::RsFAMI, {{"FAMICODIGO", "0002"}, {"FAMIDESCRIPCION", "Jardín"}, {"famipublic", "1"}, {"FAMIECOMERCE", "0007"}});
    NemuAsistente v;
    v.resize(1000, 700);
    v.show();
    // One character for each data row, "x" when ticked. Starting at FixedRows leaves the captions
    // out whether the grid has one or two.
    const auto columna = [](ui::FlexGrid *g, int col) {
        QString t;
        for (int f = g->FixedRows(); f < g->Rows(); ++f)
            t += g->CellChecked(f, col) == ui::FlexGrid::Checked ? u'x' : u'-';
        return t;
    };

    v.Label14_Click();
    ui::FlexGrid *z = v.Grid("vsFlexGrid6");
    z->setCellChecked(ui::CellRange(1, 6), ui::FlexGrid::Checked);
    ASSERT_EQ(columna(z, 6), "x-");
    // A right-button press over "Enviar" in the caption row: a mixed column inverted row by row.
    QApplication::processEvents();
    // The press goes to the header's viewport, in whose coordinates sectionViewportPosition
    // answers: the middle of section 6, 3 pixels down.
    auto *cabecera = static_cast<QHeaderView *>(z->horizontalHeader());
    const QPoint enviar(cabecera->sectionViewportPosition(6) + cabecera->sectionSize(6) / 2, 3);
    QTest::mousePress(cabecera->viewport(), Qt::RightButton, Qt::ShiftModifier, enviar);
    EXPECT_EQ(columna(z, 6), "-x");
    // The cases run on from each other, starting at "-x" in column 6 and "--" in column 5. A press
    // on 6 gives "x-", one on 5 gives "xx" and leaves 6 alone; column 1 and data row 1 change
    // nothing; a second press on 5 brings back "--".
    struct {
        int fila, col;
        const char *enviar, *publicable;
    } casos[] = {{0, 6, "x-", "--"}, {0, 5, "x-", "xx"}, {0, 1, "x-", "xx"}, {1, 6, "x-", "xx"}, {0, 5, "x-", "--"}};
    for (const auto &c : casos) {
        v.PulsaCabecera(z, c.fila, c.col);
        EXPECT_EQ(columna(z, 6), c.enviar) << c.fila << "," << c.col;
        EXPECT_EQ(columna(z, 5), c.publicable) << c.fila << "," << c.col;
    }
    v.Label11_Click();

    // Two caption rows: the second takes the press, the first does not.
    v.Label2_Click();
    ui::FlexGrid *f = v.Grid("vsFlexGrid1");
    v.PulsaCabecera(f, 0, 5);
    EXPECT_EQ(columna(f, 5), "-");
    v.PulsaCabecera(f, 1, 5);
    EXPECT_EQ(columna(f, 5), "x");
    // Column 3 holds the family's name and has no tick to invert, even when the right caption row
    // is pressed.
    v.PulsaCabecera(f, 1, 3);
    EXPECT_EQ(columna(f, 3), "-");
}
