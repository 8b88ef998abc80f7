// The article window driven as a user drives it.
#include "PruebaArticulos.h"

#include "data/compras/ComprasAlbaranes.h"
#include "data/companias/Ofertas.h"
#include "data/companias/PlanContable.h"
#include "masters/articulos/CuentasArticulo.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/companias/ExportTxt.h"
#include "data/maestros/Familias.h"
#include "data/ventas/Facturas.h"
#include "masters/articulos/FichaArticulo.h"
#include "masters/marco/ImagenMaestro.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/registry/Registro.h"
#include "platform/registry/RegistryStore.h"
#include "session/inicio/EstadoSesion.h"
#include "session/mando/TerminalesAbiertos.h"
#include "session/opciones/OpcionesPrograma.h"
#include "platform/core/ProgramFolder.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "support/BasePrueba.h"
#include "support/TestEnv.h"
#include "support/Espera.h"
#include "support/TecleoEnRejilla.h"

#include <QChart>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace torvex;
using namespace torvex::masters;
using test::Anade;

namespace {

// Fixture for the tests of the article window. It takes window opening, widget lookup,
// stored-record reads and the scripted dialogs from its base, and adds the lookup of one inner tab
// widget. A test queues its answers with dialogos.Responde before the action that raises the
// question, then acts on the window, then compares the widgets and the stored record, which Campo
// and StockDe read past the window.
class Articulos : public test::PruebaArticulos
{
protected:
    // Looks the widget up by object name, so the text here must match the name the window gives
    // it; findChild returns null otherwise, and the caller uses the result at once.
    static QTabWidget *SSTab10(MANTART &v) { return v.findChild<QTabWidget *>("SSTab10"); }
};

// Round trip of one article: typed in, saved, read back by its code. The result is compared three
// times, in the widgets, in the fields of the record and in the ledger accounts the save creates,
// because a value can look right on screen and still be stored in another form.
TEST_F(Articulos, UnArticuloCreadoEnLaVentanaSeLeeIgual)
{
    auto v = abre<MANTART>();
    lateral(*v, "NUEVA");
    // Nothing is stored yet, so the code proposed is 1 filled out to ten digits. The two accounts
    // carry the same ordinal after their prefixes 700 and 600.
    EXPECT_EQ(Caja(*v, "ICCODIGO")->text(), "0000000001");
    EXPECT_EQ(Caja(*v, "CCUENTADEVENTAS")->text(), "7000000001");
    EXPECT_EQ(Caja(*v, "CCUENTADECOMPRAS")->text(), "6000000001");
    EXPECT_TRUE(v->SSTab1()->isEnabled());

    // What the user types, box by box, and what the box shows once read back.
    const struct {
        // Index of the tab that holds the box. The loop shows that tab before typing, because a
        // widget on a hidden page cannot take the keyboard focus.
        int pestana;
        // What is typed and what is read differ where the window reshapes an entry: family 1
        // becomes 0001, supplier 25 becomes 0000000025, the till price 15 shows as 15,00, and
        // 10,456 is rounded to 10,46.
        const char *caja, *tecleado, *leido;
    } cajas[] = {
        {0, "ICDESCRIPCION", "Tornillo de acero inoxidable para madera", "Tornillo de acero inoxidable para madera"},
        {0, "Text2", "PRV-77", "PRV-77"},
        {0, "CCODFAMILIA", "1", "0001"},
        {0, "CPRECIOMEDCOSTE", "12,5", "12,5"},
        {0, "CPRECULTCOMPRA", "1234,5", "1234,5"},
        {0, "CSTOCKMINIMO", "3", "3"},
        {0, "CSTOCKMAXIMO", "100", "100"},
        // The initial stock goes into the default warehouse; the stock typed
        // after it is what the warehouses add up to.
        {0, "Text6", "10,456", "10,46"},
        {0, "CSTOCK", "10", "10"},
        {0, "CTASAPUNTVERDE", "0,05", "0,05"},
        {0, "Text5", "Pasillo 4", "Pasillo 4"},
        {0, "CPRECIOTPV", "15", "15,00"},
        {0, "CDTOTPV", "5", "5,00"},
        {1, "CDIASCADUCIDAD", "30", "30"},
        {1, "CDIASGARANTIA", "365", "365"},
        {1, "CCODFABRICANTE", "42", "0042"},
        {1, "CPROVEEDOR", "25", "0000000025"},
        {1, "txtReferenciaArticulo", "8412345678905", "8412345678905"},
        {1, "Text3", "Caja de 100", "Caja de 100"},
        {2, "CLIBRE1", "Color", "Color"},
        {2, "CCAMPOLIBREDES1", "Gris", "Gris"},
        {2, "CAPARTIRMES", "04", "04"},
    };
    // Has to come before the loop: CAPARTIRMES is in the table, and that box is disabled in an
    // article that is not billed periodically.
    Marca(*v, "CFACTURPERIODICA")->setChecked(true); // opens the periodic billing boxes
    for (const auto &c : cajas) {
        v->SSTab1()->setCurrentIndex(c.pestana);
        escribe(Caja(*v, c.caja), QString::fromUtf8(c.tecleado));
    }
    EXPECT_EQ(Caja(*v, "CSTOCKVENTA")->text(), "7"); // 10 - 3
    // Neither name was typed. They come from looking up the filled-out codes 0042 and 0000000025
    // when the code boxes are left.
    EXPECT_EQ(Caja(*v, "CDESCRIFABRICANTE")->text(), "Acme");
    EXPECT_EQ(Caja(*v, "CPROVEEDORNOMBRE")->text(), "Suministros Norte");
    v->findChild<QPlainTextEdit *>("Text1")->setPlainText("Cabeza hexagonal\nRosca completa");
    Lista(*v, "Combo1")->setCurrentIndex(3); // rates 1, 2, 3, then 7
    EXPECT_EQ(Lista(*v, "Combo1")->currentText(), "7 - Tipo 7");
    // Entry 11 carries the symbology code 10, as the text read back further down shows. Position
    // and code are one apart, so they must not be swapped.
    Lista(*v, "cmbSimbologias")->setCurrentIndex(11);
    ui::FlexGrid *medidas = Rejilla(*v, "unidmedidas");
    for (const auto &[fila, texto] : {std::pair{1, "3"}, {3, "12"}, {5, "0,75"}, {6, "2,5"}})
        Teclea(medidas, fila, 1, QString::fromLatin1(texto));
    // In this grid row 1 holds the percentages and row 2 the prices, with tariffs A, B and C in
    // columns 1 to 3. A margin goes into one tariff and a price into another, so that both kinds
    // of entry make the round trip.
    Teclea(Rejilla(*v, "vsFlexGrid3"), 1, 1, "25");
    Teclea(Rejilla(*v, "vsFlexGrid3"), 2, 2, "19,9");
    for (const char *m : {"CNUMEROSERIE", "CARTICULOOBSOLETO", "CARTICULPUBLICABLE", "Check1"})
        Marca(*v, m)->setChecked(true);
    v->findChild<QRadioButton *>("CFACPERFIJO_2")->setChecked(true);
    // Position 2 is the entry that reads "3"; the list counts from 1.
    Lista(*v, "CFACTURARCADA")->setCurrentIndex(2);
    v->findChild<QLineEdit *>("CFECHAALTA")->setText("01/02/2026");

    lateral(*v, "GRABAR");
    EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join("|").toStdString();
    EXPECT_EQ(Caja(*v, "ICCODIGO")->text(), ""); // stored, then cleared
    // The save leaves the stored code in the shared session state, where the window that asked for
    // the article can pick it up after this one has been cleared.
    EXPECT_EQ(session::estado().ClaveBusqueda, "0000000001");

    v->SSTab1()->setCurrentIndex(0);
    // A bare 1 is enough, since the code box fills it out to 0000000001 before the record is
    // looked for.
    LeeCodigo(*v, "1");
    // save returns false when the file cannot be written, so a missing artifact folder fails the
    // test here.
    EXPECT_TRUE(v->grab().save(test::artifactDir() + "/MANTART_Ficha.png"));
    for (const auto &c : cajas)
        EXPECT_EQ(Caja(*v, c.caja)->text(), QString::fromUtf8(c.leido)) << c.caja;
    EXPECT_EQ(Caja(*v, "CSTOCKVENTA")->text(), "7");
    // The article record keeps its own copy of the family's description, and the box must agree
    // with that copy.
    EXPECT_EQ(Caja(*v, "CDESFAMILIA")->text(), Campo("0000000001", "DescripcionFamilia").toString());
    EXPECT_EQ(v->findChild<QPlainTextEdit *>("Text1")->toPlainText(), "Cabeza hexagonal\nRosca completa");
    EXPECT_EQ(Lista(*v, "Combo1")->currentText(), "7 - Tipo 7");
    EXPECT_EQ(Lista(*v, "cmbSimbologias")->currentText(), "10 - EAN 13");
    EXPECT_EQ(Lista(*v, "CFACTURARCADA")->currentText(), "3");
    EXPECT_EQ(Caja(*v, "CFECHAALTA")->text(), "01/02/2026");
    // The box has an input mask: displayText keeps the blanks of an empty date, while text would
    // drop them.
    EXPECT_EQ(Caja(*v, "CFECHABAJA")->displayText(), "__/__/____");
    for (const auto &[fila, texto] : {std::pair{1, "3"}, {3, "12"}, {5, "0,75"}, {6, "2,5"}})
        EXPECT_EQ(medidas->TextMatrix(fila, 1), QString::fromLatin1(texto)) << fila;
    EXPECT_EQ(Rejilla(*v, "vsFlexGrid3")->TextMatrix(1, 1), "25");
    EXPECT_EQ(Rejilla(*v, "vsFlexGrid3")->TextMatrix(2, 2), "19,9");
    for (const char *m : {"CNUMEROSERIE", "CARTICULOOBSOLETO", "CARTICULPUBLICABLE", "CFACTURPERIODICA", "Check1"})
        EXPECT_TRUE(Marca(*v, m)->isChecked()) << m;
    // These three were left unticked. A save or a read that set each mark regardless would pass
    // the loop above and fail here.
    for (const char *m : {"CCONTROLSTOCKNUM", "CSERVICIO", "CEXLUSIVOINTERNET"})
        EXPECT_FALSE(Marca(*v, m)->isChecked()) << m;
    EXPECT_TRUE(v->findChild<QRadioButton *>("CFACPERFIJO_2")->isChecked());
    EXPECT_TRUE(v->findChild<QRadioButton *>("CFACPERFIJO_2")->isEnabled());

    // As the record keeps it, for the other parts of the program.
    const QString c = QStringLiteral("0000000001");
    // The record keeps the rate itself, 7, and not the position 3 it was chosen by.
    EXPECT_EQ(Campo(c, "TipoIVA").toString(), "7");
    EXPECT_EQ(Campo(c, "MedioCoste").toDouble(), 12.5);
    // This cost is stored as text with its decimal comma, unlike the average cost above, which is
    // a number. Code that reads both must convert this one.
    EXPECT_EQ(Campo(c, "UltCompra").toString(), "1234,5");
    // 10,456 was typed: the rounding to two decimals reaches the record and is not just a matter
    // of display.
    EXPECT_EQ(Campo(c, "CampoNumeroLibre4").toDouble(), 10.46);
    EXPECT_EQ(Campo(c, "CuentaVentas").toDouble(), 7000000001.0);
    EXPECT_EQ(Campo(c, "ARTISIMBOLOGIACODIGOBARRAS").toString(), "10");
    EXPECT_EQ(Campo(c, "FacturaVariable").toString(), "1");
    EXPECT_EQ(Campo(c, "FacturaFijo").toString(), "0");
    // Here it is the position in CFACTURARCADA that is stored, 2, and not the "3" shown there.
    EXPECT_EQ(Campo(c, "IniFactMesOrigen").toDouble(), 2);
    // A date left blank is stored as the empty mask, so a search for articles without this date
    // cannot look for an empty string.
    EXPECT_EQ(Campo(c, "FabricFecBaja").toString(), "__/__/____");
    EXPECT_EQ(Campo(c, "CampoTextoLibre2").toString(), "1");
    // The two ledger accounts went into the chart with their titles.
    for (const auto &[cuenta, titulo] : {std::pair{"7000000001", "Ventas Tornillo de acero inoxidable"},
                                         std::pair{"6000000001", "Compras Tornillo de acero inoxidabl"}}) {
        // A title is "Ventas " or "Compras " plus the description, cut at 35 characters. The first
        // word takes 7 and leaves 28, enough for "Tornillo de acero inoxidable"; the second takes
        // 8, leaves 27 and loses the last e. Seek searches the current index, so setIndex has to
        // come first.
        data::Rscta->setIndex("INDCTA");
        data::Rscta->Seek("=", {QString::fromLatin1(cuenta)});
        // Stops the test instead of going on: after a Seek that finds nothing there is no current
        // record to read the title from.
        ASSERT_FALSE(data::Rscta->noMatch()) << cuenta;
        EXPECT_EQ(data::Rscta->value("titulodelacuenta").toString(), QString::fromUtf8(titulo));
    }
}

} // namespace

namespace {

// The price option of the company, the cost box the user changes, what it
// is changed to and the answer to the question (0: none must come).
struct CasoCoste {
    // The option decides which cost box the prices follow. In the cases below 01 goes with
    // CPRECULTCOMPRA and 03 with CPRECIOMEDCOSTE, and under 02 and 04 a change of cost asks
    // nothing.
    const char *opcion, *caja, *tecleado;
    // Also read as a truth value further down, which works because neither vbYes nor vbNo is 0.
    int respuesta;
    // Where the answer is no, or nothing is asked, these are the prices the article was stored
    // with: 12.5, 10 and 13.33.
    double a, b, c; // prices of tariffs A, B and C afterwards
};

// After a customer's save the shared account record still holds its
// identity: the article's accounts go into the chart and the export queue
// without it.
TEST_F(Articulos, LasCuentasDelArticuloNoLlevanLosDatosDeOtroTercero)
{
    // The queue's database has to be created before it can be opened, and both must be done before
    // Escribe adds to it.
    data::CreaBDExportTxt();
    data::AbreBDExportTxt();
    // Puts the shared record in the state a customer's save leaves it in. A leak would show below
    // as this address, postcode, town, tax number or telephone.
    data::cuentaEnCurso() = {"4300000042", "FERRETERIA SOL", "C/ MAYOR 1", "08901", "L'HOSPITALET", "B12345678",
                             "930000000", ""};
    // One call writes both accounts, sales first, each titled with its own word before the
    // article's description.
    masters::CuentasArticulo{"7000000009", "6000000009", "Tornillo"}.Escribe();
    for (const char *cuenta : {"7000000009", "6000000009"}) {
        SCOPED_TRACE(cuenta);
        data::Rscta->setIndex("INDCTA");
        data::Rscta->Seek("=", {QString::fromLatin1(cuenta)});
        ASSERT_FALSE(data::Rscta->noMatch());
        for (const char *campo : {"domicilio", "CP", "localidad", "NIF", "telefono", "fax"})
            EXPECT_EQ(data::Rscta->value(campo).toString(), "") << campo;
    }
    QStringList lineas;
    dao::RecordsetRef rs = data::BaseExportTxt->OpenRecordset("SELECT * FROM EXPORTXTTABLAPLAN", dao::RecordsetType::Snapshot);
    // section includes both its ends, so 0 to 12 keeps the first thirteen comma-separated values,
    // the last six of which must be empty. What a line carries after them is not compared.
    for (; !rs->eof(); rs->MoveNext())
        lineas << rs->value("EXPPLANCAMPO").toString().section(QLatin1Char(','), 0, 12);
    rs->Close();
    EXPECT_EQ(lineas, (QStringList{"7000000009,Ventas Tornillo,4300,0,0,5,A,,,,,,",
                                   "6000000009,Compras Tornillo,4300,0,0,5,A,,,,,,"}));
}

TEST_F(Articulos, LosPreciosDeTarifaSiguenAlCosteCambiado)
{
    // 25 %, 0 % and 33,333 % over a cost of 10.
    const CasoCoste casos[] = {
        {"03", "CPRECIOMEDCOSTE", "12", ui::vbYes, 15, 12, 16},   // 12 + 3,99996 rounded to cents
        {"03", "CPRECIOMEDCOSTE", "12", ui::vbNo, 12.5, 10, 13.33},
        {"03", "CPRECIOMEDCOSTE", "10,00", 0, 12.5, 10, 13.33},  // the same cost retyped
        {"03", "CPRECIOMEDCOSTE", "", 0, 12.5, 10, 13.33},
        {"03", "CPRECULTCOMPRA", "12", 0, 12.5, 10, 13.33},      // not the option's box
        {"01", "CPRECULTCOMPRA", "8", ui::vbYes, 10, 8, 10.67},
        {"02", "CPRECIOMEDCOSTE", "12", 0, 12.5, 10, 13.33},
        {"04", "CPRECULTCOMPRA", "12", 0, 12.5, 10, 13.33},
    };
    for (const CasoCoste &c : casos) {
        SCOPED_TRACE(std::string(c.opcion) + " " + c.caja + " " + c.tecleado);
        // The save at the end of a round changes A1, so the old record is removed and built again
        // before the next one. Seek uses the index chosen here.
        data::RsArticulosTabla->setIndex("ARTCODIGOINDICE");
        data::RsArticulosTabla->Seek("=", {"A1"});
        if (!data::RsArticulosTabla->noMatch())
            data::RsArticulosTabla->Delete();
        // Fields 1 to 3 are the margins of the three tariffs and 7 to 9 their prices. They agree
        // with the cost of 10: 25 % gives 12.5 and 33.333 % gives 13.33.
        Articulo("A1", {{"MedioCoste", 10.0}, {"UltCompra", "10"}, {"TarifaPrecioVenta1", 25.0},
                        {"TarifaPrecioVenta2", 0.0}, {"TarifaPrecioVenta3", 33.333}, {"TarifaPrecioVenta7", 12.5},
                        {"TarifaPrecioVenta8", 10.0}, {"TarifaPrecioVenta9", 13.33}});
        FijaOpcionPrecios(QString::fromLatin1(c.opcion));
        // Empties the record of earlier dialogs, so that the count checked below belongs to this
        // round alone.
        dialogos.Limpia();
        auto v = abre<MANTART>();
        LeeCodigo(*v, "A1");
        // Queued just when a question is due. One that comes without being expected shows up in
        // the count of requests below.
        if (c.respuesta)
            dialogos.Responde(c.respuesta);
        escribe(Caja(*v, c.caja), QString::fromLatin1(c.tecleado));
        EXPECT_EQ(dialogos.Peticiones().size(), c.respuesta ? 1 : 0);
        EXPECT_TRUE(dialogos.Errores().isEmpty());
        if (c.respuesta) {
            EXPECT_EQ(dialogos.Ultima().titulo, "TorVex.- Mantenimiento de Articulos");
        }
        ui::FlexGrid *t = Rejilla(*v, "vsFlexGrid3");
        // Compared as numbers, so 12,5 and 12,50 count as the same price. Row 2 is the row of
        // prices.
        EXPECT_EQ(ui::LeeNumero(t->TextMatrix(2, 1)), c.a);
        EXPECT_EQ(ui::LeeNumero(t->TextMatrix(2, 2)), c.b);
        EXPECT_EQ(ui::LeeNumero(t->TextMatrix(2, 3)), c.c);
        // Percentages stay, shown to the two decimals a margin takes.
        EXPECT_EQ(t->TextMatrix(1, 3), "33,33");
        // The grid shows 33,33 by now. The save must not put that rounded figure in place of the
        // stored 33.333, while a price recomputed in the grid does have to reach the record.
        lateral(*v, "GRABAR");
        EXPECT_EQ(Campo("A1", "TarifaPrecioVenta9").toDouble(), c.c);
        EXPECT_EQ(Campo("A1", "TarifaPrecioVenta3").toDouble(), 33.333); // not changed here: kept as stored
    }
}

// Under option 01 the two rows follow each other over the last purchase price of 10: 25 % gives
// 12,5, and a price of 15,5 gives (15,5 / 10 - 1) * 100 = 55. Under 02 neither follows. The
// average cost of 4 is there to tell the costs apart: used by mistake, it would give 5 instead of
// 12,5.
TEST_F(Articulos, PorcentajeYPrecioDeUnaTarifaSeSiguen)
{
    Articulo("A1", {{"UltCompra", "10"}, {"MedioCoste", 4.0}});
    for (const char *opcion : {"01", "02"}) {
        SCOPED_TRACE(opcion);
        FijaOpcionPrecios(QString::fromLatin1(opcion));
        auto v = abre<MANTART>();
        LeeCodigo(*v, "A1");
        ui::FlexGrid *t = Rejilla(*v, "vsFlexGrid3");
        const bool siguen = QByteArray(opcion) == "01";
        Teclea(t, 1, 2, "25");
        EXPECT_EQ(t->TextMatrix(2, 2), siguen ? "12,5" : "0"); // 0 as stored
        // The thousands key types the decimal separator in a price.
        t->Select(2, 3);
        // The editor is opened here and sent real key presses, because the full stop is turned
        // into a comma as it is typed; setting the text would bypass that step.
        ASSERT_TRUE(t->EditCell());
        QTest::keyClicks(t->editorWidget(), "15.5");
        EXPECT_EQ(t->EditText(), "15,5");
        ASSERT_TRUE(t->commitEdit());
        EXPECT_EQ(t->TextMatrix(1, 3), siguen ? "55" : "0");
        EXPECT_EQ(t->Row(), 1); // back on the percentages
    }
}

// At cost 0 a price tells no margin: the percentage shown stays, and nothing
// divides by zero into the grid.
TEST_F(Articulos, UnPrecioSobreCosteCeroDejaElPorcentaje)
{
    Articulo("C0", {{"MedioCoste", 0.0}, {"TarifaPrecioVenta1", 10.0}});
    FijaOpcionPrecios(QStringLiteral("01"));
    auto v = abre<MANTART>();
    LeeCodigo(*v, "C0");
    ui::FlexGrid *t = Rejilla(*v, "vsFlexGrid3");
    Teclea(t, 1, 2, "30");
    EXPECT_EQ(t->TextMatrix(1, 2), "30");
    EXPECT_EQ(t->TextMatrix(2, 2), "0"); // the cost plus 30 %
    Teclea(t, 2, 2, "15");
    EXPECT_EQ(t->TextMatrix(2, 2), "15");
    EXPECT_EQ(t->TextMatrix(1, 2), "30");
    // Division by zero in floating point does not stop the program but gives inf or nan, and
    // either would reach the cell as text. That is why the cells are searched for those words.
    for (const QString &celda : {t->TextMatrix(1, 2), t->TextMatrix(2, 2)})
        EXPECT_FALSE(celda.contains(QLatin1String("inf")) || celda.contains(QLatin1String("nan"))) << celda.toStdString();
}

// A cost basis that is empty or no number leaves the price alone and, as a
// cost of 0, keeps the percentage shown; an emptied price gives a margin of 0.
TEST_F(Articulos, TarifaConCosteVacioONoNumerico)
{
    // Stored as 10 plus 20 %, a price of 12. The 12 in the cases is thus the stored price left
    // alone, and 13 is the price recomputed from 30 %.
    Articulo("A1", {{"MedioCoste", 10.0}, {"TarifaPrecioVenta2", 20.0}, {"TarifaPrecioVenta8", 12.0}});
    FijaOpcionPrecios(QStringLiteral("03"));
    const struct {
        const char *coste, *precioTecleado;
        // Price in the grid after 30 has been typed as the margin: 10 + 30 % = 13. With an empty
        // cost or "abc" the stored 12 stays, whereas a cost of 0 is a number and gives 0.
        double precioAl30;
        // Margin shown after the price has been typed as well: (15 / 10 - 1) * 100 = 50, and 0 for
        // an emptied price. Without a cost to divide by, the 30 typed before remains.
        const char *porcentaje;
    } casos[] = {
        {"", "15", 12, "30"},
        {"abc", "15", 12, "30"},
        {"10", "", 13, "0"},
        {"10", "15", 13, "50"},
        {"0", "15", 0, "30"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string("'") + c.coste + "' '" + c.precioTecleado + "'");
        auto v = abre<MANTART>();
        LeeCodigo(*v, "A1");
        // Set directly and not typed: under option 03, changing this box as a user does raises the
        // question about updating the prices, and no answer to it is queued here.
        Caja(*v, "CPRECIOMEDCOSTE")->setText(QString::fromLatin1(c.coste));
        ui::FlexGrid *t = Rejilla(*v, "vsFlexGrid3");
        Teclea(t, 1, 2, "30");
        EXPECT_EQ(ui::LeeNumero(t->TextMatrix(2, 2)), c.precioAl30);
        Teclea(t, 2, 2, QString::fromLatin1(c.precioTecleado));
        EXPECT_EQ(t->TextMatrix(1, 2), c.porcentaje);
        EXPECT_EQ(t->Row(), 1);
    }
}

// Leaving the measures grid, its current cell takes its column's colour.
TEST_F(Articulos, PesosYMedidasSinResaltarAlSalir)
{
    auto v = abre<MANTART>();
    ui::FlexGrid *m = Rejilla(*v, "unidmedidas");
    // The captions in column 0 have a background of their own and the values in column 1 are
    // white. A highlight of the same colour as the column makes the current cell look like its
    // neighbours.
    const struct {
        int columna;
        QColor color;
    } casos[] = {{0, QColor(255, 224, 192)}, {1, QColor(255, 255, 255)}};
    for (const auto &c : casos) {
        m->Select(3, c.columna);
        // Raised by hand, so the check does not depend on the test window really having the focus
        // to lose.
        emit m->LostFocus();
        // Qt paints a selection with the Active colours while the window is active and with the
        // Inactive ones otherwise. Setting just one of the two would leave the cell lit in the
        // other state.
        EXPECT_EQ(m->palette().color(QPalette::Inactive, QPalette::Highlight), c.color) << c.columna;
        EXPECT_EQ(m->palette().color(QPalette::Active, QPalette::Highlight), c.color) << c.columna;
    }
}

// Over the tariffs and stock tabs the light goes back to idle.
TEST_F(Articulos, LaLuzSeApagaSobreTarifasYStock)
{
    auto v = abre<MANTART>();
    // Sends the move straight to the widget without touching the pointer. sendEvent returns after
    // the event has been handled, so the state of the light can be read on the next line.
    const auto mueve = [](QWidget *w) {
        QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    mueve(v->imgob());
    // Stops here if the light did not come on, since the check that it goes out would then prove
    // nothing.
    ASSERT_TRUE(v->LuzEncendida());
    mueve(v->findChild<QTabWidget *>("SSTab2"));
    EXPECT_FALSE(v->LuzEncendida());
}

// A save has to add what the user changed to what is stored at that moment, not write back the
// figures on screen. In 0001 the window read 10 and the user made it 12, a change of +2; meanwhile
// the record fell to 7, so 9 is right and 12 would undo the sale.
TEST_F(Articulos, ElStockMovidoPorOtroProgramaSeConservaAlGrabar)
{
    Articulo("A1", {{"Stock", 15.0}});
    Stock("A1", "0001", 10, {{"CSTOCKULTIMAENTRADA", "02/01/2026"}, {"CSTOCKRESERVADO", 2.0}, {"CSTOCKPTESALIR", 1.0}});
    Stock("A1", "0002", 5);
    auto v = abre<MANTART>();
    LeeCodigo(*v, "A1");
    ui::FlexGrid *g = Rejilla(*v, "vsFlexGrid2");
    ASSERT_EQ(g->Rows(), 6); // titles, four warehouses, total
    EXPECT_EQ(g->TextMatrix(1, 0), "0001");
    EXPECT_EQ(g->TextMatrix(1, 1), "10");
    EXPECT_EQ(g->TextMatrix(1, 2), "02/01/2026");
    EXPECT_EQ(g->TextMatrix(1, 5), "2"); // what is reserved
    EXPECT_EQ(g->TextMatrix(5, 0), "Total");
    EXPECT_EQ(g->TextMatrix(5, 1), "15,00");

    // Meanwhile a terminal sells 3 from 0001 and a purchase puts 1 into 0002.
    const auto mueve = [](const char *almacen, const char *cantidad) {
        // A separate process, so the change arrives through the database file and not through the
        // recordsets this test has open.
        QProcess otro;
        otro.start(QStringLiteral(TORVEX_MUEVE_STOCK_HELPER),
                   {"00001", "2026", "A1", QString::fromLatin1(almacen), QString::fromLatin1(cantidad)});
        // A failed ASSERT in here leaves just the lambda, and the test goes on. It also means that
        // the lambda must return nothing.
        ASSERT_TRUE(otro.waitForFinished(30000));
        ASSERT_EQ(otro.exitCode(), 0) << otro.readAllStandardError().toStdString();
    };
    mueve("0001", "-3");
    mueve("0002", "1");

    Teclea(g, 1, 1, "12");  // the user counts 2 more in 0001
    // 12 + 5: the window keeps adding the figures it read. The -3 and the +1 of the other process
    // are not in this sum.
    EXPECT_EQ(Caja(*v, "CSTOCK")->text(), "17");
    EXPECT_EQ(g->TextMatrix(5, 1), "17,00");
    Teclea(g, 1, 5, "4");   // and reserves 2 more
    Teclea(g, 3, 4, "6");   // 0003 has no row yet
    lateral(*v, "GRABAR");
    EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join("|").toStdString();

    EXPECT_EQ(StockDe("A1", "0001"), 9);  // 10 - 3 + 2
    EXPECT_EQ(StockDe("A1", "0001", "CSTOCKRESERVADO"), 4);
    // Reserving 2 more, from 2 to 4, also raises what is waiting to go out by 2, from 1 to 3,
    // although that column was not edited.
    EXPECT_EQ(StockDe("A1", "0001", "CSTOCKPTESALIR"), 3);
    EXPECT_EQ(StockDe("A1", "0002"), 6);  // untouched by the save: the purchase stays
    // The save creates the missing row for 0003 because a figure was typed there. Its stock stays
    // at 0, since just the pending entry was given.
    EXPECT_EQ(StockDe("A1", "0003", "CSTOCKPTEENTRAR"), 6);
    EXPECT_EQ(StockDe("A1", "0003"), 0);
    EXPECT_EQ(StockDe("A1", "0004"), -999); // nothing changed there: no row written
    data::RsCSTOCK->Seek("=", {"A1", "0001"});
    // Counting stock by hand is no purchase: the date of the last entry stays as it was.
    EXPECT_EQ(data::RsCSTOCK->value("CSTOCKULTIMAENTRADA").toString(), "02/01/2026");
}

// Only the stock column feeds the article's stock box; any edit recomputes
// the total row.
TEST_F(Articulos, EditarElStockPorAlmacen)
{
    Articulo("A1", {{"Stock", 15.0}});
    Stock("A1", "0001", 10);
    Stock("A1", "0002", 5);
    auto v = abre<MANTART>();
    LeeCodigo(*v, "A1");
    ui::FlexGrid *g = Rejilla(*v, "vsFlexGrid2");
    ASSERT_EQ(g->Rows(), 6);
    // The steps build on one another. From 10 + 5 the date changes nothing, 7 in the second
    // warehouse gives 17, the refused text leaves 17, and 1,5 in the fourth gives 18,5.
    const struct {
        int fila, col;
        const char *tecleado, *existencias, *total;
    } pasos[] = {
        {1, 2, "03/02/2026", "15", "15,00"}, // a date: the box stays
        {2, 1, "7", "17", "17,00"},
        {3, 1, "abc", "17", "17,00"}, // no quantity: refused where typed, it adds nothing
        {4, 1, "1,5", "18,5", "18,50"},
    };
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.tecleado);
        // A refused entry takes its own path, because commitEdit returns false and leaves the
        // editor open. It is cancelled afterwards so that the next step starts from a cell at
        // rest.
        if (QLatin1String(p.tecleado) == QLatin1String("abc")) {
            g->Select(p.fila, p.col);
            ASSERT_TRUE(g->EditCell());
            g->setEditText(QString::fromLatin1(p.tecleado));
            dialogos.Responde(ui::vbOK);
            EXPECT_FALSE(g->commitEdit());
            EXPECT_EQ(dialogos.Ultima().texto.toStdString(),
                      "«abc» no es una cantidad: escriba una cifra de menos de 1.000.000.000.000 en más o en menos, con "
                      "5 decimales como mucho.");
            g->cancelEdit();
        } else {
            Teclea(g, p.fila, p.col, QString::fromLatin1(p.tecleado));
        }
        EXPECT_EQ(Caja(*v, "CSTOCK")->text(), p.existencias);
        // The total row is computed again in its place: the row count stays at 6 and the total at
        // row 5, however many edits there were.
        ASSERT_EQ(g->Rows(), 6);
        EXPECT_EQ(g->TextMatrix(5, 0), "Total");
        EXPECT_EQ(g->TextMatrix(5, 1), p.total);
        // Computing the total must not carry the current cell off to another row.
        EXPECT_EQ(g->Row(), p.fila);
    }
}

TEST_F(Articulos, StockPorAlmacenDeServiciosYSinCodigo)
{
    Articulo("S1", {{"TipoEsServicio", "1"}});
    Articulo("A1");
    Stock("A1", "0001", 5);
    Stock("A1", "0003", 7);
    // The service is given a stock row too, so the empty grid below comes from the kind of article
    // and not from a lack of figures.
    Stock("S1", "0001", 9);
    auto v = abre<MANTART>();
    ui::FlexGrid *g = Rejilla(*v, "vsFlexGrid2");
    // No code: every warehouse, no figures, the total.
    ASSERT_EQ(g->Rows(), 6);
    EXPECT_EQ(g->TextMatrix(4, 0), "0004");
    EXPECT_EQ(g->TextMatrix(1, 1), "");
    EXPECT_EQ(g->TextMatrix(5, 0), "Total");

    LeeCodigo(*v, "A1");
    EXPECT_EQ(g->TextMatrix(1, 1), "5");
    EXPECT_EQ(g->TextMatrix(3, 1), "7");
    EXPECT_EQ(g->TextDisplay(5, 1), "12,00");

    LeeCodigo(*v, "S1"); // a service moves no stock: nothing is listed
    for (int f = 1; f < g->Rows(); ++f)
        EXPECT_EQ(g->TextMatrix(f, 0), "") << f;
    // The total row goes together with the warehouses; the last row left is not a subtotal.
    EXPECT_FALSE(g->IsSubtotal(g->Rows() - 1));
    lateral(*v, "DATOS"); // a new article is no service: every warehouse again
    EXPECT_FALSE(Marca(*v, "CSERVICIO")->isChecked());
    EXPECT_EQ(g->TextMatrix(1, 0), "0001");
    EXPECT_EQ(g->TextMatrix(5, 0), "Total");
    LeeCodigo(*v, "A1");
    // 8 typed over the stored 5. Since the article is then marked as a service, the save has to
    // drop this change, and 5 is what must be read afterwards.
    Teclea(g, 1, 1, "8");
    Marca(*v, "CSERVICIO")->setChecked(true); // saved as a service: no stock moves
    lateral(*v, "GRABAR");
    EXPECT_EQ(StockDe("A1", "0001"), 5);
    EXPECT_EQ(Campo("A1", "TipoEsServicio").toString(), "1");
}

TEST_F(Articulos, ExistenciasYStockDeVenta)
{
    auto v = abre<MANTART>();
    LeeCodigo(*v, "N1");
    escribe(Caja(*v, "CSTOCK"), "10");
    escribe(Caja(*v, "CSTOCKMINIMO"), "3");
    EXPECT_EQ(Caja(*v, "CSTOCKVENTA")->text(), "7");
    Caja(*v, "CSTOCKMINIMO")->clear();
    // Clearing the box puts a 0 into it at once, without leaving it, and the stock for sale
    // follows as 10 - 0.
    EXPECT_EQ(Caja(*v, "CSTOCKMINIMO")->text(), "0");
    EXPECT_EQ(Caja(*v, "CSTOCKVENTA")->text(), "10");
    escribe(Caja(*v, "CSTOCKMINIMO"), "12");
    // 10 - 12: the stock for sale may go below zero and is shown so, not cut off at 0.
    EXPECT_EQ(Caja(*v, "CSTOCKVENTA")->text(), "-2");

    // Right-aligned boxes: the full stop types a comma, Enter shows two decimals.
    QLineEdit *coste = Caja(*v, "CPRECIOMEDCOSTE");
    coste->setFocus();
    QTest::keyClicks(coste, "1234.5");
    EXPECT_EQ(coste->text(), "1234,5");
    QTest::keyClick(coste, Qt::Key_Return);
    EXPECT_EQ(coste->text(), "1.234,50");
    // Lets waiting events run before the focus is looked at, so that a move of focus queued by the
    // Enter key has taken place.
    QTest::qWait(0);
    EXPECT_NE(QApplication::focusWidget(), coste);
    escribe(Caja(*v, "CPRECIOTPV"), "0,5");
    EXPECT_EQ(Caja(*v, "CPRECIOTPV")->text(), "0,50");
}

} // namespace

namespace {

TEST_F(Articulos, ReferenciaDeCodigoDeBarras)
{
    // B2 holds twelve digits without the check digit. The last case types all thirteen,
    // 4006381333931, and must still be recognised as the same reference.
    Articulo("B2", {{"ARTIMENSAJECODIGOBARRAS", "400638133393"}, {"ARTISIMBOLOGIACODIGOBARRAS", "10"}});
    auto v = abre<MANTART>();
    LeeCodigo(*v, "A1");
    v->SSTab1()->setCurrentIndex(1);
    QLineEdit *ref = Caja(*v, "txtReferenciaArticulo");
    EXPECT_EQ(ref->text(), "8412345"); // a new article starts from the company's EAN prefix and code
    ref->clear();
    // This button puts the company's start of the reference back into the emptied box and leaves
    // the cursor after its seven characters, ready for the rest to be typed.
    v->findChild<QToolButton *>("Picture4")->click();
    EXPECT_EQ(ref->text(), "8412345");
    EXPECT_EQ(ref->cursorPosition(), 7);

    // Symbology entry, reference typed, the reference afterwards, the box's title and text.
    const struct {
        // Position in the symbology list; 0 stands for none chosen and 11 for EAN 13.
        int entrada;
        // Checking an EAN 13 of twelve digits completes it. For 841234567890 the digits weighted
        // 1, 3, 1, 3 and so on add up to 105, and 5 more reach the next ten, so the box ends as
        // 8412345678905. The same number ending in 6 is refused and left as typed.
        const char *referencia, *queda, *titulo, *texto;
        int icono;
    } casos[] = {
        {0, "123", "123", "Faltan datos", "Seleccione una simbologia de la lista", ui::vbExclamation},
        {11, "", "", "Faltan datos", "Introduzca una referencia", ui::vbExclamation},
        {11, "841234567890", "8412345678905", "Referencia válida", "La referencia introducida es correcta",
         ui::vbInformation},
        {11, "8412345678905", "8412345678905", "Referencia válida", "La referencia introducida es correcta",
         ui::vbInformation},
        {11, "8412345678906", "8412345678906", "Referencia no válida", "La referencia introducida no es correcta",
         ui::vbCritical},
        {12, "7351353", "7351353", "Referencia válida", "La referencia introducida es correcta", ui::vbInformation},
        {4, "ABC-1", "ABC-1", "Referencia válida", "La referencia introducida es correcta", ui::vbInformation},
        {11, "4006381333931", "4006381333931", "Referencia repetida",
         "La referencia introducida ya la tiene el artículo B2 - Artículo B2", ui::vbExclamation},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.referencia);
        Lista(*v, "cmbSimbologias")->setCurrentIndex(c.entrada);
        ref->setText(QString::fromLatin1(c.referencia));
        // One answer for each case, since each check ends in a message box, whether the reference
        // is good or not. It must be waiting before the click.
        dialogos.Responde(ui::vbOK);
        v->findChild<QToolButton *>("Picture5")->click();
        EXPECT_EQ(ref->text(), QString::fromLatin1(c.queda));
        EXPECT_EQ(dialogos.Ultima().titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(dialogos.Ultima().texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(dialogos.Ultima().icono, c.icono);
    }

    // A reference another article carries is not stored with this one.
    Caja(*v, "ICDESCRIPCION")->setText("Copia");
    // The loop leaves 4006381333931 and entry 11 in the window, and this save starts from them.
    dialogos.Responde(ui::vbOK);
    lateral(*v, "GRABAR");
    EXPECT_EQ(dialogos.Ultima().texto, "La referencia de código de barras 4006381333931 ya la tiene el artículo B2 - "
                                       "Artículo B2: el artículo no se ha grabado.");
    // Campo gives back an invalid value when there is no such record, which shows that the refusal
    // stored nothing at all.
    EXPECT_FALSE(Campo("A1", "ArtCodigo").isValid());
    EXPECT_EQ(ref->text(), "4006381333931"); // the window keeps what was typed

    // One the symbology does not take is stored empty, with no message.
    ref->setText("84123456789");
    // 84123456789 has eleven digits, one short of the twelve that can be completed. The dialogs
    // have not been cleared, so the number of them before and after the save is compared.
    const auto mensajes = dialogos.Peticiones().size();
    lateral(*v, "GRABAR");
    EXPECT_EQ(dialogos.Peticiones().size(), mensajes);
    EXPECT_EQ(Campo("A1", "ARTIMENSAJECODIGOBARRAS").toString(), "");
    EXPECT_EQ(Campo("A1", "ARTISIMBOLOGIACODIGOBARRAS").toString(), "");
    EXPECT_EQ(Campo("A1", "ARTICODIGOBARRAS").toString(), "");
}

// The two options are held to on each road to a save or a deletion: the side bar, the access keys,
// the button and the calls made without a window.
TEST_F(Articulos, LasOpcionesDeGrabarYBorrarValenPorTodosLosCaminos)
{
    CREACLAVES();
    const struct {
        // The text counts exactly as written. For saving, "No" and "Normal" forbid it while a
        // lower-case "no" allows it. For deleting, "No" forbids it and an empty value allows it.
        const char *modi, *borra;
        bool graba, borrar;
    } casos[] = {{"No", "Si", false, true}, {"Normal", "", false, true}, {"no", "No", true, false}, {"Si", "Si", true, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.modi) + "/" + c.borra);
        opciones::EscribeOpcion("ModiArticul", QString::fromLatin1(c.modi));
        opciones::EscribeOpcion("BorraArticul", QString::fromLatin1(c.borra));
        // The article and both options are in place before the window opens, because its side bar
        // leaves out the commands that the options forbid.
        Articulo("X1");
        auto v = abre<MANTART>();
        QStringList claves;
        for (const auto *item : v->BarraLateral()->Groups(1)->Items())
            claves << item->Key();
        EXPECT_EQ(claves.contains("GRABAR"), c.graba);
        EXPECT_EQ(claves.contains("BORRAR"), c.borrar);
        LeeCodigo(*v, "X1");
        Caja(*v, "ICDESCRIPCION")->setText("Cambiada");
        // The access key and the button do not go through the side bar, so a missing entry there
        // is not enough to stop a save.
        alt(*v, Qt::Key_G);
        v->findChild<QPushButton *>("Command2")->click();
        EXPECT_EQ(Campo("X1", "Descripcion").toString() == "Cambiada", c.graba);
        // A driver without the window is held by the same options.
        ArticuloAGrabar a;
        a.codigo = "X2";
        a.nuevo = true;
        a.campos = {{"ArtCodigo", "X2"}};
        // Both sides are truth values, so this holds just when the refusal for lack of permission
        // and the option agree, in either direction.
        EXPECT_EQ(FichaArticulo::Graba(a, {}).resultado == ResultadoGrabacion::SinPermiso, !c.graba);
        // Without permission no question is due, so no answer may be left waiting for the next
        // dialog.
        if (c.borrar)
            dialogos.Responde(ui::vbYes);
        // Where the save was allowed it has cleared the window, so the article has to be read
        // again before the deletion is tried.
        LeeCodigo(*v, "X1");
        alt(*v, Qt::Key_B);
        EXPECT_EQ(Campo("X1", "ArtCodigo").isValid(), !c.borrar);
        EXPECT_EQ(FichaArticulo::PuedeBorrar(), c.borrar);
        EXPECT_TRUE(dialogos.Errores().isEmpty());
        // X1 is still there when deleting is forbidden, and X2 when the direct save went through.
        // Both are removed so that the next round can create them afresh.
        data::RsArticulosTabla->setIndex("ARTCODIGOINDICE");
        for (const char *codigo : {"X1", "X2"}) {
            data::RsArticulosTabla->Seek("=", {codigo});
            if (!data::RsArticulosTabla->noMatch())
                data::RsArticulosTabla->Delete();
        }
    }
    // Options that cannot be read take both commands away.
    QFile almacen(RegistryStore().fileOf(Hive::CurrentUser));
    // Overwrites the settings file of the current user as a whole, so no earlier option survives
    // beside the broken text.
    ASSERT_TRUE(almacen.open(QIODevice::WriteOnly | QIODevice::Truncate));
    almacen.write("{ roto");
    almacen.close();
    // Settings that cannot be read are taken strictly. An empty BorraArticul in the loop above
    // still allowed the deletion, but here both commands are gone.
    auto v = abre<MANTART>();
    EXPECT_EQ(v->BarraLateral()->FindItem("GRABAR"), nullptr);
    EXPECT_EQ(v->BarraLateral()->FindItem("BORRAR"), nullptr);
}

// An article can be held by its stock, by a line in a document of this or an earlier year, or by
// an offer. The reason shown names the warehouse, the file or the offer. One that nothing holds
// goes after a confirmation, together with those of its accounts no other article uses.
TEST_F(Articulos, UnArticuloConStockDocumentosUOfertasNoSeBorra)
{
    // A closed year's delivery notes, besides the open year's files.
    {
        // The inner scope ends this helper's life before the window is opened and the folder is
        // looked through.
        test::BasePrueba viejo(sesion().CarpetaEmpresa + "Albaranes2025.MDB");
        viejo.tabla("ALBARANESLineas", {{"ALBARAN2CodArticulo", dao::FieldType::Text, 10}}, {{"A4"}});
    }
    Articulo("A1");
    Stock("A1", "0002", 3);
    Articulo("A2");
    Anade(data::LineasFacturas, {{"FACTURAS2Numero", 1.0}, {"FACTURAS2Linea", 1.0}, {"FACTURAS2Canal", "00"},
                                 {"FACTURAS2CodArticulo", "A2"}});
    Articulo("A3");
    Anade(data::RsArticulosPorOferta, {{"OfCodigo", "0007"}, {"OfCodArticulo", "A3"}});
    Articulo("A4");
    Articulo("A5");
    // A5 is the gift of its offer, whereas A3 above is the article on offer. They sit in different
    // tables, and the check has to look at both.
    Anade(data::RsOfertasTabla, {{"OfCodigo", "0009"}, {"OfRegaloCodigo", "A5"}});
    Articulo("A6", {{"CuentaVentas", 7000000006.0}, {"CuentaCompras", 6000000006.0}});
    Stock("A6", "0001", 0); // a row at zero holds nothing
    // A7 shares its sales account with A6 and has none of A6's purchase account, which is what
    // decides the fate of the two accounts below.
    Articulo("A7", {{"CuentaVentas", 7000000006.0}});
    for (const char *cuenta : {"7000000006", "6000000006"})
        Anade(data::Rscta, {{"numcuenta", cuenta}, {"titulodelacuenta", "Cuenta"}});
    const struct {
        const char *codigo, *motivo;
    } guardados[] = {
        {"A1", "El artículo tiene stock o pendientes en el almacén 0002: no se puede eliminar mientras los tenga."},
        {"A2", "Hay documentos con este artículo (Facturas2026.MDB): no se puede eliminar mientras los tenga."},
        {"A3", "El artículo está en la oferta 0007: no se puede eliminar mientras lo esté."},
        {"A4", "Hay documentos con este artículo (Albaranes2025.MDB): no se puede eliminar mientras los tenga."},
        {"A5", "El artículo está en la oferta 0009: no se puede eliminar mientras lo esté."},
    };
    auto v = abre<MANTART>();
    // After each refusal the code is still in its box: the window is cleared by a deletion that
    // took place, not by one that was turned down.
    for (const auto &g : guardados) {
        SCOPED_TRACE(g.codigo);
        LeeCodigo(*v, g.codigo);
        dialogos.Responde(ui::vbOK);
        lateral(*v, "BORRAR");
        EXPECT_EQ(dialogos.Ultima().texto, QString::fromUtf8(g.motivo));
        EXPECT_TRUE(Campo(g.codigo, "ArtCodigo").isValid());
        EXPECT_EQ(Caja(*v, "ICCODIGO")->text(), g.codigo);
    }

    dialogos.Responde(ui::vbNo);
    LeeCodigo(*v, "A6");
    lateral(*v, "BORRAR");
    EXPECT_EQ(dialogos.Ultima().texto, "El Artículo seleccionado será eliminado. ¿Está seguro?");
    // The second button, No, is the default, so that pressing Enter without reading does not
    // delete the article.
    EXPECT_EQ(dialogos.Ultima().botonPorDefecto, 2);
    EXPECT_TRUE(Campo("A6", "ArtCodigo").isValid());
    dialogos.Responde(ui::vbYes);
    // The refusal left A6 on screen, so the access key can delete it without reading it again.
    alt(*v, Qt::Key_B);
    EXPECT_FALSE(Campo("A6", "ArtCodigo").isValid());
    EXPECT_EQ(Caja(*v, "ICCODIGO")->text(), "");
    // Its purchase account went; the sales account another article has stays.
    data::Rscta->setIndex("INDCTA");
    data::Rscta->Seek("=", {"6000000006"});
    EXPECT_TRUE(data::Rscta->noMatch());
    data::Rscta->Seek("=", {"7000000006"});
    EXPECT_FALSE(data::Rscta->noMatch());

    // An empty code box, and a code that is not stored.
    dialogos.Responde(ui::vbOK);
    lateral(*v, "BORRAR");
    EXPECT_EQ(dialogos.Ultima().texto, "Para borrar un Artículo deberá seleccionarlo previamente.");
    EXPECT_EQ(dialogos.Ultima().titulo, "Torvex.- Borrado de Artículos.");
    LeeCodigo(*v, "ZZ");
    dialogos.Responde(ui::vbYes);
    lateral(*v, "BORRAR");
    // A code with no record behind it: the window is not cleared, as it was after A6, and no error
    // is raised.
    EXPECT_EQ(Caja(*v, "ICCODIGO")->text(), "ZZ");
    EXPECT_TRUE(dialogos.Errores().isEmpty());
}

} // namespace

namespace {

// The six marks of an article's control and kind are the article's own: a
// new one begins without them, however New is asked for and whether the
// article before it was just saved or read, and is stored so.
TEST_F(Articulos, UnArticuloNuevoNoLlevaLasMarcasDelAnterior)
{
    // Pairs of check box and stored field. The field holds "1" for a ticked box and "0" for one
    // that is not.
    const char *const marcas[][2] = {{"CNUMEROSERIE", "NumerosSerie"},         {"CCONTROLSTOCKNUM", "ControlStockNumSerie"},
                                     {"CPORLOTES", "EsLotes"},                 {"CFECHACADUCIDAD", "ControlFechaCaducidad"},
                                     {"CMATERIAPRIMA", "TipoMateriaPrima"},     {"CSERVICIO", "TipoEsServicio"}};
    auto v = abre<MANTART>();
    lateral(*v, "NUEVA");
    const QString marcado = Caja(*v, "ICCODIGO")->text();
    escribe(Caja(*v, "ICDESCRIPCION"), "Con todas las marcas");
    v->SSTab1()->setCurrentIndex(1);
    // click toggles, so a single click ticks a box just because a new article starts with it
    // unticked.
    for (const auto &m : marcas)
        Marca(*v, m[0])->click();
    lateral(*v, "GRABAR");
    for (const auto &m : marcas)
        ASSERT_EQ(Campo(marcado, m[1]).toString(), "1") << m[1];

    const struct {
        const char *nuevo; // "ALT+N", or the list bar's key
        bool leido;        // the marked article read first (else just saved)
    } casos[] = {{"ALT+N", false}, {"NUEVA", false}, {"DATOS", false}, {"ALT+N", true}, {"NUEVA", true}, {"DATOS", true}};
    // Numbers the codes S1, S2 and on for the ways that leave the code box empty. A code must not
    // come twice, or the window would read the article stored under it instead of starting a new
    // one.
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.nuevo) + (c.leido ? " tras leerlo" : " tras grabarlo"));
        if (c.leido) {
            LeeCodigo(*v, marcado);
            ASSERT_TRUE(Marca(*v, "CNUMEROSERIE")->isChecked());
        } else {
            // Entering the code brings the marked article back; the loop after it makes sure that
            // the marks are on before the article is saved again.
            escribe(Caja(*v, "ICCODIGO"), marcado);
            v->SSTab1()->setCurrentIndex(1);
            for (const auto &m : marcas)
                ASSERT_TRUE(Marca(*v, m[0])->isChecked()) << m[0];
            lateral(*v, "GRABAR");
        }
        if (QLatin1String(c.nuevo) == QLatin1String("ALT+N"))
            alt(*v, Qt::Key_N);
        else
            lateral(*v, c.nuevo);
        for (const auto &m : marcas)
            EXPECT_FALSE(Marca(*v, m[0])->isChecked()) << m[0];
        // Some of the ways to a new article propose a code and others just clear the window. The
        // save needs one, so it is filled in where it is missing.
        if (Caja(*v, "ICCODIGO")->text().isEmpty())
            escribe(Caja(*v, "ICCODIGO"), QStringLiteral("S%1").arg(++n));
        // Taken before the save, because a save empties the box.
        const QString codigo = Caja(*v, "ICCODIGO")->text();
        escribe(Caja(*v, "ICDESCRIPCION"), "Sin marcas");
        lateral(*v, "GRABAR");
        for (const auto &m : marcas)
            EXPECT_EQ(Campo(codigo, m[1]).toString(), "0") << m[1];
    }
    EXPECT_TRUE(dialogos.Errores().isEmpty()) << dialogos.Errores().join(u'|').toStdString();
}

TEST_F(Articulos, NavegacionNuevoCodigoYDuplicado)
{
    auto v = abre<MANTART>();
    for (const char *clave : {"AVANZAR", "ATRAS"}) { // an empty table
        lateral(*v, clave);
        EXPECT_EQ(Caja(*v, "ICCODIGO")->text(), "") << clave;
    }
    lateral(*v, "NUEVA");
    EXPECT_EQ(Caja(*v, "ICCODIGO")->text(), "0000000001");

    Articulo("0000000003");
    Articulo("0000000041");
    Articulo("ABC");
    Articulo("12AB");
    // Moving goes by the text of the code, so digits come before letters and "12AB" before "ABC".
    // After the last article comes an empty window, and from there the first one again.
    const char *avanzando[] = {"0000000003", "0000000041", "12AB", "ABC", "", "0000000003"};
    lateral(*v, "DATOS");
    for (const char *esperado : avanzando) {
        lateral(*v, "AVANZAR");
        EXPECT_EQ(Caja(*v, "ICCODIGO")->text(), esperado);
    }
    EXPECT_EQ(Caja(*v, "ICDESCRIPCION")->text(), "Artículo 0000000003");
    // Going back from the first article leads to the empty window, not round to the last one.
    lateral(*v, "ATRAS");
    EXPECT_EQ(Caja(*v, "ICCODIGO")->text(), "");
    LeeCodigo(*v, "ABC");
    lateral(*v, "ATRAS");
    EXPECT_EQ(Caja(*v, "ICCODIGO")->text(), "12AB");

    lateral(*v, "NUEVA"); // "12AB" counts as 12, "ABC" as 0
    // The code proposed is one above the highest number found, 41. It does not fill the gap at 1
    // and 2.
    EXPECT_EQ(Caja(*v, "ICCODIGO")->text(), "0000000042");
    EXPECT_EQ(Caja(*v, "CCUENTADEVENTAS")->text(), "7000000005"); // four articles, the fifth
    Articulo("9999999999");
    lateral(*v, "NUEVA");
    // 9999999999 is the last number that fits in ten digits, so the count starts again at 0.
    EXPECT_EQ(Caja(*v, "ICCODIGO")->text(), "0000000000");
    // Once 0, 1 and 2 are taken too, past 9999999999 the next free one.
    Articulo("0000000000");
    Articulo("0000000001");
    Articulo("0000000002");
    lateral(*v, "NUEVA");
    // With 0 to 3 taken, 4 is the first free code; 0000000003 has been there since the start of
    // the test.
    EXPECT_EQ(Caja(*v, "ICCODIGO")->text(), "0000000004");
    alt(*v, Qt::Key_N); // the button only clears
    EXPECT_EQ(Caja(*v, "ICCODIGO")->text(), "");

    // Duplicating: an existing code is refused; another keeps the article shown.
    Stock("0000000003", "0001", 8);
    LeeCodigo(*v, "3");
    // Two answers in the order they are asked for: first the code for the copy, then OK on the
    // message that refuses it.
    dialogos.Responde("0000000041").Responde(ui::vbOK);
    lateral(*v, "DUPLICAR");
    EXPECT_EQ(dialogos.Ultima().texto,
              "Este artículo ya existe en la base de datos. Por favor introduzca un código válido");
    EXPECT_EQ(Caja(*v, "ICCODIGO")->text(), "0000000003");
    dialogos.Responde("5"); // an article's code, filled out
    lateral(*v, "DUPLICAR");
    EXPECT_EQ(Caja(*v, "ICCODIGO")->text(), "0000000005");
    EXPECT_EQ(Caja(*v, "ICDESCRIPCION")->text(), "Artículo 0000000003");
    lateral(*v, "GRABAR");
    EXPECT_EQ(Campo("0000000005", "Descripcion").toString(), "Artículo 0000000003");
    EXPECT_EQ(StockDe("0000000005", "0001"), -999); // stock is not copied
    EXPECT_EQ(StockDe("0000000003", "0001"), 8);
    EXPECT_TRUE(dialogos.Errores().isEmpty());
}

TEST_F(Articulos, CodigoTomadoPorOtroPuestoMientrasTanto)
{
    auto v = abre<MANTART>();
    lateral(*v, "NUEVA");
    Caja(*v, "ICDESCRIPCION")->setText("Mío");
    Articulo("0000000001"); // another workstation stores that code first
    dialogos.Responde(ui::vbOK);
    // The code was proposed before the other workstation stored its article, so the save has to
    // look again. It writes nothing over the stranger's record and leaves the window as it was, so
    // that another code can be chosen.
    lateral(*v, "GRABAR");
    EXPECT_EQ(dialogos.Ultima().texto, "El código 0000000001 ya existe: otro puesto lo ha grabado mientras tanto. "
                                       "Compruebe el código antes de grabar.");
    EXPECT_EQ(Campo("0000000001", "Descripcion").toString(), "Artículo 0000000001");
    EXPECT_EQ(Caja(*v, "ICDESCRIPCION")->text(), "Mío");
}

TEST_F(Articulos, CuentasPropuestasParaUnArticuloNuevo)
{
    const struct {
        const char *prefijo;
        qint64 n;
        // Length of the whole account. The number is filled with zeros up to what the prefix
        // leaves: ten digits less the three of 700 leave seven, so 42 becomes 0000042. 1234567
        // just fits, 12345678 does not, and then, as with a length of 0, the result is empty.
        int digitos;
        const char *cuenta;
    } casos[] = {{"700", 42, 10, "7000000042"}, {"600", 1, 10, "6000000001"}, {"700", 1, 4, "7001"},
                 {"700", 1234567, 10, "7001234567"}, {"700", 12345678, 10, ""}, {"700", 1, 0, ""}};
    for (const auto &c : casos)
        EXPECT_EQ(FichaArticulo::CuentaPropuesta(c.prefijo, c.n, c.digitos), c.cuenta) << c.n << " " << c.digitos;

    FijaOpcionPrecios("02", "7000000000");
    auto v = abre<MANTART>();
    LeeCodigo(*v, "N1");
    EXPECT_EQ(Caja(*v, "CCUENTADEVENTAS")->text(), "7000000000"); // the company's usual sales account
    // A usual account was set for sales alone, so the purchase account is still made from its
    // prefix and number.
    EXPECT_EQ(Caja(*v, "CCUENTADECOMPRAS")->text(), "6000000001");
}

TEST_F(Articulos, FamiliaFabricanteYProveedor)
{
    auto v = abre<MANTART>();
    LeeCodigo(*v, "A1");
    escribe(Caja(*v, "CCODFAMILIA"), "7");
    // Lets waiting events run, so that the move of focus after the code box has taken place before
    // it is checked.
    QTest::qWait(0);
    EXPECT_EQ(Caja(*v, "CCODFAMILIA")->text(), "0007");
    // No family 0007 is stored, so the cursor goes to the empty description for the user to name
    // it.
    EXPECT_EQ(QApplication::focusWidget(), Caja(*v, "CDESFAMILIA"));
    EXPECT_EQ(Caja(*v, "CDESFAMILIA")->text(), "");
    escribe(Caja(*v, "CDESFAMILIA"), "Tornilleria"); // typing a description creates it
    data::RsFAMI->setIndex("FAMIINDICE");
    data::RsFAMI->Seek("=", {"0007"});
    ASSERT_FALSE(data::RsFAMI->noMatch());
    EXPECT_EQ(data::RsFAMI->value("FAMIDESCRIPCION").toString(), "Tornilleria");
    Caja(*v, "CCODFAMILIA")->clear();
    escribe(Caja(*v, "CCODFAMILIA"), "");
    EXPECT_EQ(Caja(*v, "CDESFAMILIA")->text(), "Tornilleria"); // a blank code looks nothing up

    v->SSTab1()->setCurrentIndex(1);
    escribe(Caja(*v, "CCODFABRICANTE"), "42");
    EXPECT_EQ(Caja(*v, "CDESCRIFABRICANTE")->text(), "Acme");
    escribe(Caja(*v, "CDESCRIFABRICANTE"), "Acme Iberica"); // renames it for every article
    data::RsFABRICA->setIndex("FABINDICE");
    data::RsFABRICA->Seek("=", {"0042"});
    // The new name is read from the manufacturer's own record, not from the article, which has not
    // been saved.
    EXPECT_EQ(data::RsFABRICA->value("FABDESCRIPCION").toString(), "Acme Iberica");

    escribe(Caja(*v, "CPROVEEDOR"), "25");
    EXPECT_EQ(Caja(*v, "CPROVEEDOR")->text(), "0000000025");
    EXPECT_EQ(Caja(*v, "CPROVEEDORNOMBRE")->text(), "Suministros Norte");
    QTest::keyClicks(Caja(*v, "CPROVEEDORNOMBRE"), "x"); // a stored supplier's name comes back
    EXPECT_EQ(Caja(*v, "CPROVEEDORNOMBRE")->text(), "Suministros Norte");
    // A missing one: No empties the name; Yes with no supplier window to open ends too.
    dialogos.Responde(ui::vbNo).Responde(ui::vbYes);
    escribe(Caja(*v, "CPROVEEDOR"), "26");
    EXPECT_EQ(Caja(*v, "CPROVEEDORNOMBRE")->text(), "");
    EXPECT_EQ(dialogos.Ultima().texto, "Este proveedor no existe en la base de datos. ¿Dese crearlo ahora?");
    // The default is the second button, No, so that Enter does not lead on to creating a supplier.
    EXPECT_EQ(dialogos.Ultima().botonPorDefecto, 2);
    escribe(Caja(*v, "CPROVEEDOR"), "27");
    EXPECT_EQ(Caja(*v, "CPROVEEDOR")->text(), "0000000027");
    EXPECT_EQ(Caja(*v, "CPROVEEDORNOMBRE")->text(), "");
    EXPECT_TRUE(dialogos.Errores().isEmpty());

    // A manufacturer picked from the list is taken as it comes.
    Anade(data::RsFABRICA, {{"FABCODIGO", "7"}, {"FABDESCRIPCION", "Zeta"}});
    // The choice is arranged before the click that opens the search list.
    enLaBusqueda([](session::LISEM &d) { eligeFila(d, QStringLiteral("Zeta")); });
    v->findChild<QToolButton *>("Picture7")->click();
    // The code was stored as a bare 7. Filling it out to 0007, as is done with a typed one, would
    // point to a record that does not exist.
    EXPECT_EQ(Caja(*v, "CCODFABRICANTE")->text(), "7");
    EXPECT_EQ(Caja(*v, "CDESCRIFABRICANTE")->text(), "Zeta");
    // The shared search result is emptied once it has been taken, so the next search does not
    // start with this code in it.
    EXPECT_EQ(session::busqueda().CodigoSeleccionado, "");
}

TEST_F(Articulos, AbiertaDesdeUnDocumentoParaUnCodigoQueFalta)
{
    session::busqueda().CodigoACrear = "0000000123";
    auto v = abre<MANTART>();
    // Cleared as soon as the window is open: the checks that follow show that the window works
    // from its own box and not from the shared value.
    session::busqueda().CodigoACrear.clear();
    EXPECT_EQ(Caja(*v, "ICCODIGO")->text(), "0000000123");
    Caja(*v, "ICCODIGO")->setFocus(); // entering the box keeps the code handed in
    EXPECT_EQ(Caja(*v, "ICCODIGO")->text(), "0000000123");
    escribe(Caja(*v, "ICDESCRIPCION"), "Pedido por documento");
    EXPECT_EQ(Caja(*v, "CCUENTADEVENTAS")->text(), "7000000001");
    // Emptied first, so that the code found there after the save was put there by this save.
    session::estado().ClaveBusqueda.clear();
    alt(*v, Qt::Key_G);
    EXPECT_EQ(session::estado().ClaveBusqueda, "0000000123"); // what the document looks up again
    EXPECT_EQ(Campo("0000000123", "Descripcion").toString(), "Pedido por documento");
    Caja(*v, "ICDESCRIPCION")->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), Caja(*v, "ICCODIGO")); // no code: back to the code box
}

TEST_F(Articulos, LaImagenSeGuardaSinFicheroEnLaCarpetaDelPrograma)
{
    data::BaseArticulos->TableDefs()["ArticulosTabla"]->Fields().Append(
        data::BaseArticulos->TableDefs()["ArticulosTabla"]->CreateField("CampoOleImagen", dao::FieldType::LongBinary));
    // The table has just gained a column. The database is closed and opened again so that the
    // recordsets in use know the new field.
    data::CierraBDArticulos();
    data::AbreBDArticulos();
    const QString ruta = test::freshDir("imagenes") + "/tornillo.png";
    // At 300 by 200 dots even three bytes a dot make 180,000 bytes, far above the 16,384 checked
    // below, so the picture has to be stored in several pieces.
    QImage imagen(300, 200, QImage::Format_RGB32);
    imagen.fill(Qt::darkCyan);
    ASSERT_TRUE(imagen.save(ruta));

    auto v = abre<MANTART>();
    LeeCodigo(*v, "A1");
    // The answer to the request for a file is the path itself.
    dialogos.Responde(ruta);
    v->Imagen()->Agrega();
    EXPECT_EQ(v->Imagen()->Label3()->text(), ruta);
    lateral(*v, "GRABAR");
    const QByteArray guardados = Campo("A1", "CampoOleImagen").toByteArray();
    // The picture read was a PNG, but what is stored begins with BM, the mark of a Windows bitmap:
    // it is converted on the way in.
    EXPECT_TRUE(guardados.startsWith("BM"));
    EXPECT_GT(guardados.size(), 16384); // more than one block
    EXPECT_EQ(Campo("A1", "ImagenArticulo").toString(), ruta);
    // No working file may be left behind in the program folder once the picture is stored.
    EXPECT_TRUE(QDir(CarpetaPrograma()).entryList({"imgtemp*"}).isEmpty());

    LeeCodigo(*v, "A1");
    EXPECT_FALSE(v->Imagen()->Picture1()->pixmap().isNull());
    v->Imagen()->Quita(); // removed from the box: the stored picture stays
    lateral(*v, "GRABAR");
    // Removing the picture from the box empties the stored path and leaves the stored bytes as
    // they were, so the two can differ afterwards.
    EXPECT_EQ(Campo("A1", "CampoOleImagen").toByteArray(), guardados);
    EXPECT_EQ(Campo("A1", "ImagenArticulo").toString(), "");
}

TEST_F(Articulos, VentasYComprasPorMesYSuGrafico)
{
    session::estado().TipoPrecioCoste = "01";
    Articulo("A1", {{"MedioCoste", 4.0}});
    // Number 2 is there twice, in March in channel 00 and in July in channel AB. An invoice is
    // known by number and channel together; matching its lines by number alone would mix the two
    // months.
    for (const auto &[numero, canal, fecha] : {std::tuple{1.0, "00", "15/03/2026"}, {2.0, "00", "20/03/2026"},
                                               {2.0, "AB", "02/07/2026"}, {3.0, "00", "1/1/2026"}})
        Anade(data::TablaFacturas, {{"FACTURANumero", numero}, {"FACTURACanal", canal}, {"FACTURAFecha", fecha}});
    const struct {
        double numero;
        const char *canal;
        // Lines with quantity and amount. March gets 2 + 3 - 1 = 4 units and 20 + 30 - 10 = 40, so
        // the returned unit is taken off both; July gets the 50 of channel AB.
        double cantidad, importe;
    } lineas[] = {{1, "00", 2, 20}, {1, "00", 3, 30}, {2, "00", -1, -10}, {2, "AB", 5, 50}, {3, "00", 9, 90}};
    double linea = 0;
    for (const auto &l : lineas)
        Anade(data::LineasFacturas, {{"FACTURAS2Numero", l.numero}, {"FACTURAS2Linea", ++linea},
                                     {"FACTURAS2Canal", l.canal}, {"FACTURAS2CodArticulo", "A1"},
                                     {"FACTURAS2Cantidad", l.cantidad}, {"FACTURAS2Importe", l.importe}});
    Anade(data::RsComprasAlbaranesTabla,
          {{"COMPRASALBARANNumero", 8.0}, {"COMPRASALBARANCanal", "00"}, {"COMPRASALBARANFecha", "10/02/2026"}});
    for (const auto &[linea, cantidad, importe] : {std::tuple{1.0, 10.0, 41.5}, {2.0, 2.0, 8.0}})
        Anade(data::RsCOMPRASALBARANESLineas,
              {{"COMPRASALBARAN2Numero", 8.0}, {"COMPRASALBARAN2Linea", linea}, {"COMPRASALBARAN2Canal", "00"},
               {"COMPRASALBARAN2CodArticulo", "A1"}, {"COMPRASALBARAN2Cantidad", cantidad},
               {"COMPRASALBARAN2Importe", importe}});
    auto v = abre<MANTART>();
    ui::FlexGrid *compras = Rejilla(*v, "vsFlexGrid4");
    LeeCodigo(*v, "A1");
    // The row is the month: February adds up its two lines, 10 + 2 units and 41.5 + 8 in money.
    EXPECT_EQ(compras->TextMatrix(2, 1), "12");
    EXPECT_EQ(compras->TextMatrix(2, 2), "49,50");
    EXPECT_EQ(compras->TextMatrix(3, 1), "");
    EXPECT_EQ(compras->Rows(), 14);
    EXPECT_EQ(compras->TextMatrix(13, 2), "49,50");
    EXPECT_EQ(compras->TextDisplay(13, 1), "12,00");
    ui::FlexGrid *g = Rejilla(*v, "vsFlexGrid1");
    // Units, cost, sales and margin for March, as the grid shows them: 4 units at 4,13 cost 16,52,
    // and 40 less that leaves 23,48.
    const QStringList marzo{g->TextDisplay(3, 1), g->TextDisplay(3, 2), g->TextDisplay(3, 3), g->TextDisplay(3, 4)};
    // February's purchases value March's sales at their average, 49,50 / 12
    // = 4,13, not at the record's 4.
    EXPECT_EQ(marzo, (QStringList{"4,00", "16,52", "40,00", "23,48"}));
    EXPECT_EQ(g->TextMatrix(7, 3), "50");
    EXPECT_EQ(g->TextMatrix(1, 1), ""); // "1/1/2026" names no month there
    ASSERT_EQ(g->Rows(), 14);
    EXPECT_EQ(g->TextMatrix(13, 0), "Totales");
    // 40 of March and 50 of July. The 90 of the invoice dated 1/1/2026 is not part of it, although
    // the total happens to be the same figure.
    EXPECT_EQ(g->TextMatrix(13, 3), "90,00");
    lateral(*v, "PLAN");
    EXPECT_EQ(v->SSTab1()->currentIndex(), 3);
    EXPECT_EQ(g->Rows(), 14); // one total row, however often computed

    Lista(*v, "graficobarMedida")->setCurrentIndex(3);
    // In Qt setCurrentIndex does not raise activated, which belongs to a choice made by the user,
    // so it is raised here by hand.
    emit Lista(*v, "graficobarMedida")->activated(3);
    EXPECT_EQ(v->Grafico()->title(), "Gráfico Estadístico de Márgenes Mensuales");
    // The inner tab with the chart has to be in front before the picture of the window is taken.
    SSTab10(*v)->setCurrentIndex(1);
    EXPECT_TRUE(v->grab().save(test::artifactDir() + "/MANTART.png"));

    Lista(*v, "Combo2")->setCurrentIndex(1);
    emit Lista(*v, "Combo2")->activated(1);
    EXPECT_EQ(g->TextMatrix(3, 1), ""); // no delivery notes
    // The titles and twelve months: where there is nothing to add up, the total row is missing.
    EXPECT_EQ(g->Rows(), 13);
}

// The unit cost comes from the box the company's option names; an empty box
// becomes "0" and text that is no number costs nothing.
TEST_F(Articulos, CosteDeLasVentasPorMesSegunLaOpcionDeLaEmpresa)
{
    Articulo("A1", {{"MedioCoste", 4.0}, {"UltCompra", "10"}});
    for (const auto &[numero, fecha] : {std::pair{1.0, "15/03/2026"}, {2.0, "09/04/2026"}})
        Anade(data::TablaFacturas, {{"FACTURANumero", numero}, {"FACTURACanal", "00"}, {"FACTURAFecha", fecha}});
    const struct {
        // April has 3 units and then -3 in a line that still carries an amount of 6, so the month
        // ends with no units but 36 in money.
        double numero, cantidad, importe;
    } lineas[] = {{1, 2, 20}, {2, 3, 30}, {2, -3, 6}}; // April's units cancel out
    double linea = 0;
    for (const auto &l : lineas)
        Anade(data::LineasFacturas, {{"FACTURAS2Numero", l.numero}, {"FACTURAS2Linea", ++linea},
                                     {"FACTURAS2Canal", "00"}, {"FACTURAS2CodArticulo", "A1"},
                                     {"FACTURAS2Cantidad", l.cantidad}, {"FACTURAS2Importe", l.importe}});
    const struct {
        // The box the cost is taken from, what is put in it and what it holds after the
        // computation. Two units at 4 cost 8,00 and leave 12,00 of the 20,00 sold; at 10 they
        // leave a margin of 0, shown blank. Option "07" behaves here as "02" does.
        const char *tipo, *caja, *tecleado, *queda, *coste, *margen;
    } casos[] = {
        {"01", "CPRECIOMEDCOSTE", "4", "4", "8,00", "12,00"},
        {"02", "CPRECULTCOMPRA", "10", "10", "20,00", ""}, // a zero margin shows blank
        {"02", "CPRECULTCOMPRA", "", "0", "", "20,00"},
        {"07", "CPRECULTCOMPRA", "", "0", "", "20,00"},
        {"01", "CPRECIOMEDCOSTE", "abc", "abc", "", "20,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " '" + c.tecleado + "'");
        // No purchases are stored in this test, so no monthly average takes the place of the cost
        // on screen.
        session::estado().TipoPrecioCoste = QString::fromLatin1(c.tipo);
        auto v = abre<MANTART>();
        LeeCodigo(*v, "A1");
        Caja(*v, c.caja)->setText(QString::fromLatin1(c.tecleado));
        // Called directly, since setting the text of the box does not by itself show that the
        // table is computed again.
        v->CARGOCONTABILIDAD();
        EXPECT_EQ(Caja(*v, c.caja)->text(), c.queda);
        ui::FlexGrid *g = Rejilla(*v, "vsFlexGrid1");
        const QStringList marzo{g->TextDisplay(3, 1), g->TextDisplay(3, 2), g->TextDisplay(3, 3), g->TextDisplay(3, 4)};
        EXPECT_EQ(marzo, (QStringList{"2,00", c.coste, "20,00", c.margen}));
        const QStringList abril{g->TextDisplay(4, 1), g->TextDisplay(4, 2), g->TextDisplay(4, 3), g->TextDisplay(4, 4)};
        // No units means no cost, and both show blank. The whole amount of 36,00 is then margin.
        EXPECT_EQ(abril, (QStringList{"", "", "36,00", "36,00"}));
        EXPECT_EQ(g->TextDisplay(13, 1), "2,00");
        EXPECT_EQ(g->TextDisplay(13, 3), "56,00");
    }
}

// With no article on screen the sales keep what they show; the purchases are
// emptied and keep their total row of zeros.
TEST_F(Articulos, EstadisticasSinCodigoDeArticulo)
{
    auto v = abre<MANTART>();
    ui::FlexGrid *ventas = Rejilla(*v, "vsFlexGrid1");
    ui::FlexGrid *compras = Rejilla(*v, "vsFlexGrid4");
    // A mark put in both tables by hand: whether the 7 survives tells a table left alone from one
    // that was emptied and filled again.
    ventas->setTextMatrix(3, 1, "7");
    compras->setTextMatrix(3, 1, "7");
    v->CARGOCONTABILIDAD();
    v->CARGOCOMPRAS();
    // The second call shows that the total row is replaced and not added once more; the table must
    // end with 14 rows.
    v->CARGOCOMPRAS();
    EXPECT_EQ(ventas->TextMatrix(3, 1), "7");
    // The titles and twelve months: with no article code the sales are not computed, so they get
    // no total row.
    EXPECT_EQ(ventas->Rows(), 13);
    EXPECT_EQ(compras->TextMatrix(3, 1), "");
    ASSERT_EQ(compras->Rows(), 14);
    EXPECT_EQ(compras->TextMatrix(13, 0), "Totales");
    EXPECT_EQ(compras->TextDisplay(13, 1), "0,00");
    EXPECT_EQ(compras->TextDisplay(13, 2), "0,00");
}

TEST_F(Articulos, SalirPreguntaPorDatosNoGuardados)
{
    // Turns on the warning about data not saved, without which there would be no question to test.
    session::estado().AvisoDatosNoGuardados = 1;
    auto v = abre<MANTART>();
    lateral(*v, "SALIR"); // nothing shown: no question
    EXPECT_FALSE(v->isVisible());
    // Leaving hides the window and does not destroy it, so the same object can be shown again for
    // the next part.
    v->show();
    LeeCodigo(*v, "A1");
    // One answer for each of the two attempts that follow: the first keeps the window open, the
    // second lets it close.
    dialogos.Responde(ui::vbNo).Responde(ui::vbYes);
    lateral(*v, "SALIR");
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(dialogos.Ultima().texto,
              "Se realizaron cambios sobre este formulario. Desea abandonar la pantalla sin guardar los datos");
    EXPECT_EQ(dialogos.Ultima().titulo, "TorVex.- Gestión Comercial");
    lateral(*v, "SALIR");
    EXPECT_FALSE(v->isVisible());
    v->show();
    QApplication::setActiveWindow(v.get());
    // Access keys reach the active window, and a window manager may take a moment to make it so;
    // pressing the key earlier could lose it.
    ASSERT_TRUE(torvex::test::EsperaActiva(v.get()));
    LeeCodigo(*v, "A1");
    alt(*v, Qt::Key_S); // the access key closes at once
    EXPECT_FALSE(v->isVisible());
    // Still the two questions of the side bar: the access key closed a window with data in it
    // without asking.
    EXPECT_EQ(dialogos.Peticiones().size(), 2);
}

} // namespace

namespace {

TEST_F(Articulos, ListaBarraLateralListadoYAyuda)
{
    auto v = abre<MANTART>();
    QStringList claves, textos;
    for (const auto *item : v->BarraLateral()->Groups(1)->Items()) {
        claves << item->Key();
        textos << item->Text();
    }
    EXPECT_EQ(claves, (QStringList{"NUEVA", "GRABAR", "BORRAR", "LISTADO", "PLAN", "DATOS", "AVANZAR", "ATRAS",
                                   "DUPLICAR", "AYUDA", "SALIR"}));
    EXPECT_EQ(textos, (QStringList{"&Nuevo", "&Grabar", "&Borrar", "&Listado", "V&entas/Artículo", "&Inicializar",
                                   "Avanzar", "Atras", "Duplicar", "Ayuda", "&Salir"}));
    EXPECT_EQ(v->PanelTitulo()->text(), "  Mantenimiento de Artículos");

    LeeCodigo(*v, "A1");
    // A change not yet saved, so that the listing has something it might store by mistake.
    Caja(*v, "ICDESCRIPCION")->setText("Sin grabar");
    lateral(*v, "LISTADO");
    ASSERT_EQ(listados.size(), 1);
    const QString c = sesion().CarpetaEmpresa;
    EXPECT_EQ(listados[0].titulo, "Tarifas de precios por familias");
    EXPECT_TRUE(listados[0].plantilla.endsWith("/Informes/Tarifa por familias.rpt"));
    EXPECT_EQ(listados[0].bases,
              (QStringList{c + "FAMILIAS DE ARTICULOS.mdb", c + "ARTICULOS.mdb", c + "Imagenes.MDB"}));
    EXPECT_FALSE(Campo("A1", "ArtCodigo").isValid()); // the listing stores nothing

    lateral(*v, "AYUDA");
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    EXPECT_EQ(lanzador.Llamadas()[0].objetivo, "html\\torv5igj.htm");

    alt(*v, Qt::Key_E); // sales of the article
    EXPECT_EQ(v->SSTab1()->currentIndex(), 3);
    alt(*v, Qt::Key_I); // clears
    EXPECT_EQ(Caja(*v, "ICCODIGO")->text(), "");
    // Clearing also brings the first tab back to the front, away from the sales shown just before.
    EXPECT_EQ(v->SSTab1()->currentIndex(), 0);
}

} // namespace

namespace {

TEST_F(Articulos, LecturaYGrabacionDeValoresLimite)
{
    // Values at the edge of what the window can show: zeros, a billing interval past the end of
    // its list, a date in another format, a mark that is neither 0 nor 1 and a symbology without a
    // reference. The article is read, some boxes are emptied and it is saved, to show which odd
    // values are kept and which are replaced.
    Articulo("E1", {{"MedioCoste", 0.0},
                    {"StockMin", 0.5},
                    {"StockMax", 0.0},
                    {"Unidad", 0.0},
                    {"Volumen", 2.0},
                    {"Lote", 0.0},
                    {"Peso", 0.75},
                    {"TipoIVA", "9"},
                    {"IniFactMesOrigen", 15.0},
                    {"TPVPrecio", 8.5},
                    {"FabricDiasGarantia", 30.0},
                    {"TarifaPrecioVenta7", 20.0},
                    {"FacturaFijo", "0"},
                    {"FacturaActualizarImporte", "0"},
                    {"NumerosSerie", "1"},
                    {"EsLotes", "X"},
                    {"FabricFecAlta", "31-12-2026"},
                    {"ARTIMENSAJECODIGOBARRAS", ""},
                    {"ARTISIMBOLOGIACODIGOBARRAS", "10"},
                    {"CuentaVentas", 7000000099.0}});
    auto v = abre<MANTART>();
    LeeCodigo(*v, "E1");
    const struct {
        // A zero does not look the same in each box: the average cost and the maximum stock show
        // it blank, while the stock shows "0".
        const char *caja, *texto;
    } cajas[] = {{"CPRECIOMEDCOSTE", ""}, {"CSTOCKMINIMO", "0,5"}, {"CSTOCKMAXIMO", ""}, {"CSTOCK", "0"},
                 {"CPRECIOTPV", "8,50"},  {"CDIASGARANTIA", "30"}, {"CCUENTADEVENTAS", "7000000099"}};
    for (const auto &c : cajas)
        EXPECT_EQ(Caja(*v, c.caja)->text(), c.texto) << c.caja;
    ui::FlexGrid *m = Rejilla(*v, "unidmedidas");
    EXPECT_EQ(m->TextMatrix(1, 1), "");  // a unit of 0 is none
    EXPECT_EQ(m->TextMatrix(2, 1), "2");
    EXPECT_EQ(m->TextMatrix(3, 1), "0");
    EXPECT_EQ(m->TextMatrix(5, 1), "0,75");
    EXPECT_EQ(Lista(*v, "Combo1")->currentText(), "9 - Tipo 9");
    EXPECT_EQ(Lista(*v, "CFACTURARCADA")->currentIndex(), 0); // past the list: as cleared
    // The record names symbology 10 but has no reference, and a symbology with nothing to encode
    // is shown as none.
    EXPECT_EQ(Lista(*v, "cmbSimbologias")->currentText(), "(Ninguna)");
    EXPECT_EQ(Caja(*v, "CFECHAALTA")->displayText(), "__/__/____"); // not a date for the mask
    EXPECT_TRUE(Marca(*v, "CNUMEROSERIE")->isChecked());
    // The record holds "X", and that does not tick the box; the ticked one above holds "1".
    EXPECT_FALSE(Marca(*v, "CPORLOTES")->isChecked());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(v->findChild<QRadioButton *>(QStringLiteral("CFACPERFIJO_%1").arg(i))->isChecked()) << i;
    EXPECT_FALSE(Caja(*v, "CAPARTIRMES")->isEnabled()); // not billed periodically

    // Blank boxes: some store 0, others keep what the record held.
    for (const char *c : {"CPRECIOTPV", "CDIASGARANTIA", "CCUENTADEVENTAS", "CSTOCKMINIMO"})
        Caja(*v, c)->clear();
    // Emptied without an editor being opened, so what is tested is how the save reads a blank
    // price, not the checks made while typing.
    Rejilla(*v, "vsFlexGrid3")->setTextMatrix(2, 1, "");
    // Row 2 is the volume, stored as 2. A 0 written here does not replace it: the record still
    // says 2 after the save.
    m->setTextMatrix(2, 1, "0");
    m->setTextMatrix(3, 1, "");
    Lista(*v, "Combo1")->setCurrentIndex(-1);
    lateral(*v, "GRABAR");
    EXPECT_TRUE(dialogos.Mensajes().isEmpty());
    const struct {
        // The emptied till price, warranty days, sales account and tariff price keep what the
        // record had. The minimum stock becomes 0, the rate with nothing chosen becomes "0", and
        // the values the window could not show, the interval 15, the mark "X" and the odd date,
        // are replaced by their blank forms.
        const char *campo;
        // A QVariant, so that one table can hold both the fields stored as numbers and those
        // stored as text.
        QVariant valor;
    } guardados[] = {{"TPVPrecio", 8.5},          {"FabricDiasGarantia", 30.0}, {"CuentaVentas", 7000000099.0},
                     {"StockMin", 0.0},           {"TarifaPrecioVenta7", 20.0}, {"Volumen", 2.0},
                     {"Lote", 0.0},               {"TipoIVA", "0"},            {"FabricFecAlta", "__/__/____"},
                     {"IniFactMesOrigen", 0.0},   {"EsLotes", "0"},            {"FacturaFijo", "0"}};
    for (const auto &g : guardados)
        EXPECT_EQ(Campo("E1", g.campo), g.valor) << g.campo;
}

TEST_F(Articulos, PesosYMedidasOfrecenSusListas)
{
    auto v = abre<MANTART>();
    LeeCodigo(*v, "N1");
    ui::FlexGrid *m = Rejilla(*v, "unidmedidas");
    m->Select(1, 0);
    EXPECT_FALSE(m->EditCell()); // the captions
    m->Select(1, 1);
    ASSERT_TRUE(m->EditCell());
    // The cast gives null if the editor is of another kind, so this also checks that the unit is
    // chosen from a list and not typed.
    auto *lista = qobject_cast<QComboBox *>(m->editorWidget());
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->count(), 4);
    lista->setCurrentIndex(2); // Centímetros
    ASSERT_TRUE(m->commitEdit());
    // The cell keeps the number of the entry counted from 1, so position 2 is stored as 3.
    EXPECT_EQ(m->TextMatrix(1, 1), "3");
    m->Select(2, 1);
    ASSERT_TRUE(m->EditCell());
    ASSERT_NE(qobject_cast<QComboBox *>(m->editorWidget()), nullptr);
    EXPECT_EQ(qobject_cast<QComboBox *>(m->editorWidget())->count(), 3);
    // Closes this editor without a change, so that the weight is edited from a grid at rest.
    m->cancelEdit();
    Teclea(m, 5, 1, "1,25"); // the weight takes any value
    EXPECT_EQ(m->TextMatrix(5, 1), "1,25");
}

} // namespace

namespace {

TEST_F(Articulos, ConTerminalesAbiertosUnArticuloGuardadoPideElVistoBueno)
{
    Articulo("X1");
    // From here until Sale at the end a terminal counts as open, which is what makes the window
    // ask before it changes a stored article.
    ASSERT_TRUE(session::TerminalesAbiertos::Entra());
    // Writes the company's rule for changes made while terminals are open. A DAO record has to be
    // opened with Edit before a value is set, and without Update the change is lost.
    const auto permite = [](const char *opcion) {
        data::RsEMP->setIndex("INDMENUM");
        data::RsEMP->Seek("=", {"00001"});
        data::RsEMP->Edit();
        data::RsEMP->setValue("PermitirCambiosTerminal", QString::fromLatin1(opcion));
        data::RsEMP->Update();
    };
    permite("No Permitir");
    auto v = abre<MANTART>();
    LeeCodigo(*v, "X1");
    Caja(*v, "ICDESCRIPCION")->setText("Cambiada");
    dialogos.Responde(ui::vbOK);
    lateral(*v, "GRABAR");
    EXPECT_EQ(dialogos.Ultima().texto, "Hay terminales abiertos que pueden verse afectados por los cambios que está "
                                       "intentando realizar. Los cambios no serán guardados");
    EXPECT_EQ(Campo("X1", "Descripcion").toString(), "Artículo X1");
    EXPECT_EQ(Caja(*v, "ICDESCRIPCION")->text(), "Cambiada"); // kept on screen
    dialogos.Responde(ui::vbOK);
    lateral(*v, "BORRAR"); // refused before the article's own question
    // One message for the save and one for the deletion. A third would mean that the question
    // about deleting the article had come as well.
    EXPECT_EQ(dialogos.Peticiones().size(), 2);
    EXPECT_TRUE(Campo("X1", "ArtCodigo").isValid());

    LeeCodigo(*v, "N1"); // a new article asks nothing
    Caja(*v, "ICDESCRIPCION")->setText("Nuevo");
    lateral(*v, "GRABAR");
    EXPECT_EQ(Campo("N1", "Descripcion").toString(), "Nuevo");
    // The count has not moved since the refusals: no terminal can be using an article that is not
    // stored yet.
    EXPECT_EQ(dialogos.Peticiones().size(), 2);

    permite("");
    LeeCodigo(*v, "X1");
    Caja(*v, "ICDESCRIPCION")->setText("Con permiso");
    // With the option empty the change is not refused outright; the user is asked, and yes lets
    // the save go on.
    dialogos.Responde(ui::vbYes);
    lateral(*v, "GRABAR");
    EXPECT_EQ(dialogos.Ultima().botones, ui::vbYesNo);
    EXPECT_EQ(Campo("X1", "Descripcion").toString(), "Con permiso");
    EXPECT_TRUE(dialogos.Errores().isEmpty());
    // Takes back the Entra above, so that the open terminal does not carry over into later tests.
    session::TerminalesAbiertos::Sale();
}

} // namespace

namespace {

// Typed on without a pause, as the user types: the last purchase price and
// Tab, the till's price and Tab, a click on the family's code and its digit,
// then a click on tariff A's price and the price. What is typed after a
// click goes where the click was: no box takes the focus back once the
// click has been dealt with, and no box or tariff is typed over.
TEST_F(Articulos, LoTecleadoTrasUnClicVaDondeSeHizoClic)
{
    Anade(data::RsFAMI, {{"FAMICODIGO", "0007"}, {"FAMIDESCRIPCION", "Tornilleria"}});
    Articulo("A1", {{"UltCompra", "10"},
                    {"TPVPrecio", 8.0},
                    {"TarifaPrecioVenta2", 50.0},
                    {"TarifaPrecioVenta7", 11.0},
                    {"TarifaPrecioVenta8", 15.0},
                    {"TarifaPrecioVenta9", 13.0}});
    FijaOpcionPrecios(QStringLiteral("01")); // the tariffs follow the last purchase
    auto v = abre<MANTART>();
    LeeCodigo(*v, "A1");
    ui::FlexGrid *t = Rejilla(*v, "vsFlexGrid3");
    // With no widget named, QTest sends the keys to whatever has the focus at that moment. That is
    // the point here: a focus in the wrong place sends the text to the wrong box.
    const auto teclea = [](const char *texto) { QTest::keyClicks(nullptr, QString::fromLatin1(texto)); };
    const auto pulsa = [](Qt::Key tecla) { QTest::keyClick(static_cast<QWidget *>(nullptr), tecla); };
    // Clicks the middle of the widget unless a point is given. A null point counts as none, so the
    // corner at 0, 0 cannot be asked for.
    const auto clic = [](QWidget *w, QPoint donde = QPoint()) {
        QTest::mouseClick(w, Qt::LeftButton, {}, donde.isNull() ? w->rect().center() : donde);
        QCoreApplication::processEvents(); // the click dealt with, as before the next key
    };
    // Queued before the cost is changed, since the question comes when that box is left, in the
    // middle of the typing.
    dialogos.Responde(ui::vbNo); // the prices stay as they are
    Caja(*v, "CPRECULTCOMPRA")->setFocus();
    Caja(*v, "CPRECULTCOMPRA")->selectAll();
    teclea("12");
    // Leaving the box raises the question. Once it is answered, the focus has to be in the till's
    // price, because the next keys follow with nothing in between.
    pulsa(Qt::Key_Tab);
    teclea("9,5");
    pulsa(Qt::Key_Tab);
    clic(Caja(*v, "CCODFAMILIA"));
    teclea("7");
    // The cells are drawn in the grid's viewport and visualRect gives their place in its
    // coordinates, so the click goes to the viewport and not to the grid.
    clic(t->viewport(), t->visualRect(t->model()->index(2, 1)).center());
    teclea("14");
    pulsa(Qt::Key_Return);
    // Gives a delayed move of focus its chance to happen, so that one coming late is caught by the
    // checks below.
    QCoreApplication::processEvents();

    EXPECT_EQ(dialogos.Mensajes(),
              QStringList{"El precio de la última compra ha variado. ¿Desea actualizar los precios de venta?"});
    EXPECT_EQ(Caja(*v, "CPRECIOTPV")->text(), "9,50");
    EXPECT_EQ(Caja(*v, "CCODFAMILIA")->text(), "0007");
    EXPECT_EQ(Caja(*v, "CDESFAMILIA")->text(), "Tornilleria");
    const QStringList precios{t->TextMatrix(2, 1), t->TextMatrix(2, 2), t->TextMatrix(2, 3)};
    // 14 is the price typed; 15 and 13 are the stored ones. Had the prices been updated, tariff B
    // would show 12 plus 50 %, which is 18.
    EXPECT_EQ(precios, (QStringList{"14", "15", "13"}));
    // isAncestorOf is false for the grid itself, so the grid and a widget inside it, such as a
    // cell editor, are asked about separately.
    EXPECT_TRUE(t->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == t);
    lateral(*v, "GRABAR");
    EXPECT_EQ(Campo("A1", "TPVPrecio").toDouble(), 9.5);
    EXPECT_EQ(Campo("A1", "TarifaPrecioVenta7").toDouble(), 14.0);
    EXPECT_EQ(Campo("A1", "TarifaPrecioVenta8").toDouble(), 15.0);
    data::RsFAMI->setIndex("FAMIINDICE");
    data::RsFAMI->Seek("=", {"0007"});
    // The stored name is unchanged: neither the 7 nor the 14 was typed into the description, where
    // it would have renamed the family.
    EXPECT_EQ(data::RsFAMI->value("FAMIDESCRIPCION").toString(), "Tornilleria");
}

} // namespace

namespace {

// A tariff's margin over its cost may pass 100 % with no top, but takes no
// sign and no more than two decimals: what is none is refused where it was
// typed, naming it, and the tariff keeps its price.
TEST_F(Articulos, ElMargenDeUnaTarifaPasaDeCienSinSignoNiMasDecimales)
{
    Articulo("A1", {{"UltCompra", "10"}, {"TarifaPrecioVenta7", 11.0}});
    FijaOpcionPrecios(QStringLiteral("01"));
    const struct {
        // Margins over a cost of 10: 250 gives 10 + 25 = 35, and 1500,5 gives 10 + 150,05 =
        // 160,05.
        const char *tecleado;
        const char *rechazo; // nullptr: taken
        // The price afterwards. For a refused margin it is 11, the price the article was stored
        // with.
        const char *precio;
    } casos[] = {
        {"250", nullptr, "35"},
        {"1500,5", nullptr, "160,05"},
        {"-5", "«-5» no es un porcentaje", "11"},
        {"12,345", "«12,345» no es un porcentaje", "11"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado);
        auto v = abre<MANTART>();
        LeeCodigo(*v, "A1");
        ui::FlexGrid *t = Rejilla(*v, "vsFlexGrid3");
        // Drops earlier requests, so that the single message expected for a refusal is the one
        // from this entry.
        dialogos.Limpia();
        if (c.rechazo)
            dialogos.Responde(ui::vbOK);
        test::TecleaEnRejilla(*t, 1, 1, QString::fromLatin1(c.tecleado));
        if (c.rechazo) {
            ASSERT_EQ(dialogos.Mensajes().size(), 1);
            EXPECT_TRUE(dialogos.Ultima().texto.startsWith(QString::fromUtf8(c.rechazo))) << dialogos.Ultima().texto.toStdString();
            // A refusal leaves the editor open on the text typed, so that the user can correct it
            // in place.
            EXPECT_TRUE(t->isEditing());
            // Gives the entry up and closes the editor, so the price is then read from a grid
            // where nothing was taken.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join(u'|').toStdString();
        }
        EXPECT_EQ(t->TextMatrix(2, 1), QString::fromLatin1(c.precio));
    }
}

} // namespace
