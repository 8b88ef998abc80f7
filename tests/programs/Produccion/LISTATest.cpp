// The report dialog under the production program's profile as a user meets it: the range of
// each report kind, the printers and copies, the selections it builds, what
// it prints and what closing it leaves.
#include "ProgramaProduccion.h"

#include "data/ModuloFichero.h"
#include "data/produccion/MProduccion.h"
#include "data/produccion/OrdenesProduccion.h"
#include "platform/report/Impresoras.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/report/TrabajoInforme.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/ui/DialogosGuion.h"
#include "reports/dialogo/Form1.h"
#include "session/inicio/EstadoSesion.h"
#include "programs/Produccion/FIpProd.h"
#include "programs/Produccion/PerfilImpresion.h"
#include "reports/dialogo/LISTA.h"
#include "reports/dialogo/ValoresLista.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "data/ventas/Albaranes.h"
#include "masters/marco/PeticionListado.h"
#include "platform/report/DialogoInforme.h"
#include "support/BusquedaDePrueba.h"
#include "support/TestEnv.h"
#include "support/TextoPdf.h"

#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTimer>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace torvex;

namespace {

using report::ParametrosInforme;

// Runs the LISTA dialog with the profile from PerfilListaProduccion against a freshly opened
// program, test printers and scripted message boxes. A test fills the process-wide report
// parameters first, because the dialog reads its range, title and preferred printer from them when
// it is built, and empties most of them when it goes. It then presses commands by key: UNO
// previews, DOS prints or mails, TRES prints nothing and CUATRO closes. Results are read from
// Impresiones(), from Vistas() and from the text of the PDF produced.
class DialogoProduccion : public ::testing::Test
{
protected:
    // The quotes in the company name matter: the operators' listing is later checked to print them
    // unchanged.
    void SetUp() override { principal = test::AbreProgramaProduccion({{"00001", "TALLERES \"NORTE\""}}); }
    void TearDown() override
    {
        // The main window goes first, so that it does not outlive the databases closed on the next
        // line.
        delete principal;
        data::CIERRABASES();
        // The report parameters live for the process: the next test starts afresh.
        report::parametrosInforme() = report::ParametrosInforme{};
    }

    // isVisibleTo answers whether the widget would show if the dialog did, so most tests can check
    // panels without calling show().
    static bool visible(reports::LISTA &l, QWidget *w) { return w->isVisibleTo(&l); }

    // Two operators and an order whose time is on the first.
    static void datos()
    {
        // Only Ana gets time on the order below. Luis therefore appears in a printed text only
        // when the operators' table itself is listed.
        data::BaseProd->Execute(QStringLiteral("INSERT INTO OPERARIOS (CODOP, NOMOP, APEOP, PHORA) VALUES "
                                               "('00001', 'Ana', 'Gil', 12), ('00002', 'Luis', 'Ruiz', 10)"));
        data::OrdenProduccion o;
        o.numero = QStringLiteral("2600000001");
        o.codart = QStringLiteral("0000000010");
        o.descart = QStringLiteral("Mesa de taller");
        o.unidades = 1;
        o.estado = data::Pendiente;
        o.almacenDestino = QStringLiteral("0001");
        // The row is filled by position: the five empty braces hold places left at their defaults,
        // so a member added before them would shift 30 and "Corte".
        o.tiempos = {{QStringLiteral("00001"), 12, {}, {}, {}, {}, {}, 30, QStringLiteral("Corte")}};
        data::GuardaOrden(o);
    }

    // A template of the test's own, in its folder.
    static QString plantilla(const char *nombre, const char *xml)
    {
        // The file is closed when f goes out of scope, so its whole content is on disk by the time
        // the caller uses the returned path.
        const QString ruta = test::workDir() + QLatin1Char('/') + QString::fromLatin1(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
        return ruta;
    }

    // Made in SetUp and deleted in TearDown; tests only borrow it, for example as the parent of a
    // listing.
    produccion::ProdMain *principal = nullptr;
    // Laser, the first name, is the current printer until a test chooses another. The fixture is
    // rebuilt for each test, so the count of printed jobs starts from none.
    report::ImpresorasPrueba impresoras{{"Laser", "Matricial"}, test::workDir() + "/impresas"};
};

// Each row stores a pair of numbers, opens the dialog and checks the panel and boxes, then checks
// what is left of the parameters once the dialog is gone.
TEST_F(DialogoProduccion, ElTipoDecideElRangoQueSeMuestra)
{
    // A stored 0 means no number: kind 4 shows the range panel with both boxes empty. Kind 1099 is
    // the opposite case, where 57 is stored but neither the panel nor the text appears.
    const struct {
        int tipo;
        double desde, hasta; // of the kind's pair
        bool rango;
        const char *text1, *text2;
    } casos[] = {
        {3000, 0, 0, false, "", ""},
        {2, 57, 57, true, "57", "57"},
        {1099, 57, 57, false, "", ""}, // after a kind-2 report
        {5, 3, 4, true, "3", "4"},     // purchase orders show the customer orders' pair
        {4, 0, 0, true, "", ""},
        {8, 125, 126, true, "125", "126"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        ParametrosInforme &p = report::parametrosInforme();
        p.InformeTipo = c.tipo;
        p.InformeTitulo = QStringLiteral("  Órdenes ");
        // Gives the pair a kind reads, counted from 1. Kind 5 gives 3, so pares[2] is written and
        // 3 and 4 land in DesdePedidos and HastaPedidos; kind 8 falls through to 1, the invoices'
        // pair.
        const int par = c.tipo == 2 || c.tipo == 1099 ? 2 : c.tipo == 5 ? 3 : c.tipo == 4 ? 4 : 1;
        // These point into the process-wide parameters through the reference p, so the assignments
        // below change what the dialog will read.
        double *pares[][2] = {{&p.DesdeFacturas, &p.HastaFacturas},
                              {&p.DesdeAlbaranes, &p.HastaAlbaranes},
                              {&p.DesdePedidos, &p.HastaPedidos},
                              {&p.DesdePresupuestos, &p.HastaPresupuestos}};
        *pares[par - 1][0] = c.desde;
        *pares[par - 1][1] = c.hasta;
        // The report's files are numbered from 1 to 6; slot 0 is left alone here.
        for (size_t i = 1; i <= 6; ++i)
            p.InformeBases[i] = QStringLiteral("fichero%1.MDB").arg(i);
        p.ImpresoraPreferida = QStringLiteral("Matricial");
        {
            // The inner block sets the dialog's lifetime: it opens after the parameters are
            // complete, and its destruction at the closing brace is what the checks on p further
            // down observe.
            reports::LISTA l(nullptr, produccion::PerfilListaProduccion());
            EXPECT_EQ(visible(l, l.Picture3()), c.rango);
            EXPECT_FALSE(visible(l, l.Picture6()));
            EXPECT_EQ(l.Text1()->text(), c.text1);
            EXPECT_EQ(l.Text2()->text(), c.text2);
            // The title was stored as "  Órdenes "; the sentence shows it without the surrounding
            // blanks.
            EXPECT_EQ(l.Label1()->text(), "Torvex está preparado para la impresión del informe: Órdenes. Por favor, "
                                          "seleccione los parámetros que considere oportunos:");
            EXPECT_EQ(l.Combo1()->count(), 20);
            EXPECT_EQ(l.Combo1()->currentText(), "1");
            EXPECT_EQ(l.DTPicker1()->date(), QDate(2026, 6, 15));
            // Label5 swaps the number panel, Picture3, for the date panel, Picture6, and Label7
            // swaps them back.
            if (c.rango) {
                l.Label5_Click();
                EXPECT_TRUE(visible(l, l.Picture6()));
                EXPECT_FALSE(visible(l, l.Picture3()));
                l.Label7_Click();
                EXPECT_TRUE(visible(l, l.Picture3()));
            }
        }
        // Closed: every caller starts afresh, but the printer asked for stays.
        EXPECT_EQ(p.InformeTipo, 0);
        for (const QString &b : p.InformeBases)
            EXPECT_TRUE(b.isEmpty());
        EXPECT_TRUE(p.InformeTitulo.isEmpty());
        for (double v : {p.DesdeFacturas, p.HastaFacturas, p.DesdeAlbaranes, p.HastaAlbaranes, p.DesdePedidos,
                         p.HastaPedidos, p.DesdePresupuestos, p.HastaPresupuestos})
            EXPECT_EQ(v, 0);
        EXPECT_EQ(p.ImpresoraPreferida, "Matricial");
    }
}

// Invoices, where TORVEX's dialog offers its template list and the receipt
// box: here only the range, the printers, the copies from a fixed list, and
// a fourth command "&Enviar" that prints nothing, on white.
TEST_F(DialogoProduccion, LosMandosSonLosDelPrograma)
{
    ParametrosInforme &p = report::parametrosInforme();
    p.InformeTipo = 1;
    p.DesdeFacturas = p.HastaFacturas = 7;
    ui::DialogosGuion guion;
    reports::LISTA l(nullptr, produccion::PerfilListaProduccion());
    EXPECT_TRUE(visible(l, l.Picture3()));
    EXPECT_EQ(l.Text1()->text(), "7");
    // The element type is spelled out because the three accessors return different widget classes,
    // from which the loop could not deduce a common one.
    for (QWidget *w : std::initializer_list<QWidget *>{l.Combo3(), l.Check1(), l.Combo2()})
        EXPECT_FALSE(visible(l, w)) << w->objectName().toStdString();
    EXPECT_FALSE(l.Combo1()->isEditable());
    EXPECT_EQ(l.palette().color(QPalette::Window), QColor(Qt::white));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(l.minimumSize(), l.maximumSize());
    ui::SideBarGroup *g = l.SSListBar1()->Group(QStringLiteral("Impresion"));
    ASSERT_NE(g, nullptr);
    QStringList mandos;
    // Items of a side-bar group are counted from 1, so the loop includes Count().
    for (int i = 1; i <= g->Count(); ++i)
        mandos << g->Item(i)->Key() + QLatin1Char('=') + g->Item(i)->Text();
    EXPECT_EQ(mandos, (QStringList{"UNO=&Visualizar", "DOS=&Imprimir", "TRES=&Enviar", "CUATRO=&Salir"}));
    // Enviar can be reached as a button and as the side-list key TRES. Both are tried, and the
    // three checks after them cover the two together.
    auto *enviar = l.findChild<QPushButton *>(QStringLiteral("Command4"));
    ASSERT_NE(enviar, nullptr);
    EXPECT_EQ(enviar->text(), "&Enviar");
    enviar->click();
    l.Comando(QStringLiteral("TRES"));
    EXPECT_TRUE(impresoras.Impresiones().empty());
    EXPECT_TRUE(l.Vistas().empty());
    EXPECT_TRUE(guion.Peticiones().isEmpty());
}

// The current printer outlives a dialog, so the blocks build on one another: an unknown
// preference, a choice by double click, a new dialog that keeps it, and a valid preference that
// overrides it. Changing their order changes what each should find.
TEST_F(DialogoProduccion, LasImpresorasSeEligenEnElArbol)
{
    ui::DialogosGuion guion;
    // With no current item it gives an empty string, so a tree without a selection fails the
    // comparison instead of dereferencing null.
    auto seleccionada = [](reports::LISTA &l) {
        return l.TreeView1()->currentItem() ? l.TreeView1()->currentItem()->text(0) : QString();
    };
    {
        report::parametrosInforme().ImpresoraPreferida = QStringLiteral("Inexistente");
        reports::LISTA l(nullptr, produccion::PerfilListaProduccion());
        QTreeWidget *arbol = l.TreeView1();
        ASSERT_EQ(arbol->topLevelItemCount(), 2);
        EXPECT_EQ(arbol->topLevelItem(0)->text(0), "Impresoras");
        EXPECT_EQ(arbol->topLevelItem(1)->text(0), "E-Mail");
        ASSERT_EQ(arbol->topLevelItem(0)->childCount(), 2);
        EXPECT_EQ(seleccionada(l), "Laser"); // a printer not installed changes nothing

        // The root does nothing; a printer becomes the current one.
        arbol->setCurrentItem(arbol->topLevelItem(0));
        l.TreeView1_DblClick();
        EXPECT_TRUE(guion.Peticiones().isEmpty());
        // Children follow the order of the installed printers, so index 1 is Matricial.
        arbol->setCurrentItem(arbol->topLevelItem(0)->child(1));
        // The answer is queued first because the message opens inside the double click and is
        // answered from the script.
        guion.Responde(ui::vbOK);
        l.TreeView1_DblClick();
        EXPECT_EQ(guion.Ultima().texto, "HA CAMBIADO LA SELECCION DE SU IMPRESORA\nORBSEL ha instalado su impresora "
                                        "predeterminada en:\nImpresora: Matricial\n");
        EXPECT_EQ(guion.Ultima().titulo, "Produccion");
        EXPECT_EQ(report::ImpresoraActual(), "Matricial");
    }
    {
        reports::LISTA l(nullptr, produccion::PerfilListaProduccion()); // the choice holds for the run
        EXPECT_EQ(seleccionada(l), "Matricial");
    }
    {
        // Matricial is still current here, so finding Laser selected shows that an installed
        // preferred printer wins over the current one.
        report::parametrosInforme().ImpresoraPreferida = QStringLiteral("Laser");
        reports::LISTA l(nullptr, produccion::PerfilListaProduccion());
        EXPECT_EQ(seleccionada(l), "Laser");
    }
    // This empty set takes the place of the fixture's printers from here on, which is why it is
    // declared after the blocks that need two. Both root nodes remain, the first without children.
    report::ImpresorasPrueba ninguna({}, test::workDir() + "/ninguna");
    {
        reports::LISTA l(nullptr, produccion::PerfilListaProduccion());
        EXPECT_EQ(l.TreeView1()->topLevelItemCount(), 2);
        EXPECT_EQ(l.TreeView1()->topLevelItem(0)->childCount(), 0);
    }
    // One message in the whole test, the one for Matricial: opening dialogs and preselecting a
    // printer ask nothing.
    EXPECT_EQ(guion.Peticiones().size(), 1);
}

// One dialog stays open while InformeTipo changes under it. EstableceSeleccion takes the kind at
// the moment of the call, and builds its text from the numbers or from the dates depending on the
// panel chosen with Label5 or Label7.
TEST_F(DialogoProduccion, ElRangoYLasFechasEntranEnLaSeleccion)
{
    ParametrosInforme &p = report::parametrosInforme();
    p.InformeTipo = 2;
    reports::LISTA l(nullptr, produccion::PerfilListaProduccion());
    // Typed: each box keeps its end of the pair; a letter first reads 0.
    l.Text1()->setText(QStringLiteral("57"));
    // The range is reversed on purpose. EstableceSeleccion alone keeps it as typed, 57 to 12;
    // running a command swaps both the boxes and the stored pair to 12 and 57.
    l.Text2()->setText(QStringLiteral("12"));
    EXPECT_EQ(l.EstableceSeleccion(), "{AlbaranesTabla.ALBARANNumero} in 57 to 12 AND {AlbaranesTabla.ALBARANCanal} = '00'");
    EXPECT_TRUE(l.grab().save(QDir(test::artifactDir()).filePath("LISTA-Produccion-rango.png")));
    l.Comando(QStringLiteral("TRES")); // a side-list command orders the range first
    EXPECT_EQ(l.Text1()->text(), "12");
    EXPECT_EQ(l.Text2()->text(), "57");
    EXPECT_EQ(p.DesdeAlbaranes, 12);
    EXPECT_EQ(p.HastaAlbaranes, 57);
    // What is no number is refused as the box is left, and reads as none.
    {
        // A script of its own, so that the count of messages below covers this box only.
        ui::DialogosGuion guion;
        guion.Responde(ui::vbOK);
        // The number is checked when focus leaves the box, and keyboard focus needs a dialog that
        // is on screen.
        l.show();
        l.Text1()->setFocus();
        l.Text1()->clear();
        QTest::keyClicks(l.Text1(), QStringLiteral("x12"));
        QTest::keyClick(l.Text1(), Qt::Key_Tab);
        ASSERT_EQ(guion.Mensajes().size(), 1);
        EXPECT_TRUE(guion.Mensajes()[0].startsWith(QStringLiteral("«x12» no es"))) << guion.Mensajes()[0].toStdString();
        // The refused text stays for the user to correct, while the stored start of the range
        // becomes 0.
        EXPECT_EQ(l.Text1()->text(), "x12");
        EXPECT_EQ(p.DesdeAlbaranes, 0);
        // Emptied before the script with its single answer goes, so the refused text is not there
        // to be checked again later.
        l.Text1()->clear();
    }

    l.Label5_Click();
    // Delivery-note dates are matched as a list of texts, one for each day with both ends
    // included: 30/12/2004 to 02/01/2005 gives four entries and crosses the year end.
    l.DTPicker1()->setDate(QDate(2004, 12, 30));
    l.DTPicker2()->setDate(QDate(2005, 1, 2));
    EXPECT_EQ(l.EstableceSeleccion(), "{ALBARANESTabla.ALBARANFecha} in [\"30/12/2004\", \"31/12/2004\", "
                                      "\"01/01/2005\", \"02/01/2005\"]");
    // With both pickers on the same day the list has a single entry.
    l.DTPicker1()->setDate(QDate(2005, 1, 2));
    EXPECT_EQ(l.EstableceSeleccion(), "{ALBARANESTabla.ALBARANFecha} in [\"02/01/2005\"]");

    // Invoices by date compare the stored text as a date, with no series.
    p.InformeTipo = 1;
    l.DTPicker1()->setDate(QDate(2005, 3, 1));
    l.DTPicker2()->setDate(QDate(2005, 3, 31));
    const QString factura = l.EstableceSeleccion();
    EXPECT_TRUE(factura.endsWith("fecha in DateTime (2005 , 03 , 01,00, 00, 00) to DateTime (2005 , 03 , 31,00, 00, "
                                 "00)"))
        << factura.toStdString();
    EXPECT_FALSE(factura.contains("Canal"));

    // Purchase invoices share the invoices' pair; listings have no selection.
    l.Label7_Click();
    // Written to the parameters and not to the boxes, yet 125 appears in the selection: the
    // numbers come from the stored pair, which the boxes only feed.
    p.DesdeFacturas = p.HastaFacturas = 125;
    p.InformeTipo = 8;
    EXPECT_EQ(l.EstableceSeleccion(), "{ComprasFacturaTabla.COMPRASFacturaNumero} in 125 to 125 AND "
                                      "{ComprasFacturaTabla.COMPRASFacturaCanal} = '00'");
    for (int tipo : {0, 525, 3002}) {
        p.InformeTipo = tipo;
        EXPECT_EQ(l.EstableceSeleccion(), "") << tipo;
    }
}

// The pictures beside the boxes open the lookup of the kind's documents:
// the from-box's fills both boxes, the to-box's only its own, and a lookup
// closed without a choice changes nothing.
TEST_F(DialogoProduccion, LasBusquedasLlenanElRango)
{
    data::BaseAlbaranes->Execute(QStringLiteral("INSERT INTO AlbaranesTabla (ALBARANNumero, ALBARANCanal, "
                                                "ALBARANNombrecli) VALUES (120, '00', 'Muebles Peña'), "
                                                "(130, '00', 'Talleres Gil')"));
    ParametrosInforme &p = report::parametrosInforme();
    p.InformeTipo = 2;
    p.DesdeAlbaranes = p.HastaAlbaranes = 57;
    reports::LISTA l(nullptr, produccion::PerfilListaProduccion());
    // Builds the callback that plays the user in the lookup. It looks for the client in every cell
    // from row 1, as row 0 holds the headings, then makes that row current and accepts it. The
    // name is captured by value because the callback runs after elige has returned.
    auto elige = [](const char *cliente) {
        return [cliente](session::LISEM &d) {
            for (int f = 1; f < d.busi()->Rows(); ++f)
                for (int c = 0; c < d.busi()->Cols(); ++c)
                    if (d.busi()->TextMatrix(f, c) == QString::fromUtf8(cliente)) {
                        d.busi()->setRow(f);
                        d.SELECCIONA();
                        return;
                    }
            // Closed before the failure is recorded; a modal lookup left open would keep the click
            // that opened it from returning.
            d.close();
            ADD_FAILURE() << "no row of " << cliente;
        };
    };
    // Registered before the click, since Image1_Click returns only when the lookup has closed.
    test::enLaBusqueda([](session::LISEM &d) { d.close(); });
    l.Image1_Click();
    EXPECT_EQ(l.Text1()->text(), "57");
    EXPECT_EQ(l.Text2()->text(), "57");

    test::enLaBusqueda(elige("Muebles Peña"));
    l.Image1_Click();
    // Compared as numbers, so the way a box writes its number does not matter.
    EXPECT_EQ(reports::NumeroDeTexto(l.Text1()->text()), 120);
    EXPECT_EQ(reports::NumeroDeTexto(l.Text2()->text()), 120);
    test::enLaBusqueda(elige("Talleres Gil"));
    l.Image2_Click();
    // The to-box's lookup must leave the start at 120; only the end moves to 130.
    EXPECT_EQ(reports::NumeroDeTexto(l.Text1()->text()), 120);
    EXPECT_EQ(reports::NumeroDeTexto(l.Text2()->text()), 130);
    EXPECT_EQ(p.DesdeAlbaranes, 120);
    EXPECT_EQ(p.HastaAlbaranes, 130);
    // The shared result is emptied after use, so a later lookup closed without a choice cannot
    // pick up this number.
    EXPECT_TRUE(session::busqueda().CodigoSeleccionado.isEmpty());
}

// The production orders read the files given, also in the operator-time
// subreport; three copies reach the current printer, a preview none.
TEST_F(DialogoProduccion, LasOrdenesSeImprimenDesdeLosFicherosIndicados)
{
    datos();
    // A copy of the production file, then the company's own changed: the
    // report must read the copy in every table.
    const QString copia = test::workDir() + "/copia/PROD.MDB";
    QDir().mkpath(test::workDir() + "/copia");
    // The order of steps counts: the folder must exist for the copy to succeed, and the copy is
    // taken after datos() and before the updates, so it alone still holds "Mesa de taller" and
    // "Corte".
    ASSERT_TRUE(QFile::copy(data::RutaEmpresa(QStringLiteral("PROD.MDB")), copia));
    data::BaseProd->Execute(QStringLiteral("UPDATE OPERCOD SET TAREA = 'Montaje'"));
    data::BaseProd->Execute(QStringLiteral("UPDATE PRODUCCION SET DESCART = 'Silla'"));

    ui::DialogosGuion guion;
    produccion::FIpProd f;
    // Sets up the report as the orders' print window does; the files are redirected afterwards,
    // since the call would otherwise put its own in their place.
    f.FijaParametros();
    ParametrosInforme &p = report::parametrosInforme();
    p.InformeBases[1] = p.InformeBases[3] = copia;
    reports::LISTA l(nullptr, produccion::PerfilListaProduccion());
    l.Combo1()->setCurrentText(QStringLiteral("3"));
    l.Comando(QStringLiteral("DOS"));
    ASSERT_EQ(impresoras.Impresiones().size(), 1u) << guion.Mensajes().join('\n').toStdString();
    const auto &impresa = impresoras.Impresiones()[0];
    EXPECT_EQ(impresa.impresora, "Laser");
    EXPECT_EQ(impresa.copias, 3);
    const QString texto = test::textoPdf(impresa.fichero);
    // Each text must come from the copy. "Silla" or "Montaje" in the PDF would show that the main
    // report or the subreport had gone back to the company's own file.
    for (const char *visto : {"Mesa de taller", "Mano de obra", "00001 Ana Gil", "Corte"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(visto))) << visto;
    for (const char *oculto : {"Silla", "Montaje"})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(oculto))) << oculto;
    test::guardaArtefacto(impresa.fichero, "Produccion-LISTA.pdf");
    EXPECT_TRUE(l.grab().save(QDir(test::artifactDir()).filePath("LISTA-Produccion.png")));

    // Previews: one window each, no copies printed.
    l.Comando(QStringLiteral("UNO"));
    l.Comando(QStringLiteral("UNO"));
    EXPECT_EQ(l.Vistas().size(), 2u);
    // Still the one job sent by DOS; neither preview added to it.
    EXPECT_EQ(impresoras.Impresiones().size(), 1u);
    EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join('\n').toStdString();
}

// "E-Mail" in the printers tree and Imprimir mail the PDF, as in the main
// program: nothing goes to paper.
TEST_F(DialogoProduccion, ElEMailLlevaElListadoAlProgramaDeCorreo)
{
    datos();
    ParametrosInforme &p = report::parametrosInforme();
    p.InformeTipo = 3002;
    p.InformeTitulo = QStringLiteral("Operarios");
    // A template that is not found becomes an empty path, so the test fails at its checks and not
    // on an empty optional.
    p.InformePlantilla = report::RutaPlantilla(QStringLiteral("Listado de operarios.rpt")).value_or(QString());
    p.InformeBases[1] = data::RutaEmpresa(QStringLiteral("PROD.MDB"));
    ui::DialogosGuion guion;
    guion.Responde(ui::vbOK);
    devices::LanzadorGrabador lanzador;
    reports::LISTA l(nullptr, produccion::PerfilListaProduccion());
    l.show();
    // Making the second root node current is enough to turn DOS into mail; no double click is
    // needed.
    l.TreeView1()->setCurrentItem(l.TreeView1()->topLevelItem(1));
    // The mail window takes the addressee and sends.
    auto *t = new QTimer;
    // Comando does not return while the mail window is open, so a timer has to act inside its
    // event loop. Ticks that find no Form1 do nothing; the first that finds it stops the timer
    // before clicking, so the form is sent once, and deletes it later because its own signal is
    // still running.
    QObject::connect(t, &QTimer::timeout, [t] {
        auto *v = qobject_cast<reports::Form1 *>(QApplication::activeModalWidget());
        if (!v)
            return;
        t->stop();
        t->deleteLater();
        v->Text1()->setText(QStringLiteral("ana@ejemplo.es"));
        v->Command1()->click();
    });
    t->start(10);
    l.Comando(QStringLiteral("DOS"));
    EXPECT_TRUE(impresoras.Impresiones().empty()) << "nothing on paper";
    ASSERT_EQ(lanzador.Llamadas().size(), 1) << guion.Mensajes().join('\n').toStdString();
    const auto &llamada = lanzador.Llamadas()[0];
    EXPECT_EQ(llamada.objetivo, QStringLiteral("xdg-email"));
    // Guards the indexing below: the last argument is the addressee and the one before it the path
    // of the PDF.
    ASSERT_GE(llamada.argumentos.size(), 3);
    EXPECT_EQ(llamada.argumentos.last(), QStringLiteral("ana@ejemplo.es"));
    const QString pdf = llamada.argumentos[llamada.argumentos.size() - 2];
    // The attachment takes its name from the template file, not from the title, which is
    // "Operarios" here.
    EXPECT_EQ(QFileInfo(pdf).fileName(), QStringLiteral("Listado de operarios.pdf"));
    EXPECT_TRUE(test::textoPdf(pdf).contains("Luis"));
}

// Prints the operators' listing through the dialog and checks that the company name given in SetUp
// arrives complete. Finding Luis, who has no time on any order, shows that the rows come from the
// operators' table.
TEST_F(DialogoProduccion, ElListadoDeOperariosLlevaElNombreDeLaEmpresa)
{
    datos();
    ParametrosInforme &p = report::parametrosInforme();
    p.InformeTipo = 3002;
    p.InformePlantilla = report::RutaPlantilla(QStringLiteral("Listado de operarios.rpt")).value_or(QString());
    p.InformeBases[1] = data::RutaEmpresa(QStringLiteral("PROD.MDB"));
    ui::DialogosGuion guion;
    reports::LISTA l(nullptr, produccion::PerfilListaProduccion());
    l.Comando(QStringLiteral("DOS"));
    ASSERT_EQ(impresoras.Impresiones().size(), 1u) << guion.Mensajes().join('\n').toStdString();
    const QString texto = test::textoPdf(impresoras.Impresiones()[0].fichero);
    EXPECT_TRUE(texto.contains("TALLERES \"NORTE\"")) << texto.toStdString(); // a quote in the name is data
    EXPECT_TRUE(texto.contains("Luis"));
}

// A document kind prints the numbers of its range in the bar's series,
// with the company's currency in its formula field.
TEST_F(DialogoProduccion, UnDocumentoSeImprimePorSuRangoConLaMonedaDeLaEmpresa)
{
    // The other two rows each differ from the wanted 57 in series 00 by one thing, the number or
    // the series, so dropping either condition from the selection would let one of them into the
    // print.
    data::BaseAlbaranes->Execute(QStringLiteral("INSERT INTO AlbaranesTabla (ALBARANNumero, ALBARANCanal, "
                                                "ALBARANNombrecli) VALUES (57, '00', 'Muebles Peña'), "
                                                "(58, '00', 'Talleres Gil'), (57, '01', 'Otra serie')"));
    // The formula FESYS holds "Pesetas" in the template. The detail line joins it to the client's
    // name, so the printed line shows whether the dialog replaced it.
    const QString ruta = plantilla("Albaranes.rpt", R"(<?xml version="1.0" encoding="UTF-8"?>
<informe nombre="Albaranes" papel="A4">
  <tablas principal="AlbaranesTabla"><tabla alias="AlbaranesTabla" nombre="AlbaranesTabla" fichero="ALBARANES.MDB"/></tablas>
  <formula nombre="FESYS">StringVar YO; YO:="Pesetas"</formula>
  <detalle alto="6"><campo x="0" y="0" ancho="120" alto="5" origen="{AlbaranesTabla.ALBARANNombrecli} + ' en ' + {@FESYS}"/></detalle>
</informe>
)");
    // The quotes would end the formula's text literal early if the name were put into it
    // unchanged.
    session::estado().MonedaBase = QStringLiteral("Euros \"€\"");
    ParametrosInforme &p = report::parametrosInforme();
    p.InformeTipo = 2;
    p.InformePlantilla = ruta;
    p.InformeBases[1] = data::BaseAlbaranes->name();
    p.DesdeAlbaranes = p.HastaAlbaranes = 57;
    ui::DialogosGuion guion;
    reports::LISTA l(nullptr, produccion::PerfilListaProduccion());
    l.Comando(QStringLiteral("DOS"));
    ASSERT_EQ(impresoras.Impresiones().size(), 1u) << guion.Mensajes().join('\n').toStdString();
    const QString texto = test::textoPdf(impresoras.Impresiones()[0].fichero);
    EXPECT_TRUE(texto.contains("Muebles Peña en Euros \"€\"")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Talleres Gil"));
    EXPECT_FALSE(texto.contains("Otra serie"));
}

// The maintenance windows' listings come to this dialog, their files as
// the report's tables in order.
TEST_F(DialogoProduccion, LosListadosDeLasVentanasPasanPorEsteDialogo)
{
    datos();
    produccion::RegistraDialogoProduccion();
    // The registration lasts for the process. Its undoing is arranged at once, so it also happens
    // when an assertion ends the test early, and later tests do not inherit the dialog.
    test::alTerminar([] {
        report::FijaDialogoInforme({});
        masters::FijaImpresorListados({});
    });
    QStringList bases;
    // Runs once the modal dialog opened by ImprimeListado is processing events. Holding bases by
    // reference is valid because that call returns only after the dialog has closed.
    QTimer::singleShot(0, [&bases] {
        auto *l = qobject_cast<reports::LISTA *>(QApplication::activeModalWidget());
        ASSERT_NE(l, nullptr);
        // Read while the dialog is open, because closing it empties the files, as the last check
        // of the test confirms.
        for (size_t i = 1; i <= 6; ++i)
            bases << report::parametrosInforme().InformeBases[i];
        l->Comando(QStringLiteral("DOS"));
        // Without this the dialog would stay open and ImprimeListado would not return.
        l->Comando(QStringLiteral("CUATRO"));
    });
    const QString prod = data::RutaEmpresa(QStringLiteral("PROD.MDB"));
    // Four files are given, so they fill slots 1 to 4 in order and slots 5 and 6 stay empty.
    masters::ImprimeListado({QStringLiteral("Listado de operarios"),
                             report::RutaPlantilla(QStringLiteral("Listado de operarios.rpt")).value_or(QString()),
                             {prod, QStringLiteral("B.MDB"), QStringLiteral("C.MDB"), QStringLiteral("D.MDB")},
                             0},
                            principal);
    EXPECT_EQ(bases, (QStringList{prod, "B.MDB", "C.MDB", "D.MDB", "", ""}));
    ASSERT_EQ(impresoras.Impresiones().size(), 1u);
    EXPECT_TRUE(test::textoPdf(impresoras.Impresiones()[0].fichero).contains("Luis"));
    EXPECT_TRUE(report::parametrosInforme().InformeBases[1].isEmpty());
}

// A kind without selection prints every record, even when its template keeps
// a selection of its own; a template that cannot be read is told with its path.
TEST_F(DialogoProduccion, SinSeleccionSeImprimeTodoYUnFalloSeExplica)
{
    datos();
    // The template's own selection would keep only Ana; Luis in the print is the proof that it was
    // dropped.
    const QString ruta = plantilla("Operarios.rpt", R"(<?xml version="1.0" encoding="UTF-8"?>
<informe nombre="Operarios" papel="A4">
  <tablas principal="OPERARIOS"><tabla alias="OPERARIOS" nombre="OPERARIOS" fichero="PROD.MDB"/></tablas>
  <seleccion>{OPERARIOS.CODOP} = '00001'</seleccion>
  <detalle alto="6"><campo x="0" y="0" ancho="80" alto="5" origen="{OPERARIOS.NOMOP}"/></detalle>
</informe>
)");
    ParametrosInforme &p = report::parametrosInforme();
    p.InformeTipo = 525;
    p.InformePlantilla = ruta;
    p.InformeBases[1] = data::RutaEmpresa(QStringLiteral("PROD.MDB"));
    ui::DialogosGuion guion;
    {
        reports::LISTA l(nullptr, produccion::PerfilListaProduccion());
        l.Comando(QStringLiteral("DOS"));
        ASSERT_EQ(impresoras.Impresiones().size(), 1u) << guion.Mensajes().join('\n').toStdString();
        const QString texto = test::textoPdf(impresoras.Impresiones()[0].fichero);
        EXPECT_TRUE(texto.contains("Ana"));
        EXPECT_TRUE(texto.contains("Luis"));
        EXPECT_TRUE(reports::LISTA::TextoSeleccion().isEmpty());
    }

    const QString falta = test::workDir() + "/no/Nada.rpt";
    // Destroying the first dialog emptied the parameters, so the kind and the template have to be
    // set again.
    p.InformeTipo = 525;
    p.InformePlantilla = falta;
    reports::LISTA l(nullptr, produccion::PerfilListaProduccion());
    // Queued before the preview, as the error message opens inside Comando.
    guion.Responde(ui::vbOK);
    l.Comando(QStringLiteral("UNO"));
    EXPECT_TRUE(guion.Ultima().texto.startsWith("Se produjo un error en el informe" + falta + "\n"))
        << guion.Ultima().texto.toStdString();
    EXPECT_EQ(guion.Ultima().titulo, "Produccion");
    EXPECT_TRUE(l.Vistas().empty());
    // The one job is from the first half; the failed preview sent nothing to the printer.
    EXPECT_EQ(impresoras.Impresiones().size(), 1u);
}

} // namespace
