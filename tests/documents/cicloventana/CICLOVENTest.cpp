// The sales-cycle window as a user drives it: the steps in use and their
// settings, the action panel and its actions, the pending lists, the ticks
// and what they hand to the conversion runs.
#include "EmpresaCiclo.h"

#include "data/empresa/BarraPrincipal.h"
#include "documents/ciclo/ventana/CICLOVEN.h"
#include "documents/ciclo/ventana/MotorCiclo.h"
#include "platform/core/ProgramFolder.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/DespachoPrincipal.h"
#include "session/mando/MenuPrincipal.h"
#include "session/mando/TablaMando.h"
#include "session/principal/gesMain.h"
#include "support/ConexionesDePrueba.h"
#include "support/Espera.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace torvex;
using namespace torvex::documents;
using ui::FlexGrid;

namespace {

// Drives a real CICLOVEN with simulated clicks and keys over the databases of the base fixture.
// Each test usually prepares settings and documents first and then calls abre(), because the
// window is built from what is stored at that moment. The helpers below go through the controls,
// so the window's own handlers run and decide the result.
class Ciclo : public test::EmpresaCiclo {
protected:
    std::unique_ptr<CICLOVEN> w;
    ui::DialogosGuion &guion() { return empresa->guion; }

    void SetUp() override
    {
        EmpresaCiclo::SetUp();
        // The window's state is static and outlives any one window, so a step opened by an earlier
        // test would still be recorded here without this reset.
        CICLOVEN::estado() = {};
        // Runs of the test's own, so that only the hand-over is seen.
        motorCiclo() = {};
    }
    void TearDown() override
    {
        // The window goes while the databases are still open. The runs are restored next because
        // tests install lambdas that capture their own locals by reference, and those locals are
        // gone by now.
        w.reset();
        motorCiclo() = MotorCiclo::Propio();
        EmpresaCiclo::TearDown();
    }
    void abre()
    {
        // On a second call the new window is built before the assignment destroys the old one, so
        // both exist for a moment.
        w = std::make_unique<CICLOVEN>();
        w->show();
    }
    FlexGrid &lista() { return *w->SELEDOCU(); }
    // A user's click on a label or picture of the window.
    static void pulsa(QWidget *control) { QTest::mouseClick(control, Qt::LeftButton); }
    static void dobleClick(QWidget *control) { QTest::mouseDClick(control, Qt::LeftButton); }
    // The user opens every document's node.
    void despliega()
    {
        // Row 0 holds the headings, so the rows start at 1. Only document rows are opened; they
        // start collapsed, and tests that tick line rows call this first.
        for (int f = 1; f < lista().Rows(); ++f)
            if (w->TipoDeFila(f) == CICLOVEN::Fila::Documento)
                lista().setIsCollapsed(f, FlexGrid::OutlineExpanded);
    }
    void marca(int fila)
    {
        // Column 4 is the tick box. Space goes through the grid's key handling, so the rules that
        // spread a tick between a document and its lines take part, which setting the cell
        // directly could bypass.
        lista().Select(fila, 4);
        QTest::keyClick(&lista(), Qt::Key_Space);
    }
    // The list of a step as the user reaches it: open the step, click its
    // second action.
    void pendientes(int paso)
    {
        // Steps are counted from 1 and the actions of the panel from 0, so Label6(1) is the second
        // action.
        pulsa(w->BotonPaso(paso));
        pulsa(w->Label6(1));
    }
    // Column 0 of the list, the rows whose box is ticked marked "*".
    QStringList filas()
    {
        // The heading row is left out, so grid row f is element f - 1 of the result: after
        // marca(4) the row to look at is filas()[3].
        QStringList out;
        for (int f = 1; f < lista().Rows(); ++f)
            out << lista().TextMatrix(f, 0) + (lista().CellChecked(f, 4) == FlexGrid::Checked ? "*" : "");
        return out;
    }
    static void ajustes(const char *usos, const QString &impresora = "Laser")
    {
        // The stored row is read first so that the templates keep their values; only the use flags
        // and the printers change. The string needs at least five characters, the first for step
        // 1.
        data::FilaCiclos a = *data::LeeFilaCiclos();
        for (int i = 0; i < 5; ++i) {
            a.uso[i] = QString(QLatin1Char(usos[i]));
            a.impresora[i] = impresora;
        }
        // A failed assertion returns from this helper only; the calling test goes on.
        ASSERT_TRUE(data::EscribeFilaCiclos(a));
    }
};

TEST_F(Ciclo, LosAjustesSeCarganSeGuardanYApaganLasOrdenesDeVentas)
{
    // The third flag is 0, so step 3 is the one not in use when the window opens.
    ajustes("11011");
    abre();
    EXPECT_TRUE(w->Check(1)->isChecked());
    EXPECT_FALSE(w->Check(3)->isChecked());
    EXPECT_TRUE(w->BotonPaso(3)->isHidden()) << "a step not in use cannot be opened";
    EXPECT_TRUE(w->IconoPaso(3)->isHidden());
    // Two ways of counting meet here. Check, BotonPaso and UsoCargado take the step from 1, while
    // SSPanel9 and Info take the position from 0, so Info(3) belongs to step 4.
    EXPECT_EQ(w->SSPanel9(2)->text(), "       Laser");
    EXPECT_EQ(w->Info(3)->text(), "       Factura.rpt");
    EXPECT_EQ(w->UsoCargado(3), 0);
    EXPECT_FALSE(w->SSPanel9(4)->isVisible());

    // The user switches orders off and delivery notes on again.
    pulsa(w->Check(2));
    pulsa(w->Check(3));
    EXPECT_TRUE(w->BotonPaso(2)->isHidden());
    EXPECT_FALSE(w->BotonPaso(3)->isHidden());
    EXPECT_EQ(w->UsoCargado(3), 0) << "kept as loaded";

    // A bare widget with the main menu built on its bar is enough for LeeCIC, which reaches the
    // bar through the pointer registered here and not through the window.
    QWidget principal;
    auto *barra = new ui::CommandBar(&principal, QStringLiteral("barrasup"));
    session::MenuPrincipal::Construye(barra);
    data::FijaBarraPrincipal(barra);
    // Closing stores the ticks, and LeeCIC then applies the stored row to the menu, so the order
    // matters. From 11011, clicking 2 off and 3 on leaves 1, 0, 1, 1, 1: M4030 goes dark while
    // M4020 and M4040 stay lit.
    w->close();
    CICLOVEN::LeeCIC();
    const data::FilaCiclos a = *data::LeeFilaCiclos();
    EXPECT_EQ(a.uso, (std::array<QString, 5>{"1", "0", "1", "1", "1"}));
    // The label shows the printer behind leading blanks; those belong to the display and must not
    // reach the stored value.
    EXPECT_EQ(a.impresora[0], "Laser") << "stored trimmed";
    EXPECT_EQ(a.plantilla[2], "Albaran.rpt");
    EXPECT_TRUE(barra->Tools("M4020")->Enabled());
    EXPECT_FALSE(barra->Tools("M4030")->Enabled());
    EXPECT_TRUE(barra->Tools("M4040")->Enabled());

    ajustes("11100");
    CICLOVEN::LeeCIC();
    EXPECT_FALSE(barra->Tools("M4051")->Enabled()) << "invoices too, in their own band";
    // The bar dies with the local widget at the end of the test, so the registered pointer has to
    // be cleared before that.
    data::FijaBarraPrincipal(nullptr);
}

TEST_F(Ciclo, UnValorDemasiadoLargoDejaElGuardado)
{
    data::FilaCiclos a = *data::LeeFilaCiclos();
    // At 151 characters the value is not taken, yet the write as a whole succeeds and the other
    // fields are stored. The expected value comes from the untouched first printer, which equals
    // what the second one held.
    a.impresora[1] = QString(151, QLatin1Char('x'));
    a.plantilla[0] = QStringLiteral("  Otro.rpt ");
    ASSERT_TRUE(data::EscribeFilaCiclos(a));
    // Closing and opening again makes the check read what reached the file.
    data::CierraBDCiclos();
    data::AbreBDCiclos();
    const data::FilaCiclos b = *data::LeeFilaCiclos();
    EXPECT_EQ(b.impresora[1], a.impresora[0]);
    EXPECT_EQ(b.plantilla[0], "Otro.rpt");
}

TEST_F(Ciclo, LaRejaDeOpcionesOfreceFormasDePagoYBancos)
{
    data::BaseFormasPago->Execute("DELETE FROM FORMASPAGO");
    data::BaseEntidadesBancarias->Execute("DELETE FROM ENTIDAD");
    // The codes are inserted in descending order, so the ascending list expected below cannot come
    // from the order of insertion.
    test::fila(data::RsFORMASPAGO, {{"FORMCODIGO", "0002"}, {"FORMDESCRI", "Giro 30"}});
    test::fila(data::RsFORMASPAGO, {{"FORMCODIGO", "0001"}, {"FORMDESCRI", "Contado"}});
    abre();
    FlexGrid &g = *w->opcionesciclo();
    EXPECT_EQ(g.TextMatrix(2, 1), "0001 Contado");
    EXPECT_EQ(g.TextMatrix(3, 1), "") << "no bank";
    bool cancela = false;
    // Payment methods and banks share the one list of column 1, so it is refilled for the row
    // about to be edited. Row 2 gets the methods; row 3 must replace them with the banks, of which
    // there are none here, or it would offer payment methods as banks.
    emit g.BeforeEdit(2, 1, cancela);
    EXPECT_EQ(g.ColComboList(1), "0001 Contado|0002 Giro 30|");
    emit g.BeforeEdit(3, 1, cancela);
    EXPECT_EQ(g.ColComboList(1), "");
    g.Select(2, 0);
    EXPECT_FALSE(g.isCellEditable(2, 0));
}

// The caption names the first step in use after the kind of the list. A quotation with 10111 skips
// the orders and yields delivery notes; with 10011 it skips both and yields invoices. Nothing
// follows an invoice, so that case keeps the caption of the case before it and depends on its
// place in the table.
TEST_F(Ciclo, LoQueGeneraCadaTipoSegunLosPasosEnUso)
{
    const struct {
        const char *tipo, *usos, *caption;
    } casos[] = {
        {"PRES", "11111", "Imprimir Pedidos generados."},    {"PRES", "10111", "Imprimir Albaranes generados."},
        {"PRES", "10011", "Imprimir Facturas generados."},   {"PEDI", "11111", "Imprimir Albaranes generados."},
        {"PEDI", "11011", "Imprimir Facturas generados."},   {"ALBA", "11111", "Imprimir Facturas generados."},
        {"FACT", "11111", "Imprimir Facturas generados."}, // keeps the last value
    };
    abre();
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + c.usos);
        session::mando().TipoDocumento = c.tipo;
        // A click flips the box, so it is made only where the tick differs from the wanted flag.
        // The boxes carry over from one case to the next.
        for (int paso = 1; paso <= 4; ++paso)
            if (w->Check(paso)->isChecked() != (c.usos[paso - 1] == '1'))
                pulsa(w->Check(paso));
        w->QueDocumentoGenero();
        EXPECT_EQ(w->Check(6)->text(), c.caption);
    }
}

TEST_F(Ciclo, ElPanelDeAccionesSeAbreJuntoAlPaso)
{
    abre();
    EXPECT_FALSE(w->SSPanel8()->isVisible());
    // The position expected below is in pixels: at 96 dpi a pixel is 15 twips, so 3165 / 15 = 211
    // across and 3030 / 15 = 202 down.
    pulsa(w->BotonPaso(3));
    EXPECT_TRUE(w->SSPanel8()->isVisible());
    EXPECT_EQ(CICLOVEN::estado().PasoCiclo, 3);
    // Step 3's panel runs from 405 to 3165 twips across and starts 3030 down: at 96 dpi
    // the actions open at its right edge, level with its top.
    EXPECT_EQ(w->SSPanel8()->pos(), QPoint(211, 202));
    EXPECT_EQ(w->Label6(0)->text(), "  Nuevo Albarán");
    EXPECT_EQ(w->Label6(1)->text(), "  Pendientes de facturar");
    EXPECT_EQ(w->Label6(2)->text(), "  Imprimir albaranes");

    // Moving over an action without pressing makes it bold, and opening the step again clears that
    // mark although the panel stays open.
    QTest::mouseMove(w->Label6(2));
    EXPECT_TRUE(w->Label6(2)->font().bold());
    EXPECT_FALSE(w->Label6(0)->font().bold());
    pulsa(w->BotonPaso(3));
    EXPECT_TRUE(w->SSPanel8()->isVisible()) << "the same step again leaves it open";
    EXPECT_FALSE(w->Label6(2)->font().bold());

    pulsa(w->BotonPaso(5));
    EXPECT_EQ(w->Label6(1)->text(), "  Visualizar Remesas");
    // A click on the bare window near its lower left corner closes the panel. The step remains
    // recorded, as the last check shows.
    QTest::mouseClick(w.get(), Qt::LeftButton, {}, QPoint(5, w->height() - 5));
    EXPECT_FALSE(w->SSPanel8()->isVisible());
    EXPECT_EQ(CICLOVEN::estado().PasoCiclo, 5);
}

TEST_F(Ciclo, ElFiltroCompletaLosCodigosDeCliente)
{
    abre();
    EXPECT_EQ(w->Text(1)->text(), "0000000001");
    EXPECT_EQ(w->Text(2)->text(), "9999999999");
    EXPECT_EQ(w->inicic()->date(), QDate(2026, 6, 1));
    EXPECT_EQ(w->fincic()->date(), QDate(2026, 6, 15));
    // Typed and left, as a user leaves it.
    w->activateWindow();
    // Completion happens when the field loses the focus, and the focus only moves in an active
    // window; without this wait the Tab below might change nothing.
    ASSERT_TRUE(test::EsperaActiva(w.get()));
    // Digits shorter than ten are padded with zeros on the left, so 12 becomes 0000000012. Text
    // that is not a number stays as typed, and so do eleven digits, which are not cut.
    for (const auto &[tecleado, queda] : std::initializer_list<std::pair<const char *, const char *>>{
             {"12", "0000000012"}, {"abc", "abc"}, {"12345678901", "12345678901"}}) {
        w->Text(1)->setFocus();
        w->Text(1)->clear();
        QTest::keyClicks(w->Text(1), QString::fromLatin1(tecleado));
        QTest::keyClick(w->Text(1), Qt::Key_Tab);
        EXPECT_EQ(w->Text(1)->text(), queda);
    }
}

TEST_F(Ciclo, LaListaDeAlbaranesPendientes)
{
    Documento("ALBA", 12, "00", "Zapatería Úbeda", "02/03/2026", 999,
              {{1, "Bota", 2, 40, 0}, {2, "Sandalia", 1, 15.5, 0}, {3, "Zueco", 1, 9, 31}});
    Documento("ALBA", 5, "00", "Almacenes Ñúñez", "01/03/2026", 10, {{1, "Lazo", 1, 10, 0}});
    abre();
    pendientes(3);
    EXPECT_EQ(session::mando().TipoDocumento, "ALBA");
    EXPECT_TRUE(lista().isVisible());
    EXPECT_TRUE(w->sombra()->isVisible());
    EXPECT_EQ(w->SSPanel10()->text(), "Gestión de Albaranes");
    EXPECT_EQ(w->Check(6)->text(), "Imprimir Facturas generados.");
    EXPECT_EQ(filas(), (QStringList{"0000000005", "Linea", "1", "0000000012", "Linea", "1", "2"}));
    EXPECT_EQ(lista().TextMatrix(4, 1), "Zapatería Úbeda");
    EXPECT_EQ(lista().TextDisplay(4, 3), "55,50");
    // Column 5 carries the key of the document on its own row and on its line rows alike, so a
    // line can be traced to its document.
    EXPECT_EQ(lista().TextMatrix(4, 5), "0000000012");
    EXPECT_EQ(lista().TextMatrix(7, 5), "0000000012");
    EXPECT_EQ(lista().TextMatrix(6, 1), "Bota");
    EXPECT_EQ(w->TipoDeFila(5), CICLOVEN::Fila::Titulos);
    EXPECT_EQ(lista().IsCollapsed(4), FlexGrid::OutlineCollapsed);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(lista().TextMatrix(0, c), QStringList({"Documento", "Cliente", "Fecha", "Importe", "S"})[c]);

    // Opening a step hides and empties it.
    pulsa(w->BotonPaso(1));
    EXPECT_FALSE(lista().isVisible());
    EXPECT_FALSE(w->Check(6)->isVisible());
    // An emptied list still has two rows, the headings and one more, so a count of 2 does not mean
    // that a document is listed.
    EXPECT_EQ(lista().Rows(), 2);
}

TEST_F(Ciclo, LasMarcasSeExtiendenYSonLoQueSeEntrega)
{
    Documento("PRES", 1, "00", "Ana", "02/03/2026", 0, {{1, "a", 1, 1, 0}, {2, "b", 1, 1, 0}, {3, "c", 1, 1, 0}});
    Documento("PRES", 2, "00", "Bea", "02/03/2026", 0, {{1, "d", 1, 1, 0}, {4, "e", 1, 1, 0}});
    abre();
    pendientes(1);
    ASSERT_EQ(filas(), (QStringList{"0000000001", "Linea", "1", "2", "3", "0000000002", "Linea", "1", "4"}));
    despliega();

    // Ticking a document ticks its lines but passes over the caption row between them.
    marca(1);
    EXPECT_EQ(filas().mid(0, 6), (QStringList{"0000000001*", "Linea", "1*", "2*", "3*", "0000000002"}));
    marca(4);
    EXPECT_EQ(filas()[0], "0000000001*") << "unticking a line keeps its document";
    marca(2);
    EXPECT_EQ(filas().mid(0, 5), (QStringList{"0000000001*", "Linea*", "1*", "2", "3*"})) << "a caption row's box is its own";
    marca(2);
    marca(9);
    EXPECT_EQ(filas().mid(5), (QStringList{"0000000002*", "Linea", "1", "4*"}));

    SeleccionCiclo s = w->Seleccion();
    EXPECT_EQ(s.tipo, "PRES");
    EXPECT_EQ(s.serie, "00");
    EXPECT_TRUE(s.imprimir);
    ASSERT_EQ(s.documentos.size(), 2u);
    EXPECT_EQ(s.documentos[0].numero, 1);
    EXPECT_EQ(s.documentos[0].cliente, "Ana");
    EXPECT_EQ(s.documentos[0].lineas, (std::vector<double>{1, 3}));
    EXPECT_EQ(s.documentos[1].lineas, (std::vector<double>{4}));

    // The document is ticked although one of its lines is not. Toggling it clears every line, and
    // a document without a tick drops out of the selection.
    marca(1);
    EXPECT_EQ(filas().mid(0, 5), (QStringList{"0000000001", "Linea", "1", "2", "3"}));
    EXPECT_EQ(w->Seleccion().documentos.size(), 1u);

    // "Documento" on a line does nothing, on a document ticks it whole; "Todo" ticks every one.
    lista().Select(3, 0);
    w->ActiveBar21()->Tools("Tool5")->action()->trigger();
    EXPECT_EQ(filas()[0], "0000000001");
    // The grid's current row decides what Tool5 works on. Row 1 is a document, so it and its lines
    // are ticked; the second document keeps the tick it had.
    lista().Select(1, 0);
    w->ActiveBar21()->Tools("Tool5")->action()->trigger();
    EXPECT_EQ(filas().mid(0, 6), (QStringList{"0000000001*", "Linea", "1*", "2*", "3*", "0000000002*"}));
    w->ActiveBar21()->Tools("Tool6")->action()->trigger();
    EXPECT_EQ(filas(), (QStringList{"0000000001*", "Linea", "1*", "2*", "3*", "0000000002*", "Linea", "1*", "4*"}));
    w->Check(6)->setChecked(false);
    EXPECT_FALSE(w->Seleccion().imprimir);
}

TEST_F(Ciclo, ElMenuOfreceLosPasosSiguientesEnUso)
{
    // A command is enabled when its step comes after the one listed and is in use. From step 1
    // with 10111 the orders are off and the other two stay; from step 2 with 11101 only delivery
    // notes remain.
    const struct {
        int paso;
        const char *usos;
        bool pedido, albaran, factura;
    } casos[] = {
        {1, "11111", true, true, true}, {1, "10111", false, true, true}, {2, "11111", false, true, true},
        {2, "11101", false, true, false}, {3, "11111", false, false, true},
    };
    abre();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.paso);
        for (int paso = 1; paso <= 4; ++paso)
            if (w->Check(paso)->isChecked() != (c.usos[paso - 1] == '1'))
                pulsa(w->Check(paso));
        // The list is opened after the boxes are set, and the menu is built for that list, so both
        // the kind and the steps in use are current when the commands are enabled.
        pendientes(c.paso);
        w->MenuPendientes(QPoint(0, 0));
        EXPECT_EQ(w->ActiveBar21()->Tools("Tool1")->Enabled(), c.pedido);
        EXPECT_EQ(w->ActiveBar21()->Tools("Tool2")->Enabled(), c.albaran);
        EXPECT_EQ(w->ActiveBar21()->Tools("Tool3")->Enabled(), c.factura);
        // The popup is closed so that the next case starts without one on screen.
        w->ActiveBar21()->Bands("POPUPPROCES")->menu()->close();
    }
}

TEST_F(Ciclo, LaConversionRecibeLoMarcadoYLaListaSeRehace)
{
    Documento("ALBA", 1, "00", "Ana", "02/03/2026", 0, {{1, "a", 1, 5, 0}, {2, "b", 1, 6, 0}});
    Documento("ALBA", 2, "00", "Bea", "02/03/2026", 0, {{1, "c", 1, 7, 0}});
    // The customer's code differs from the 0000000001 that the documents carry, so the grouping
    // setting can only be found by the name Ana.
    empresa->Cliente({{"CliCodigo", "0000000101"}, {"CliNombre", "Ana"}, {"AgruparAlbaranes", "1"}});
    std::vector<SeleccionCiclo> recibidas;
    // The starting values are the opposite of what the run should see, so a run that is not called
    // makes the checks fail.
    bool avisoVisible = false, listaVisible = true, agrupa = false;
    std::vector<double> impresos;
    // A run that marks the lines it took as invoiced into invoice 900.
    motorCiclo().FacturarAlbaranes = [&](const SeleccionCiclo &s, const AjustesCiclo &a) {
        // The callback may be empty, so it is tested before the call. The window's state is
        // sampled inside the run because the notice is gone and the list back once the run
        // returns.
        agrupa = a.agrupa && a.agrupa("Ana");
        recibidas.push_back(s);
        avisoVisible = w->SSPanel11()->isVisible();
        listaVisible = lista().isVisible();
        for (const DocumentoMarcado &d : s.documentos)
            for (double l : d.lineas)
                data::BaseAlbaranes->Execute(
                    "UPDATE ALBARANESLineas SET ALBARAN2DocuVa = 900 WHERE ALBARAN2Numero = ? AND ALBARAN2Linea = ?",
                    {d.numero, l});
        return ResultadoCiclo{"FACT", {900}, 0, {}, 0};
    };
    motorCiclo().Imprimir = [&](const SeleccionCiclo &, const ResultadoCiclo &r, QWidget *) { impresos = r.numeros; };
    abre();
    pendientes(3);
    despliega();
    // Row 1 ticks both lines of the first note, row 4 takes its second line out, and row 7, the
    // only line of the second note, ticks that note as well.
    marca(1);
    marca(4); // line 2 of the first note stays
    marca(7); // a line brings its document
    w->ActiveBar21()->Tools("Tool3")->action()->trigger();
    ASSERT_EQ(recibidas.size(), 1u);
    EXPECT_EQ(recibidas[0].tipo, "ALBA");
    ASSERT_EQ(recibidas[0].documentos.size(), 2u);
    EXPECT_EQ(recibidas[0].documentos[0].lineas, (std::vector<double>{1}));
    EXPECT_EQ(recibidas[0].documentos[1].numero, 2);
    EXPECT_TRUE(avisoVisible);
    EXPECT_FALSE(listaVisible) << "the selection grid goes while the run works";
    EXPECT_FALSE(w->SSPanel11()->isVisible());
    EXPECT_TRUE(lista().isVisible());
    EXPECT_EQ(filas(), (QStringList{"0000000001", "Linea", "2"})) << "what went is gone, the rest unticked";
    EXPECT_EQ(impresos, (std::vector<double>{900}));
    EXPECT_TRUE(agrupa) << "the run asks the customer's record through the window";

    // Nothing ticked, nothing run; "Albarán" from delivery notes runs nothing either.
    w->ActiveBar21()->Tools("Tool3")->action()->trigger();
    // A row is ticked first, so the refusal that follows comes from the kind of conversion and not
    // from an empty selection.
    marca(1);
    w->ActiveBar21()->Tools("Tool2")->action()->trigger();
    EXPECT_EQ(recibidas.size(), 1u);
}

TEST_F(Ciclo, ConvertirEnAlbaranAvisaMientrasDuraYCuentaLoQueFalla)
{
    Documento("PEDI", 3, "00", "Ana", "02/03/2026", 0, {{1, "a", 1, 5, 0}});
    double durante = -1;
    QString origen;
    motorCiclo().GenerarAlbaranesDePedidos = [&](const SeleccionCiclo &s, const AjustesCiclo &) {
        // The flag is read during the run, since it is back at 0 afterwards. Starting durante at
        // -1 tells a run that was not called from one that found 0.
        durante = session::mando().GenerandoAlbaran;
        origen = s.tipo;
        return ResultadoCiclo{"ALBA", {}, 1, "Disco lleno", 0};
    };
    abre();
    pendientes(2);
    marca(1);
    // The answer has to be queued before the command is triggered, because the message appears
    // while the trigger is still being handled.
    guion().Responde(ui::vbOK);
    w->ActiveBar21()->Tools("Tool2")->action()->trigger();
    EXPECT_EQ(durante, 1);
    EXPECT_EQ(origen, "PEDI");
    EXPECT_EQ(session::mando().GenerandoAlbaran, 0);
    EXPECT_EQ(guion().Mensajes(),
              QStringList{"No se han podido procesar 1 de los documentos marcados; siguen pendientes.\nDisco lleno"})
        << "a failed run is told";
}

TEST_F(Ciclo, NuevoDocumentoCierraElAbiertoYRespetaLosDerechos)
{
    session::CatalogoVentanas &catalogo = session::CatalogoVentanas::instancia();
    QStringList abiertos;
    // The catalogue is shared by the whole program and this factory captures a local list, so the
    // entry is emptied at the end of the test. The factory notes the kind in force at creation,
    // which shows that the kind is set before the window is made.
    catalogo.Registra("IMFAC", [&](QWidget *) {
        abiertos << session::mando().TipoDocumento;
        return new QWidget;
    });
    abre();
    pulsa(w->BotonPaso(1));
    pulsa(w->Label6(0));
    QPointer<QWidget> primero = catalogo.Abierta("IMFAC");
    ASSERT_TRUE(primero);
    pulsa(w->BotonPaso(3));
    pulsa(w->Label6(0));
    // No event loop runs here, so deletions that were put off are delivered by hand; only then
    // does the guarded pointer turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(primero) << "the open document window is closed first";
    EXPECT_EQ(abiertos, (QStringList{"PRES", "ALBA"}));
    EXPECT_EQ(session::mando().DocumentoDesdeCiclo, 1);
    EXPECT_FALSE(w->SSPanel8()->isVisible());

    // A user without the right to invoices gets no invoice window.
    ASSERT_TRUE(session::GuardaUsuario("ANA", "clave", "Ana", false));
    // The value 1 stored under M4051 withholds invoices from this user. Orders are tried
    // afterwards to show that the other documents still open.
    ASSERT_TRUE(session::EscribeDerecho("ANA", "M4051", "1"));
    sesion().UsuarioActivo = "ANA";
    pulsa(w->BotonPaso(4));
    pulsa(w->Label6(0));
    EXPECT_EQ(abiertos.size(), 2);
    pulsa(w->BotonPaso(2));
    pulsa(w->Label6(0));
    EXPECT_EQ(abiertos.last(), "PEDI");
    if (QWidget *v = catalogo.Abierta("IMFAC"))
        v->close();
    catalogo.Registra("IMFAC", {});
}

TEST_F(Ciclo, LaCarteraSeAbreDesdeLasFacturasYLaCartera)
{
    session::CatalogoVentanas &catalogo = session::CatalogoVentanas::instancia();
    int pagina = -1;
    catalogo.Registra("cartera", [&](QWidget *) {
        // The page is read while the window is created, so the cycle must have set it by then.
        pagina = session::mando().PaginaInicialCartera;
        auto *v = new QWidget;
        auto *lateral = new ui::SideBar(v);
        lateral->setObjectName("SSListBar1");
        lateral->AddGroup("CLIENT", "Clientes");
        lateral->AddGroup("PROVEED", "Proveedores");
        // The side bar starts on its second group, suppliers. Finding customers later proves that
        // the cycle moved it, which is checked for the cases that ask for page 0.
        lateral->setCurrentGroup(2);
        return v;
    });
    abre();
    const struct {
        int paso, accion, pagina;
    } casos[] = {{4, 1, 0}, {5, 0, 0}, {5, 1, 1}, {5, 2, 1}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.paso * 10 + c.accion);
        session::mando().DocumentoDesdeCiclo = 0;
        pulsa(w->BotonPaso(c.paso));
        pulsa(w->Label6(c.accion));
        QWidget *v = catalogo.Abierta("cartera");
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(pagina, c.pagina);
        EXPECT_EQ(session::mando().DocumentoDesdeCiclo, 0) << "only a document window reads it";
        if (c.pagina == 0) {
            EXPECT_EQ(v->findChild<ui::SideBar *>("SSListBar1")->CurrentGroup()->Caption(), "Clientes");
        }
        // Page and window are cleared between cases. Without the delivered deletion the next case
        // could meet the old window and its factory might not run.
        session::mando().PaginaInicialCartera = 0;
        v->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    catalogo.Registra("cartera", {});
}

TEST_F(Ciclo, ImprimirPasaLaPlantillaLasBasesYLaImpresora)
{
    ajustes("11111", "Oficina");
    report::ParametrosInforme visto;
    // The function stands in for the report dialog and copies the parameters at the moment the
    // dialog would open.
    report::FijaDialogoInforme([&](QWidget *) { visto = report::parametrosInforme(); });
    // A mark in slot 4 shows that printing quotations leaves that slot as it was.
    report::parametrosInforme().InformeBases[4] = "intacta";
    abre();
    const QString e = sesion().CarpetaEmpresa, informes = RutaEnPrograma("Informes") + "/";
    pulsa(w->BotonPaso(1));
    pulsa(w->Label6(2));
    EXPECT_EQ(visto.InformeTitulo, "Impresión de Presupuestos");
    EXPECT_EQ(visto.InformeTipo, 4);
    EXPECT_EQ(visto.InformePlantilla, informes + "Presupuesto.rpt");
    EXPECT_EQ(visto.ImpresoraPreferida, "Oficina");
    EXPECT_EQ(visto.InformeBases[1], e + "CLIENTES.MDB");
    EXPECT_EQ(visto.InformeBases[3], e + "PRESUPUESTOS2026.MDB");
    EXPECT_EQ(visto.InformeBases[4], "intacta");
    EXPECT_EQ(visto.InformeBases[6], "");

    pulsa(w->BotonPaso(4));
    pulsa(w->Label6(2));
    EXPECT_EQ(visto.InformeTitulo, "Impresión de Facturas.");
    EXPECT_EQ(visto.InformeTipo, 1);
    EXPECT_EQ(visto.InformeBases[5], e + "FACTURAS2026.MDB");
    // Slot 6, empty when printing quotations, now carries the delivery notes, so each kind fills
    // its own set of slots.
    EXPECT_EQ(visto.InformeBases[6], e + "ALBARANES2026.MDB");
    EXPECT_EQ(visto.InformeBases[9], e + "RECIBOSCARTERA.MDB");
    // The function captures a local by reference and has to be removed before that local goes.
    report::FijaDialogoInforme({});
}

// A stored name is a file of Informes or nothing: the setting may have been
// written by hand or by another program.
TEST_F(Ciclo, UnaPlantillaGuardadaFueraDeInformesNoSeAbre)
{
    ajustes("11111", "Oficina");
    report::ParametrosInforme visto;
    report::FijaDialogoInforme([&](QWidget *) { visto = report::parametrosInforme(); });
    const struct {
        const char *guardado;
        const char *abierto; // below Informes; empty: none
    } casos[] = {
        {"../../../x.rpt", ""}, {"/etc/x.rpt", ""}, {"a\\b.rpt", ""}, {"..", ""}, {"Mio.rpt", "Mio.rpt"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.guardado);
        data::FilaCiclos a = *data::LeeFilaCiclos();
        // The name is written straight into the stored row, past the file dialog and its checks,
        // and the window is then opened anew to load it.
        a.plantilla[0] = QString::fromUtf8(c.guardado);
        ASSERT_TRUE(data::EscribeFilaCiclos(a));
        abre();
        // The marker separates two outcomes: a dialog opened with no template leaves an empty
        // path, while a dialog that did not open would leave the marker.
        visto.InformePlantilla = QStringLiteral("sin tocar");
        pulsa(w->BotonPaso(1));
        pulsa(w->Label6(2));
        EXPECT_EQ(visto.InformePlantilla,
                  *c.abierto ? RutaEnPrograma("Informes") + "/" + QString::fromUtf8(c.abierto) : QString());
    }
    report::FijaDialogoInforme({});
}

TEST_F(Ciclo, PlantillasEImpresorasDeCadaTipo)
{
    abre();
    // Chosen with the file dialog: the name from the kind's key on.
    guion().Responde("/x/Informes/Factura Clientes.rpt").Responde("/x/Informes/alb1.rpt").Responde("");
    // The three queued answers are used one for each double click, in the order 3, 2, 0.
    dobleClick(w->seleinfo(3));
    EXPECT_EQ(guion().Ultima().titulo, "Buscar informe predeterminado para Facturas");
    EXPECT_EQ(guion().Ultima().filtro, "Informes de Crystal Reports (fac*.rpt)|fac*.rpt");
    EXPECT_EQ(w->Info(3)->text(), "      Factura Clientes.rpt");
    // The choice is stored at once, without closing the window, and without the blanks that the
    // label puts before it.
    EXPECT_EQ(data::LeeFilaCiclos()->plantilla[3], "Factura Clientes.rpt");
    dobleClick(w->seleinfo(2));
    EXPECT_EQ(w->Info(2)->text(), "       Albaran.rpt") << "a name without the key is refused";
    dobleClick(w->seleinfo(0));
    EXPECT_EQ(w->Info(0)->text(), "       Presupuesto.rpt");

    guion().Responde("Matricial");
    dobleClick(w->Image6(3));
    EXPECT_EQ(guion().Ultima().titulo, "Selección de Impresora para Facturas");
    EXPECT_EQ(w->SSPanel9(3)->text(), "        Matricial");
    EXPECT_EQ(data::LeeFilaCiclos()->impresora[3], "Matricial");

    // Opening a template for editing; a failure is told.
    devices::LanzadorGrabador lanzador;
    const QString ruta = RutaEnPrograma("Informes") + "/Albaran.rpt";
    // The failure is fixed for this one path. The later double click on Info(3) asks for another
    // file, so it succeeds and adds no message.
    lanzador.FijaResultado(ruta, devices::ResultadoLanzamiento::Falla(
                                     devices::ResultadoLanzamiento::Estado::NoEncontrado, ruta));
    guion().Responde(ui::vbOK);
    dobleClick(w->Info(2));
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    EXPECT_EQ(lanzador.Llamadas()[0].objetivo, ruta);
    EXPECT_EQ(guion().Mensajes().last(), "No se encuentra el fichero");
    EXPECT_EQ(CICLOVEN::estado().ModoApertura, 1);
    dobleClick(w->Info(3));
    EXPECT_EQ(lanzador.Llamadas().size(), 2);
    EXPECT_EQ(guion().Mensajes().size(), 1) << "opened: no message";
    EXPECT_TRUE(guion().Errores().isEmpty()) << guion().Errores().join('\n').toStdString();
}

TEST_F(Ciclo, LaTeclaDelMenuAbreElCicloYCerrarloDevuelveLasBarras)
{
    ajustes("11011");
    session::gesMain principal;
    torvex::test::DesconectaAlTerminar();
    programa::ConectaVentanas();
    session::DespachoPrincipal *despacho = principal.Despacho();
    QStringList todas;
    for (const session::EntradaMando &e : session::TablaMando())
        todas << e.clave;
    // Permission for every key of the command table keeps user rights from deciding whether M4010
    // is available.
    despacho->FijaPermitidas(todas);
    ASSERT_TRUE(despacho->Disponible("M4010"));
    ui::CommandBar *barra = principal.barrasup();
    despacho->Ejecuta("M4010");
    // This window is made by the catalogue and not by abre(), so the fixture's own w stays empty
    // and the window is reached through its registered name.
    auto *v = qobject_cast<CICLOVEN *>(session::CatalogoVentanas::instancia().Abierta("CICLOVEN"));
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(principal.SSListBar1()->isHidden());
    EXPECT_FALSE(barra->Tools("M1010")->Enabled()) << "the main commands wait for the cycle";

    QApplication::setActiveWindow(v);
    ASSERT_TRUE(torvex::test::EsperaActiva(v));
    EXPECT_EQ(barra->Tools("Mensaje")->Caption(), "Ciclo de Ventas");
    QTest::keyClick(v, Qt::Key_S, Qt::AltModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(session::CatalogoVentanas::instancia().Abierta("CICLOVEN"), nullptr) << "Alt+S closes it";
    EXPECT_FALSE(principal.SSListBar1()->isHidden());
    // Leaving the cycle enables the main commands again but still respects the steps in use: with
    // 11011 the orders come back and the delivery notes, step 3, stay off.
    EXPECT_TRUE(barra->Tools("M1010")->Enabled());
    EXPECT_TRUE(barra->Tools("M4020")->Enabled());
    EXPECT_FALSE(barra->Tools("M4040")->Enabled()) << "delivery notes are not in use";
}

} // namespace
