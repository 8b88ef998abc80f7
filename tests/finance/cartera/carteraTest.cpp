// The portfolio window driven as a user would: its groups and commands,
// the receipts lists and their filter, the options panel, and the whole road
// of a remittance from the ticked receipts to its file, the bank's credit and
// the copy of the file; with a picture of the window.
#include "EmpresaCartera.h"

#include "finance/cartera/FicheroRemesa.h"
#include "finance/cartera/ListaRemesas.h"
#include "finance/cartera/ReglasCartera.h"
#include "finance/cartera/EnvioRemesas.h"
#include "finance/cartera/cartera.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/mando/ValoresMando.h"
#include "support/Espera.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <tuple>

using namespace torvex;
using namespace torvex::finance;
using ui::FlexGrid;

namespace {

// Gives the tests one known portfolio and the means to drive the window by mouse and keyboard. The
// window is not opened in SetUp, so each test can first add rows or choose the start page and then
// call abre.
class carteraTest : public prueba::EmpresaCartera {
public:
    void SetUp() override
    {
        // The base goes first because the rows below are added to the data it prepares. The start
        // page is session state that outlives a test, so it is put back to 0 before any window
        // opens.
        EmpresaCartera::SetUp();
        session::mando().PaginaInicialCartera = 0;
        const QDate hoy(2026, 6, 15);
        // The saint's day is looked up by day and month, so it uses the same 15 June that the
        // tests expect as today. The spaces around the name check that the label trims it.
        anade(data::RsSANTOS, {{"DIASSANTOS", hoy.day()}, {"MESSANTOS", hoy.month()}, {"DESCRISANTOS", " San Isidro "}});
        // The five amounts cover the edge cases of the expenses list: a zero must still be
        // offered, as 0,00, a thousand needs its separator, and the null fifth must not turn into
        // a number.
        banco("0081", {{"ENTDESCRI", "Caja del Turia"}, {"ENTCOMISOTROSPTAS1", 6.0}, {"ENTCOMISOTROSPTAS2", 3.5},
                       {"ENTCOMISOTROSPTAS3", 0.0}, {"ENTCOMISOTROSPTAS4", 1234.5}, {"ENTCOMISOTROSPTAS5", QVariant()}});
        // Three open receipts, then one already in a remittance and one that is no receipt, both
        // to be filtered out. The list sorts by name and then due date, so the rows read 2, 4, 3:
        // 250 in row 2, 80,50 in row 3 and 100 in row 4. Later tests rely on those positions.
        recibo("2", 123, "C2", "Almacenes Ibáñez", 250, dia(7, 15));
        recibo("3", 124, "C1", "Ferretería Núñez", 100, dia(6, 30));
        recibo("4", 125, "C1", "Ferretería Núñez", 80.5, dia(3, 1));
        recibo("5", 126, "C1", "Ya en remesa", 10, dia(3, 1), {{"ACUCARTERARNUMREMESAS", "4"}, {"ACUCARTERABANCO", "0049"}});
        recibo("6", 127, "C1", "No es recibo", 10, dia(3, 1), {{"ACUCARTERAESRECIBO", "0"}});
    }
    void TearDown() override
    {
        // The window goes before the base takes down what it works on.
        w.reset();
        // The report hook is global, and one test installs a lambda that refers to a local vector;
        // left in place, it would point at a variable that no longer exists.
        report::FijaDialogoInforme({});
        EmpresaCartera::TearDown();
    }
    void abre()
    {
        w = std::make_unique<cartera>();
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(torvex::test::EsperaActiva(w.get()));
    }
    FlexGrid &grid() const { return *w->APEGAR(); }
    QStringList columna(int col) const
    {
        QStringList out;
        // Rows 0 and 1 hold the title and the column headings, so data starts at row 2 and an
        // empty list still has two rows.
        for (int f = 2; f < grid().Rows(); ++f)
            out << grid().TextMatrix(f, col);
        return out;
    }
    void marca(int fila)
    {
        // Column 11 holds the tick. Pressing the space bar there goes through the window's own
        // handling, totals included, and it toggles: calling this twice on a row unticks it.
        grid().Select(fila, 11);
        QTest::keyClick(&grid(), Qt::Key_Space);
    }
    void pulsa(const QString &item) { w->SSListBar1()->ClickItem(w->SSListBar1()->FindItem(item)); }
    // Finds the first row of a type at or after desde, by default the first data row. The result
    // is -1 when there is none, so a test has to rule that out before selecting the row.
    int filaDe(cartera::Fila tipo, int desde = 2) const
    {
        for (int f = desde; f < grid().Rows(); ++f)
            if (w->TipoDeFila(f) == tipo)
                return f;
        return -1;
    }

    // Null until abre runs. Opening again without a reset would build the new window while the old
    // one still exists, because the assignment frees the old one last.
    std::unique_ptr<cartera> w;
};

TEST_F(carteraTest, AlAbrirMuestraLasCarterasSusOrdenesYLosRecibosDeClientes)
{
    abre();
    ui::SideBar &l = *w->SSListBar1();
    QStringList grupos;
    // Key and caption are joined so that a single comparison covers the groups' order, their keys
    // and their texts.
    for (ui::SideBarGroup *g : l.GroupList())
        grupos << g->Key() + "=" + g->Caption();
    EXPECT_EQ(grupos, (QStringList{"CLIENT=Clientes", "PROVEED=Proveedores", "B3=Remesas", "B4=Impagados", "B5=Caja"}));
    const auto items = [&](int g) {
        QStringList out;
        for (ui::SideBarItem *i : l.Groups(g)->Items())
            out << i->Key() + "=" + i->Text();
        return out;
    };
    EXPECT_EQ(items(1), (QStringList{"SALIRCLIENT=Salir", "TODOSCLIENT=Selec. Todos", "REMESACLIENT=Proc. Remesa",
                                     "RECIBOSCLIENT=Emitir Recibo", "LISTCARCLIENT=Listar Cartera"}));
    EXPECT_EQ(items(2), (QStringList{"SALIRPROVEED=Salir", "TODOSPROVEED=Selec. Todos", "REMESAPROVEED=Proc. Remesa",
                                     "PAGAREPROVEED=Pagaré/Talón", "LISTCARPROVEED=Listar Cartera"}));
    EXPECT_EQ(items(3), (QStringList{"SALIRB3=Salir", "TODOSB3=Selec. Todos", "DISCOB3=Generar Disco",
                                     "LISTARB3=Listar Remesa", "RECIBOSB3=Listar Recibo"}));
    EXPECT_EQ(l.CurrentGroup()->Index(), 1);
    EXPECT_EQ(w->SSPanel1()->text(), "         Cartera de Clientes");
    // Only the end is compared; what comes before the saint's day is left open here.
    EXPECT_TRUE(w->fechahoy()->text().endsWith(". Hoy se celebra San Isidro"));
    EXPECT_FALSE(w->Label11()->isVisible());

    // Open receipts of customers, by name and due date; no remittance's, no non-receipt.
    EXPECT_EQ(columna(0), (QStringList{"2", "4", "3"}));
    EXPECT_EQ(grid().TextMatrix(0, 3), "Cartera de clientes");
    EXPECT_EQ(grid().TextDisplay(2, 10), "250,00");
    EXPECT_EQ(grid().TextDisplay(3, 4), dia(3, 1).toString("dd/MM/yyyy"));
    EXPECT_TRUE(grid().ColHidden(1) && !grid().ColHidden(2));
    // Each receipt with its invoice's series and year: numbers repeat across them.
    EXPECT_FALSE(grid().ColHidden(5));
    EXPECT_EQ(grid().TextMatrix(1, 5), "Serie");
    EXPECT_EQ(columna(5), (QStringList{"00/2026", "00/2026", "00/2026"}));

    // The options panel: the lowest bank code, for discount; two rows hidden.
    const FlexGrid &o = *w->opcionesrec();
    EXPECT_EQ(o.TextMatrix(2, 1), "0049 Banco Meridional");
    EXPECT_EQ(o.TextMatrix(3, 1), "Recibos al Descuento");
    EXPECT_TRUE(o.RowHidden(4) && o.RowHidden(5));
    EXPECT_FALSE(o.RowHidden(3));
    // Picture5 and CASOCARTERA take turns: the first shows with the customers' portfolio, the
    // second with the remittances.
    EXPECT_TRUE(w->Picture5()->isVisible());
    EXPECT_FALSE(w->CASOCARTERA()->isVisible());
}

TEST_F(carteraTest, ElCodigoDeCarteraSaleDelNombreODeLaClave)
{
    const struct {
        // A known name decides the code, which the CLIENT and PROVEED keys need because they carry
        // no number. Any other name takes the digits after the B, padded to four: B12 gives 0012
        // and B123 gives 0123. The last case shows that names match by exact case: "remesas" with
        // B9 gives 0009, not 0003.
        const char *caption, *clave, *codigo;
    } casos[] = {{"Clientes", "CLIENT", "0001"}, {"Proveedores", "PROVEED", "0002"}, {"Remesas", "B3", "0003"},
                 {"Impagados", "B4", "0004"},    {"Caja", "B5", "0005"},          {"Talones", "B7", "0007"},
                 {"En consigna", "B12", "0012"}, {"Grandes", "B123", "0123"},    {"remesas", "B9", "0009"}};
    for (const auto &c : casos)
        EXPECT_EQ(CodigoCarteraDeGrupo(QString::fromLatin1(c.caption), QString::fromLatin1(c.clave)),
                  QString::fromLatin1(c.codigo))
            << c.caption;
}

TEST_F(carteraTest, SePuedeAbrirEnProveedoresOEnElTercerGrupo)
{
    // The values are not group positions: 5 opens the suppliers, which is the second group, and 1
    // opens the third. The value is read on opening and then cleared, so it has to be set again
    // before each abre.
    session::mando().PaginaInicialCartera = 5;
    abre();
    EXPECT_EQ(w->GrupoActual()->Caption(), "Proveedores");
    EXPECT_EQ(session::mando().PaginaInicialCartera, 0);
    EXPECT_EQ(w->SSPanel1()->text(), "         Cartera de Proveedores");
    // Closes the first window before the second is built, so two portfolio windows never share the
    // session state.
    w.reset();

    session::mando().PaginaInicialCartera = 1;
    abre();
    EXPECT_EQ(w->GrupoActual()->Caption(), "Remesas");
    EXPECT_TRUE(w->CASOCARTERA()->isVisible());
    EXPECT_FALSE(w->Picture5()->isVisible());
    w->resize(w->width() + 40, w->height());
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->CASOCARTERA()->isVisible()) << "a resize keeps the panel of the portfolio shown";
}

TEST_F(carteraTest, SinTiposDeCarteraSoloQuedanLosGruposFijos)
{
    // Deleted before opening because the side bar's groups are built from these rows. Without them
    // the five groups become two, with no commands, and the grid keeps just its two heading rows.
    data::BaseCarteraContabilidad->Execute("DELETE FROM CarteraTabla");
    abre();
    EXPECT_EQ(w->SSListBar1()->GroupCount(), 2);
    EXPECT_EQ(w->SSListBar1()->Groups(1)->Count(), 0);
    EXPECT_EQ(grid().Rows(), 2);
}

TEST_F(carteraTest, ElFiltroQuitaLasFilasFueraDeLasFechas)
{
    abre();
    w->Check(1)->setChecked(true);
    // The range runs from 1 March to 30 June, exactly the due dates of receipts 4 and 3, so both
    // limits are put to the test, while receipt 2, due on 15 July, drops out.
    w->DTPicker(1)->setDate(dia(3, 1));
    w->DTPicker(2)->setDate(dia(6, 30));
    w->Boton("Command2")->click();
    EXPECT_EQ(columna(0), (QStringList{"4", "3"})) << "both ends of the range count";
    w->DTPicker(1)->setDate(dia(3, 2));
    // Command3 unticks the date condition. The search that follows must then ignore the new start
    // date of 2 March and leave the two rows as they are.
    w->Boton("Command3")->click();
    EXPECT_FALSE(w->Check(1)->isChecked());
    w->Boton("Command2")->click();
    EXPECT_EQ(columna(0), (QStringList{"4", "3"})) << "nothing ticked, nothing changes";
    w->Check(1)->setChecked(true);
    w->Boton("Command2")->click();
    EXPECT_EQ(columna(0), QStringList{"3"}) << "a second search narrows the list again";
}

TEST_F(carteraTest, SeleccionarTodosSumaLoPendienteYVolverAPulsarLoQuita)
{
    abre();
    marca(2);
    EXPECT_EQ(w->Label10()->text(), "250,00");
    EXPECT_TRUE(w->Label11()->isVisible());
    // The command inverts each tick instead of setting them all: row 2 goes off and the other two
    // go on, 80,50 + 100 = 180,50. The second press inverts them again and brings back 250,00.
    pulsa("TODOSCLIENT");
    EXPECT_EQ(w->Label10()->text(), "180,50") << "the ticked one goes off, the others on";
    pulsa("TODOSCLIENT");
    EXPECT_EQ(w->Label10()->text(), "250,00");
    marca(2);
    // With nothing ticked the total is blank, not 0,00, and Label11 hides along with it.
    EXPECT_EQ(w->Label10()->text(), "");
    EXPECT_FALSE(w->Label11()->isVisible());
}

TEST_F(carteraTest, LosGastosDelBancoSeOfrecenEnImpagados)
{
    // ACUCARTERACODIGO decides which portfolio a receipt belongs to; 0004 is Impagados, the fourth
    // group. The second receipt also has 5 already paid.
    recibo("9", 200, "C1", "Ferretería Núñez", 40, dia(3, 1), {{"ACUCARTERACODIGO", "0004"}});
    recibo("10", 201, "C1", "Ferretería Núñez", 40, dia(3, 1),
           {{"ACUCARTERACODIGO", "0004"}, {"ACUCARTERAIMPPAGADO", 5.0}});
    abre();
    FlexGrid &o = *w->opcionesrec();
    // Elsewhere the bank's choice leaves the receipts grid alone.
    o.Select(2, 1);
    EXPECT_TRUE(o.ComboList().startsWith("0049 Banco Meridional|0081 Caja del Turia|"));
    EXPECT_TRUE(o.ComboList().endsWith("|"));
    ASSERT_TRUE(o.EditCell());
    o.setEditText("0081 Caja del Turia");
    ASSERT_TRUE(o.commitEdit());
    // The bank is changed while the customers' group is showing, where column 9 offers no list.
    // The choice is still remembered: on moving to Impagados the list holds the expenses of bank
    // 0081.
    EXPECT_EQ(grid().ColComboList(9), "");

    w->EligeGrupo(4);
    EXPECT_EQ(grid().TextMatrix(1, 9), "Gastos");
    EXPECT_EQ(w->SSPanel5()->text(), "          Gestión de Recibos Impagados");
    EXPECT_EQ(grid().ColComboList(9), "|6,00|3,50|0,00|1.234,50|");
    w->EligeGrupo(5);
    // The same columns change meaning with the group: column 9 is Gastos in group 4 and Pagado in
    // group 5, so a column number means nothing without the current group.
    EXPECT_EQ(grid().TextMatrix(1, 9), "Pagado");
    EXPECT_EQ(grid().TextMatrix(1, 6), "Caja");
}

TEST_F(carteraTest, LosRecibosDeProveedoresMuestranSiSePaganConTalonOPagare)
{
    for (const auto &[codigo, talon, pagare] :
         {std::tuple{"T", "1", "0"}, std::tuple{"P", "0", "1"}, std::tuple{"A", "1", "1"}})
        anade(data::RsFORMASPAGO, {{"FORMCODIGO", codigo}, {"FORMDESCRI", codigo}, {"FORMIMPRITALON", talon},
                                   {"FORMIMPRIPAGARE", pagare}});
    const struct {
        const char *recibo;
        double factura;
        const char *forma, *serie;
    } facturas[] = {{"71", 501, "T", "00"}, {"72", 502, "P", "00"}, {"73", 503, "A", "00"}, {"74", 504, "T", "B1"}};
    for (const auto &f : facturas) {
        // The picture reaches a receipt through its invoice, matched by number and series, and
        // that invoice's payment form. Receipt 74 has an invoice with its number, 504, but in
        // series B1, so no form is found and its cell stays without a picture.
        anade(data::RsComprasFacturaTabla, {{"ComprasFacturaNumero", f.factura}, {"ComprasFacturaCanal", f.serie},
                                            {"ComprasFacturaNumFPAGO", f.forma}});
        recibo(f.recibo, f.factura, "P1", QStringLiteral("Proveedor ") + f.recibo, 10, dia(4, 1),
               {{"ACUCARTERACODIGO", "0002"}});
    }
    abre();
    w->EligeGrupo(2);
    ASSERT_EQ(columna(0), (QStringList{"71", "72", "73", "74"}));
    EXPECT_FALSE(grid().CellPicture(2, 0).isNull()) << "cheque";
    EXPECT_FALSE(grid().CellPicture(3, 0).isNull()) << "promissory note";
    // The pictures are compared as images because QPixmap has no comparison of its contents.
    EXPECT_EQ(grid().CellPicture(4, 0).toImage(), grid().CellPicture(3, 0).toImage()) << "both: the promissory note";
    EXPECT_NE(grid().CellPicture(2, 0).toImage(), grid().CellPicture(3, 0).toImage());
    EXPECT_TRUE(grid().CellPicture(5, 0).isNull()) << "an invoice of another series";
}

TEST_F(carteraTest, LasOrdenesDeListadoPreparanElDialogoDeInformes)
{
    std::vector<report::ParametrosInforme> pedidos;
    // Takes the place of the report dialog and stores a copy of the shared parameters at each
    // request, since the next command overwrites them.
    report::FijaDialogoInforme([&](QWidget *) { pedidos.push_back(report::parametrosInforme()); });
    abre();
    pulsa("LISTCARCLIENT");
    pulsa("RECIBOSCLIENT");
    w->EligeGrupo(3);
    pulsa("RECIBOSB3");
    pulsa("LISTARB3");
    // Stops the test if a command asked for no report, because the checks below index the four
    // requests in the order of the clicks.
    ASSERT_EQ(pedidos.size(), 4u);
    const QString e = sesion().CarpetaEmpresa;
    const QString anoFacturas = e + "facturas" + sesion().EjercicioActivo + ".MDB";
    EXPECT_EQ(pedidos[0].InformeTipo, 662);
    EXPECT_TRUE(pedidos[0].InformePlantilla.endsWith("\\Informes\\Listado Recibos en cartera.rpt"));
    EXPECT_EQ(pedidos[0].InformeBases[2], e + "RECIBOSCARTERA.MDB");
    EXPECT_EQ(pedidos[0].InformeTitulo, "Impresión de Recibos");
    EXPECT_EQ(pedidos[1].InformeTipo, 333);
    EXPECT_EQ(pedidos[1].InformeBases[3], anoFacturas);
    EXPECT_EQ(pedidos[2].InformeTipo, 444);
    EXPECT_TRUE(pedidos[2].InformePlantilla.endsWith("\\Informes\\recibo.rpt"));
    EXPECT_EQ(pedidos[3].InformeTipo, 6);
    EXPECT_EQ(pedidos[3].InformeBases[5], e + "ENTIDADES BANCARIAS.MDB");
    EXPECT_EQ(pedidos[3].InformeTitulo, "Remesas Bancarias");
}

TEST_F(carteraTest, ElConceptoYElBorradoDeUnRecibo)
{
    abre();
    guion.Responde("Cuota de mayo");
    QTest::mouseDClick(w->findChild<QLabel *>("Picture1"), Qt::LeftButton);
    EXPECT_EQ(w->ConceptoRecibo, "Cuota de mayo");
    EXPECT_EQ(guion.Ultima().titulo, "Conceptos de Facturación");
    // A null string stands for cancelling the question, and that clears the text typed before
    // instead of keeping it.
    guion.Responde(QString());
    QTest::mouseDClick(w->findChild<QLabel *>("Picture1"), Qt::LeftButton);
    EXPECT_EQ(w->ConceptoRecibo, "") << "cancelled: the invoice texts again";

    // borrarrecibo works on the current row; row 3 is receipt 4. Receipt 3 of the same customer
    // must survive, and the cursor goes back to column 0.
    grid().Select(3, 4);
    w->borrarrecibo();
    EXPECT_FALSE(deRecibo("4", 125, "ACUCARTERAIMPORTE").isValid());
    EXPECT_TRUE(deRecibo("3", 124, "ACUCARTERAIMPORTE").isValid());
    EXPECT_EQ(grid().Col(), 0);
}

// The portfolio lists every year's receipts: a row of last year's receipt
// acts on that one, not on this year's of the same invoice and number.
TEST_F(carteraTest, UnReciboDelAnoAnteriorEsElSuyoAunqueEsteAnoTengaOtroIgual)
{
    // Same receipt number, invoice and portfolio as one from SetUp; only the year differs, so a
    // deletion that ignored the year could remove the wrong one.
    recibo("3", 124, "C1", "Ferretería Núñez", 70, dia(1, 10), {{"ACUCARTERAEJERCICIO", "2025"}});
    abre();
    int anterior = -1;
    for (int f = 2; f < grid().Rows(); ++f)
        if (grid().TextMatrix(f, 0).trimmed() == "3" && w->EjercicioDeFila(f) == "2025")
            anterior = f;
    ASSERT_GE(anterior, 2) << columna(0).join(',').toStdString();
    grid().Select(anterior, 4);
    w->borrarrecibo();
    EXPECT_TRUE(deRecibo("3", 124, "ACUCARTERAIMPORTE").isValid()) << "this year's stays";
    // Looked up directly with all four parts of the key, year first, because deRecibo takes no
    // year and finds this year's receipt.
    EXPECT_FALSE(data::BuscaFila(data::RsACUCARTERATABLA, "ACUCARTERINDICE", {"2025", "0001", 124.0, "3"}));
}

TEST_F(carteraTest, UnaRemesaDeLaSeleccionAlAbonoYSuFicheroEnviado)
{
    // The search leaves the recordset on bank 0049, and the Edit inside GrabaFila changes the row
    // it stands on, so the search must come first.
    data::BuscaFila(data::RsENTIDAD, "ENTIDADINDICE", {"0049"});
    data::GrabaFila(data::RsENTIDAD, [] {
        data::RsENTIDAD->Edit();
        data::RsENTIDAD->setValue("ENTORDENANIF", "B46000001");
        data::RsENTIDAD->setValue("ENTORDENASUFIJO", "001");
        data::RsENTIDAD->setValue("ENTORDENANOMBRE", "Ferreteria Pena");
    });
    abre();
    // Ticks 250 and 100 for discount at bank 0049.
    marca(2);
    // Rows 2 and 4 are receipts 2 and 3, 250 + 100. Row 3, receipt 4, is left unticked on purpose
    // so that something remains in the list afterwards.
    marca(4);
    EXPECT_EQ(w->Label10()->text(), "350,00");
    guion.Responde(ui::vbOK);
    pulsa("REMESACLIENT");
    // It says what it made, and the charge date its receipts' due dates propose.
    EXPECT_EQ(guion.Mensajes(),
              QStringList{"Se ha generado la remesa 1 del banco 0049: 2 recibo(s), 350,00.\nFecha de cargo propuesta: "
                          "15/07/2026, el último vencimiento de sus recibos. Puede cambiarla en la columna «F. Cargo» "
                          "del grupo Remesas antes de generar el fichero."});
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
    // Empties the record of questions so that later counts see only what the next command asks.
    guion.Limpia();
    EXPECT_EQ(w->NumeroRemesaEnCurso, "1");
    EXPECT_EQ(columna(0), QStringList{"4"}) << "the remittance's receipts leave the list";
    EXPECT_EQ(deRecibo("2", 123, "ACUCARTERARNUMREMESAS").toString(), "1");
    // The last entry is 41 before anything is posted, as the panel's test shows, so making this
    // remittance posts two. Crediting it later gives entry 44.
    EXPECT_EQ(ultimoAsiento(), 43);

    // The remittances of the year with their receipts.
    w->EligeGrupo(3);
    EXPECT_EQ(grid().Cols(), 17);
    const int remesa = filaDe(cartera::Fila::Remesa);
    ASSERT_EQ(remesa, 2);
    EXPECT_EQ(grid().TextMatrix(2, 0), "1");
    EXPECT_EQ(grid().TextMatrix(2, 3), "0049");
    EXPECT_EQ(grid().TextMatrix(2, 6), "15/06/2026");
    EXPECT_EQ(grid().TextMatrix(2, 9), "15/07/2026") << "not before its last receipt falls due";
    EXPECT_EQ(w->TipoDeFila(3), cartera::Fila::CabeceraRecibos);
    EXPECT_EQ(grid().TextMatrix(3, 3), "Factura");
    // columna starts at row 2, so dropping two values skips the remittance in row 2 and the
    // receipts' heading in row 3.
    EXPECT_EQ(columna(7).mid(2), (QStringList{"Almacenes Ibáñez", "Ferretería Núñez"}));
    EXPECT_EQ(grid().TextMatrix(4, 15), "0200051332");
    EXPECT_EQ(grid().IsCollapsed(2), FlexGrid::OutlineCollapsed);

    // Ticking the remittance ticks its receipts; the file is written and marked.
    grid().setIsCollapsed(2, FlexGrid::OutlineExpanded);
    // The tick spreads from the remittance to the receipts in rows 4 and 5 but passes over row 3,
    // which is their heading and can't be sent.
    marca(2);
    EXPECT_EQ(grid().CellChecked(4, 11), FlexGrid::Checked);
    EXPECT_EQ(grid().CellChecked(5, 11), FlexGrid::Checked);
    EXPECT_NE(grid().CellChecked(3, 11), FlexGrid::Checked);
    guion.Responde(ui::vbOK);
    pulsa("DISCOB3");
    const QString nombre = NombreFicheroRemesa("1", "0049", sesion().EmpresaActiva);
    ASSERT_EQ(guion.Peticiones().size(), 1) << guion.Mensajes().join('\n').toStdString();
    EXPECT_EQ(guion.Ultima().texto,
              "Ficheros para el banco escritos en " + QDir(sesion().CarpetaEmpresa).absolutePath() + ":\n" + nombre +
                  " (remesa 1 del banco 0049, cargo el 15/07/2026)\nPara llevarlos al banco, márquelos en la lista de "
                  "ficheros y pulse «Enviar ahora»: se copian en su «Ruta de copia».");
    guion.Limpia();
    QFile fichero(sesion().CarpetaEmpresa + nombre);
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    EXPECT_EQ(fichero.readAll().count("\r\n"), 6) << "two headers, two receipts, two totals";
    fichero.close();
    // A remittance's state is kept as its row type, so once the file is written this row no longer
    // counts as Fila::Remesa and filaDe has to be asked for the new type.
    EXPECT_EQ(w->TipoDeFila(2), cartera::Fila::RemesaEnviada);
    EXPECT_EQ(w->ARCHIVOS()->TextMatrix(1, 0), nombre);
    EXPECT_EQ(w->ARCHIVOS()->TextMatrix(1, 1), "Carpeta de envío");

    // The bank credits it, with the reference typed in the list.
    grid().Select(2, 7);
    ASSERT_TRUE(grid().EditCell());
    grid().setEditText("ABONO-0618");
    ASSERT_TRUE(grid().commitEdit());
    marca(2); // its ticked receipts go to the outside accounting with it
    // ABONOREMESA acts on the current row: on a remittance it credits the whole of it at once,
    // while on one of its receipts it opens a panel instead.
    grid().Select(2, 0);
    w->ABONOREMESA();
    EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join('\n').toStdString();
    EXPECT_EQ(w->TipoDeFila(2), cartera::Fila::RemesaAbonada);
    EXPECT_EQ(deRemesa("1", "0049", "REMESAREFERENCIA").toString(), "ABONO-0618");
    EXPECT_EQ(w->TipoDeFila(4), cartera::Fila::ReciboAbonado);
    EXPECT_FALSE(w->SSPanel6()->isVisible()) << "crediting a remittance opens no receipt's panel";
    EXPECT_EQ(apunte("0000044", "00001", "CuentaAsiento").toString(), "5720000001");
    EXPECT_EQ(exportadas().size(), 3);

    // The file goes to a folder chosen for the diskette and leaves the company folder.
    const QString disco = test::freshDir("disco");
    // The answers are taken in the order they are queued: the destination path first, then two
    // confirmations. All three must be ready before the click.
    guion.Responde(disco + "/" + nombre).Responde(ui::vbOK).Responde(ui::vbOK);
    w->ARCHIVOS()->setCellChecked({1, 2}, FlexGrid::Checked);
    w->Boton("Command5")->click();
    EXPECT_TRUE(QFile::exists(disco + "/" + nombre));
    EXPECT_FALSE(QFile::exists(sesion().CarpetaEmpresa + nombre));
    EXPECT_EQ(guion.Ultima().texto, "Ficheros copiados: " + nombre + " en " + disco + "/" + nombre + ".");
    EXPECT_EQ(w->ARCHIVOS()->TextMatrix(1, 0), "");
    EXPECT_NE(w->ARCHIVOS()->CellChecked(1, 2), FlexGrid::Checked);
}

TEST_F(carteraTest, LaFechaDeCargoSaleDeLosVencimientosYSeAvisaDeLoQueAdelanta)
{
    data::BuscaFila(data::RsENTIDAD, "ENTIDADINDICE", {"0049"});
    data::GrabaFila(data::RsENTIDAD, [] {
        data::RsENTIDAD->Edit();
        data::RsENTIDAD->setValue("ENTORDENANIF", "B46000001");
        data::RsENTIDAD->setValue("ENTORDENANOMBRE", "Ferreteria Pena");
    });
    // A remittance of 15/06 whose receipts fall due on 30/06 and 15/07.
    anade(data::RsREMESAS, {{"REMESANUMERO", "7"}, {"REMESABANCO", "0049"}, {"REMESAFECHA", dia(6, 15)},
                            {"REMESAIMPORTE", 160.0}, {"REMESAPENDIENTE", 160.0}, {"REMESAABONADA", "0"}});
    // The two amounts add up to the remittance's 160, and the two due dates let a charge date fall
    // before both, between them or after them.
    for (const auto &[numero, factura, vence] : {std::tuple{"57", 300.0, dia(6, 30)}, std::tuple{"58", 301.0, dia(7, 15)}})
        recibo(numero, factura, "C1", "Ferretería Núñez", 80, vence,
               {{"ACUCARTERARNUMREMESAS", "7"}, {"ACUCARTERABANCO", "0049"}});
    abre();
    w->EligeGrupo(3);
    const int remesa = filaDe(cartera::Fila::Remesa);
    ASSERT_GE(remesa, 2);
    EXPECT_EQ(grid().TextMatrix(remesa, 9), "15/07/2026");

    // A text that is no date is refused as the cell is left, the cell open
    // with it; Escape leaves the date as it was.
    const auto tecleaCargo = [&](const char *texto) {
        grid().Select(remesa, 9);
        ASSERT_TRUE(grid().EditCell());
        grid().setEditText(QString::fromUtf8(texto));
        // The date reader decides the expected path. A readable date must be accepted by the cell,
        // even if the window then warns about it or replaces it; anything else must keep the
        // editor open until it is cancelled.
        if (ui::LeeFecha(QString::fromUtf8(texto)).isValid()) {
            ASSERT_TRUE(grid().commitEdit());
        } else {
            EXPECT_FALSE(grid().commitEdit());
            EXPECT_TRUE(grid().isEditing());
            grid().cancelEdit();
        }
    };
    // The order matters, since each case starts from the date the previous one left: "mañana"
    // keeps 16/06/2026 only because the row before set it. 1 July falls between the two due dates
    // and names receipt 58 alone, 16 June falls before both and names the two, and 15 June is the
    // remittance's own date, so the proposal returns.
    const struct {
        const char *tecleado;
        const char *queda;
        const char *aviso; // nullptr: nothing said
    } casos[] = {
        {"20/07/2026", "20/07/2026", nullptr},
        {"15/07/2026", "15/07/2026", nullptr},
        {"1/7/2026", "01/07/2026",
         "Con fecha de cargo 01/07/2026 el banco cargará antes de su vencimiento los recibos 58 (15/07/2026) de la "
         "remesa 7. La fecha que no adelanta ningún cargo es 15/07/2026."},
        {"16/06/2026", "16/06/2026",
         "Con fecha de cargo 16/06/2026 el banco cargará antes de su vencimiento los recibos 57 (30/06/2026), 58 "
         "(15/07/2026) de la remesa 7. La fecha que no adelanta ningún cargo es 15/07/2026."},
        // Refused as the cell is left, it keeps the date it had.
        {"mañana", "16/06/2026",
         "«mañana» no es una fecha: escriba el día, el mes y el año que existan, como 15/03/2026."},
        {"15/06/2026", "15/07/2026",
         "La fecha de cargo «15/06/2026» no vale: escriba una fecha (dd/mm/aaaa) posterior a la de la remesa. Se deja "
         "la propuesta, 15/07/2026."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado);
        guion.Limpia();
        // An answer is queued only where a message is expected; the other cases then check that
        // nothing was asked.
        if (c.aviso)
            guion.Responde(ui::vbOK);
        tecleaCargo(c.tecleado);
        EXPECT_EQ(grid().TextMatrix(remesa, 9), c.queda);
        if (c.aviso) {
            ASSERT_EQ(guion.Peticiones().size(), 1);
            EXPECT_EQ(guion.Ultima().texto, QString::fromUtf8(c.aviso));
            EXPECT_EQ(guion.Ultima().icono, ui::vbExclamation);
            if (!QString::fromUtf8(c.aviso).startsWith(u'«')) { // the window's own, not the date reader's
                EXPECT_EQ(guion.Ultima().titulo, "Remesas Bancarias");
            }
        } else {
            EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join('\n').toStdString();
        }
    }

    // The bank file asks for the date chosen, and says so.
    tecleaCargo("20/07/2026");
    grid().setIsCollapsed(remesa, FlexGrid::OutlineExpanded);
    marca(remesa);
    guion.Limpia();
    guion.Responde(ui::vbOK);
    pulsa("DISCOB3");
    EXPECT_TRUE(guion.Ultima().texto.contains("(remesa 7 del banco 0049, cargo el 20/07/2026)"))
        << guion.Mensajes().join('\n').toStdString();
    QFile fichero(sesion().CarpetaEmpresa + NombreFicheroRemesa("7", "0049", sesion().EmpresaActiva));
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    const QList<QByteArray> registros = fichero.readAll().split('\n');
    ASSERT_GE(registros.size(), 2);
    // Counted from 0, six characters from position 22 of the second record hold the charge date as
    // day, month and two-digit year: 20/07/2026 is written 200726.
    EXPECT_EQ(registros[1].mid(22, 6), "200726") << "the charge date of the ordering party's record";
    EXPECT_EQ(registros[1].mid(16, 6), "150626") << "the remittance's own date stays";
}

TEST(FechaDeCargo, LaPropuestaEsElUltimoVencimientoYNuncaAntesDelDiaSiguiente)
{
    const QDate remesa(2026, 12, 19);
    // With no due dates, or only past ones, the proposal is the day after the remittance, 20
    // December. Otherwise the latest date wins whatever its place in the list, and an invalid date
    // is skipped.
    const struct {
        std::vector<QDate> vencimientos;
        QDate propuesta;
    } casos[] = {
        {{}, QDate(2026, 12, 20)},
        {{QDate(2027, 2, 15), QDate(2027, 3, 17)}, QDate(2027, 3, 17)},
        {{QDate(2027, 3, 17), QDate(2027, 2, 15)}, QDate(2027, 3, 17)},
        {{QDate(2026, 11, 30)}, QDate(2026, 12, 20)}, // already due: the next day
        {{QDate(), QDate(2027, 1, 5)}, QDate(2027, 1, 5)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.propuesta.toString().toStdString());
        EXPECT_EQ(FechaCargoPropuesta(remesa, c.vencimientos), c.propuesta);
    }
}

TEST_F(carteraTest, UnReciboDeUnaRemesaSeAbonaPorSuCuentaDesdeElPanel)
{
    // The receipt is tied to its remittance by number and bank together, so both rows must carry 7
    // and 0049 or the receipt would not be listed under it.
    anade(data::RsREMESAS, {{"REMESANUMERO", "7"}, {"REMESABANCO", "0049"}, {"REMESAFECHA", dia(5, 14)},
                            {"REMESAIMPORTE", 60.0}, {"REMESADISCO", "1"}, {"REMESAABONADA", "0"}});
    recibo("57", 300, "C1", "Ferretería Núñez", 60, dia(6, 30),
           {{"ACUCARTERARNUMREMESAS", "7"}, {"ACUCARTERABANCO", "0049"}, {"ACUCARTERAIMPORTE", 60.0}});
    abre();
    w->EligeGrupo(3);
    const int r = filaDe(cartera::Fila::ReciboRemesa);
    ASSERT_GT(r, 2);
    grid().Select(r, 0);
    w->ABONOREMESA();
    ASSERT_TRUE(w->SSPanel6()->isVisible());
    EXPECT_EQ(w->Combo1()->count(), 3);
    EXPECT_EQ(w->Combo1()->currentText(), "0049 - Banco Meridional");
    // Escape in the bank list puts the panel away without posting.
    QTest::keyClick(w->Combo1(), Qt::Key_Escape);
    EXPECT_FALSE(w->SSPanel6()->isVisible());
    // Still 41: putting the panel away must post nothing. The receipt stays selected, so the
    // second ABONOREMESA opens the panel for it again.
    EXPECT_EQ(ultimoAsiento(), 41);

    w->ABONOREMESA();
    w->dtfecha()->setDate(dia(5, 20));
    w->Boton("Command6")->click();
    EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join('\n').toStdString();
    EXPECT_FALSE(w->SSPanel6()->isVisible());
    EXPECT_EQ(deRecibo("57", 300, "ACUCARTERARECIBOABONADORECIBO").toString(), "1");
    // Entry 42 follows 41, so this credit posts a single entry. The receipt's number is padded to
    // ten digits in the text: 57 becomes 0000000057.
    EXPECT_EQ(apunte("0000042", "00002", "ConceptoAsiento").toString(), QString::fromUtf8("Descuento Recibo Nº 0000000057"));
    EXPECT_EQ(w->TipoDeFila(filaDe(cartera::Fila::ReciboAbonado)), cartera::Fila::ReciboAbonado);
}

TEST_F(carteraTest, FotoDeLaVentana)
{
    anade(data::RsREMESAS, {{"REMESANUMERO", "7"}, {"REMESABANCO", "0049"}, {"REMESAFECHA", dia(5, 14)},
                            {"REMESAIMPORTE", 60.0}, {"REMESAPENDIENTE", 60.0}, {"REMESADISCO", "1"},
                            {"REMESAABONADA", "0"}});
    abre();
    w->resize(1150, 720);
    marca(2);
    marca(3);
    QCoreApplication::processEvents();
    // The picture shows the first two receipts ticked.
    EXPECT_EQ(grid().CellChecked(2, 11), FlexGrid::Checked);
    EXPECT_EQ(grid().CellChecked(3, 11), FlexGrid::Checked);
    // save returns false when the image can't be written, so the test checks that the picture
    // exists but leaves its looks to the eye.
    EXPECT_TRUE(w->grab().save(test::artifactDir() + "/cartera.png"));
    w->EligeGrupo(3);
    grid().setIsCollapsed(2, FlexGrid::OutlineExpanded);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->grab().save(test::artifactDir() + "/cartera_remesas.png"));
}

} // namespace
