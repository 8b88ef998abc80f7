// The customer window driven as a user drives it, offscreen.
#include "PruebaClientes.h"

#include "data/companias/FormasPago.h"
#include "data/companias/Zonas.h"
#include "data/contabilidad/FichaCuenta.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Representantes.h"
#include "data/sesion/CodigosPostales.h"
#include "data/sesion/Divisas.h"
#include "data/sesion/Idiomas.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "masters/clientes/Clientes.h"
#include "masters/clientes/FichaCliente.h"
#include "platform/core/Sesion.h"
#include "platform/registry/Registro.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/inicio/EstadoSesion.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/opciones/OpcionesPrograma.h"
#include "support/TestEnv.h"
#include "support/Espera.h"
#include "support/TecleoEnRejilla.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace torvex;
using namespace torvex::masters;
using test::Anade;
using ui::FlexGrid;

namespace {

// Fixture for the customer window. On top of the base data it stores tax classes and one article
// with periodic billing, which the grids look up, and it gives short ways to reach boxes, tabs and
// cells.
class VentanaClientes : public test::PruebaClientes
{
protected:
    void SetUp() override
    {
        PruebaClientes::SetUp();
        sesion().DigitosCuenta = 10;
        // Codes 1, 2 and 5 turn up in the VAT list and 11 and 12 in the withholding list. One
        // description is empty and one has only spaces, so that both kinds of blank are seen to be
        // shown as Libre.
        for (const auto &[codigo, desc] :
             {std::pair{"1", "General"}, {"2", "Reducido"}, {"5", ""}, {"11", "  "}, {"12", "Profesionales"}})
            Anade(data::RsIVATAB, {{"CodiIVA", codigo}, {"DescIVA", desc}});
        // Both billing flags are set so that a test can see which one wins, and the two sale
        // prices differ so that the price shown tells which tariff was used.
        Anade(data::RsArticulosTabla, {{"ArtCodigo", "0000000001"},
                                       {"Descripcion", "Mantenimiento mensual"},
                                       {"FacturaFijo", "1"},
                                       {"FacturaVariable", "1"},
                                       {"FacturaMesOrigen", "3"},
                                       {"IniFactMesOrigen", 11.0},
                                       {"TarifaPrecioVenta7", 10.0},
                                       {"TarifaPrecioVenta8", 12.5}});
    }
    void TearDown() override
    {
        // The window catalogue is shared by the whole process. A test may register its own
        // representatives' window there, so the entry is emptied before the base tears down, or it
        // would reach later tests.
        session::CatalogoVentanas::instancia().Registra(QStringLiteral("Representantes"), {});
        PruebaClientes::TearDown();
    }

    static QLineEdit *caja(Clientes &v, const char *n) { return v.Caja(QString::fromLatin1(n)); }
    // Finds a control by name and type; a wrong name or type gives null, and callers use the
    // result without a check.
    template <class T>
    static T *control(Clientes &v, const char *n)
    {
        return v.findChild<T *>(QString::fromLatin1(n));
    }
    // Writes the texts from column 0 on. A null QString leaves its cell as it is, while an empty
    // text blanks it, so QString() and "" are not interchangeable here. The cells are set
    // directly, not typed through the editor.
    static void celdas(FlexGrid *g, int fila, const QStringList &textos)
    {
        for (int c = 0; c < textos.size(); ++c)
            if (!textos[c].isNull())
                g->setTextMatrix(fila, c, textos[c]);
    }
    static void elige(QTabWidget *t, int i) { t->tabBar()->setCurrentIndex(i); }
    // The window active again once a modal window over it has gone.
    static void activa(QWidget *v)
    {
        QApplication::setActiveWindow(v);
        EXPECT_TRUE(torvex::test::EsperaActiva(v));
    }
};

// Follows one customer through the whole window: typed in each tab, saved, read back, and saved
// again unchanged. Later values depend on earlier steps, such as the account on the code and the
// periodic item's price on the tariff.
TEST_F(VentanaClientes, SeCreaEnLaVentanaConSusLineasYSeLeeIgual)
{
    auto v = abre<Clientes>();
    lateral(*v, "NUEVA");
    EXPECT_EQ(caja(*v, "Text49")->text(), "0000000002"); // the cash customer is 1
    EXPECT_TRUE(v->SSTab1()->isEnabled());
    caja(*v, "Text51")->insert("Ana Pérez, S.L.");
    escribe(caja(*v, "Text8"), "B12345678");
    caja(*v, "Text9")->setFocus();
    // Entering the empty account box proposes 430 followed by the customer's number, filled with
    // zeros to the session's ten digits.
    EXPECT_EQ(caja(*v, "Text9")->text(), "4300000002");
    escribe(caja(*v, "Text4"), "Mayor 1");
    escribe(caja(*v, "Text5"), "28001");
    escribe(caja(*v, "Text6"), "Madrid");
    escribe(caja(*v, "Text1"), "Madrid");
    // The tariff is chosen before the article, because the article's line takes its price from the
    // tariff at that moment: 12,50 for B.
    control<QComboBox>(*v, "Combo3")->setCurrentIndex(1); // tariff B
    elige(v->SSTab1(), 2);
    elige(control<QTabWidget>(*v, "SSTab2"), 1);
    escribe(caja(*v, "Text24"), "2.5"); // the point key types the decimal sign
    EXPECT_EQ(caja(*v, "Text24")->text(), "2,5");
    elige(control<QTabWidget>(*v, "SSTab2"), 0);
    escribe(caja(*v, "Text32"), "2");
    // The code is filled out to four digits and its description appears in Text31 without being
    // typed.
    EXPECT_EQ(caja(*v, "Text32")->text(), "0002");
    EXPECT_EQ(caja(*v, "Text31")->text(), "Giro");
    elige(v->SSTab1(), 4);
    control<QCheckBox>(*v, "Check2")->setChecked(true);
    control<QPlainTextEdit>(*v, "Text60")->setPlainText("Llamar antes");

    elige(v->SSTab1(), 0);
    FlexGrid *tel = v->vsFlexGrid(4);
    celdas(tel, 1, {"910000000", "12", "01 Voz", "Oficina"});
    celdas(tel, 2, {"600000000", "", "04 Movil", "Ana"});
    // Opening the tab builds the first address line from the boxes typed earlier, so they must be
    // filled before this step. It comes ticked as the default one and carries the customer's name.
    elige(v->SSTab1(), 1); // the customer's own address comes first
    FlexGrid *dir = v->vsFlexGrid(1);
    EXPECT_EQ(dir->TextMatrix(1, 0), "Mayor 1");
    EXPECT_EQ(dir->TextMatrix(1, 3), "Debidos");
    EXPECT_EQ(dir->CellChecked(1, 5), FlexGrid::Checked);
    EXPECT_EQ(dir->TextMatrix(1, 6), "Ana Pérez, S.L.");
    // The null text skips column 5, the tick, so the second address stays unticked.
    celdas(dir, 2, {"Sol 2", "28002", "Madrid", "Pagados", "", QString(), "Tienda"});
    FlexGrid *ban = v->vsFlexGrid(2);
    celdas(ban, 1, {"Banco Uno", "0049", "0001", "12", "1234567890", "5720000001"});
    ban->setCellChecked(ui::CellRange(1, 6), FlexGrid::Checked);

    FlexGrid *cyc = v->vsFlexGrid(3);
    // The row to choose is set before the button signal, which opens the search and returns once
    // it has closed.
    enLaBusqueda([](session::LISEM &d) { eligeFila(d, QStringLiteral("Mantenimiento mensual")); });
    emit cyc->CellButtonClick(5, 0);
    // The search took the activation away; without this the focus steps that follow would act on
    // an inactive window.
    activa(v.get());
    EXPECT_EQ(cyc->TextMatrix(5, 0), "0000000001");
    EXPECT_EQ(cyc->TextMatrix(5, 2), "15/06/2026");
    EXPECT_EQ(cyc->TextMatrix(5, 5), "V"); // of the flags set, the last one
    EXPECT_EQ(cyc->TextMatrix(5, 6), "12");
    EXPECT_EQ(cyc->TextMatrix(5, 7), "03");
    EXPECT_EQ(cyc->TextDisplay(5, 9), "12,50"); // tariff B
    // Changes four cells and leaves the ones the article filled. The 2 and the 12 are written with
    // a leading space; read back after the save, they have none.
    celdas(cyc, 5,
           {QString(), QString(), QString(), "01/02/2026", QString(), QString(), QString(), QString(), "3", QString(),
            " 2", " 12"});
    FlexGrid *tar = v->vsFlexGrid(6);
    elige(v->SSTab1(), 6);
    test::TecleaEnRejilla(*tar, 1, 0, "1"); // filled out as the edit ends, then looked up
    EXPECT_EQ(tar->TextMatrix(1, 0), "0000000001");
    EXPECT_EQ(tar->TextMatrix(1, 2), "Mantenimiento mensual");
    celdas(tar, 1, {QString(), QString(), QString(), "10", "11,5", "12", "13", "14"});

    // The first tab goes to the front again for the picture; the save that follows still takes the
    // lines of the tabs not shown.
    v->SSTab1()->setCurrentIndex(0);
    v->grab().save(test::artifactDir() + QStringLiteral("/Clientes.png"));
    alt(*v, Qt::Key_G);
    EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join("|").toStdString();
    EXPECT_EQ(caja(*v, "Text49")->text(), "");
    // After a save the window is empty and its tabs are closed again, as before a code was given.
    EXPECT_FALSE(v->SSTab1()->isEnabled());

    // Saving the customer also created its account in the chart, titled with the customer's name
    // and with the address typed.
    const auto cuenta = data::LeeCuenta(QStringLiteral("4300000002"));
    ASSERT_TRUE(cuenta);
    EXPECT_EQ(cuenta->titulodelacuenta, QStringLiteral("Ana Pérez, S.L."));
    EXPECT_EQ(cuenta->localidad, QStringLiteral("Madrid"));

    // Read back into the window: every box and line as typed.
    escribe(caja(*v, "Text49"), "2");
    EXPECT_EQ(caja(*v, "Text49")->text(), "0000000002");
    EXPECT_EQ(caja(*v, "Text51")->text(), "Ana Pérez, S.L.");
    EXPECT_EQ(caja(*v, "Text9")->text(), "4300000002");
    EXPECT_EQ(caja(*v, "Text24")->text(), "2,50"); // shown as a percentage of two decimals
    EXPECT_EQ(caja(*v, "Text31")->text(), "Giro");
    EXPECT_EQ(control<QComboBox>(*v, "Combo3")->currentText(), "B");
    EXPECT_TRUE(control<QCheckBox>(*v, "Check2")->isChecked());
    EXPECT_EQ(control<QPlainTextEdit>(*v, "Text60")->toPlainText(), "Llamar antes");
    // The phone lines come back in another order than they were typed: the mobile, entered second,
    // is now in the first row. Lines are not to be matched by the row they had before the save.
    EXPECT_EQ(tel->TextMatrix(1, 0), "600000000");
    EXPECT_EQ(tel->TextMatrix(2, 2), "01 Voz");
    EXPECT_EQ(dir->TextMatrix(2, 6), "Tienda");
    EXPECT_EQ(dir->CellChecked(1, 5), FlexGrid::Checked);
    EXPECT_EQ(dir->CellChecked(2, 5), FlexGrid::Unchecked);
    EXPECT_EQ(ban->TextMatrix(1, 5), "5720000001");
    EXPECT_EQ(ban->CellChecked(1, 6), FlexGrid::Checked);
    // The periodic items keep a fixed grid of fifty lines under the heading, and each item returns
    // to the row of its line number, here row 5.
    EXPECT_EQ(cyc->Rows(), 51);
    EXPECT_EQ(cyc->TextMatrix(5, 3), "01/02/2026");
    EXPECT_EQ(cyc->TextMatrix(5, 8), "3");
    EXPECT_EQ(cyc->TextMatrix(5, 10), "2");
    EXPECT_EQ(cyc->TextMatrix(5, 11), "12");
    // Heading, the stored line and a blank one for the next entry; this grid grows with its lines,
    // unlike the periodic one.
    EXPECT_EQ(tar->Rows(), 3);
    EXPECT_EQ(tar->TextDisplay(1, 4), "11,50");
    const Cliente leido = *FichaCliente::Lee("0000000002");
    // Only the filled line is stored, with its row as the line number; the blank rows around it
    // are not.
    EXPECT_EQ(leido.conceptos.size(), 1);
    EXPECT_EQ(leido.conceptos[0].linea, 5);
    EXPECT_EQ(leido.conceptos[0].tipo, "V");
    EXPECT_EQ(leido.campos.value("CliExentoIRPF"), "1");
    // An empty date is stored as its mask, not as an empty text, and an empty maximum counts as
    // zero.
    EXPECT_EQ(leido.campos.value("CliFechaVacInicio"), "__/__/____");
    EXPECT_DOUBLE_EQ(leido.campos.value("CliMaximoFactura").toDouble(), 0);

    // Stored again unchanged, nothing moves.
    alt(*v, Qt::Key_G);
    // Compares with the first reading, so a value that changed a little on each round trip, such
    // as a rounded rate or a moved line, would show here.
    const Cliente otraVez = *FichaCliente::Lee("0000000002");
    EXPECT_EQ(otraVez.campos, leido.campos);
    EXPECT_EQ(otraVez.direcciones, leido.direcciones);
    EXPECT_EQ(otraVez.tarifas, leido.tarifas);
}

TEST_F(VentanaClientes, CadaCampoSeMuestraComoSeGuardaYLimpiarLoVacia)
{
    // The row is written straight to the table, so it can hold values the window itself would not
    // give, such as tariff Z or 2 in a tick field.
    Anade(data::RsClientesTabla, {{"CliCodigo", "0000000009"},
                                  {"CliNombre", "Campos"},
                                  {"CliPGC", 0.0},
                                  {"DescuentoComercial2", 0.0},
                                  {"CliGastosFinancieros", 1.25},
                                  {"CliFechaVacInicio", "__/__/____"},
                                  {"CliFechaVacFin", "15/08/2026"},
                                  {"CliIVA", 1.0},
                                  {"CliIRPF", -1.0},
                                  {"CliDivisaClasifIVA", 2.0},
                                  {"CLITARIFA", "Z"},
                                  {"CliExento", "1"},
                                  {"AgruparAlbaranes", "2"},
                                  {"CliTarifaPropia", "1"}});
    auto v = abre<Clientes>();
    escribe(caja(*v, "Text49"), "9");
    // Zero is not shown alike everywhere: the account shows a plain 0, the maximum 0,00 and the
    // second discount nothing.
    EXPECT_EQ(caja(*v, "Text9")->text(), "0");
    EXPECT_EQ(caja(*v, "TextMaxFactura")->text(), "0,00");
    EXPECT_EQ(caja(*v, "Text10")->text(), "");
    EXPECT_EQ(caja(*v, "Text30")->text(), "1,25");
    EXPECT_EQ(caja(*v, "MaskEdBox3")->text(), "//");
    EXPECT_EQ(caja(*v, "MaskEdBox4")->text(), "15/08/2026");
    EXPECT_EQ(control<QComboBox>(*v, "Combo2")->currentText(), "4 - Recargo");
    EXPECT_EQ(control<QComboBox>(*v, "Combo1")->currentIndex(), -1);
    // The stored number is a position in the list, not a class code: with classes 1, 2 and 5,
    // position 2 is class 5. In the same way -1 leaves Combo1 with nothing chosen.
    EXPECT_EQ(control<QComboBox>(*v, "Combo6")->currentText(), "5 - Libre");
    EXPECT_EQ(control<QComboBox>(*v, "Combo3")->currentText(), "A"); // not a tariff letter
    EXPECT_TRUE(control<QCheckBox>(*v, "Check1")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(*v, "Check3")->isChecked()); // only 1 ticks it
    EXPECT_TRUE(control<QCheckBox>(*v, "Check5")->isChecked());
    // The list texts given to the grids: in each, the first entry carries the extra *0 mark, and
    // the code is repeated as the first column shown.
    EXPECT_EQ(v->ListaClasesIva(), "#1*0; 1\tGeneral|# 2; 2\tReducido|# 5; 5\tLibre");
    EXPECT_EQ(v->ListaClasesRetencion(), "#11*0; 11\tLibre|# 12; 12\tProfesionales");

    caja(*v, "Text49")->setFocus(); // entering the code box again clears everything
    EXPECT_EQ(caja(*v, "Text49")->text(), "");
    EXPECT_EQ(caja(*v, "Text51")->text(), "");
    EXPECT_EQ(caja(*v, "Text30")->text(), "");
    // After clearing, the ledger's dates go back to the whole year 2026 instead of being left
    // empty.
    EXPECT_EQ(caja(*v, "MaskEdBox5")->text(), "01/01/2026");
    EXPECT_EQ(caja(*v, "MaskEdBox6")->text(), "31/12/2026");
    EXPECT_EQ(control<QComboBox>(*v, "Combo2")->currentIndex(), 0);
    EXPECT_EQ(control<QComboBox>(*v, "Combo6")->currentIndex(), 0); // the first class, as the window opens
    EXPECT_FALSE(control<QCheckBox>(*v, "Check5")->isChecked());
    EXPECT_FALSE(v->SSTab1()->isEnabled());
    EXPECT_EQ(v->SSTab1()->currentIndex(), 0);

    // A code no customer has: the window stays as it is, ready for a new one.
    escribe(caja(*v, "Text49"), "77");
    EXPECT_EQ(caja(*v, "Text49")->text(), "0000000077");
    EXPECT_TRUE(v->SSTab1()->isEnabled());
    // Saved without entering the account box, so no account was proposed; the customer is stored
    // all the same.
    alt(*v, Qt::Key_G);
    EXPECT_TRUE(FichaCliente::Tabla().Existe("0000000077"));
    EXPECT_FALSE(data::LeeCuenta(QStringLiteral("0"))); // no account 0
}

TEST_F(VentanaClientes, LosCodigosSeBuscanYLosQueFaltanSeOfrecenCrear)
{
    Anade(data::RsZONATAB, {{"ZONCODIGO", "0000000003"}, {"ZONDESCRIPCION", "Centro"}});
    // The representatives' window stands in: it stores the code it was handed.
    session::CatalogoVentanas::instancia().Registra(QStringLiteral("Representantes"), [](QWidget *) {
        auto *w = new QWidget;
        // The timer fires when the events run again, after the function has returned the window.
        // The code to create is still in the shared search state then, and closing the window lets
        // the customer window go on.
        QTimer::singleShot(0, w, [w] {
            Anade(data::RsREPTABLA, {{"REPCODIGO", session::busqueda().CodigoACrear}, {"REPDESCRI", "Creado"}});
            w->close();
        });
        return w;
    });
    auto v = abre<Clientes>();
    escribe(caja(*v, "Text49"), "5");

    dialogos.Responde(ui::vbNo);
    escribe(caja(*v, "Text20"), "7");
    // Answering No keeps the typed code, filled out, without a name. The payment method below is
    // treated differently and loses its code.
    EXPECT_EQ(caja(*v, "Text20")->text(), "0007");
    EXPECT_EQ(caja(*v, "Text3")->text(), "");
    EXPECT_EQ(dialogos.Ultima().texto, "Este representante no existe en la base de datos. ¿Dese crearlo ahora?");
    EXPECT_EQ(dialogos.Ultima().titulo, "TorVex.- Gestión Comercial");
    dialogos.Responde(ui::vbYes);
    // The same code is typed again because the first answer created nothing; this time Yes opens
    // the registered window, which stores 0007.
    escribe(caja(*v, "Text20"), "7");
    activa(v.get());
    EXPECT_EQ(caja(*v, "Text3")->text(), "Creado");
    // The shared code is emptied on return, or the next window opened would take it as a code
    // handed to it.
    EXPECT_EQ(session::busqueda().CodigoACrear, "");
    EXPECT_EQ(caja(*v, "Text49")->text(), "0000000005"); // the customer stays on screen

    // A representative stored before codes were filled is found by its number.
    Anade(data::RsREPTABLA, {{"REPCODIGO", "2"}, {"REPDESCRI", "Antiguo"}});
    // The three ways of typing it match the same row, and the box shows the code as stored, a
    // plain 2, instead of the filled 0002.
    for (const char *tecleado : {"2", "02", "0002"}) {
        SCOPED_TRACE(tecleado);
        // The count before typing is kept because the list already holds the earlier questions; it
        // must not grow.
        const qsizetype antes = dialogos.Peticiones().size();
        escribe(caja(*v, "Text20"), tecleado);
        EXPECT_EQ(caja(*v, "Text20")->text(), "2");
        EXPECT_EQ(caja(*v, "Text3")->text(), "Antiguo");
        EXPECT_EQ(dialogos.Peticiones().size(), antes) << "nothing offered to create";
    }

    elige(v->SSTab1(), 2);
    dialogos.Responde(ui::vbNo);
    escribe(caja(*v, "Text32"), "99");
    EXPECT_EQ(caja(*v, "Text32")->text(), ""); // a payment method loses its code
    elige(v->SSTab1(), 4);
    // The currency sits on an inner tab, which has to be shown before its box can take the focus.
    elige(control<QTabWidget>(*v, "SSTab3"), 1);
    dialogos.Responde(ui::vbNo);
    escribe(caja(*v, "Text28"), ""); // a blank currency is looked up too
    EXPECT_EQ(dialogos.Ultima().texto, "Esta divisa no existe en la base de datos. ¿Dese crearlo ahora?");
    escribe(caja(*v, "Text36"), "es");
    // The word goes in by two inserts, so the text changes twice; what is stored must be the whole
    // Español and not the first piece.
    caja(*v, "Text35")->insert("Espa");
    caja(*v, "Text35")->insert("ñol");
    elige(v->SSTab1(), 0);

    escribe(caja(*v, "Text21"), "3");
    EXPECT_EQ(caja(*v, "Text25")->text(), "Centro");
    // An unknown zone asks nothing. It only empties the description, which can then be typed to
    // create the zone.
    escribe(caja(*v, "Text21"), "2");
    EXPECT_EQ(caja(*v, "Text25")->text(), "");
    escribe(caja(*v, "Text25"), "Norte"); // leaving it stores the new zone
    data::RsZONATAB->setIndex("ZONASINDICE");
    // The zone was typed as 2 but is stored under the ten-digit code, so that is the key to look
    // for.
    data::RsZONATAB->Seek("=", {"0000000002"});
    ASSERT_FALSE(data::RsZONATAB->noMatch());
    EXPECT_EQ(data::RsZONATAB->value("ZONDESCRIPCION"), "Norte");
    data::RsIdiomasTabla->setIndex("IdiCodigoIndice");
    data::RsIdiomasTabla->Seek("=", {"es"});
    ASSERT_FALSE(data::RsIdiomasTabla->noMatch());
    EXPECT_EQ(data::RsIdiomasTabla->value("IdiDescrip"), "Español");

    // A postal code learnt from what is typed, then offered again.
    escribe(caja(*v, "Text5"), "26200");
    escribe(caja(*v, "Text6"), "Haro");
    escribe(caja(*v, "Text1"), "La Rioja");
    // The code is learnt once its town and province have been typed, so the three boxes are filled
    // in this order.
    ASSERT_TRUE(data::BuscaCodigoPostal("26200"));
    // The town is emptied and entered again, with the postal code still in its box; the text that
    // appears can only come from the learnt row.
    caja(*v, "Text6")->clear();
    caja(*v, "Text6")->setFocus();
    EXPECT_EQ(caja(*v, "Text6")->text(), "Haro");
    EXPECT_TRUE(dialogos.Errores().isEmpty());
}

// A code typed short is filled out and looked up however its box is left:
// Enter, Tab, a click on another box, or a save from inside it.
TEST_F(VentanaClientes, UnCodigoTecleadoCortoSeCompletaYSeBuscaSeaComoSeaQueSeDeje)
{
    Anade(data::RsREPTABLA, {{"REPCODIGO", "0009"}, {"REPDESCRI", "Luis Gómez"}});
    auto v = abre<Clientes>();
    escribe(caja(*v, "Text49"), "5");
    enum class Salida { Intro, Tab, Clic };
    // Each row names the tab, the code box, its description box, another box on the same tab to
    // click on, and then what is typed and what must result.
    const struct {
        int pestana;
        const char *codigo, *descripcion, *otra, *tecleado, *completo, *nombre;
    } cajas[] = {{2, "Text32", "Text31", "Text14", "2", "0002", "Giro"},
                 {0, "Text20", "Text3", "Text8", "9", "0009", "Luis Gómez"}};
    for (const auto &c : cajas) {
        for (const auto &[salida, como] :
             {std::pair{Salida::Intro, "Intro"}, std::pair{Salida::Tab, "Tab"}, std::pair{Salida::Clic, "clic"}}) {
            SCOPED_TRACE(std::string(c.codigo) + " " + como);
            elige(v->SSTab1(), c.pestana);
            QLineEdit *codigo = caja(*v, c.codigo);
            // The description is emptied each time, since the name left by the former round would
            // hide a lookup that did not happen.
            caja(*v, c.descripcion)->clear();
            codigo->setFocus();
            // Selected text is replaced by the keys; otherwise the second round would add a 2 to
            // the 0002 already there.
            codigo->selectAll();
            QTest::keyClicks(codigo, c.tecleado);
            if (salida == Salida::Intro)
                QTest::keyClick(codigo, Qt::Key_Return);
            else if (salida == Salida::Tab)
                QTest::keyClick(codigo, Qt::Key_Tab);
            else
                QTest::mouseClick(caja(*v, c.otra), Qt::LeftButton);
            // Leaving a box may take a few turns of the event loop, so the test waits for the
            // focus to go, up to a limit, before it reads the texts.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !codigo->hasFocus(); }, torvex::test::kEsperaMaxima));
            EXPECT_EQ(codigo->text(), c.completo);
            EXPECT_EQ(caja(*v, c.descripcion)->text(), c.nombre);
        }
    }

    // Saved without leaving the box: filled out and looked up first.
    elige(v->SSTab1(), 2);
    QLineEdit *pago = caja(*v, "Text32");
    caja(*v, "Text31")->clear();
    pago->setFocus();
    pago->selectAll();
    QTest::keyClicks(pago, "2");
    // The focus is still in the box, so no leaving has filled out the code yet; the save has to do
    // it before it stores.
    alt(*v, Qt::Key_G);
    const std::optional<Cliente> c = FichaCliente::Lee("0000000005");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->campos.value("CliFormaPagoCodigo").toString(), "0002");
    EXPECT_EQ(c->campos.value("CliFormaPagoDesc").toString(), "Giro");
    // The representative was left by the loop above and is stored by the same save, filled out
    // too.
    EXPECT_EQ(c->campos.value("RepresentanteCodigo").toString(), "0009");
    EXPECT_TRUE(dialogos.Peticiones().isEmpty()) << dialogos.Mensajes().join(u'|').toStdString();
}

// A document can hand a customer code to this window through the shared search state. The code 42
// comes with spaces around it and exists, so the customer is shown; 43 does not, and opens a blank
// one ready to fill.
TEST_F(VentanaClientes, DesdeUnDocumentoLlegaElCodigoQueCrear)
{
    Anade(data::RsClientesTabla, {{"CliCodigo", "0000000042"}, {"CliNombre", "Ya existe"}});
    for (const char *codigo : {" 42 ", "43"}) {
        // Set before the window opens, because the window shows the code as soon as it is up.
        session::busqueda().CodigoACrear = QString::fromLatin1(codigo);
        auto v = abre<Clientes>();
        // At this point the code is only trimmed; the lookup comes when the box is left with Tab.
        EXPECT_EQ(caja(*v, "Text49")->text(), QString::fromLatin1(codigo).trimmed());
        caja(*v, "Text49")->setFocus(); // a code handed in is not cleared
        QTest::keyClick(caja(*v, "Text49"), Qt::Key_Tab);
        EXPECT_TRUE(v->SSTab1()->isEnabled());
        EXPECT_EQ(caja(*v, "Text51")->text(), QString::fromLatin1(codigo) == " 42 " ? "Ya existe" : "");
        EXPECT_EQ(session::busqueda().CodigoSeleccionado, "");
        // The search state outlives the window, so the code is emptied before the next round and
        // the tests after it.
        session::busqueda().CodigoACrear.clear();
    }
}

TEST_F(VentanaClientes, EnterYLaCuentaPropuesta)
{
    auto v = abre<Clientes>();
    escribe(caja(*v, "Text49"), "123");
    // The discount box lies on an inner tab of the third tab; both must be shown, as a hidden box
    // cannot take the focus.
    v->SSTab1()->setCurrentIndex(2);
    control<QTabWidget>(*v, "SSTab2")->setCurrentIndex(1);
    // A discount is a percentage: past 100 or no figure, refused where it is
    // typed, kept with the focus; one moves on.
    const struct {
        const char *tecleado, *queda;
        bool rechazo;
    } numeros[] = {{"12,5", "12,50", false}, {",5", "0,50", false}, {"12.5", "12,50", false},
                   {"1234,5", "1234,5", true}, {"abc", "abc", true}};
    for (const auto &n : numeros) {
        SCOPED_TRACE(n.tecleado);
        QLineEdit *c = caja(*v, "Text24");
        c->setFocus();
        c->clear();
        // Earlier messages are dropped so that each round compares its own; the answer queued next
        // is given only when a refusal is expected.
        dialogos.Limpia();
        if (n.rechazo)
            dialogos.Responde(ui::vbOK);
        QTest::keyClicks(c, n.tecleado);
        QTest::keyClick(c, Qt::Key_Return);
        EXPECT_EQ(c->text(), n.queda);
        if (n.rechazo) {
            EXPECT_EQ(dialogos.Mensajes().join(u'|').toStdString(),
                      "«" + std::string(n.tecleado)
                          + "» no es un porcentaje: escriba una cifra de 0 a 100, con 2 decimales como mucho.");
            EXPECT_TRUE(c->hasFocus());
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return caja(*v, "Text10")->hasFocus(); }, torvex::test::kEsperaMaxima));
        }
    }
    // The last case left abc in the box, which holds the focus; a valid figure lets the test go on
    // to another tab.
    caja(*v, "Text24")->setText(QStringLiteral("0,00"));
    v->SSTab1()->setCurrentIndex(0);
    caja(*v, "Text8")->setFocus();
    QTest::keyClick(caja(*v, "Text8"), Qt::Key_Return); // a left-aligned box only moves on
    EXPECT_TRUE(QTest::qWaitFor([&] { return !caja(*v, "Text8")->hasFocus(); }, torvex::test::kEsperaMaxima));

    // The code's number is used, without its leading zeros, and filled up to ten digits after 430.
    // Eight digits make eleven, kept whole; a code with letters proposes nothing, and an account
    // already there is left alone.
    const struct {
        const char *codigo, *cuenta, *propuesta;
    } cuentas[] = {{"0000000123", "", "4300000123"},
                   {"12345678", "", "43012345678"}, // longer than the width, not cut
                   {"ABC", "", ""},
                   {"0000000123", "5720000001", "5720000001"}};
    for (const auto &c : cuentas) {
        caja(*v, "Text49")->setText(c.codigo);
        caja(*v, "Text9")->setText(c.cuenta);
        // The account is proposed when its box is entered, so the focus first goes elsewhere; on a
        // box that already had it, nothing would happen in the later rounds.
        caja(*v, "Text8")->setFocus();
        caja(*v, "Text9")->setFocus();
        EXPECT_EQ(caja(*v, "Text9")->text(), c.propuesta) << c.codigo;
    }
}

TEST_F(VentanaClientes, LasOrdenesDeLaBarraYSusCandados)
{
    for (const char *c : {"0000000003", "0000000004"})
        Anade(data::RsClientesTabla, {{"CliCodigo", c}, {"CliNombre", QString("Cliente ") + c}});
    auto v = abre<Clientes>();
    // The customers stored are 1, 3 and 4. Going past either end empties the window, and from an
    // empty window both buttons lead to the first customer, so ATRAS does not jump to the last
    // one.
    const struct {
        const char *orden;
        const char *muestra;
    } paseo[] = {{"AVANZAR", "0000000001"}, {"AVANZAR", "0000000003"}, {"ATRAS", "0000000001"},   {"ATRAS", ""},
                 {"ATRAS", "0000000001"},   {"AVANZAR", "0000000003"}, {"AVANZAR", "0000000004"}, {"AVANZAR", ""},
                 {"AVANZAR", "0000000001"}};
    for (const auto &p : paseo) {
        lateral(*v, p.orden);
        EXPECT_EQ(caja(*v, "Text49")->text(), p.muestra) << p.orden;
    }

    v->LimpiaClientes();
    // Used in order: OK for the notice that no customer is chosen, No for the first confirmation,
    // Yes for the second.
    dialogos.Responde(ui::vbOK).Responde(ui::vbNo).Responde(ui::vbYes);
    alt(*v, Qt::Key_B);
    EXPECT_EQ(dialogos.Ultima().texto, "Para borrar un Cliente deberá seleccionarlo previamente.");
    EXPECT_EQ(dialogos.Ultima().titulo, "Torvex.- Borrado de Clientes.");
    escribe(caja(*v, "Text49"), "3");
    lateral(*v, "BORRAR");
    EXPECT_EQ(dialogos.Ultima().texto, "El Cliente Cliente 0000000003 será eliminado. ¿Está seguro?");
    // The second button, No, is the default one, so a stray Enter on this question deletes
    // nothing.
    EXPECT_EQ(dialogos.Ultima().flags, ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2);
    EXPECT_TRUE(FichaCliente::Tabla().Existe("0000000003"));
    lateral(*v, "BORRAR");
    EXPECT_FALSE(FichaCliente::Tabla().Existe("0000000003"));
    EXPECT_EQ(caja(*v, "Text49")->text(), "");

    // A customer with an invoice stays, and the user is told why.
    Anade(data::TablaFacturas, {{"FACTURANumero", 1.0}, {"FACTURACanal", "00"}, {"FACTURANumcli", "0000000004"}});
    escribe(caja(*v, "Text49"), "4");
    dialogos.Responde(ui::vbOK);
    lateral(*v, "BORRAR");
    EXPECT_EQ(dialogos.Ultima().texto, "El cliente no se puede eliminar: tiene facturas en el ejercicio 2026.");
    EXPECT_TRUE(FichaCliente::Tabla().Existe("0000000004"));

    // The listings ask the report dialog; the labels by article tick articles first.
    lateral(*v, "LISTADO");
    ASSERT_EQ(listados.size(), 1);
    EXPECT_EQ(listados[0].tipo, 525);
    EXPECT_TRUE(listados[0].plantilla.endsWith("/Informes/lisclien.rpt"));
    EXPECT_EQ(listados[0].bases.size(), 4);
    // The article search opens before the labels are listed. It is closed here with nothing
    // ticked, and the listing is still asked for.
    enLaBusqueda([](session::LISEM &d) {
        EXPECT_EQ(session::busqueda().TipoBusqueda, 111);
        d.close();
    });
    lateral(*v, "ETI2");
    activa(v.get());
    ASSERT_EQ(listados.size(), 2);
    EXPECT_EQ(listados[1].tipo, 1099);
    alt(*v, Qt::Key_I);
    ASSERT_EQ(listados.size(), 3);
    EXPECT_EQ(listados[2].titulo, "Indice General de Clientes");

    // With the warning option on, leaving with a customer shown asks first.
    session::estado().AvisoDatosNoGuardados = 1;
    // No keeps the window open after the side bar's SALIR; Yes lets Alt+S close it.
    dialogos.Responde(ui::vbNo).Responde(ui::vbYes);
    lateral(*v, "SALIR");
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(dialogos.Ultima().titulo, "TorVex.- Gestión Comercial");
    alt(*v, Qt::Key_S);
    EXPECT_FALSE(v->isVisible());

    // Options that begin with "No" take saving and deleting away.
    RegistryStore().createKey(Hive::CurrentUser, opciones::ClaveApariencia);
    opciones::EscribeOpcion("ModiCliente", "No");
    opciones::EscribeOpcion("BorraCliente", "Nooo");
    // A new window is opened after the options are written, and its side bar comes without the two
    // buttons.
    auto bloqueada = abre<Clientes>();
    EXPECT_FALSE(bloqueada->BarraLateral()->FindItem("GRABAR"));
    EXPECT_FALSE(bloqueada->BarraLateral()->FindItem("BORRAR"));
    escribe(caja(*bloqueada, "Text49"), "4");
    caja(*bloqueada, "Text51")->setText("Cambiado");
    // Taking the buttons away is not enough: the shortcuts must do nothing as well. Reading the
    // customer below proves that it was neither changed nor deleted.
    alt(*bloqueada, Qt::Key_G);
    alt(*bloqueada, Qt::Key_B);
    EXPECT_EQ(FichaCliente::Lee("0000000004")->campos.value("CliNombre"), "Cliente 0000000004");
    EXPECT_FALSE(bloqueada->menucli()->findChild<QAction *>("eliminar")->isEnabled());
    EXPECT_TRUE(dialogos.Errores().isEmpty());
}

TEST_F(VentanaClientes, LasRejillasMarcanUnaPredeterminadaCompruebanArticulosYBorranLineas)
{
    // Graba returns no value when all went well and the reason when it did not; the rest needs
    // this customer, number 7, in the table.
    ASSERT_EQ(FichaCliente::Graba(Completo(), {}, true), std::nullopt);
    auto v = abre<Clientes>();
    escribe(caja(*v, "Text49"), "7");
    FlexGrid *dir = v->vsFlexGrid(1);
    dir->setCellChecked(ui::CellRange(2, 5), FlexGrid::Checked);
    dir->setRow(2);
    // Setting the tick from code is not an edit, so the signal is emitted by hand. The window then
    // unticks the other lines of the grid, which leaves a single default address.
    emit dir->AfterEdit(2, 5);
    EXPECT_EQ(dir->CellChecked(1, 5), FlexGrid::Unchecked);
    EXPECT_EQ(dir->CellChecked(2, 5), FlexGrid::Checked);
    EXPECT_EQ(v->vsFlexGrid(2)->CellChecked(2, 6), FlexGrid::Checked); // the banks keep theirs

    // The edit limit belongs to the grid: a column without one keeps the last.
    const struct {
        int rejilla;
        std::vector<int> columnas; // edited in this order
        int limite;
    } limites[] = {{2, {4, 5}, 10}, {2, {0, 5}, 35}, {2, {3}, 2}, {1, {1}, 0},
                   {1, {6, 1}, 35}, {4, {1}, 5},     {4, {2}, 15}};
    for (const auto &l : limites) {
        FlexGrid *g = v->vsFlexGrid(l.rejilla);
        bool cancela = false;
        for (int c : l.columnas)
            emit g->BeforeEdit(1, c, cancela);
        EXPECT_EQ(g->EditMaxLength(), l.limite) << l.rejilla << "/" << l.columnas.back();
    }

    // An article that is none is refused where it is typed: the cell stays
    // open with it, filled out, to be mended; nothing is added.
    FlexGrid *tar = v->vsFlexGrid(6);
    // The row count is taken before typing, so that a line added by a refused article would be
    // noticed.
    const int filas = tar->Rows();
    elige(v->SSTab1(), 6);
    // A code with letters is left as typed, while 9 is filled out to ten digits before it is
    // looked up and refused.
    for (const auto &[tecleado, queda] : {std::pair{"X9", "X9"}, std::pair{"9", "0000000009"}}) {
        SCOPED_TRACE(tecleado);
        dialogos.Limpia();
        dialogos.Responde(ui::vbOK);
        test::TecleaEnRejilla(*tar, 2, 0, tecleado);
        EXPECT_EQ(dialogos.Mensajes(),
                  QStringList{"El artículo introducido no existe. Por favor introduzca un dódigo válido"});
        EXPECT_EQ(dialogos.Ultima().titulo, "TorVex 2000 - Gestión Empresarial");
        EXPECT_TRUE(tar->isEditing());
        EXPECT_EQ(tar->EditText(), queda);
        // Ends the edit that the refusal kept open; the cell goes back to its former empty text,
        // ready for the next round.
        tar->cancelEdit();
        EXPECT_EQ(tar->TextMatrix(2, 0), "");
        EXPECT_EQ(tar->Rows(), filas);
    }
    // In the periodic items one is looked for in the articles' search; none
    // chosen, the cell stays open with it too.
    FlexGrid *cyc = v->vsFlexGrid(3);
    elige(v->SSTab1(), 3);
    enLaBusqueda([](session::LISEM &d) { d.close(); });
    test::TecleaEnRejilla(*cyc, 9, 0, "8");
    EXPECT_TRUE(cyc->isEditing());
    EXPECT_EQ(cyc->EditText(), "0000000008");
    cyc->cancelEdit();
    EXPECT_EQ(cyc->TextMatrix(9, 0), "");
    elige(v->SSTab1(), 6);
    // Column typed in, then the row and column expected after it: 3 goes on to 4, 6 jumps to the
    // start of the next line, and 7 stays where it is.
    const struct {
        int col, fila, colTras;
    } avance[] = {{3, 1, 4}, {6, 2, 0}, {7, 1, 7}};
    for (const auto &a : avance) {
        tar->Select(1, a.col);
        emit tar->AfterEdit(1, a.col);
        EXPECT_EQ(tar->Row(), a.fila) << a.col;
        EXPECT_EQ(tar->Col(), a.colTras) << a.col;
    }

    // "&Eliminar Linea" deletes the stored line of the tab shown, at once.
    QAction *eliminar = v->menucli()->findChild<QAction *>("eliminar");
    // Tab, the grid on it, and the row to delete. The numbers of tab and grid differ for the
    // phones, which are grid 4 on the first tab.
    const struct {
        int pestana, rejilla, fila;
    } lineas[] = {{0, 4, 1}, {1, 1, 2}, {2, 2, 1}, {3, 3, 30}, {6, 6, 1}};
    for (const auto &l : lineas) {
        SCOPED_TRACE(l.pestana);
        v->SSTab1()->setCurrentIndex(l.pestana);
        FlexGrid *g = v->vsFlexGrid(l.rejilla);
        // The command works on the current row of the grid in the tab shown, so both are set
        // before it is triggered.
        g->setRow(l.fila);
        eliminar->trigger();
        EXPECT_EQ(g->TextMatrix(l.fila, 0), "");
    }
    // Read from the table without saving the window, which shows that the lines were deleted by
    // the command itself.
    const Cliente c = *FichaCliente::Lee("0000000007");
    EXPECT_EQ(c.telefonos.size(), 1);
    EXPECT_EQ(c.direcciones.size(), 1);
    EXPECT_EQ(c.bancos.size(), 1);
    EXPECT_EQ(c.conceptos.size(), 1);
    EXPECT_TRUE(c.tarifas.isEmpty());
    // A line never stored keeps its cells.
    v->SSTab1()->setCurrentIndex(3);
    v->vsFlexGrid(3)->setTextMatrix(8, 0, "Z1");
    v->vsFlexGrid(3)->setRow(8);
    eliminar->trigger();
    EXPECT_EQ(v->vsFlexGrid(3)->TextMatrix(8, 0), "Z1");
}

TEST_F(VentanaClientes, ElExtractoDeSuCuentaYLasVentasPorMes)
{
    Anade(data::RsClientesTabla, {{"CliCodigo", "0000000006"}, {"CliNombre", "Con apuntes"}, {"CliPGC", 4300000006.0}});
    // The amounts shown come from moneda, while debe and haber tell the side. The last entry has
    // both, so its 7 counts twice: 100 and 7 make 107 debit, 40 and 7 make 47 credit, and the
    // balance is 60.
    const struct {
        const char *fecha, *asiento;
        double debe, haber, moneda;
    } apuntes[] = {{"05/03/2026", "0000001", 166.386 * 100, 0, 100},
                   {"20/01/2026", "0000002", 0, 166.386 * 40, 40},
                   {"03/05/2026", "0000003", 1, 1, 7}};
    int n = 0;
    for (const auto &a : apuntes)
        Anade(data::Rslineaapunte, {{"NumeroAsiento", a.asiento},
                                    {"NumeroLinea", QString::number(++n)},
                                    {"FechaAsiento", a.fecha},
                                    {"CuentaAsiento", "4300000006"},
                                    {"ConceptoAsiento", "Concepto"},
                                    {"DebeAsiento", a.debe},
                                    {"HaberAsiento", a.haber},
                                    {"Moneda", a.moneda}});
    Anade(data::TablaFacturas, {{"FACTURANumero", 1.0},
                                {"FACTURACanal", "00"},
                                {"FACTURAFecha", "10/02/2026"},
                                {"FACTURANumcli", "0000000006"}});
    Anade(data::TablaFacturas, {{"FACTURANumero", 1.0},
                                {"FACTURACanal", "AB"},
                                {"FACTURAFecha", "10/02/2026"},
                                {"FACTURANumcli", "0000000099"}}); // the same number, another customer
    // Both invoices have number 1 and differ in the channel. Lines must be matched by both, or the
    // 50 units of the other customer would be added to the 4 expected.
    Anade(data::LineasFacturas, {{"FACTURAS2Numero", 1.0},
                                 {"FACTURAS2Linea", 1.0},
                                 {"FACTURAS2Canal", "00"},
                                 {"FACTURAS2CodArticulo", "0000000001"},
                                 {"FACTURAS2Cantidad", 4.0},
                                 {"FACTURAS2Importe", 100.0}});
    Anade(data::LineasFacturas, {{"FACTURAS2Numero", 1.0},
                                 {"FACTURAS2Linea", 1.0},
                                 {"FACTURAS2Canal", "AB"},
                                 {"FACTURAS2CodArticulo", "0000000001"},
                                 {"FACTURAS2Cantidad", 50.0},
                                 {"FACTURAS2Importe", 999.0}});
    // The article is found first, since Edit and Update work on the record the Seek left current.
    // Its two costs differ, 15 and 10, so the result tells which one was used.
    data::RsArticulosTabla->setIndex("ARTCODIGOINDICE");
    data::RsArticulosTabla->Seek("=", {"0000000001"});
    data::RsArticulosTabla->Edit();
    data::RsArticulosTabla->setValue("UltCompra", "15");
    data::RsArticulosTabla->setValue("MedioCoste", 10.0);
    data::RsArticulosTabla->Update();

    auto v = abre<Clientes>();
    escribe(caja(*v, "Text49"), "6");
    FlexGrid *libro = v->vsFlexGrid(5);
    // Heading, totals and the three entries; the totals come first and the entries after them.
    ASSERT_EQ(libro->Rows(), 5);
    EXPECT_EQ(libro->TextMatrix(1, 0), "Totales");
    EXPECT_EQ(libro->TextDisplay(1, 4), "107,00");
    EXPECT_EQ(libro->TextDisplay(1, 5), "47,00");
    EXPECT_EQ(libro->TextDisplay(1, 6), "60,00");
    EXPECT_EQ(libro->CellBackColor(1, 3), QColor(0, 0, 128));
    EXPECT_EQ(libro->TextMatrix(2, 0), "03/05/2026"); // newest first
    EXPECT_EQ(libro->TextDisplay(2, 6), "0,00");       // debit and credit on one line
    EXPECT_EQ(libro->CellForeColor(3, 4), QColor(0, 0, 255));

    // From 05/03: the day comes first.
    caja(*v, "MaskEdBox5")->setText("05/03/2026");
    caja(*v, "MaskEdBox6")->setFocus();
    // Enter in the end date reloads the ledger, so the start date has to be set before it.
    QTest::keyClick(caja(*v, "MaskEdBox6"), Qt::Key_Return);
    ASSERT_EQ(libro->Rows(), 4);
    EXPECT_EQ(libro->TextMatrix(3, 0), "05/03/2026");

    elige(v->SSTab1(), 7);
    FlexGrid *ventas = v->vsFlexGrid(7);
    const struct {
        const char *tipoCoste;
        // The cost type picks the article's cost: 01 takes the average, 4 units at 10 making 40,
        // and 02 the last purchase, 4 at 15 making 60.
        const char *coste;
    } costes[] = {{"01", "40,00"}, {"02", "60,00"}};
    for (const auto &c : costes) {
        session::estado().TipoPrecioCoste = QString::fromLatin1(c.tipoCoste);
        // The customer is already loaded, so the figures are worked out again by hand after the
        // cost type changes.
        v->CARGOESTADISTICAS();
        EXPECT_EQ(ventas->TextDisplay(2, 1), "4,00") << c.tipoCoste;
        EXPECT_EQ(ventas->TextDisplay(2, 2), c.coste);
        EXPECT_EQ(ventas->TextDisplay(2, 3), "100,00");
        EXPECT_EQ(ventas->TextMatrix(1, 3), ""); // January: nothing sold
        EXPECT_EQ(ventas->TextMatrix(13, 0), "Totales");
        EXPECT_EQ(ventas->TextDisplay(13, 3), "100,00");
    }
    elige(v->SSTab4(), 1);
    EXPECT_EQ(v->Graph1()->chart()->title(), "Gráfico Estadístico de Margenes Mensuales");
}


// Which lines count in the months, from either source, and what the chart
// shows of them.
TEST_F(VentanaClientes, VentasPorMesSegunElOrigenYSuGrafico)
{
    Anade(data::RsClientesTabla, {{"CliCodigo", "0000000006"}, {"CliNombre", "Con ventas"}});
    data::RsArticulosTabla->setIndex("ARTCODIGOINDICE");
    data::RsArticulosTabla->Seek("=", {"0000000001"});
    data::RsArticulosTabla->Edit();
    data::RsArticulosTabla->setValue("MedioCoste", 10.0);
    data::RsArticulosTabla->Update();
    session::estado().TipoPrecioCoste = "01";
    // Invoice 2 has a date with single-digit day and month, and invoice 3 a month 13; neither
    // gives a month to count in. The other two fall in February and April.
    const struct {
        double numero;
        const char *fecha;
    } facturas[] = {{1, "10/02/2026"}, {2, "5/3/2026"}, {3, "10/13/2026"}, {4, "11/04/2026"}};
    for (const auto &f : facturas)
        Anade(data::TablaFacturas, {{"FACTURANumero", f.numero},
                                    {"FACTURACanal", "00"},
                                    {"FACTURAFecha", f.fecha},
                                    {"FACTURANumcli", "0000000006"}});
    // February gets 4 and 2 units, 100 and 30 in sales, and a cost of 4 times 10, as the unknown
    // article has none: 130 less 40 leaves a margin of 90. The two April lines cancel out.
    const struct {
        double numero;
        const char *articulo;
        double cantidad, importe;
    } lineas[] = {{1, "0000000001", 4, 100}, {1, "NOEXISTE", 2, 30}, {2, "0000000001", 1, 10},
                  {3, "0000000001", 1, 10},  {4, "0000000001", 1, 10}, {4, "0000000001", -1, -10}};
    double n = 0;
    for (const auto &l : lineas)
        Anade(data::LineasFacturas, {{"FACTURAS2Numero", l.numero},
                                     {"FACTURAS2Linea", ++n},
                                     {"FACTURAS2Canal", "00"},
                                     {"FACTURAS2CodArticulo", l.articulo},
                                     {"FACTURAS2Cantidad", l.cantidad},
                                     {"FACTURAS2Importe", l.importe}});
    // A delivery note in June, a month without invoices, so the figures shown tell which source
    // was read. Its 7 units cost 70 and sell for 70, and the zero margin is shown blank.
    Anade(data::TablaAlbaranes, {{"ALBARANNumero", 1.0},
                                 {"ALBARANCanal", "00"},
                                 {"ALBARANFecha", "01/06/2026"},
                                 {"ALBARANNumcli", "0000000006"}});
    Anade(data::LineasAlbaranes, {{"ALBARAN2Numero", 1.0},
                                  {"ALBARAN2Linea", 1.0},
                                  {"ALBARAN2Canal", "00"},
                                  {"ALBARAN2CodArticulo", "0000000001"},
                                  {"ALBARAN2Cantidad", 7.0},
                                  {"ALBARAN2Importe", 70.0}});

    auto v = abre<Clientes>();
    FlexGrid *ventas = v->vsFlexGrid(7);
    // Choosing the first source while the window loads fills the grid once:
    // no customer yet, so only the blank total row.
    ASSERT_EQ(ventas->Rows(), 14);
    EXPECT_EQ(ventas->TextMatrix(13, 0), "Totales");
    EXPECT_EQ(ventas->TextMatrix(13, 3), "");

    escribe(caja(*v, "Text49"), "6");
    elige(v->SSTab1(), 7);
    const auto fila = [ventas](int f) {
        return QStringList{ventas->TextDisplay(f, 1), ventas->TextDisplay(f, 2), ventas->TextDisplay(f, 3),
                           ventas->TextDisplay(f, 4)};
    };
    const QStringList vacia{"", "", "", ""};
    // The first source is tried again at the end, so that figures left from the delivery notes
    // would show up in June or in the totals.
    const struct {
        int origen;
        QStringList febrero, junio, totales;
    } casos[] = {
        // The unknown article costs nothing; March's and the thirteenth
        // month's lines name no month; April cancels out.
        {0, {"6,00", "40,00", "130,00", "90,00"}, vacia, {"6,00", "40,00", "130,00", "90,00"}},
        {1, vacia, {"7,00", "70,00", "70,00", ""}, {"7,00", "70,00", "70,00", ""}},
        {0, {"6,00", "40,00", "130,00", "90,00"}, vacia, {"6,00", "40,00", "130,00", "90,00"}},
    };
    auto *origen = control<QComboBox>(*v, "Combo4");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.origen);
        origen->setCurrentIndex(c.origen);
        // Changing the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so it is emitted by hand.
        emit origen->activated(c.origen);
        EXPECT_EQ(fila(2), c.febrero);
        // Rows follow the months, with January in row 1, so row 3 is March and row 13 holds the
        // totals. An empty month shows blanks rather than zeros.
        EXPECT_EQ(fila(3), vacia);
        EXPECT_EQ(fila(4), vacia);
        EXPECT_EQ(fila(6), c.junio);
        ASSERT_EQ(ventas->Rows(), 14);
        EXPECT_EQ(ventas->TextMatrix(13, 0), "Totales");
        EXPECT_EQ(fila(13), c.totales);
    }

    // The chart plots the current column; the month names plot zeros under
    // the title already shown.
    const struct {
        int columna;
        const char *titulo;
        double febrero;
    } graficos[] = {
        {1, "Gráfico Estadístico de Unidades Vendidas", 6},
        {3, "Gráfico Estadístico de Ventas Mensuales", 130},
        {0, "Gráfico Estadístico de Ventas Mensuales", 0},
    };
    for (const auto &g : graficos) {
        SCOPED_TRACE(g.columna);
        // The first tab is shown before the column is chosen, so that going to the chart is a real
        // tab change in each round and the chart is drawn again.
        elige(v->SSTab4(), 0);
        ventas->Select(1, g.columna);
        elige(v->SSTab4(), 1);
        QChart *grafico = v->Graph1()->chart();
        EXPECT_EQ(grafico->title(), QString::fromUtf8(g.titulo));
        ASSERT_EQ(grafico->series().size(), 1);
        auto *barras = qobject_cast<QBarSeries *>(grafico->series()[0]);
        ASSERT_NE(barras, nullptr);
        ASSERT_EQ(barras->barSets().size(), 1);
        // One bar for each month, counted from 0: position 1 is February, the only month with
        // sales here, and position 0 is January.
        ASSERT_EQ(barras->barSets()[0]->count(), 12);
        EXPECT_EQ(barras->barSets()[0]->at(1), g.febrero);
        EXPECT_EQ(barras->barSets()[0]->at(0), 0);
        // Select put the grid on row 1, and drawing the chart leaves it on row 12. Code that runs
        // after the chart cannot count on the row chosen before.
        EXPECT_EQ(ventas->Row(), 12);
    }
}

} // namespace
