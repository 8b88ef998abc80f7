/*
 * Checks the periodic price update, the search for guarantees by serial number and the grid that
 * decides what to do with each document line. Each test starts from a fresh company folder, except
 * the pure rounding one, and two fixtures add the rows: periodic prices for the first window,
 * document lines with serial numbers for the second. The tests act through the controls, with
 * typed text, lost focus and side bar clicks, and then read the stored prices or the grid. Dialogs
 * are answered by a script, so a reply has to be queued before the action that brings the message
 * up. A null price and a price of 0 are different results here, and several checks depend on
 * telling them apart.
 */
#include "data/CierraBases.h"
#include "data/companias/Caducidades.h"
#include "data/companias/Proveedores.h"
#include "data/companias/VariacionDocumentos.h"
#include "data/maestros/Almacenes.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/empresa/Busquedas.h"
#include "support/FailingVfs.h"
#include "support/TestEnv.h"
#include "tools/documentos/ACTUPERIODO.h"
#include "tools/documentos/GARANTIAS.h"
#include "tools/documentos/Garantias.h"
#include "tools/documentos/PreciosPeriodicos.h"
#include "tools/documentos/QUEHACER.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

using namespace torvex;

namespace {

// Starts a company in a fresh folder. The path ends in a slash because file names are appended to
// it directly. The bases are closed when the test ends, whichever of them it opened.
void empresa()
{
    sesion().CarpetaEmpresa = test::freshDir(QStringLiteral("Empresa00001")) + QStringLiteral("/");
    sesion().EjercicioActivo = QStringLiteral("2026");
    test::alTerminar([] { data::CIERRABASES(); });
}

void anade(const dao::RecordsetRef &rs, std::initializer_list<std::pair<const char *, QVariant>> campos)
{
    rs->AddNew();
    for (const auto &[campo, valor] : campos)
        rs->setValue(QString::fromLatin1(campo), valor);
    rs->Update();
}

// Presses an item of the window's side bar by its key, such as GRABAR or BUSCAR. The window must
// have a bar named SSListBar1, as the result of the lookup is used unchecked.
void clic(QWidget *w, const char *clave)
{
    auto *barra = w->findChild<ui::SideBar *>(QStringLiteral("SSListBar1"));
    barra->ClickItem(barra->FindItem(QString::fromLatin1(clave)));
}

// Delivers the loss of focus straight to the box, so its handler runs before this returns and no
// active window is needed. sendEvent does not take ownership, so the event can live on the stack.
void pierdeFoco(QWidget *w)
{
    QFocusEvent ev(QEvent::FocusOut);
    QApplication::sendEvent(w, &ev);
}

// What the user types over what a box holds.
void teclea(QLineEdit *caja, const char *texto)
{
    // With everything selected the first key replaces the old content; without this the new digits
    // would be inserted into it.
    caja->selectAll();
    QTest::keyClicks(caja, QString::fromUtf8(texto));
}

// The stored price of an item, or nothing when it holds none.
std::optional<double> precio(const char *cliente, const char *articulo)
{
    // Reads from the file through the open customers' base, not from the window, so the checks see
    // what was really written. The codes are passed as parameters.
    dao::RecordsetRef rs = data::BaseClientes->OpenRecordset(
        QStringLiteral("SELECT clientescycprecio FROM clientescyctabla WHERE clientescyccliente = ? AND "
                       "clientescycarticulo = ?"),
        dao::RecordsetType::Snapshot, dao::Params{QString::fromLatin1(cliente), QString::fromLatin1(articulo)});
    const QVariant v = rs->value(0);
    rs->Close();
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

} // namespace

// A percentage multiplies the price and an amount is added to it, and the result is rounded to
// cents. 12,34 raised by 10 % is 13,574 and becomes 13,57; lowered by 10 % it is 11,106 and
// becomes 11,11. A price of 0 stays 0 by percentage but takes an amount, and an amount may leave a
// price below zero.
TEST(PreciosPeriodicos, NuevoPrecioRedondeadoACentimos)
{
    struct Caso {
        double precio, aumento;
        bool porcentaje;
        double nuevo;
    };
    const Caso casos[] = {
        {12.34, 10, true, 13.57},   // 13.574
        {12.34, 1.5, false, 13.84},
        {12.34, -10, true, 11.11},  // 11.106
        {12.34, -20, false, -7.66},
        {12.34, 0, true, 12.34},
        {0, 10, true, 0},
        {0, 1.5, false, 1.5},
        {10.005, 0, false, 10.01},  // half away from zero on the decimal form
        {2.5, 50, true, 3.75},
    };
    for (const Caso &c : casos)
        EXPECT_DOUBLE_EQ(tools::NuevoPrecioPeriodico(c.precio, c.aumento, c.porcentaje), c.nuevo)
            << c.precio << " " << c.aumento << " " << c.porcentaje;
}

// Six periodic prices around the range of customers 1 to 3 for article 7: three inside it, one of
// them empty, and three that a run over that range must leave alone.
class ConceptosPeriodicos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        empresa();
        data::CreaBDClientes();
        data::AbreBDClientes();
        data::CreaBDArticulos();
        data::AbreBDArticulos();
        anade(data::RsArticulosTabla, {{"ArtCodigo", "0000000007"}, {"Descripcion", "Mantenimiento mensual"}});
        // 0000000001 is the company's cash customer.
        anade(data::RsClientesTabla, {{"CliCodigo", "0000000003"}, {"CliNombre", "Bodegas Sur"}});
        struct Concepto {
            const char *cliente, *articulo;
            QVariant precio;
        };
        // The rows left out differ in one thing each: customer 4 is past the range, customer 2
        // also has article 8, and C001 is a code that is not a number.
        const Concepto conceptos[] = {
            {"0000000001", "0000000007", 12.34}, {"0000000002", "0000000007", QVariant()},
            {"0000000003", "0000000007", 100.0}, {"0000000004", "0000000007", 50.0},
            {"0000000002", "0000000008", 20.0},  {"C001", "0000000007", 30.0},
        };
        double linea = 0;
        for (const Concepto &c : conceptos) {
            data::RsclientescycTabla->AddNew();
            data::RsclientescycTabla->setValue(QStringLiteral("clientescyccliente"), QString::fromLatin1(c.cliente));
            data::RsclientescycTabla->setValue(QStringLiteral("clientescycarticulo"), QString::fromLatin1(c.articulo));
            data::RsclientescycTabla->setValue(QStringLiteral("clientescylineas"), ++linea);
            // A price left empty, not the field's default 0.
            data::RsclientescycTabla->setValue(QStringLiteral("clientescycprecio"), c.precio);
            data::RsclientescycTabla->Update();
        }
    }
};

// Walks through one whole use of the window: codes completed on leaving each box, a refused
// increase, a percentage, and then an amount over a narrower range. The second run works on the
// prices the first one left.
TEST_F(ConceptosPeriodicos, LaVentanaSubeUnPorcentajeALosConceptosDelArticuloEnElRango)
{
    ui::DialogosGuion dialogos;
    tools::ACTUPERIODO w;
    auto *articulo = w.findChild<QLineEdit *>(QStringLiteral("ICCODIGO"));
    auto *desde = w.findChild<QLineEdit *>(QStringLiteral("Text49"));
    auto *hasta = w.findChild<QLineEdit *>(QStringLiteral("Text2"));
    auto *aumento = w.findChild<QLineEdit *>(QStringLiteral("Text3"));

    // Codes typed as digits are zero-filled and looked up when left.
    teclea(articulo, "7");
    pierdeFoco(articulo);
    EXPECT_EQ(articulo->text(), QStringLiteral("0000000007"));
    EXPECT_EQ(w.findChild<QLineEdit *>(QStringLiteral("ICDESCRIPCION"))->text(), QStringLiteral("Mantenimiento mensual"));
    teclea(desde, "1");
    pierdeFoco(desde);
    EXPECT_EQ(desde->text(), QStringLiteral("0000000001"));
    EXPECT_EQ(w.findChild<QLineEdit *>(QStringLiteral("Text51"))->text(), QStringLiteral("Ventas de Contado"));
    teclea(hasta, "3");
    pierdeFoco(hasta);
    EXPECT_EQ(w.findChild<QLineEdit *>(QStringLiteral("Text1"))->text(), QStringLiteral("Bodegas Sur"));

    // Letters are no increase: refused with a message, nothing written.
    teclea(aumento, "diez");
    // One reply is queued for the one message expected. The later check that the count is still 1
    // shows that the valid run asked nothing.
    dialogos.Responde(ui::vbOK);
    clic(&w, "GRABAR");
    ASSERT_EQ(dialogos.Mensajes().size(), 1);
    EXPECT_EQ(precio("0000000001", "0000000007"), 12.34);

    teclea(aumento, "10");
    // Enter puts the increase into its two-decimal form before it is saved.
    QTest::keyClick(aumento, Qt::Key_Return);
    EXPECT_EQ(aumento->text(), QStringLiteral("10,00"));
    clic(&w, "GRABAR");
    EXPECT_EQ(dialogos.Mensajes().size(), 1);
    // 12,34 × 1,10 = 13,574, stored as 13,57.
    EXPECT_EQ(precio("0000000001", "0000000007"), 13.57);
    EXPECT_EQ(precio("0000000002", "0000000007"), 0.0);   // an empty price stays 0 by a percentage
    EXPECT_EQ(precio("0000000003", "0000000007"), 110.0);
    EXPECT_EQ(precio("0000000004", "0000000007"), 50.0);  // past the range
    EXPECT_EQ(precio("0000000002", "0000000008"), 20.0);  // another article
    EXPECT_EQ(precio("C001", "0000000007"), 30.0);        // a code that reads as 0

    // An amount, on a range whose codes were typed without zeros.
    w.findChild<QRadioButton *>(QStringLiteral("Option1_1"))->setChecked(true);
    // setText without a loss of focus skips the zero-filling, so "2" reaches the update as typed
    // and must still match 0000000002. The range is therefore compared by number and not as text.
    desde->setText(QStringLiteral("2"));
    hasta->setText(QStringLiteral("2"));
    aumento->setText(QStringLiteral("1,5"));
    clic(&w, "GRABAR");
    // This price was empty, became 0 in the percentage run and now takes the amount: 0 + 1,5.
    EXPECT_EQ(precio("0000000002", "0000000007"), 1.5);
    EXPECT_EQ(precio("0000000001", "0000000007"), 13.57);
    EXPECT_TRUE(dialogos.Errores().isEmpty());
}

// An increase whose cents reach the suite's bound is refused where it is
// typed, and the run writes nothing: 999.999.999.999,995 would be stored as
// a price of 1.000.000.000.000,00.
TEST_F(ConceptosPeriodicos, UnAumentoQueAlCentimoLlegaAlTopeSeRechaza)
{
    // The bound applies to the rounded value, not the typed one: each of these is below a million
    // million in size but reaches it at two decimals, on either side of zero.
    for (const char *tope : {"999999999999,995", "-999999999999,995", "999999999999,999"}) {
        SCOPED_TRACE(tope);
        // A new script for each value keeps the count of messages at 1 in every turn.
        ui::DialogosGuion dialogos;
        tools::ACTUPERIODO w;
        auto *aumento = w.findChild<QLineEdit *>(QStringLiteral("Text3"));
        teclea(w.findChild<QLineEdit *>(QStringLiteral("ICCODIGO")), "7");
        teclea(w.findChild<QLineEdit *>(QStringLiteral("Text49")), "1");
        teclea(w.findChild<QLineEdit *>(QStringLiteral("Text2")), "3");
        w.findChild<QRadioButton *>(QStringLiteral("Option1_1"))->setChecked(true);
        teclea(aumento, tope);
        dialogos.Responde(ui::vbOK);
        clic(&w, "GRABAR");
        ASSERT_EQ(dialogos.Mensajes().size(), 1);
        EXPECT_TRUE(dialogos.Ultima().texto.startsWith(QStringLiteral("«%1» no es un importe").arg(tope)))
            << dialogos.Ultima().texto.toStdString();
        // The refused text is left as it was typed, neither reformatted nor cleared.
        EXPECT_EQ(aumento->text(), QString::fromLatin1(tope));
        for (const auto &[cliente, antes] : {std::pair{"0000000001", 12.34}, {"0000000003", 100.0}})
            EXPECT_EQ(precio(cliente, "0000000007"), antes) << cliente;
        // The empty price must still be empty; had the run reached it, it would hold a number.
        EXPECT_EQ(precio("0000000002", "0000000007"), std::nullopt);
    }
}

// The article code is compared as a whole value, quotes included, so a code that contains a
// condition matches no row and is no error either: filas is 0 and the prices stay.
TEST_F(ConceptosPeriodicos, ElCodigoDeArticuloEsUnValorYNuncaTextoDeLaConsulta)
{
    tools::PeticionPreciosPeriodicos p;
    p.articulo = QStringLiteral("0000000007' OR '1'='1");
    p.desde = 0;
    p.hasta = 10;
    p.aumento = 50;
    const tools::ResultadoPreciosPeriodicos r = tools::ActualizaPreciosPeriodicos(p);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.filas, 0);
    EXPECT_EQ(precio("0000000001", "0000000007"), 12.34);

    // From 0 to 0: only the code that reads as no number.
    p.articulo = QStringLiteral("0000000007");
    p.hasta = 0;
    // C001 reads as 0 and so falls in the range 0 to 0, where no numeric code of the fixture does.
    // Nothing sets the kind of increase, and the result shows it is a percentage: 30 × 1,5 = 45.
    EXPECT_EQ(tools::ActualizaPreciosPeriodicos(p).filas, 1);
    EXPECT_EQ(precio("C001", "0000000007"), 45.0);
}

// Guarantee lines of one article and one supplier, spread over invoices, delivery notes and a
// return, with serial numbers repeated between documents.
class Garantias : public ::testing::Test
{
protected:
    void SetUp() override
    {
        empresa();
        data::CreaBDArticulos();
        data::AbreBDArticulos();
        data::CreaBDProveedores();
        data::AbreBDProveedores();
        data::CreaBDCaducidades();
        data::AbreBDCaducidades();
        anade(data::RsArticulosTabla, {{"ArtCodigo", "0000000005"}, {"Descripcion", "Taladro percutor"}});
        anade(data::RsProveedoresTabla, {{"ProvCodigo", "0000000042"}, {"ProvNombre", "Herramientas Norte"}});
        struct Linea {
            double documento, linea;
            // The series comes last with a default, so the rows below that do not name one belong
            // to series 00.
            const char *tipo, *serie, *garantia, *canal = "00";
        };
        // SN-7781 is on invoices 45 and 46, the second in small letters, and on delivery note 12;
        // the same number under two kinds of document is what the type filter is tried on.
        const Linea lineas[] = {
            {45, 1, "FACT", "SN-7781", "15/06/2028"}, {45, 2, "FACT", "SN-9000", "15/06/2028"},
            {46, 1, "FACT", "sn-7781", "01/07/2028"}, {12, 1, "ALBA", "SN-7781", "10/06/2028"},
            {13, 1, "ALBA", "O'Brien 1", "10/06/2028"},
            // A drill sold on invoice 00/2 and returned on AB/1; 00/1 is
            // another customer's invoice, of another drill.
            {2, 1, "FACT", "SN-5500", "20/06/2028"}, {1, 1, "FACT", "SN-5500", "20/06/2028", "AB"},
            {1, 1, "FACT", "SN-1234", "01/06/2028"},
        };
        for (const Linea &l : lineas)
            anade(data::Rsextendido, {{"docuex", l.documento}, {"lineaex", l.linea}, {"canalex", l.canal},
                                      {"articuloex", "0000000005"}, {"proveedorex", "0000000042"},
                                      {"serieex", l.serie}, {"cadudidadex", l.garantia}, {"extendocumento", l.tipo}});
    }
};

TEST_F(Garantias, PorNumeroDeSerieYTipoDeDocumento)
{
    tools::GARANTIAS w;
    auto *serie = w.findChild<QLineEdit *>(QStringLiteral("Text1"));
    auto *tipo = w.findChild<QComboBox *>(QStringLiteral("Combo1"));
    auto *reja = w.findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid1"));
    EXPECT_EQ(tipo->currentText(), QStringLiteral("Factura"));

    serie->setText(QStringLiteral("  SN-7781 "));
    QTest::keyClick(serie, Qt::Key_Return);
    // The blanks around the typed number are dropped before the search.
    EXPECT_EQ(w.Serie(), QStringLiteral("SN-7781"));
    // The grid keeps a heading and ten rows even with two results, so the end of the list shows as
    // an empty row and not as a lower row count.
    ASSERT_EQ(reja->Rows(), 11);
    // Invoice 46 was stored as sn-7781 and is found all the same, so upper and lower case are not
    // told apart. Delivery note 12 has the same number but is another type.
    const char *esperado[][6] = {
        {"Documento", "Artículo", "Descripción", "Garantía", "Proveedor", "Nombre"},
        {"Factura 00/45", "0000000005", "Taladro percutor", "15/06/2028", "0000000042", "Herramientas Norte"},
        {"Factura 00/46", "0000000005", "Taladro percutor", "01/07/2028", "0000000042", "Herramientas Norte"},
        {"", "", "", "", "", ""},
    };
    for (int f = 0; f < 4; ++f)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(reja->TextMatrix(f, c), QString::fromUtf8(esperado[f][c])) << f << "," << c;
    EXPECT_TRUE(reja->TextMatrix(10, 0).isEmpty());

    // The same number on delivery notes: only with "Albarán"; the rows of
    // the first search are emptied.
    tipo->setCurrentIndex(1);
    clic(&w, "BUSCAR");
    EXPECT_EQ(w.Tipo(), QStringLiteral("ALBA"));
    EXPECT_EQ(reja->TextMatrix(1, 0), QStringLiteral("Albarán 00/12"));
    EXPECT_EQ(reja->TextMatrix(1, 3), QStringLiteral("10/06/2028"));
    // Row 2 held invoice 46 in the previous search, and the new one has a single result.
    EXPECT_TRUE(reja->TextMatrix(2, 0).isEmpty());

    // A quote is part of the number, and an unknown number empties the grid.
    serie->setText(QStringLiteral("O'Brien 1"));
    clic(&w, "BUSCAR");
    EXPECT_EQ(reja->TextMatrix(1, 0), QStringLiteral("Albarán 00/13"));
    // An empty number finds nothing instead of listing every line, and the grid keeps its eleven
    // rows.
    for (const char *nada : {"", "SN-0000"}) {
        serie->setText(QString::fromLatin1(nada));
        clic(&w, "BUSCAR");
        EXPECT_EQ(reja->Rows(), 11);
        EXPECT_TRUE(reja->TextMatrix(1, 0).isEmpty()) << nada;
    }
}

// A serial number sold and returned: each row names its document by kind,
// series and number, so the return AB/1 does not read as invoice 1, which
// is another customer's.
TEST_F(Garantias, CadaFilaNombraSuDocumentoConSuSerie)
{
    tools::GARANTIAS w;
    w.show();
    auto *serie = w.findChild<QLineEdit *>(QStringLiteral("Text1"));
    auto *reja = w.findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid1"));
    serie->setFocus();
    QTest::keyClicks(serie, QStringLiteral("SN-5500"));
    QTest::keyClick(serie, Qt::Key_Return);
    EXPECT_EQ(reja->TextMatrix(0, 0), QStringLiteral("Documento"));
    QStringList documentos;
    // Stops at the first row without a document, which marks the end of the results.
    for (int f = 1; f < reja->Rows() && !reja->TextMatrix(f, 0).isEmpty(); ++f)
        documentos << reja->TextMatrix(f, 0);
    EXPECT_EQ(documentos, (QStringList{"Factura 00/2", "Devolución AB/1"}));

    // Under FACT, a series of letters is a return and one of digits an invoice. The series loses
    // its outer blanks but keeps its case, and the number is written whole: 1234567, where Qt's
    // default format for a double would give 1.23457e+06.
    const struct {
        const char *tipo, *serie;
        double numero;
        const char *nombre;
    } casos[] = {{"FACT", "00", 45, "Factura 00/45"},  {"FACT", "ab", 1, "Devolución ab/1"},
                 {"FACT", " 01 ", 7, "Factura 01/7"}, {"ALBA", "00", 12, "Albarán 00/12"},
                 {"PEDI", "02", 3, "Pedido 02/3"},    {"PRES", "00", 1234567, "Presupuesto 00/1234567"}};
    for (const auto &c : casos)
        EXPECT_EQ(tools::NombreDocumentoGarantia(QString::fromLatin1(c.tipo), QString::fromLatin1(c.serie), c.numero),
                  QString::fromUtf8(c.nombre));
}

// The guarantees are kept in one file per year, so the year has to change between closing and
// opening; otherwise the same file would be opened again.
TEST_F(Garantias, OtroEjercicioTieneSuPropioFichero)
{
    EXPECT_EQ(tools::BuscaGarantias(QStringLiteral("SN-7781"), QStringLiteral("FACT")).size(), 2u);
    data::CierraBDCaducidades();
    sesion().EjercicioActivo = QStringLiteral("2027");
    data::CreaBDCaducidades();
    data::AbreBDCaducidades();
    EXPECT_TRUE(QFileInfo::exists(sesion().CarpetaEmpresa + QStringLiteral("caducidades2027.MDB")));
    EXPECT_TRUE(tools::BuscaGarantias(QStringLiteral("SN-7781"), QStringLiteral("FACT")).empty());
    data::CierraBDCaducidades();
    // With the base closed the search gives an empty list instead of failing.
    EXPECT_TRUE(tools::BuscaGarantias(QStringLiteral("SN-7781"), QStringLiteral("FACT")).empty());

    struct Caso {
        const char *nombre, *anterior, *tipo;
    };
    // The name is matched without regard to case or outer blanks, but its accent counts: "Albaran"
    // is not recognised. A name that is not recognised, or is empty, keeps the previous type, here
    // PEDI and ALBA.
    for (const Caso &c : {Caso{"Factura", "PRES", "FACT"}, Caso{" albarán ", "FACT", "ALBA"}, Caso{"Pedido", "FACT", "PEDI"},
                          Caso{"PRESUPUESTO", "FACT", "PRES"}, Caso{"Albaran", "PEDI", "PEDI"}, Caso{"", "ALBA", "ALBA"}})
        EXPECT_EQ(tools::TipoDocumentoGarantia(QString::fromUtf8(c.nombre), QString::fromLatin1(c.anterior)),
                  QString::fromLatin1(c.tipo))
            << c.nombre;
}

// Needs the warehouses open before the window is built, because the grid's drop-down list is
// filled from them. Building the window also creates the file of variations if it is not there.
TEST(QUEHACER, UnaDecisionPorLineaYSuFicheroDeVariaciones)
{
    empresa();
    data::CreaBDAlmacenes();
    data::AbreBDAlmacenes(); // the four warehouses every company starts with

    tools::QUEHACER w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("¿Que Hacer ...?"));
    ASSERT_TRUE(QFileInfo::exists(sesion().CarpetaEmpresa + QStringLiteral("VARIACIONDOCUMENTOS.MDB")));
    ui::FlexGrid *reja = w.Reja();
    // Entries are separated by a bar, and the code from its name by a tab.
    EXPECT_EQ(reja->ColComboList(2), QStringLiteral("0001\tAlmacén principal|0002\tReparaciones|0003\tReparaciones Clientes|"
                                                 "0004\tReparaciones Proveedores"));
    EXPECT_EQ(reja->TextMatrix(0, 9), QStringLiteral("Linea"));
    EXPECT_EQ(reja->ColWidth(1), 2500);

    // A heading and two document lines, so that a choice on one line can be checked against the
    // other.
    reja->setRows(3);
    using C = tools::QUEHACER::Columna;
    reja->setCellChecked(ui::CellRange(1, C::Eliminar), ui::FlexGrid::Checked);
    reja->setCellChecked(ui::CellRange(2, C::Pedido), ui::FlexGrid::Checked);
    reja->setCellChecked(ui::CellRange(1, C::Modificar), ui::FlexGrid::Checked);
    emit reja->AfterEdit(1, C::Modificar);
    EXPECT_EQ(reja->CellChecked(1, C::Eliminar), ui::FlexGrid::Unchecked);
    EXPECT_EQ(reja->CellChecked(1, C::Modificar), ui::FlexGrid::Checked);
    EXPECT_EQ(reja->CellChecked(2, C::Pedido), ui::FlexGrid::Checked); // another line keeps its own
    // Clearing the chosen box selects nothing in its place; a line may have no decision.
    reja->setCellChecked(ui::CellRange(1, C::Modificar), ui::FlexGrid::Unchecked);
    emit reja->AfterEdit(1, C::Modificar);
    // Relies on the decision columns being consecutive in Columna, from Eliminar to Sustituir.
    for (int c = C::Eliminar; c <= C::Sustituir; ++c)
        EXPECT_EQ(reja->CellChecked(1, c), ui::FlexGrid::Unchecked) << c;

    // The first entry is column 5, which has no hint, so column c reads entry c - 5.
    const char *pistas[] = {"", "Eliminar Artículo", "Modificar Unidades", "Hacer Pedido a Proveedor",
                            "Sustituir por Otro Artículo"};
    for (int c = 5; c <= 9; ++c)
        EXPECT_EQ(tools::QUEHACER::PistaColumna(c), QString::fromUtf8(pistas[c - 5]));

    // One change per document line.
    anade(data::RsVARIADOCUTABLA, {{"VARIADOCUDOCUMENTO", 7.0}, {"VARIADOCULINEA", 1.0}, {"VARIADOCUARTICULO", "A"}});
    EXPECT_THROW(anade(data::RsVARIADOCUTABLA, {{"VARIADOCUDOCUMENTO", 7.0}, {"VARIADOCULINEA", 1.0}}), dao::Error);
    // Loading again keeps the rows.
    tools::QUEHACER otra;
    EXPECT_EQ(data::RsVARIADOCUTABLA->recordCount(), 1);
}

// A search that ends without a choice returns an empty code, which must leave both the code and
// the name from the earlier choice in place.
TEST_F(ConceptosPeriodicos, UnaBusquedaSinEleccionNoCambiaNada)
{
    // One answer per click, in order: a customer and then nothing. takeFirst needs a non-empty
    // list, so another click would need another answer here.
    QStringList respuestas = {QStringLiteral("0000000003"), QString()};
    QList<int> tipos;
    session::FijaBuscador([&](int tipo, QWidget *) {
        tipos << tipo;
        return respuestas.takeFirst();
    });
    // The search function is global and the one set here refers to this test's local lists, so it
    // is removed before another test can call it.
    test::alTerminar([] { session::FijaBuscador({}); });
    tools::ACTUPERIODO w;
    auto *desde = w.findChild<QLineEdit *>(QStringLiteral("Text49"));
    auto *nombre = w.findChild<QLineEdit *>(QStringLiteral("Text51"));
    w.findChild<QToolButton *>(QStringLiteral("Picture1"))->click();
    EXPECT_EQ(desde->text(), QStringLiteral("0000000003"));
    EXPECT_EQ(nombre->text(), QStringLiteral("Bodegas Sur"));
    w.findChild<QToolButton *>(QStringLiteral("Picture1"))->click();
    EXPECT_EQ(desde->text(), QStringLiteral("0000000003"));
    EXPECT_EQ(nombre->text(), QStringLiteral("Bodegas Sur"));
    // Both clicks ask for the same kind of search, and the second does ask again although a code
    // is already in the box.
    EXPECT_EQ(tipos, (QList<int>{20, 20}));
}

// The update is all or nothing: when its write fails, no price of the range may change, and the
// user is told so in a single message.
TEST_F(ConceptosPeriodicos, UnFalloAlGrabarNoCambiaNingunPrecioYSeDice)
{
    ui::DialogosGuion dialogos;
    dialogos.Responde(ui::vbOK);
    tools::ACTUPERIODO w;
    w.findChild<QLineEdit *>(QStringLiteral("ICCODIGO"))->setText(QStringLiteral("0000000007"));
    w.findChild<QLineEdit *>(QStringLiteral("Text49"))->setText(QStringLiteral("1"));
    w.findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(QStringLiteral("3"));
    w.findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(QStringLiteral("10"));
    // Connections opened from here on go through the failing layer.
    test::FailingVfs::install();
    // Covers the case where a check ends the test before the explicit clear below.
    test::alTerminar([] { test::FailingVfs::clear(); });
    // The base opened by the fixture does not go through the failing layer, so it is closed and
    // opened again after the layer is installed.
    data::CierraBDClientes();
    data::AbreBDClientes();
    // The journal of the customers' file cannot be written: the unit fails
    // before its commit.
    test::FailingVfs::failAlways(QStringLiteral("Clientes.mdb-journal"), test::FailingVfs::Op::Write);
    EXPECT_FALSE(w.ACTULIZAPRECIOS());
    // The failures stop before the prices are read back, so that the checks themselves work on a
    // normal file.
    test::FailingVfs::clear();
    // Shows that the write really was made to fail; without this, a false returned for another
    // reason would pass as well. The count is still available after clear.
    EXPECT_GT(test::FailingVfs::failures(), 0);
    for (const auto &[cliente, antes] : {std::pair{"0000000001", 12.34}, {"0000000003", 100.0}})
        EXPECT_EQ(precio(cliente, "0000000007"), antes) << cliente;
    // The empty price of customer 2 lies in the range too, and must be empty again rather than 0.
    EXPECT_EQ(precio("0000000002", "0000000007"), std::nullopt);
    ASSERT_EQ(dialogos.Peticiones().size(), 1);
    EXPECT_EQ(dialogos.Ultima().titulo, QStringLiteral("TorVex.- Actualización Conceptos Periódicos"));
    // The beginning and the end are compared apart because the text between them is the cause of
    // the error, which the test does not fix.
    EXPECT_TRUE(dialogos.Ultima().texto.startsWith(QStringLiteral("No se han podido actualizar los precios: ")));
    EXPECT_TRUE(dialogos.Ultima().texto.endsWith(QStringLiteral(". No se ha cambiado ningún precio.")));
}
