// What the user does to a receipt in the portfolio grid: the right button's
// menu (the main window's), settling by bank and by cash with the entry,
// moving to another portfolio, returning a remittance receipt unpaid, undoing
// a remittance, and the grid's own editing and Delete key.
#include "EmpresaCartera.h"

#include "data/companias/Proveedores.h"
#include "finance/cartera/AccionesRecibo.h"
#include "finance/cartera/DescuentoRecibo.h"
#include "finance/cartera/GeneracionRemesa.h"
#include "finance/cartera/cartera.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/MenuPrincipal.h"
#include "session/mando/MenusEmergentes.h"
#include "session/mando/ValoresMando.h"
#include "support/MenuEmergente.h"
#include "support/PuestosALaVez.h"
#include "support/TestEnv.h"
#include "support/Espera.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

using namespace torvex;
using namespace torvex::finance;
using ui::FlexGrid;

namespace {

const QString Hoy = "15/06/2026"; // the test clock's day

// Fixture with two receipts in the customers' portfolio "0001": receipt 2 of invoice 123 for 250
// and receipt 3 of invoice 124 for 100. The last journal entry is 41 when a test starts, so the
// first one a test posts is "0000042". Answers to message boxes are queued in guion before the
// action that asks, and the texts shown are read back from it.
class AccionesRecibo : public prueba::EmpresaCartera {
public:
    void SetUp() override
    {
        EmpresaCartera::SetUp();
        data::CreaBDProveedores();
        data::AbreBDProveedores();
        // Tests read the customers' list straight after abre(), with no grupo() call, so the
        // opening page is fixed here.
        session::mando().PaginaInicialCartera = 0;
        session::MenuPrincipal::Construye(barra);
        data::FijaBarraPrincipal(barra);
        // A menu entry chosen in a test arrives as a ToolClick with the tool's key, and this
        // connection is what turns it into the action. Without it the menus would open and close
        // with no effect.
        QObject::connect(barra, &ui::CommandBar::ToolClick,
                         [this](const QString &clave) { session::MenusEmergentes(barra).Elige(clave); });
        // The catalogue is a singleton and outlives the test, so the factory registered here is
        // replaced by an empty one when the test ends.
        session::CatalogoVentanas::instancia().Registra("cartera", [](QWidget *p) { return new cartera(p); });
        test::alTerminar([] { session::CatalogoVentanas::instancia().Registra("cartera", {}); });
        // Accounts the settlements post to: 5700000000 takes the cash collections, 4000000000
        // stands in for a supplier that is not found, and 4000000007 belongs to supplier P7, added
        // next.
        for (const char *c : {"5700000000", "4000000000", "4300000000", "4000000007"})
            cuenta(QString::fromLatin1(c));
        anade(data::RsProveedoresTabla, {{"ProvCodigo", "P7"}, {"ProvNombre", "Tornillería Ortega"},
                                         {"ProvCuentaPGC", 4000000007.0}});
        recibo("2", 123, "C2", "Almacenes Ibáñez", 250, dia(7, 15));
        recibo("3", 124, "C1", "Ferretería Núñez", 100, dia(6, 30));
    }
    // The window goes first, while the menu bar and the databases it works with are still there;
    // deleting a null pointer is harmless when no window was opened. The global bar pointer is
    // cleared because the bar itself dies with the fixture, after this method.
    void TearDown() override
    {
        delete w.data();
        data::FijaBarraPrincipal(nullptr);
        EmpresaCartera::TearDown();
    }
    // Opens the portfolio through the catalogue, as registered in SetUp, and waits until it is the
    // active window, since later steps edit cells and press keys in the grid. Rows a test wants in
    // the first listing must be stored before this call.
    void abre()
    {
        w = qobject_cast<cartera *>(session::CatalogoVentanas::instancia().Carga("cartera", nullptr));
        ASSERT_TRUE(w);
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(torvex::test::EsperaActiva(w));
    }
    // Columns the tests use: 0 receipt number, 4 due date, 6 customer's code, 7 customer's name, 8
    // amount, 9 paid, 10 pending.
    FlexGrid &grid() const { return *w->APEGAR(); }
    // Data starts at row 2, below two heading rows, so an empty list has Rows() equal to 2 and
    // gives an empty result here.
    QStringList columna(int col) const
    {
        QStringList out;
        for (int f = 2; f < grid().Rows(); ++f)
            out << grid().TextMatrix(f, col);
        return out;
    }
    // Grid row of a receipt in a flat list. A receipt that is not listed gives 1, because indexOf
    // returns -1 and 2 is added; tests rely on that value to see that a row has gone. The
    // remittances view needs filaRemesa() instead.
    int fila(const QString &recibo) const { return columna(0).indexOf(recibo) + 2; }
    // Chooses a side bar group by its caption, which also reads the portfolio from the database
    // again: tests store receipts and then call this to see them listed. An unknown caption fails
    // the test and leaves the view as it was.
    void grupo(const char *caption)
    {
        for (ui::SideBarGroup *g : w->SSListBar1()->GroupList())
            if (g->Caption() == QString::fromUtf8(caption))
                return w->EligeGrupo(g->Index());
        ADD_FAILURE() << "no group " << caption;
    }

    // The right button over the current row; the menu is answered with the
    // entry of that caption ("" closes it), in the submenu "Enviar a..."
    // when enviarA. Returns the enabled entries as "caption" lines.
    QStringList menu(const QString &entrada, bool enviarA = false)
    {
        // The signal is emitted directly, so the position does not pick a row: a test must
        // Select() the row before calling this.
        const QStringList habilitadas = test::RespondeMenu(
            entrada, [&] { emit grid().MouseUp(Qt::RightButton, {}, QPoint(5, 5)); }, enviarA);
        w->activateWindow();
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void and
        // this one returns the entries.
        EXPECT_TRUE(torvex::test::EsperaActiva(w));
        return habilitadas;
    }
    // Reads the tool as the last menu() call prepared it, so open the menu on the wanted row
    // first.
    QString caption(const char *clave) const { return barra->Tools(QString::fromLatin1(clave))->Caption(); }
    // Both lines of an entry: account, debit, credit, concept.
    QStringList asiento(const QString &numero) const
    {
        // Twelve significant digits hide the binary noise of the converted amounts and drop
        // trailing zeros: 41596.5 prints as "41596.5" and zero as "0". A missing line becomes " 0
        // 0 ", which matches no expected entry, so an entry that was not posted shows up as a
        // plain difference.
        QStringList out;
        for (const char *l : {"00001", "00002"})
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(apunte(numero, l, "CuentaAsiento").toString(),
                            QString::number(apunte(numero, l, "debeasiento").toDouble(), 'g', 12),
                            QString::number(apunte(numero, l, "haberasiento").toDouble(), 'g', 12),
                            apunte(numero, l, "ConceptoAsiento").toString());
        return out;
    }
    // A remittance "1" of bank 0049 with receipts 2 and 3, through its generation.
    void remesa()
    {
        PeticionRemesa p;
        p.banco = "0049";
        p.cartera = "0001";
        p.ejercicio = sesion().EjercicioActivo;
        p.fecha = QDate(2026, 6, 15);
        p.recibos = {{"2", 123}, {"3", 124}};
        ASSERT_EQ(GeneraRemesa(p).estado, ResultadoRemesa::Estado::Generada);
        ASSERT_EQ(ultimoAsiento(), 43);
    }
    // Grid row of a receipt inside the first remittance, whose outline at row 2 is expanded before
    // searching. Remittance rows and the receipts' heading rows are skipped, because column 0 of a
    // remittance could hold the same number as a receipt. Returns -1 when the receipt is not
    // there, unlike fila(), which gives 1.
    int filaRemesa(const QString &recibo)
    {
        grid().setIsCollapsed(2, FlexGrid::OutlineExpanded);
        for (int f = 2; f < grid().Rows(); ++f)
            if (w->TipoDeFila(f) != cartera::Fila::Remesa && grid().TextMatrix(f, 0) == recibo
                && w->TipoDeFila(f) != cartera::Fila::CabeceraRecibos)
                return f;
        return -1;
    }

    // Must stay declared before the bar: it is the bar's parent, so it has to be built first, and
    // its destructor deletes the bar.
    QWidget principal;
    ui::CommandBar *barra = new ui::CommandBar(&principal, QStringLiteral("menus"));
    // Becomes null by itself if the window is destroyed elsewhere, which keeps the delete in
    // TearDown from running twice on the same window.
    QPointer<cartera> w;
};

TEST_F(AccionesRecibo, ElMenuSePreparaParaLaCarteraMostrada)
{
    // A sixth portfolio besides the five of the fixture, to see that "Enviar a..." offers the ones
    // in the table and not a fixed list.
    data::BaseCarteraContabilidad->Execute(
        "INSERT INTO CarteraTabla (CarCodigo, CarDescripcion, CarTipo) VALUES ('0006', 'Talones', '1')");
    abre();
    grid().Select(fila("3"), 0);
    EXPECT_EQ(menu(""), (QStringList{"Eliminar Recibo", "Enviar a...", "Pagado", "Filtrar Recibos", "Salir"}));
    QStringList envio;
    // The submenu has fifteen tools, car1libre to car15libre, and shows as many as there are
    // portfolios: six here. The Tag carries the portfolio's code, which is what tells two captions
    // apart when a receipt is moved.
    for (int i = 1; i <= 15; ++i) {
        const ui::CommandBarTool *t = barra->Tools(QStringLiteral("car%1libre").arg(i));
        if (t->Visible())
            envio << t->Caption().trimmed() + "=" + t->Tag().toString();
    }
    EXPECT_EQ(envio, (QStringList{"Clientes=0001", "Proveedores=0002", "Remesas=0003", "Impagados=0004",
                                  "Caja=0005", "Talones=0006"}));
    // Where no portfolio is given, deRecibo() is used in these tests for the customers' one,
    // "0001".
    EXPECT_EQ(deRecibo("3", 124, "ACUCARTERAIMPORTE").toDouble(), 100) << "closing the menu does nothing";
    EXPECT_EQ(ultimoAsiento(), 41);

    // The left button shows no menu; "Filtrar Recibos" shows the filter panel only.
    emit grid().MouseUp(Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(menu("Filtrar Recibos").size(), 5);
    EXPECT_TRUE(w->SSPanel2()->isVisible());
    EXPECT_TRUE(guion.Peticiones().isEmpty());

    // The remittances view: no moves; with nothing listed nothing can be chosen.
    grupo("Remesas");
    // With no remittance listed the menu has no enabled entry, so the answer finds nothing to
    // choose; the captions have already changed to those of this view.
    EXPECT_EQ(menu("Deshacer Remesas"), QStringList{});
    EXPECT_EQ(caption("carfiltro"), "Filtrar Remesas");
    EXPECT_EQ(caption("careliminar"), "Recibo Impagado");
    remesa();
    // The remittance was generated without the window, so its list has to be read again before row
    // 2 exists.
    w->SELECCIONREMESAS();
    grid().Select(2, 0);
    EXPECT_EQ(menu(""), (QStringList{"Recibo Impagado", "Remesa Abonada", "Deshacer Remesas", "Salir"}));
    // The same tool serves two kinds of row: on the remittance the menu offers "Remesa Abonada",
    // and on a receipt inside it carpagada reads "Recibo Abonado".
    grid().Select(filaRemesa("2"), 0);
    menu("");
    EXPECT_EQ(caption("carpagada"), "Recibo Abonado");
}

TEST_F(AccionesRecibo, PagadoContabilizaElCobroYQuitaOSaldaElRecibo)
{
    abre();
    // By bank 0049 (the options' bank), and the receipt leaves the portfolio.
    grid().Select(fila("2"), 0);
    // The answer is queued first because the question is asked while the menu's action is still
    // running.
    guion.Responde(ui::vbYes);
    menu("Pagado");
    ASSERT_EQ(guion.Peticiones().size(), 1) << guion.Mensajes().join('\n').toStdString();
    EXPECT_EQ(guion.Ultima().texto, "El recibo 2 de la factura 123 se da por cobrado: 250,00. ¿Lo quita de la "
                                    "cartera?\n\nSí: sale de la cartera; su cobro queda en el diario.\nNo: sigue en "
                                    "la cartera, pagado y sin nada pendiente.");
    EXPECT_EQ(guion.Ultima().icono, ui::vbQuestion);
    EXPECT_EQ(guion.Ultima().botonPorDefecto, 2) << "No, which keeps it";
    EXPECT_EQ(guion.Ultima().titulo, "TorVex.- Cartera de Recibos");
    EXPECT_EQ(guion.Ultima().botones, ui::vbYesNo);
    const QString concepto = QString::fromUtf8("Pago Vto. Fra. Nº 0000000123");
    // The journal holds the receipt's amount multiplied by 166.386: 250 x 166.386 = 41596.5. A
    // collection debits the bank's account and credits the customer's, and the concept carries the
    // invoice number padded to ten digits.
    EXPECT_EQ(asiento("0000042"), (QStringList{"5720000001 41596.5 0 " + concepto,
                                               "4300000002 0 41596.5 " + concepto}));
    EXPECT_EQ(apunte("0000042", "00001", "fechaasiento").toString(), Hoy);
    EXPECT_EQ(apunte("0000042", "00001", "documentoasiento").toString(), "0000000123");
    EXPECT_EQ(ultimoAsiento(), 42);
    // Answering Yes deletes the receipt, so an invalid value here means the row is gone, not that
    // its amount is empty.
    EXPECT_FALSE(deRecibo("2", 123, "ACUCARTERAIMPORTE").isValid());
    EXPECT_EQ(columna(0), QStringList{"3"});

    // By cash: no bank chosen, kept as fully paid.
    guion.Limpia();
    // An empty bank in the options grid sends the settlement to the cash account 5700000000.
    w->opcionesrec()->setTextMatrix(2, 1, "");
    // Stored after the window was opened; choosing "Caja" next is what lists it. Its amount posts
    // as 80 x 166.386 = 13310.88.
    recibo("9", 200, "C1", "Ferretería Núñez", 80, dia(3, 1), {{"ACUCARTERACODIGO", "0005"}});
    grupo("Caja");
    grid().Select(fila("9"), 0);
    guion.Responde(ui::vbNo);
    menu("Pagado");
    const QString caja = QString::fromUtf8("Cobro Fra. Nº 0000000200");
    EXPECT_EQ(asiento("0000043"), (QStringList{"5700000000 13310.88 0 " + caja,
                                               "4300000001 0 13310.88 " + caja}));
    EXPECT_EQ(deRecibo("9", 200, "ACUCARTERAIMPPAGADO", "0005").toDouble(), 80);
    EXPECT_EQ(deRecibo("9", 200, "ACUCARTERAIMPPENDIENTE", "0005").toDouble(), 0);
    // The settled row shows the amounts with two decimals, while a row just read from the database
    // shows a plain number, such as "100".
    EXPECT_EQ(grid().TextMatrix(fila("9"), 10), "0,00");
    EXPECT_EQ(grid().TextMatrix(fila("9"), 9), "80,00");
}

TEST_F(AccionesRecibo, UnReciboDeProveedorSePagaContraSuCuenta)
{
    recibo("4", 77, "P7", "Tornillería Ortega", 250, dia(5, 1), {{"ACUCARTERACODIGO", "0002"}});
    abre();
    grupo("Proveedores");
    grid().Select(fila("4"), 0);
    guion.Responde(ui::vbNo);
    menu("Pagado");
    // The sides are the reverse of a customer's collection: the supplier's account is debited and
    // the bank's credited, again for 250 x 166.386 = 41596.5. The account is the one stored for
    // P7, not the generic 4000000000.
    EXPECT_EQ(asiento("0000042"),
              (QStringList{"4000000007 41596.5 0 " + QString::fromUtf8("Pago su fra. Nº 0000000077"),
                           "5720000001 0 41596.5 " + QString::fromUtf8("Pago su Fra. Nº 0000000077")}));
    EXPECT_EQ(deRecibo("4", 77, "ACUCARTERAIMPPENDIENTE", "0002").toDouble(), 0);
}

TEST_F(AccionesRecibo, LasCarterasPropiasSeLiquidanSegunSuTipo)
{
    // The type of a portfolio decides the direction. An empty type collects, so the first line
    // debits the bank; type "1" pays, so the first line debits a supplier; type "2" settles
    // nothing. Customer C1 is not among the suppliers, which is why the payment falls back on
    // 4000000000.
    const struct {
        const char *codigo, *nombre, *tipo, *recibo;
        const char *primeraCuenta; // "" when nothing is settled
    } casos[] = {{"0006", "Efectos", "", "16", "5720000001"}, // an empty type collects
                 {"0007", "Pagos", "1", "17", "4000000000"},  // the supplier is unknown: generic account
                 {"0008", "Otros", "2", "18", ""}};
    for (const auto &c : casos) {
        data::BaseCarteraContabilidad->Execute("INSERT INTO CarteraTabla (CarCodigo, CarDescripcion, CarTipo) VALUES "
                                               "(?, ?, ?)",
                                               {c.codigo, c.nombre, c.tipo});
        recibo(c.recibo, 300, "C1", "Ferretería Núñez", 40, dia(4, 1), {{"ACUCARTERACODIGO", c.codigo}});
    }
    abre();
    // Number expected for the last entry. It grows with the portfolios that settle, 42 for
    // "Efectos" and 43 for "Pagos", and stays at 43 for "Otros".
    double asiento = 41;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        guion.Limpia();
        grupo(c.nombre);
        grid().Select(2, 0);
        // An answer is queued just for the portfolios that ask; for "Otros" the test checks that
        // no question appears at all.
        if (*c.primeraCuenta)
            guion.Responde(ui::vbNo);
        menu("Pagado");
        if (!*c.primeraCuenta) {
            EXPECT_TRUE(guion.Peticiones().isEmpty());
            EXPECT_EQ(ultimoAsiento(), asiento);
            continue;
        }
        ++asiento;
        EXPECT_EQ(ultimoAsiento(), asiento);
        // Entry numbers are text of seven digits padded with zeros: 42 becomes "0000042".
        const QString numero = QStringLiteral("%1").arg(asiento, 7, 'f', 0, QLatin1Char('0'));
        EXPECT_EQ(apunte(numero, "00001", "CuentaAsiento").toString(), c.primeraCuenta);
        EXPECT_EQ(deRecibo(c.recibo, 300, "ACUCARTERAIMPPENDIENTE", c.codigo).toDouble(), 0);
    }
}

TEST_F(AccionesRecibo, SinAsientoNoSeDaPorPagadoYSinReciboNoSeContabiliza)
{
    abre();
    // Settlements are posted on the test clock's day, in June, so blocking month 6 makes the
    // posting fail after the user has answered the question.
    bloqueaMes(6);
    grid().Select(fila("3"), 0);
    guion.Responde(ui::vbNo);
    menu("Pagado");
    EXPECT_EQ(guion.Mensajes().filter(prueba::Bloqueado).size(), 1);
    EXPECT_FALSE(apunte("0000042", "00001", "CuentaAsiento").isValid());
    EXPECT_EQ(ultimoAsiento(), 41) << "the number is not used up";
    EXPECT_EQ(deRecibo("3", 124, "ACUCARTERAIMPPENDIENTE").toDouble(), 100);
    // Still the plain "100" of the listing: the row was not rewritten by the failed settlement.
    EXPECT_EQ(grid().TextMatrix(fila("3"), 10), "100");

    // A row whose receipt has gone: no question, no entry, and the user is told.
    data::BaseRecibosCartera->Execute("DELETE FROM ACUCARTERATABLA WHERE ACUCARTERANUMRECIBO = '2'");
    guion.Limpia();
    grid().Select(fila("2"), 0);
    menu("Pagado");
    EXPECT_EQ(guion.Mensajes(), QStringList{"El recibo 2 de la factura 123 ya no existe: otro puesto lo ha quitado "
                                            "desde que se listó. No se ha dado por cobrado."});
    EXPECT_EQ(ultimoAsiento(), 41);
    EXPECT_EQ(columna(0), QStringList{"3"}) << "the list is read again";
    guion.Limpia();
    menu("");
    EXPECT_TRUE(guion.Peticiones().isEmpty()) << "the choice was used once";
}

// The folder of the workstation whose company the other one changes.
constexpr const char *VariableOtroPuesto = "TORVEX_CARTERA_OTRO_PUESTO";

// Another workstation of the same company, run by the portfolio's tests in a
// process of its own: it collects 40,00 of receipt 3 ("cobra") or removes it
// ("quita").
class CarteraEnOtroPuesto : public ::testing::Test {
protected:
    // Nothing is created here: the company's folder comes in through the environment from the test
    // that started this process, and the receipts in it are that test's. In a normal run the
    // variable is not set and the test is skipped.
    void SetUp() override
    {
        if (!test::EnLaCarpetaDelPuesto(VariableOtroPuesto))
            GTEST_SKIP() << "run by AccionesRecibo's tests as their other workstation";
        ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
        sesion().CarpetaEmpresa = qEnvironmentVariable("TORVEX_CARTERA_EMPRESA");
        sesion().EjercicioActivo = QStringLiteral("2026");
        data::AbreBDRecibosCartera();
    }
    // Runs after a skipped SetUp as well, when no database has been opened by it.
    void TearDown() override { data::CIERRABASES(); }
};

TEST_F(CarteraEnOtroPuesto, CambiaElRecibo3)
{
    // Any value other than "quita" collects. Neither statement filters by portfolio, so the same
    // change works on the receipt in the customers' list and in a remittance.
    const QString cambio = qEnvironmentVariable("TORVEX_CARTERA_CAMBIO");
    const qint64 filas =
        cambio == "quita"
            ? data::BaseRecibosCartera->Execute(
                  "DELETE FROM ACUCARTERATABLA WHERE ACUCARTERANUMRECIBO = ? AND ACUCARTERAFACTURA = ?", {"3", 124})
            : data::BaseRecibosCartera->Execute(
                  "UPDATE ACUCARTERATABLA SET ACUCARTERAIMPPAGADO = ?, ACUCARTERAIMPPENDIENTE = ? WHERE "
                  "ACUCARTERANUMRECIBO = ? AND ACUCARTERAFACTURA = ?",
                  {40, 60, "3", 124});
    // Exactly one receipt 3 of invoice 124 must exist when this runs; the calling test removes
    // leftovers before storing a new one.
    EXPECT_EQ(filas, 1);
}

// Receipt 3 listed here, then changed or removed by another workstation:
// each action on its row reads it again, posts nothing, changes nothing and
// tells the user; the list is read again.
TEST_F(AccionesRecibo, UnReciboQueOtroPuestoCambiaDesdeQueSeListoNoSeToca)
{
    // The receipt starts with 100 pending and the other workstation collects 40, hence the 60,00
    // in the text. The %1 is filled with the action's wording from the table below.
    const QString Cambiado = "Otro puesto ha cambiado el recibo 3 de la factura 124 desde que se listó (tiene ahora "
                             "60,00 pendientes): no se ha %1.";
    const QString Quitado =
        "El recibo 3 de la factura 124 ya no existe: otro puesto lo ha quitado desde que se listó. No se ha %1.";
    enum class Accion { Pagado, Fila, Vencimiento, Enviar, Eliminar, Impagado };
    // Order matters at the end of the table. The remittance is made once, at the first Impagado
    // case, and later cases reuse it, so no customers' case may follow. There "cobra" goes before
    // "quita", since the second deletes the receipt the first needs.
    const struct {
        Accion accion;
        const char *cambio;
        const char *noHecho;
    } casos[] = {
        {Accion::Pagado, "cobra", "dado por cobrado"},
        {Accion::Pagado, "quita", "dado por cobrado"},
        // An amount typed as paid collects it, as "Pagado" does.
        {Accion::Fila, "cobra", "dado por cobrado"},
        {Accion::Fila, "quita", "dado por cobrado"},
        {Accion::Vencimiento, "cobra", "guardado lo que se ha tecleado en su fila"},
        {Accion::Vencimiento, "quita", "guardado lo que se ha tecleado en su fila"},
        {Accion::Enviar, "cobra", "movido a la cartera 0005"},
        {Accion::Enviar, "quita", "movido a la cartera 0005"},
        {Accion::Eliminar, "cobra", "eliminado"},
        {Accion::Eliminar, "quita", "eliminado"},
        // Last, in the remittance of receipts 2 and 3.
        {Accion::Impagado, "cobra", "marcado impagado"},
        {Accion::Impagado, "quita", "marcado impagado"},
    };
    abre();
    // While this one has the company open, as two workstations have.
    const auto enOtroPuesto = [&](const char *cambio) {
        // The test is named by a string and the variables by theirs: all must match the suite,
        // test and names read by CarteraEnOtroPuesto, or the other process finds nothing to run or
        // change.
        test::PuestosALaVez("CarteraEnOtroPuesto.CambiaElRecibo3", QString::fromLatin1(VariableOtroPuesto),
                            {{{"TORVEX_CARTERA_EMPRESA", sesion().CarpetaEmpresa},
                              {"TORVEX_CARTERA_CAMBIO", QString::fromLatin1(cambio)}}});
    };
    // Until the remittance exists, each case stores a fresh receipt 3 of 100 and lists the
    // customers. The first Impagado case does the same and then generates the remittance. The next
    // one keeps the receipt as it is, with 40 paid, and just reads the list again.
    bool enRemesa = false;
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.noHecho) + " " + c.cambio);
        const bool quitado = QLatin1String(c.cambio) == QLatin1String("quita");
        if (c.accion == Accion::Impagado && !enRemesa) {
            enRemesa = true;
            data::BaseRecibosCartera->Execute("DELETE FROM ACUCARTERATABLA WHERE ACUCARTERANUMRECIBO = ?", {"3"});
            recibo("3", 124, "C1", "Ferretería Núñez", 100, dia(6, 30));
            remesa();
            grupo("Remesas");
        } else if (!enRemesa) {
            data::BaseRecibosCartera->Execute("DELETE FROM ACUCARTERATABLA WHERE ACUCARTERANUMRECIBO = ?", {"3"});
            recibo("3", 124, "C1", "Ferretería Núñez", 100, dia(6, 30));
            grupo("Clientes");
        } else {
            w->SELECCIONREMESAS();
        }
        // Taken for each case and not fixed at 41, because generating the remittance raises it to
        // 43.
        const int asientos = ultimoAsiento();
        // The row is found before the other workstation acts, so the grid holds the old state when
        // the action starts.
        const int f = enRemesa ? filaRemesa("3") : fila("3");
        ASSERT_GE(f, 2);
        // A fatal failure inside the lambda ends just the lambda; this macro makes it end the test
        // too.
        ASSERT_NO_FATAL_FAILURE(enOtroPuesto(c.cambio));
        guion.Limpia();
        grid().Select(f, 0);
        switch (c.accion) {
        case Accion::Pagado:
            menu("Pagado");
            break;
        case Accion::Fila:
        case Accion::Vencimiento:
            grid().Select(f, c.accion == Accion::Fila ? 9 : 4);
            ASSERT_TRUE(grid().EditCell());
            grid().setEditText(c.accion == Accion::Fila ? "30" : "15/07/2026");
            grid().commitEdit();
            // Lets work the commit may have left in the event loop finish before the checks.
            QCoreApplication::processEvents();
            break;
        case Accion::Enviar:
            menu("Caja", true);
            break;
        case Accion::Eliminar:
            guion.Responde(ui::vbYes);
            menu("Eliminar Recibo");
            break;
        case Accion::Impagado:
            menu("Recibo Impagado");
            break;
        }
        ASSERT_FALSE(guion.Peticiones().isEmpty());
        EXPECT_EQ(guion.Ultima().texto, (quitado ? Quitado : Cambiado).arg(QString::fromLatin1(c.noHecho)));
        EXPECT_EQ(guion.Ultima().icono, ui::vbExclamation);
        // Deleting asks for confirmation before the receipt is read again, so it shows the
        // question and then the notice. The other actions show the notice alone; "Pagado" does not
        // reach its question.
        EXPECT_EQ(guion.Peticiones().size(), c.accion == Accion::Eliminar ? 2 : 1)
            << guion.Mensajes().join('\n').toStdString();
        // The books and the receipt as the other workstation left them.
        EXPECT_EQ(ultimoAsiento(), asientos);
        // The number after the last one must have no first line: with 41 as the last, "0000042"
        // must not exist.
        EXPECT_FALSE(apunte(QStringLiteral("%1").arg(asientos + 1, 7, 10, QLatin1Char('0')), "00001",
                            "CuentaAsiento")
                         .isValid());
        EXPECT_FALSE(deRecibo("3", 124, "ACUCARTERAIMPORTE", "0005").isValid());
        EXPECT_EQ(data::BaseRecibosCartera
                      ->OpenRecordset("SELECT COUNT(*) FROM ACUCARTERATABLA WHERE ACUCARTERACODIGO = ?",
                                      dao::RecordsetType::Snapshot, {"0004"})
                      ->value(0)
                      .toInt(),
                  0)
            << "no unpaid copy";
        if (quitado) {
            EXPECT_FALSE(deRecibo("3", 124, "ACUCARTERAIMPORTE").isValid());
            // Both values mean "not listed": -1 from filaRemesa() and 1 from fila().
            EXPECT_EQ(enRemesa ? filaRemesa("3") : fila("3"), enRemesa ? -1 : 1) << "the list is read again";
        } else {
            EXPECT_EQ(deRecibo("3", 124, "ACUCARTERAIMPPAGADO").toDouble(), 40);
            EXPECT_EQ(deRecibo("3", 124, "ACUCARTERAIMPPENDIENTE").toDouble(), 60);
            EXPECT_NE(deRecibo("3", 124, "ACUCARTERARECIBOIMPAGADO").toString(), "1");
            EXPECT_EQ(grid().TextMatrix(enRemesa ? filaRemesa("3") : fila("3"), 10), "60")
                << "the list is read again";
        }
    }

    // Collected in part by the other workstation while the user answered the
    // question about 100,00: the posting reads the receipt again and posts nothing.
    recibo("3", 124, "C1", "Ferretería Núñez", 100, dia(6, 30));
    grupo("Clientes");
    PeticionLiquidacion p;
    // The last member carries the fingerprint of the row as it was listed, with 100 pending. The
    // receipt then changes to 40 paid and 60 pending, so LiquidaRecibo() finds a different one and
    // returns Cambiado. Taking the fingerprint after the change would defeat the check.
    p.clave = {sesion().EjercicioActivo, "0001", 124, "3", "", w->HuellaDeFila(fila("3"))};
    p.cliente = "C1";
    p.importe = 100;
    p.banco = "0049";
    p.fecha = dia(6, 15);
    ASSERT_NO_FATAL_FAILURE(enOtroPuesto("cobra"));
    const int asientos = ultimoAsiento();
    guion.Limpia();
    EXPECT_EQ(LiquidaRecibo(p, true), ResultadoLiquidacion::Cambiado);
    EXPECT_EQ(guion.Mensajes(), QStringList{Cambiado.arg("dado por cobrado")});
    EXPECT_EQ(ultimoAsiento(), asientos);
    EXPECT_EQ(deRecibo("3", 124, "ACUCARTERAIMPPENDIENTE").toDouble(), 60);
}

TEST_F(AccionesRecibo, UnReciboSeEnviaAOtraCartera)
{
    abre();
    grid().Select(fila("3"), 0);
    menu("Caja", true);
    EXPECT_EQ(columna(0), QStringList{"2"});
    EXPECT_EQ(deRecibo("3", 124, "ACUCARTERAIMPPENDIENTE", "0005").toDouble(), 100) << "only its portfolio changes";
    grupo("Caja");
    EXPECT_EQ(columna(0), QStringList{"3"});

    // Back to customers, where a receipt of that key already is: refused.
    recibo("3", 124, "C1", "Ferretería Núñez", 5, dia(6, 30));
    grid().Select(fila("3"), 0);
    menu("Clientes", true);
    EXPECT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(deRecibo("3", 124, "ACUCARTERAIMPPENDIENTE", "0005").toDouble(), 100);
    EXPECT_EQ(deRecibo("3", 124, "ACUCARTERAIMPPENDIENTE").toDouble(), 5);
}

TEST_F(AccionesRecibo, UnReciboImpagadoAbreOtroEnImpagados)
{
    abre();
    remesa();
    // BuscaFila leaves the recordset on the counter's row, and the edit that follows writes to
    // that current row. With the counter at 57, the unpaid copy takes number 58.
    ASSERT_TRUE(data::BuscaFila(data::RsContadorTabla, "IdContadorIndice", {"00"}));
    data::GrabaFila(data::RsContadorTabla, [] {
        data::RsContadorTabla->Edit();
        data::RsContadorTabla->setValue("EmpNumRecibosVentas", 57.0);
    });
    grupo("Remesas");
    grid().Select(filaRemesa("3"), 0);
    menu("Recibo Impagado");
    EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join('\n').toStdString();
    EXPECT_EQ(deRecibo("3", 124, "ACUCARTERARECIBOIMPAGADO").toString(), "1");
    EXPECT_EQ(deRecibo("3", 124, "ACUCARTERARNUMREMESAS").toString(), "1") << "it stays in its remittance";
    // The copy keeps the invoice and the customer but not the remittance: the debt is pending in
    // "0004", while the original stays marked in the remittance as a record of what was sent.
    EXPECT_EQ(deRecibo("58", 124, "ACUCARTERAIMPPENDIENTE", "0004").toDouble(), 100);
    EXPECT_TRUE(deRecibo("58", 124, "ACUCARTERARNUMREMESAS", "0004").isNull());
    EXPECT_EQ(deRecibo("58", 124, "ACUCARTERACODIGOCLIENTE", "0004").toString(), "C1");
    ASSERT_TRUE(data::BuscaFila(data::RsContadorTabla, "IdContadorIndice", {"00"}));
    EXPECT_EQ(data::RsContadorTabla->value("EmpNumRecibosVentas").toDouble(), 58);
    EXPECT_EQ(w->TipoDeFila(filaRemesa("3")), cartera::Fila::ReciboImpagado) << "the list is read again";

    // Once unpaid, the same choice does nothing.
    guion.Limpia();
    grid().Select(filaRemesa("3"), 0);
    menu("Recibo Impagado");
    EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join('\n').toStdString();
    // A second copy would have taken the next number, 59.
    EXPECT_FALSE(deRecibo("59", 124, "ACUCARTERAIMPORTE", "0004").isValid());

    // The debt is owed in the unpaid portfolio.
    grupo("Impagados");
    EXPECT_EQ(columna(0), QStringList{"58"});
    EXPECT_EQ(columna(7), QStringList{"Ferretería Núñez"});
}

// Unpaid copies in «Impagados»: 58 with 4,75 of the bank's charges typed
// into its «Gastos» (its «Pagado» holds them beside what was collected),
// 59 with 10,00 collected and recorded. A save of the invoice tells charges
// from the invoice's own only there: 58 stays, saying why; 59 goes to
// customers, and its recorded collection with it.
TEST_F(AccionesRecibo, UnaCopiaConGastosDelBancoNoSaleDeImpagados)
{
    // The amount passed to recibo() is what is left pending, and the fields after it set the total
    // and the paid part: 104.75 - 4.75 = 100 for receipt 58, and 100 - 10 = 90 for 59. Side and
    // channel are set because the collections are looked up by them at the end of the test.
    const auto copia = [](const char *numero, double importe, double pagado) {
        recibo(numero, 124, "C1", "Ferretería Núñez", importe - pagado, dia(6, 30),
               {{"ACUCARTERACODIGO", "0004"}, {"ACUCARTERAIMPORTE", importe}, {"ACUCARTERAIMPPAGADO", pagado},
                {"ACUCARTERALADO", data::LadoRecibos(false)}, {"ACUCARTERACANAL", "00"}});
    };
    copia("58", 104.75, 4.75);
    copia("59", 100, 10);
    // Puts the recordset on receipt 59, the row the collection is noted for. Its 10 paid are then
    // matched by a recorded collection, whereas the 4.75 of receipt 58 have none and count as
    // charges.
    ASSERT_TRUE(data::BuscaFila(data::RsACUCARTERATABLA, "ACUCARTERINDICE",
                                {sesion().EjercicioActivo, "0004", 124.0, "59"}));
    data::AnotaCobroDeRecibo(*data::RsACUCARTERATABLA, 10, QDate(2026, 6, 10), "0000040", false);
    abre();
    grupo("Impagados");
    ASSERT_EQ(columna(0), (QStringList{"58", "59"}));

    grid().Select(fila("58"), 0);
    menu("Clientes", true);
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Mensajes().join('\n').toStdString(),
              "El recibo 58 de la factura 124 es un impagado con 4,75 de gastos del banco: no se mueve de la cartera "
              "de impagados.");
    EXPECT_EQ(deRecibo("58", 124, "ACUCARTERAIMPPENDIENTE", "0004").toDouble(), 100);
    EXPECT_FALSE(deRecibo("58", 124, "ACUCARTERAIMPORTE").isValid());

    guion.Limpia();
    grid().Select(fila("59"), 0);
    menu("Clientes", true);
    EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join('\n').toStdString();
    EXPECT_EQ(deRecibo("59", 124, "ACUCARTERAIMPPENDIENTE").toDouble(), 90);
    // The same collection, not a second one: its receipt and amount are unchanged and its
    // portfolio is now the customers'.
    const std::vector<data::Liquidacion> cobros =
        data::LiquidacionesDelDocumento(sesion().EjercicioActivo, false, 124, "00");
    ASSERT_EQ(cobros.size(), 1u);
    EXPECT_EQ(cobros[0].recibo, "59");
    EXPECT_EQ(cobros[0].cartera, "0001") << "its collection goes with it";
    EXPECT_EQ(cobros[0].importe, 10);
}

// A receipt the bank credited on its own has nothing pending left; returned
// unpaid after, what comes back is what the remittance sent: the bank takes
// it back from its account and the customer owes it again, in its copy.
TEST_F(AccionesRecibo, UnReciboAbonadoQueVuelveImpagadoDevuelveLoQueSeRemeso)
{
    abre();
    remesa();
    PeticionDescuento p;
    p.remesa = "1";
    p.bancoRemesa = "0049";
    p.recibo = "3";
    p.factura = 124;
    p.fecha = QDate(2026, 6, 15);
    p.banco = "0049";
    ASSERT_TRUE(DescuentaRecibo(p)) << guion.Mensajes().join('\n').toStdString();
    EXPECT_EQ(deRemesa("1", "0049", "REMESAPENDIENTE").toDouble(), 250) << "350 less the 100 credited";
    grupo("Remesas");
    grid().Select(filaRemesa("3"), 0);
    menu("Recibo Impagado");
    EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join('\n').toStdString();
    // The 100 left the remittance's pending amount when the bank credited it, so the return must
    // not subtract it again: 350 - 100 stays 250.
    EXPECT_EQ(deRemesa("1", "0049", "REMESAPENDIENTE").toDouble(), 250) << "no longer at the bank, already out of it";
    const QString impagado = QString::fromUtf8("Impagado Remesa Nº 1 Fra. Nº 124/Rbo. 3");
    // Entries 42 and 43 are the remittance's and 44 the bank's credit, so the return is 45. It
    // debits the customer and credits the bank's account for 100 x 166.386 = 16638.6, although the
    // receipt itself had nothing pending.
    EXPECT_EQ(asiento("0000045"), (QStringList{"4300000001 16638.6 0 " + impagado, "5720000001 0 16638.6 " + impagado}));
    grupo("Impagados");
    ASSERT_EQ(columna(0).size(), 1);
    // Parsed as a number, so the check does not depend on how the cell is formatted.
    EXPECT_EQ(ui::LeeNumero(grid().TextMatrix(2, 10)), 100) << "owed again in its copy";
}

TEST_F(AccionesRecibo, DeshacerUnaRemesaLiberaSusRecibosYAnulaSusAsientos)
{
    abre();
    remesa();
    grupo("Remesas");
    grid().Select(2, 0);
    menu("Deshacer Remesas");
    EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join('\n').toStdString();
    EXPECT_FALSE(deRemesa("1", "0049", "REMESAIMPORTE").isValid());
    EXPECT_TRUE(deRecibo("2", 123, "ACUCARTERARNUMREMESAS").isNull());
    // Just the two heading rows are left.
    EXPECT_EQ(grid().Rows(), 2);
    // Each receipt's remittance entry is undone: the customer owes it again.
    const QString concepto = QString::fromUtf8("Anulación Remesa Nº 1 Fra. Nº 124/Rbo. 3");
    // Entries 44 and 45 undo 42 and 43, one for each receipt, and this is the one for receipt 3.
    // It debits the customer again and credits 5208000001, where the return of a credited receipt
    // uses the bank's 5720000001.
    EXPECT_EQ(asiento("0000045"), (QStringList{"4300000001 16638.6 0 " + concepto,
                                               "5208000001 0 16638.6 " + concepto}));
    grupo("Clientes");
    EXPECT_EQ(columna(0), (QStringList{"2", "3"}));
}

TEST_F(AccionesRecibo, UnaRemesaAbonadaOConImpagadosNoSeDeshace)
{
    abre();
    remesa();
    // Tries to undo the remittance and checks the refusal: one message, the remittance and its
    // receipts as they were, and the last entry still 43. Choosing the group again reads the state
    // the SQL has just set.
    const auto intenta = [&] {
        guion.Limpia();
        grupo("Remesas");
        grid().Select(2, 0);
        menu("Deshacer Remesas");
        EXPECT_EQ(guion.Peticiones().size(), 1);
        EXPECT_TRUE(deRemesa("1", "0049", "REMESAIMPORTE").isValid());
        EXPECT_EQ(deRecibo("2", 123, "ACUCARTERARNUMREMESAS").toString(), "1");
        EXPECT_EQ(ultimoAsiento(), 43) << "no entry";
    };
    // A receipt returned unpaid, whose successor is owed in "0004".
    data::BaseRecibosCartera->Execute(
        "UPDATE ACUCARTERATABLA SET ACUCARTERARECIBOIMPAGADO = '1' WHERE ACUCARTERANUMRECIBO = '3'");
    intenta();
    // The message lists the numbers of the unpaid receipts in brackets, here receipt 3.
    EXPECT_TRUE(guion.Ultima().texto.contains("impagados (3)"));
    EXPECT_EQ(deRecibo("3", 124, "ACUCARTERARECIBOIMPAGADO").toString(), "1");

    // Credited by the bank.
    data::BaseRecibosCartera->Execute(
        "UPDATE ACUCARTERATABLA SET ACUCARTERARECIBOIMPAGADO = NULL WHERE ACUCARTERANUMRECIBO = '3'");
    data::BaseRecibosCartera->Execute("UPDATE REMESAS SET REMESADISCO = '1', REMESAABONADA = '1'");
    intenta();
    EXPECT_TRUE(guion.Ultima().texto.contains("abonada"));
}

TEST_F(AccionesRecibo, LaRejaGuardaLoEditadoYBorraConSupr)
{
    abre();
    // Kept for the whole test. It still points at receipt 3 after going to "Impagados" and back,
    // because the customers' list comes out in the same order, with receipt 2 above it.
    const int f = fila("3");
    // The paid amount recomputes what is pending and the row is stored.
    grid().Select(f, 9);
    ASSERT_TRUE(grid().EditCell());
    grid().setEditText("30");
    // 100 - 30 leaves 70 pending, and the commit stores both amounts without a separate save.
    ASSERT_TRUE(grid().commitEdit());
    EXPECT_EQ(grid().TextMatrix(f, 10), "70,00");
    EXPECT_EQ(deRecibo("3", 124, "ACUCARTERAIMPPAGADO").toDouble(), 30);
    EXPECT_EQ(deRecibo("3", 124, "ACUCARTERAIMPPENDIENTE").toDouble(), 70);
    EXPECT_EQ(grid().CellBackColor(f, 4), QColor(255, 255, 192)) << "the current row is highlighted";
    // Neither the receipt nor the customer's code is typed over.
    grid().Select(f, 0);
    EXPECT_FALSE(grid().EditCell());
    grid().Select(f, 6);
    EXPECT_FALSE(grid().EditCell());

    // In the unpaid portfolio the bank's charges add to the amount instead.
    recibo("8", 140, "C1", "Ferretería Núñez", 100, dia(6, 30), {{"ACUCARTERACODIGO", "0004"}});
    grupo("Impagados");
    grid().Select(2, 9);
    ASSERT_TRUE(grid().EditCell());
    grid().setEditText("30");
    ASSERT_TRUE(grid().commitEdit());
    EXPECT_EQ(grid().TextMatrix(2, 8), "130,00");
    EXPECT_EQ(deRecibo("8", 140, "ACUCARTERAIMPORTE", "0004").toDouble(), 130);
    EXPECT_EQ(deRecibo("8", 140, "ACUCARTERAIMPPENDIENTE", "0004").toDouble(), 100);
    grupo("Clientes");

    // The due date is stored at once.
    grid().Select(f, 4);
    ASSERT_TRUE(grid().EditCell());
    grid().setEditText(dia(9, 1).toString("dd/MM/yyyy"));
    ASSERT_TRUE(grid().commitEdit());
    EXPECT_EQ(deRecibo("3", 124, "ACUCARTERAVENCIMIENTO").toDate(), dia(9, 1));

    // Delete: No keeps it, Yes deletes it and takes the row out.
    guion.Responde(ui::vbNo).Responde(ui::vbYes);
    QTest::keyClick(&grid(), Qt::Key_Delete);
    EXPECT_EQ(guion.Ultima().texto, QString::fromUtf8("El recibo seleccionado será eliminado. ¿Está seguro?"));
    EXPECT_EQ(guion.Ultima().titulo, "TorVex.- Cartera de Clientes");
    EXPECT_TRUE(deRecibo("3", 124, "ACUCARTERAIMPORTE").isValid());
    QTest::keyClick(&grid(), Qt::Key_Delete);
    EXPECT_FALSE(deRecibo("3", 124, "ACUCARTERAIMPORTE").isValid());
    EXPECT_EQ(columna(0), QStringList{"2"});

    // "Eliminar Recibo" of the menu asks by the receipt's number.
    grid().Select(2, 0);
    guion.Responde(ui::vbYes);
    menu("Eliminar Recibo");
    EXPECT_EQ(guion.Ultima().texto, QString::fromUtf8("El recibo 2 será eliminado. ¿Está seguro?"));
    // Receipt 2 was the last one listed, so the heading rows remain.
    EXPECT_EQ(grid().Rows(), 2);
    EXPECT_FALSE(deRecibo("2", 123, "ACUCARTERAIMPORTE").isValid());
}

} // namespace
