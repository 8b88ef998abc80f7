/*
 * Drives the document window through its own widgets and checks what they show, what reaches the
 * document's record and which operations the window asks for. Ventana replaces those operations
 * with stubs that log their names in order, and Principal registers the two bars that the window
 * reads its series and status text from. A test loads a document type with Carga, shows the window
 * where focus, visibility or access keys matter, then acts on the controls and compares. Answers
 * to the window's questions are queued in DialogosGuion before the action that asks them. The
 * session settings, registered bars and data sources are shared between windows, so tests that
 * plug in local objects have to unplug them afterwards.
 */
#include "documents/ventana/IMFAC.h"

#include "documents/motor/EnlaceDocumento.h"

#include "data/empresa/BarraPrincipal.h"
#include "documents/ventana/BarraEstado.h"
#include "documents/ventana/ColumnasCuerpo.h"
#include "data/companias/ConfiguradorDocumentos.h"
#include "documents/ventana/FichaDocumento.h"
#include "documents/motor/FuentesDocumento.h"
#include "platform/core/Sesion.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/grid/FlexGrid.h"
#include "Bases.h"
#include "documents/VolcadoRegistro.h"
#include "support/TestEnv.h"
#include "support/Espera.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::data;
using ui::DialogosGuion;

namespace {

// The main window's bars as the document window sees them.
struct Principal {
    // Declared ahead of the bars because both take its address when built; members are destroyed
    // in reverse order, so it also outlives them.
    QWidget ventana;
    ui::CommandBar barrasup{&ventana, "barrasup"};
    ui::CommandBar status{&ventana, "STATUS"};
    Principal()
    {
        ui::CommandBarBand *banda = barrasup.AddBand("BANDA", ui::CommandBarBand::Tipo::Toolbar);
        ui::CommandBarTool *canal = banda->AddCombo("CANAL");
        for (const char *s : {"00", "AB", "GS", "PR"})
            canal->AddItem(s);
        // The series every window starts from here. A DEVO window moves it to AB while open, and
        // closing must bring GS back.
        canal->setText("GS");
        // This tool's caption is what MensajeEstado() reads.
        status.AddBand("sb", ui::CommandBarBand::Tipo::Status)->Add("Mensaje", "Listo");
        data::FijaBarraPrincipal(&barrasup);
        FijaBarraEstado(&status);
    }
    // The body of a destructor runs before the members go, so both registrations are withdrawn
    // while the bars still exist.
    ~Principal()
    {
        data::FijaBarraPrincipal(nullptr);
        FijaBarraEstado(nullptr);
    }
    // Read from the toolbar at each call, so a check sees the series the window has set or given
    // back.
    QString serie() const { return barrasup.Tools("CANAL")->Text(); }
};

// Records what the window asks of the parts that plug into it.
class Ventana : public IMFAC
{
public:
    // Keeps order and repeats. A test that wants the calls of one action alone clears it after
    // Carga, because loading and showing the window log calls too.
    QStringList llamadas;
    // Reports a save that worked, which is the case the print checks below follow: saving first,
    // then ItemImprimir.
    bool GrabarDocumento() override
    {
        llamadas << "GrabarDocumento";
        return true;
    }
    void ItemImprimir() override { llamadas << "ItemImprimir"; }
    void mar() override
    {
        llamadas << "mar";
        SSPanel5->show();
    }
    // Leaves a trace in each place that closing the results has to reset: the preview flag, a cell
    // of the results grid and a column format. CerrarLimpiaLosResultadosYLaVistaPrevia checks all
    // three.
    void Conta() override
    {
        llamadas << "Conta";
        Doc().VistaPreviaAsiento = 1;
        vsFlexGrid1->setTextMatrix(1, 1, "430000001");
        vsFlexGrid1->setColFormat(3, "##,##.00");
        SSPanel5->show();
    }
    void BorrarDocumento() override { llamadas << "BorrarDocumento"; }
    void ProcesarDocumento() override { llamadas << "ProcesarDocumento"; }
    void AbreProveedores() override { llamadas << "AbreProveedores"; }
    void LeerNumeracion() override { llamadas << "LeerNumeracion"; }
    void PorqueBancoVoy() override { llamadas << "PorqueBancoVoy"; }
};

// What the window must look like for one document type; one row of the table in the test below.
struct Tipo {
    const char *tipo;
    // Expected both in the status bar and as the window's title.
    const char *estado;
    // Object name of the one emblem that is visible among the five the window has.
    const char *emblema;
    // Whether Picture26 is visible.
    bool caja;
    const char *serie; // toolbar series while open
    // Whether the side bar offers PROCESAR, which also makes its item count 8 instead of 7.
    bool procesar;
    // Background of the data boxes, checked on cText72 and cLabel88.
    QColor fondo;
    // Background of the captions, checked on Label5.
    QColor rotulos;
};

// Taken from the palette at run time because the tooltip colour depends on the platform's theme; a
// fixed value would fail on another desktop.
QColor ayuda()
{
    return QApplication::palette().color(QPalette::ToolTipBase);
}

} // namespace

TEST(IMFAC, SePreparaParaCadaTipoDeDocumento)
{
    sesion().DecimalDelSistema = ",";
    // Invoices and returns show the serial number and hide the other optional columns.
    sesion().CarpetaEmpresa = test::freshDir("emp") + "/";
    CreaBDConfiguradorDocumentos();
    AbreBDConfiguradorDocumentos();
    // Start from the user's own rows only, not the defaults the open puts in.
    BaseConfiguradorDocumentos->Execute("DELETE FROM CONFIGURADOC");
    // A value of 1 shows the column and 0 hides it, so of these five only 24, the serial number,
    // stays visible. The rows belong to the Facturas group alone.
    for (auto [col, valor] : {std::pair{10, 0.0}, {23, 0.0}, {24, 1.0}, {25, 0.0}, {32, 0.0}})
        test::fila(RsCONFIGURADOC, {{"CONFDOCUMENTO", "Facturas"}, {"CONFCOLUMNA", double(col)}, {"CONFVALOR", valor}});
    // Both kinds of return move the toolbar to series AB and the proforma to PR; the other types
    // stay in GS. Those same three share the ABO emblem and have no PROCESAR.
    const std::vector<Tipo> tipos = {
        {"PRES", "Gestión de Presupuestos de Ventas", "pre", false, "GS", true, QColor(0xE0, 0xE0, 0xE0),
         QColor(0x80, 0x80, 0x80)},
        {"PEDI", "Gestión de Pedidos de Ventas", "ped", false, "GS", true, QColor(0xC0, 0xC0, 0xFF),
         QColor(0x80, 0, 0)},
        {"ALBA", "Gestión de Albaranes de Ventas", "alb", true, "GS", true, QColor(0xFF, 0xE0, 0xC0),
         QColor(0, 0, 0x80)},
        {"FACT", "Gestión de Facturas de Ventas", "fac", true, "GS", true, ayuda(), QColor(0x80, 0x80, 0x80)},
        {"DEVO", "Gestión de Devoluciones a Clientes", "ABO", false, "AB", false, ayuda(), QColor(0x80, 0x80, 0x80)},
        {"PROF", "Gestión de Facturas Proforma", "ABO", false, "PR", false, ayuda(), QColor(0x80, 0x80, 0x80)},
        {"CPED", "Gestión de Pedidos de Compras", "ped", false, "GS", true, QColor(0xC0, 0xC0, 0xFF),
         QColor(0x80, 0, 0)},
        {"CALB", "Gestión de Albaranes de Compras", "alb", false, "GS", true, QColor(0xFF, 0xE0, 0xC0),
         QColor(0, 0, 0x80)},
        {"CFAC", "Gestión de Facturas de Compras", "fac", false, "GS", true, ayuda(), QColor(0x80, 0x80, 0x80)},
        {"CDEV", "Gestión de Devoluciones a Proveedores", "ABO", false, "AB", false, ayuda(),
         QColor(0x80, 0x80, 0x80)},
    };
    for (const Tipo &t : tipos) {
        SCOPED_TRACE(t.tipo);
        // Built anew for each type so that the series starts at GS, and outside the window's block
        // so that the bars outlive the window.
        Principal principal;
        // The slot below writes it through a reference and it is read after close(), so it lives
        // outside the window's block.
        bool descargada = false;
        {
            Ventana w;
            QObject::connect(&w, &IMFAC::Descargada, [&] { descargada = true; });
            // Given before Carga so that the layout works from a known screen size instead of the
            // one of the machine running the test.
            w.FijaPantalla(15360, 11520);
            w.Carga(t.tipo);
            w.show();
            ASSERT_TRUE(torvex::test::EsperaExpuesta(&w));

            EXPECT_EQ(MensajeEstado(), t.estado);
            // Purchase types are the four whose code starts with C: CPED, CALB, CFAC and CDEV.
            // They name a supplier, the others a customer.
            EXPECT_EQ(w.Label5->text(), QString(t.tipo).startsWith('C') ? "Proveed:" : " Cliente:");
            // All five are checked, not just the expected one, so an emblem left visible by
            // mistake fails as well.
            for (const char *e : {"pre", "ped", "alb", "fac", "ABO"})
                EXPECT_EQ(w.findChild<QWidget *>(e)->isVisible(), QString(e) == t.emblema) << e;
            EXPECT_EQ(w.Picture26->isVisible(), t.caja);
            EXPECT_EQ(principal.serie(), t.serie);
            EXPECT_EQ(w.cText74->isVisible(), true) << "a series other than 00 is shown";
            EXPECT_EQ(w.cText74->text(), t.serie);
            EXPECT_EQ(w.SSListBar1->CurrentGroup()->Item("PROCESAR") != nullptr, t.procesar);
            EXPECT_EQ(w.SSListBar1->CurrentGroup()->Count(), t.procesar ? 8 : 7);
            EXPECT_EQ(w.ColorFondoDocumento, t.fondo);
            EXPECT_EQ(w.ColorRotulosDocumento, t.rotulos);
            EXPECT_EQ(w.cText72->palette().color(QPalette::Base), t.fondo);
            EXPECT_EQ(w.findChild<QLabel *>("cLabel88")->palette().color(QPalette::Window), t.fondo);
            EXPECT_EQ(w.Label5->palette().color(QPalette::Window), t.rotulos);
            EXPECT_NE(w.Combo1->palette().color(QPalette::Base), t.fondo) << "neither a data box nor a label";
            EXPECT_FALSE(w.CUERPOFA->CellPicture(1, 1).isNull());
            EXPECT_FALSE(w.CUERPOFA->CellPicture(1, 3).isNull()) << "the new document's first line carries both marks";
            // The lines stay locked until a party has been read; LeerProveedoresLlenaLaCabecera
            // sees the same grid enabled once the supplier is found.
            EXPECT_FALSE(w.CUERPOFA->isEnabled());
            EXPECT_FALSE(w.Picture9->isEnabled());
            EXPECT_TRUE(w.Picture4->isEnabled());
            // A literal can match only while the program's date is fixed for the tests and not
            // taken from the clock.
            EXPECT_EQ(w.cMaskedEdit1->text(), "15/06/2026");
            EXPECT_EQ(w.Combo3->currentText(), "1") << "shown, the window starts a new document";
            EXPECT_EQ(w.Combo3->count(), 10);
            EXPECT_EQ(w.CUERPOFA->Cols(), 38);
            // Only the Facturas group has stored rows, so the supplier column is hidden for its
            // types. The other types find no setting and show it.
            const bool facturas = GrupoColumnasDe(t.tipo) == "FACTURAS";
            EXPECT_EQ(w.CUERPOFA->ColHidden(ColumnasCuerpo::Proveedor), facturas);
            EXPECT_FALSE(w.CUERPOFA->ColHidden(ColumnasCuerpo::NumeroSerie));
            // Compared as a whole list: loading and showing must ask for each of the two once, in
            // this order. A second start of the new document would show up as repeated names.
            EXPECT_EQ(w.llamadas, (QStringList{"LeerNumeracion", "PorqueBancoVoy"}));
            EXPECT_EQ(w.windowTitle(), t.estado);

            if (QString(t.tipo) == "FACT") {
                w.resize(1040, 700);
                // Lets the events of the resize run, so the picture is taken with the controls
                // already in their new places.
                QTest::qWait(50);
                const QString png = test::artifactDir() + "/IMFAC_FACT.png";
                EXPECT_TRUE(w.grab().save(png));
            }
            // Closed explicitly and not left to the destructor, so that the signal and the series
            // can be checked while the window still exists.
            w.close();
            EXPECT_TRUE(descargada);
            EXPECT_EQ(principal.serie(), "GS") << "closing gives the series back";
        }
    }
    CierraBDConfiguradorDocumentos();
}

// An unknown type is not refused: the status text and the series stay as they were, while the
// layout, the caption and the grid are still set up.
TEST(IMFAC, TipoDesconocidoNoCambiaElEstadoPeroSeDispone)
{
    Principal principal;
    // Differs from the caption Principal starts with, so a text left alone can be told from one
    // set back to the start.
    principal.status.Tools("Mensaje")->setCaption("Otro");
    Ventana w;
    w.FijaPantalla(12000, 9000);
    w.Carga("XXXX");
    EXPECT_EQ(MensajeEstado(), "Otro");
    // The width follows the screen given above: 12000 - 2115 - 320 = 9565.
    EXPECT_EQ(w.Disposicion().Control("Picture1").width(), 12000 - 2115 - 320);
    EXPECT_EQ(w.Label5->text(), " Cliente:");
    EXPECT_EQ(principal.serie(), "GS");
    EXPECT_EQ(w.CUERPOFA->Cols(), 38);

    // Without a main toolbar the window works in series "00" and hides the box.
    data::FijaBarraPrincipal(nullptr);
    // Created after the bar is withdrawn. With a toolbar DEVO would work in series AB, so "00"
    // shows that the missing bar decides, not the type.
    Ventana sinBarra;
    sinBarra.Carga("DEVO");
    sinBarra.show();
    EXPECT_EQ(sinBarra.SerieDocumento(), "00");
    EXPECT_FALSE(sinBarra.cText74->isVisible());
}

TEST(IMFAC, GrabarPreguntaPorElCifYListadoNo)
{
    const QString pregunta = "Está a punto de grabar un documento sin CIF. ¿Seguro que desea continuar?";
    // One save: the tax code in the box, the scripted answers, how many questions are expected and
    // whether the save goes ahead.
    struct Caso {
        const char *cif;
        std::vector<int> respuestas;
        int preguntas;
        bool graba;
    };
    // Three blanks count as no tax code, just like an empty box. A filled code saves without
    // asking, so that case queues no answer.
    for (const Caso &k : {Caso{"   ", {ui::vbNo}, 1, false}, Caso{"", {ui::vbYes}, 1, true},
                          Caso{"B12345678", {}, 0, true}}) {
        DialogosGuion guion;
        for (int r : k.respuestas)
            guion.Responde(r);
        Ventana w;
        w.Carga("FACT");
        // A document for a party: one for none is not saved, nor asked about.
        w.cText72->setText("0000000001");
        w.CText122->setText(k.cif);
        w.Command2->click();
        // An assertion that stops the test, because the checks below read the last request and
        // need one to exist.
        ASSERT_EQ(guion.Peticiones().size(), k.preguntas) << k.cif;
        if (k.preguntas) {
            EXPECT_EQ(guion.Ultima().texto, pregunta);
            EXPECT_EQ(guion.Ultima().titulo, "TorVex.- Gestión Empresarial");
            EXPECT_EQ(guion.Ultima().botones, ui::vbYesNo);
        }
        EXPECT_EQ(w.llamadas.contains("GrabarDocumento"), k.graba) << k.cif;
        EXPECT_TRUE(guion.Errores().isEmpty());
    }

    // Printing takes another path: neither party nor tax code is filled in here, yet the document
    // is saved and printed with no question. The button and the side bar's item must behave alike.
    DialogosGuion guion;
    Ventana w;
    w.Carga("FACT");
    w.llamadas.clear();
    w.Command4->click();
    EXPECT_EQ(w.llamadas, (QStringList{"GrabarDocumento", "ItemImprimir"}));
    w.llamadas.clear();
    w.SSListBar1->ClickItem(w.SSListBar1->FindItem("IMPRIMIR"));
    EXPECT_EQ(w.llamadas, (QStringList{"GrabarDocumento", "ItemImprimir"}));
    EXPECT_TRUE(guion.Peticiones().isEmpty());
}

TEST(IMFAC, BorrarPideConfirmacion)
{
    // Deleting is asked about in both rounds; what changes is that No must leave BorrarDocumento
    // uncalled.
    for (int respuesta : {ui::vbNo, ui::vbYes}) {
        DialogosGuion guion;
        guion.Responde(respuesta);
        Ventana w;
        w.Carga("PEDI");
        w.Command3->click();
        ASSERT_EQ(guion.Peticiones().size(), 1);
        EXPECT_EQ(guion.Ultima().texto, "Está a punto de eliminar un documento. ¿Seguro que desea eliminarlo?");
        EXPECT_EQ(guion.Ultima().titulo, "TorVex.- Gestión Empresarial");
        EXPECT_EQ(w.llamadas.contains("BorrarDocumento"), respuesta == ui::vbYes);
    }
}

TEST(IMFAC, MargenesContabilidadYProcesarCuentanLineasConArticulo)
{
    struct Caso {
        const char *nombre;
        int fila;          // row holding an article code; -1 none
        const char *texto; // of column 0
        bool hay;
    };
    // An article made of blanks is no line. The search stops short of the last row, so an article
    // in row 99 counts as none while one in row 98 is found.
    for (const Caso &k : {Caso{"sin lineas", -1, "", false}, Caso{"solo descripcion", 2, "   ", false},
                          Caso{"en la ultima fila", 99, "ART1", false}, Caso{"una linea", 98, "ART1", true}}) {
        Ventana w;
        w.Carga("FACT");
        w.llamadas.clear();
        if (k.fila >= 0)
            w.CUERPOFA->setTextMatrix(k.fila, ColumnasCuerpo::Articulo, k.texto);
        // Present in all four cases, to show that a line with a description and no article does
        // not count.
        w.CUERPOFA->setTextMatrix(3, ColumnasCuerpo::Descripcion, "Solo texto");
        // These three controls lead to mar, Conta and ProcesarDocumento, in that order. With no
        // article line none of them may be called.
        w.Command7->click();
        w.SSListBar2->ClickItem(w.SSListBar2->FindItem("CONTABILIDAD"));
        w.Command10->click();
        const QStringList esperado = k.hay ? QStringList{"mar", "Conta", "ProcesarDocumento"} : QStringList{};
        EXPECT_EQ(w.llamadas, esperado) << k.nombre;
        // Checked in both outcomes, so that leaving early for lack of lines does not leave a busy
        // pointer behind.
        EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor) << k.nombre;
    }
}

TEST(IMFAC, CerrarLimpiaLosResultadosYLaVistaPrevia)
{
    Ventana w;
    w.Carga("FACT");
    w.show();
    // The journal preview needs a line with an article; without it Conta is not called and the
    // panel stays hidden.
    w.CUERPOFA->setTextMatrix(1, 0, "ART1");
    w.Command8->click();
    ASSERT_TRUE(w.SSPanel5->isVisible());
    EXPECT_TRUE(w.SSPanel4->isVisible());
    EXPECT_EQ(w.Doc().VistaPreviaAsiento, 1);
    // Has to undo all that Conta left: the flag goes from 1 to 0, and the account in cell (1, 1)
    // and the format of column 3 are emptied.
    w.Command1->click();
    EXPECT_FALSE(w.SSPanel5->isVisible());
    EXPECT_FALSE(w.SSPanel4->isVisible());
    EXPECT_EQ(w.Doc().VistaPreviaAsiento, 0);
    EXPECT_EQ(w.vsFlexGrid1->TextMatrix(1, 1), "");
    EXPECT_EQ(w.vsFlexGrid1->ColFormat(3), "");
}

TEST(IMFAC, TeclasDeAccesoDeLosBotonesOcultos)
{
    DialogosGuion guion;
    Ventana w;
    w.Carga("FACT");
    w.show();
    w.activateWindow();
    ASSERT_TRUE(torvex::test::EsperaActiva(&w));
    // Typed once shown: the party code box starts a new document when it first takes the focus.
    w.cText72->setText("0000000001");
    // With a tax code in place Alt+G saves without asking; no answer is queued here for that
    // question.
    w.CText122->setText("B1");
    w.CUERPOFA->setTextMatrix(1, 0, "ART1");
    // The button is hidden, so the key combinations below have to work without a visible button to
    // receive them.
    EXPECT_FALSE(w.Command2->isVisible());
    w.llamadas.clear();
    QTest::keyClick(&w, Qt::Key_G, Qt::AltModifier);
    QTest::keyClick(&w, Qt::Key_I, Qt::AltModifier);
    QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier); // journal preview
    EXPECT_TRUE(w.SSPanel5->isVisible());
    QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier); // with the results shown: close them
    EXPECT_FALSE(w.SSPanel5->isVisible());
    EXPECT_EQ(w.llamadas, (QStringList{"GrabarDocumento", "GrabarDocumento", "ItemImprimir", "Conta"}));
}

TEST(IMFAC, NuevoLimpiaLineasYBancos)
{
    Ventana w;
    w.Carga("ALBA");
    w.Combo1->addItem("2100 0001");
    w.CUERPOFA->setTextMatrix(5, 4, "3");
    // The check mark is kept apart from the cell's text, so a new document has to clear it as
    // well.
    w.CUERPOFA->setCellChecked(ui::CellRange(5, ColumnasCuerpo::Marca), ui::FlexGrid::Checked);
    w.SSListBar1->ClickItem(w.SSListBar1->FindItem("NUEVO"));
    EXPECT_EQ(w.Combo1->count(), 0);
    EXPECT_EQ(w.CUERPOFA->TextMatrix(5, 4), "");
    EXPECT_EQ(w.CUERPOFA->TextMatrix(0, 4), "Cantidad") << "headings stay";
    EXPECT_NE(w.CUERPOFA->CellChecked(5, ColumnasCuerpo::Marca), ui::FlexGrid::Checked);
}

TEST(IMFAC, LaCabeceraQueLeeElMotorEsLaQueMuestranLasCajas)
{
    // However a box changes (typed, written by code, picked in its list, its
    // list emptied), the document's record holds what it shows.
    using H = CabeceraRegistro;
    Ventana w;
    w.Carga("ALBA");
    QTest::keyClicks(w.cText75, "PED-9");
    w.cText72->setText("0000000042");
    w.Text2->setPlainText("Entregar por la tarde");
    w.Combo1->addItem("2100 0001");
    w.Combo1->addItem("2100 0002");
    w.Combo1->setCurrentIndex(1);
    const CabeceraRegistro h = LeeRegistro(w.Doc()).cabecera;
    EXPECT_EQ(h.suDocumento, "PED-9");
    EXPECT_EQ(h.tercero, "0000000042");
    EXPECT_EQ(h.memo, "Entregar por la tarde");
    EXPECT_EQ(h.bancoTercero, "2100 0002");
    // Emptying the list changes the shown text without a choice by the user, and the record must
    // still follow.
    w.Combo1->clear();
    EXPECT_EQ(TextoDe(w.Doc(), &H::bancoTercero), "");
    // The opposite direction: the engine writes through the record and the box has to show it.
    MuestraTexto(w.Doc(), &H::suDocumento, "PED-10");
    EXPECT_EQ(w.cText75->text(), "PED-10");
    EXPECT_EQ(TextoDe(w.Doc(), &H::suDocumento), "PED-10");
    // The general discount and the expenses' rate.
    w.Text1->setText("2,5");
    // The comma is the decimal mark: "2,5" is read as 2.5 and "1,25" as 1.25.
    w.CText123->setText("1,25");
    EXPECT_EQ(LeeDtoDocumento(w.Doc()), 2.5);
    EXPECT_EQ(LeeTotales(w.Doc()).porGastos, 1.25);
}

TEST(IMFAC, LasLineasQueLeeElMotorSonLasQueMuestraLaReja)
{
    // Whichever way the grids change (the window's own code, rows put in,
    // taken out, sorted, cleared, while not redrawn), the record the engine
    // reads holds what they show: reading them all again gives the same
    // record. Keys reach the grid's cells the same way (the grid's own test).
    using C = ColumnasCuerpo;
    Ventana w;
    w.Carga("ALBA");
    // Dumps the record as it has followed the grid, then rereads the controls into it and dumps it
    // again. The first dump must come before RecogeControles, or the reread would be compared with
    // itself.
    const auto igual = [&w](const char *paso) {
        SCOPED_TRACE(paso);
        const QStringList seguido = test::volcado(w.Doc().registro);
        // Row 0 holds the headings, so there is one line fewer than rows. A failure here leaves
        // the lambda only; the test goes on with its next step.
        ASSERT_EQ(int(w.Doc().registro.lineas.size()), w.CUERPOFA->Rows() - 1);
        RecogeControles(w.Doc());
        EXPECT_EQ(seguido, test::volcado(w.Doc().registro));
    };
    w.CUERPOFA->setTextMatrix(1, C::Cantidad, "3");
    EXPECT_EQ(CifraDe(w.Doc(), 1, &LineaRegistro::cantidad), 3.0);
    w.CUERPOFA->setTextMatrix(2, C::Precio, "12,5");
    w.CUERPOFA->setTextMatrix(2, C::Importe, "abc");
    w.CUERPOFA->setTextMatrix(3, C::Descripcion, "Tornillo");
    EXPECT_EQ(CifraDe(w.Doc(), 2, &LineaRegistro::precio), 12.5);
    // Text that is no number gives no amount at all, which callers can tell from a real 0.
    EXPECT_EQ(ImporteDe(w.Doc(), 2), std::nullopt);
    igual("written by the window");
    // With redrawing off the grid does not repaint, but the change must still reach the record.
    w.CUERPOFA->setRedraw(false);
    w.CUERPOFA->setTextMatrix(4, C::Descuento2, "5");
    w.CUERPOFA->setRedraw(true);
    w.CUERPOFA->RemoveItem(1);
    EXPECT_EQ(TextoDe(w.Doc(), 2, &LineaRegistro::descripcion), "Tornillo");
    // Tabs separate the columns: "A1" goes to the first, the second stays empty and "Broca" goes
    // to the third. Put in at row 2, it pushes "Tornillo" back to row 3.
    w.CUERPOFA->AddItem("A1\t\tBroca", 2);
    w.CUERPOFA->setRows(120);
    igual("rows moved");
    w.CUERPOFA->Sort(ui::FlexGrid::SortGenericAscending, C::Descripcion);
    igual("sorted");
    w.vsFlexGrid3->setTextMatrix(0, 1, "46001");
    EXPECT_EQ(LeeCabecera(w.Doc()).envio[1], "46001");
    w.CUERPOFA->Clear(ui::FlexGrid::ClearScrollable);
    // Shrinks the grid from 120 rows to 30, so the record must drop lines too and end with 29.
    w.CUERPOFA->setRows(30);
    igual("cleared");
}

TEST(IMFAC, FocoDeFechaCodigoPostalYTelefono)
{
    const data::EsquemaFichero postales = {
        {"POSTA", {{"CODPOS", dao::FieldType::Text, 5}, {"LOCALI", dao::FieldType::Text, 40}},
         {{"CPNU", {"CODPOS"}, true, true}}}};
    dao::DatabaseRef base = test::baseDePrueba("postales", postales);
    dao::RecordsetRef posta = base->OpenRecordset("POSTA");
    test::fila(posta, {{"CODPOS", "46001"}, {"LOCALI", "Valencia"}});
    // The window reads the postal codes here; the module's own handle comes back after.
    test::alTerminar([antes = fuentesDocumento().POSTA] { fuentesDocumento().POSTA = antes; });
    // The shared source now points to a handle local to this test, hence the restore registered
    // just before.
    fuentesDocumento().POSTA = &posta;

    Ventana w;
    w.Carga("FACT");
    w.show();
    w.activateWindow();
    ASSERT_TRUE(torvex::test::EsperaActiva(&w));

    // Date: filled only when nothing was typed.
    w.cMaskedEdit1->clear();
    // Focus goes elsewhere first, because setting it on a box that already has it raises no focus
    // event and would test nothing.
    w.cText73->setFocus();
    w.cMaskedEdit1->setFocus();
    EXPECT_EQ(w.cMaskedEdit1->text(), "15/06/2026");
    w.cText73->setFocus();
    w.cMaskedEdit1->setText("12/0");
    w.cMaskedEdit1->setFocus();
    // A date left half typed is kept; the mask only shows the places still missing.
    EXPECT_EQ(w.cMaskedEdit1->displayText(), "12/0_/____");

    // Postal code and phone send an empty party code back to it; blanks count.
    for (QLineEdit *caja : {w.cText2, w.cText3}) {
        w.cText72->clear();
        w.cText73->setFocus();
        caja->setFocus();
        EXPECT_TRUE(w.cText72->hasFocus()) << caja->objectName().toStdString();
        // A single blank is enough to count as a party code here, so the focus stays in the box.
        w.cText72->setText(" ");
        w.cText73->setFocus();
        caja->setFocus();
        EXPECT_TRUE(caja->hasFocus()) << caja->objectName().toStdString();
    }

    // Leaving the postal code fills an empty town only.
    const struct {
        // Code typed, town before and town after. An unknown code leaves the town empty, and a
        // town of two blanks is filled like an empty one.
        const char *codigo, *antes, *despues;
    } casos[] = {{"46001", "", "Valencia"}, {"46001", "Xàtiva", "Xàtiva"}, {"99999", "", ""}, {"46001", "  ", "Valencia"}};
    for (const auto &k : casos) {
        w.cText2->setFocus();
        w.cText2->setText(k.codigo);
        w.cText70->setText(k.antes);
        // Moving the focus away is what triggers the search for the town.
        w.cText73->setFocus();
        EXPECT_EQ(w.cText70->text(), k.despues) << k.codigo << " " << k.antes;
    }
}

TEST(IMFAC, LeerProveedoresLlenaLaCabecera)
{
    sesion().DecimalDelSistema = ",";
    const data::EsquemaFichero proveedores = {
        {"ProveedoresTabla",
         {{"ProvCodigo", dao::FieldType::Text, 10},
          {"ProvNombre", dao::FieldType::Text, 40},
          {"ProvDireccion", dao::FieldType::Text, 40},
          {"ProvCif", dao::FieldType::Text, 15},
          {"ProvCodPostal", dao::FieldType::Text, 5},
          {"ProvTelefono", dao::FieldType::Text, 15},
          {"ProvLocalidad", dao::FieldType::Text, 40},
          {"ProvFormaPagoCodigo", dao::FieldType::Text, 5},
          {"ProvFormaPagoDesc", dao::FieldType::Text, 40},
          {"ProvGastosFinancieros", dao::FieldType::Double},
          {"ProvNumeroPlazos", dao::FieldType::Double},
          {"ProvDiasEntrePagos", dao::FieldType::Double},
          {"ProvFechaFacturaPrimerPago", dao::FieldType::Double},
          {"ProvDiaPrimerPago", dao::FieldType::Double},
          {"ProvDiaSegundoPago", dao::FieldType::Double},
          {"ProvAplicarTasaPtoVerde", dao::FieldType::Text, 5},
          {"ProvDescuentoProntoPago", dao::FieldType::Double},
          {"PROVcuentaPGC", dao::FieldType::Text, 12},
          {"ProvSujetoIrpf", dao::FieldType::Double},
          {"ProvPorcenirIrpf", dao::FieldType::Double}},
         {{"ProvCodigoIndice", {"ProvCodigo"}, true, true}}},
        {"PROVBANCOSDISP",
         {{"PROVBANCOSCODIGO", dao::FieldType::Text, 10},
          {"PROVBANCOSBANCO", dao::FieldType::Text, 40},
          {"PROVBANCOSENTIDAD", dao::FieldType::Text, 4},
          {"PROVBANCOSSUCURSAL", dao::FieldType::Text, 4},
          {"PROVBANCOSDIGITO", dao::FieldType::Text, 2},
          {"PROVBANCOSCUENTA", dao::FieldType::Text, 20},
          {"PROVBANCOSCONTABLE", dao::FieldType::Text, 12}},
         {}}};
    dao::DatabaseRef base = test::baseDePrueba("proveedores", proveedores);
    dao::RecordsetRef prov = base->OpenRecordset("ProveedoresTabla");
    dao::RecordsetRef bancos = base->OpenRecordset("PROVBANCOSDISP");
    test::fila(prov, {{"ProvCodigo", "0000000007"}, {"ProvNombre", "Hierros del Turia"}, {"ProvCif", "B46000001"},
                      {"ProvGastosFinancieros", 1.5}, {"ProvNumeroPlazos", 3.0}, {"ProvAplicarTasaPtoVerde", "1"},
                      {"ProvDescuentoProntoPago", 5.0}, {"PROVcuentaPGC", "4000007"}});
    // Has no accounts, and a green dot value that is not plainly "1", which must be read as 0.
    test::fila(prov, {{"ProvCodigo", "0000000008"}, {"ProvNombre", "Sin bancos"}, {"ProvAplicarTasaPtoVerde", "x1"}});
    for (const char *cuenta : {"0001", "0002", "0003"})
        test::fila(bancos, {{"PROVBANCOSCODIGO", "0000000007"}, {"PROVBANCOSCUENTA", cuenta}});
    // An account of another supplier, which must not be listed: supplier 7 ends with three.
    test::fila(bancos, {{"PROVBANCOSCODIGO", "0000000009"}, {"PROVBANCOSCUENTA", "9999"}});
    // The whole set of sources is copied before two of its members are pointed at local handles,
    // so all of it returns as it was.
    test::alTerminar([antes = fuentesDocumento()] { fuentesDocumento() = antes; });
    fuentesDocumento().ProveedoresTabla = &prov;
    fuentesDocumento().BaseProveedores = &base;

    {
        DialogosGuion guion;
        Ventana w;
        w.Carga("CFAC");
        w.cText71->setText("se queda");
        w.cText72->setText("0000000007"); // the box takes ten characters
        w.LeerProveedores();
        EXPECT_TRUE(guion.Peticiones().isEmpty());
        EXPECT_EQ(w.cText72->text(), "0000000007");
        EXPECT_EQ(w.cText73->text(), "Hierros del Turia");
        EXPECT_EQ(w.cText71->text(), "se queda") << "an empty field leaves its box";
        EXPECT_EQ(w.CText122->text(), "B46000001");
        EXPECT_EQ(w.CText123->text(), "1,5");
        EXPECT_EQ(w.Text14->text(), "3");
        EXPECT_EQ(w.Text1->text(), "0,00") << "no discount, as the box shows a percentage";
        // The supplier's discount of 5 goes to DtoComercial1; DtoProntoPago stays 0 and the Text1
        // box shows no discount.
        EXPECT_EQ(w.Doc().DtoComercial1, 5);
        EXPECT_EQ(w.Doc().DtoProntoPago, 0);
        EXPECT_EQ(w.Doc().AplicarPuntoVerde, 1);
        EXPECT_EQ(w.Doc().CuentaCliente, 4000007);
        EXPECT_TRUE(w.CUERPOFA->isEnabled());
        EXPECT_TRUE(w.Picture5->isEnabled());
        EXPECT_EQ(w.Combo1->count(), 3);
        EXPECT_EQ(w.Combo1->currentText(), "0001");

        // Emptied by hand first, so the count of 0 below shows that supplier 8 adds no accounts,
        // not that reading clears old ones.
        w.Combo1->clear();
        w.cText72->setText("0000000008");
        w.LeerProveedores();
        EXPECT_EQ(w.Doc().AplicarPuntoVerde, 0);
        EXPECT_EQ(w.Combo1->count(), 0);

        // Leaving the party code typed reads the supplier, its code filled out.
        w.show();
        w.activateWindow();
        ASSERT_TRUE(torvex::test::EsperaActiva(&w));
        w.cText73->clear();
        w.cText72->setFocus();
        w.cText72->clear();
        // One character is typed; leaving the box fills it with zeros on the left to ten,
        // "0000000007", and that is the key the supplier is found by.
        QTest::keyClicks(w.cText72, "7");
        w.cText71->setFocus();
        EXPECT_EQ(w.cText72->text(), "0000000007");
        EXPECT_EQ(w.cText73->text(), "Hierros del Turia");
    }
    {
        // Missing: Yes opens the suppliers window and asks again; No empties the code.
        DialogosGuion guion;
        // The blank code is not found, so the first question gets Yes and AbreProveedores is
        // called. The stub creates nothing, so the second search fails too and is answered No,
        // which empties the code and leaves the lines locked.
        guion.Responde(ui::vbYes).Responde(ui::vbNo);
        Ventana w;
        w.Carga("CPED");
        w.show();
        w.cText72->setText("   ");
        w.LeerProveedores();
        ASSERT_EQ(guion.Peticiones().size(), 2);
        EXPECT_EQ(guion.Ultima().texto, "Este proveedor no existe en la base de datos. ¿Dese crearlo ahora?");
        EXPECT_EQ(guion.Ultima().titulo, "TorVex.- Gestión Comercial");
        // The second button, No, is the default, so pressing Enter without reading does not open
        // the suppliers window.
        EXPECT_EQ(guion.Ultima().flags, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
        EXPECT_EQ(w.llamadas.count("AbreProveedores"), 1);
        EXPECT_EQ(w.cText72->text(), "");
        EXPECT_FALSE(w.CUERPOFA->isEnabled());
    }
}

TEST(IMFAC, ColoresDeLaFichaEnNotacionDelSistema)
{
    // The lowest byte is red and the highest blue, the reverse of the usual RGB order: 0xFFC0C0
    // gives red C0, green C0 and blue FF.
    EXPECT_EQ(ColorVB(0xFFC0C0), QColor(0xC0, 0xC0, 0xFF));
    EXPECT_EQ(ColorVB(0x000080), QColor(0x80, 0, 0));
    // The search tells capitals from small letters, and a type it does not know gives a null
    // pointer that callers must check.
    EXPECT_EQ(FichaDe("fact"), nullptr);
    // One for each row of the table in SePreparaParaCadaTipoDeDocumento; a new type needs a row
    // there too.
    EXPECT_EQ(FichasDocumento().size(), 10u);
}

TEST(IMFAC, LogotipoDeLaEmpresa)
{
    const QString carpeta = test::freshDir("logo");
    QPixmap logo(60, 30);
    logo.fill(Qt::darkCyan);
    ASSERT_TRUE(logo.save(carpeta + "/logo.png"));
    // A folder with no file name and a file that does not exist both leave the image empty, and
    // the window still loads.
    for (const auto &[ruta, cargado] : {std::pair{carpeta + "/logo.png", true}, {carpeta + "/", false},
                                        {carpeta + "/falta.png", false}}) {
        Ventana w;
        // Set before Carga, which is where the picture is loaded.
        w.RutaLogotipoEmpresa = ruta;
        w.Carga("PRES");
        EXPECT_EQ(!w.Image1->pixmap().isNull(), cargado) << ruta.toStdString();
    }
}
