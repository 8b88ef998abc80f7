/*
 * Drives the company window through its boxes, grids, buttons and commands, then checks both the
 * records that reached the tables and what the window shows after a reload. The fixture starts
 * from deleted files, seeds the rates and opens the window; the tests then create a company, edit
 * it, save it and load it again. Answers to message boxes and file dialogs are queued in guion,
 * and lookup choices in eleccion, before the action that asks for them. The recordsets and the
 * session are global state, so setup and teardown close the tables around every test. Much of the
 * window's work happens when a box loses the focus, which is why the window must be active.
 */
#include "data/CierraBases.h"
#include "data/companias/AperturaEmpresa.h"
#include "data/companias/Ecommerce.h"
#include "data/companias/Empresas.h"
#include "data/companias/PlanContable.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/DatosAuxiliares.h"
#include "data/empresa/TiposIva.h"
#include "data/sesion/ClaveTienda.h"
#include "data/sesion/CodigosPostales.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/Formats.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/empresa/Busquedas.h"
#include "session/empresa/EMPRESA.h"
#include "session/inicio/EstadoSesion.h"
#include "tests/support/TestEnv.h"
#include "support/Espera.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

using namespace torvex;
using namespace torvex::data;
using session::EMPRESA;

namespace {

// Needs RsIVATAB open, so it is called after LEEERDIRECTORIO. The percentage is given as such: 16
// appears in the grid as "16,00".
void tipo(const char *codigo, const char *descripcion, double porcentaje)
{
    RsIVATAB->AddNew();
    RsIVATAB->setValue("CodiIVA", codigo);
    RsIVATAB->setValue("DescIVA", descripcion);
    RsIVATAB->setValue("TipoIVA", porcentaje);
    RsIVATAB->Update();
}

// Reads one field of the record whose key matches. It changes the current index and the position
// of the shared recordset. A missing record and a null field both come back as a null value, so a
// null result tells something about the field when another check has already found the same
// record.
QVariant campo(const dao::RecordsetRef &rs, const char *indice, const QString &clave, const char *nombre)
{
    // Seek looks the key up in the current index, so the index has to be set first.
    rs->setIndex(indice);
    rs->Seek("=", {clave});
    return rs->noMatch() ? QVariant() : rs->value(nombre);
}

// The company window over a fresh program folder whose rate table holds
// VAT 16 and 7 and withholding 15.
class PaginasEMPRESATest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tables are closed before their files are removed, so that no recordset still holds a
        // deleted file and no company survives from an earlier test.
        CIERRABASES();
        FijaBarraPrincipal(nullptr);
        for (const char *f : {"Empresas de Torvex.mdb", "TIPOS DE IVA.MDB", "Datos auxiliares.MDB"})
            QFile::remove(RutaEnPrograma(f));
        sesion().EmpresaActiva.clear();
        sesion().CarpetaEmpresa.clear();
        sesion().EjercicioActivo = "2026";
        sesion().UsuarioActivo = "ADMIN";
        // The expected texts below depend on these values: ten digits give accounts such as
        // 4770000016, and the decimal comma gives "16,00".
        sesion().DigitosCuenta = 10;
        sesion().DecimalDelSistema = ",";
        sesion().MilesDelSistema = ".";
        EMPRESA::LEEERDIRECTORIO();
        tipo("1", "General", 16);
        tipo("2", "Reducido", 7);
        // The code decides where a rate goes: 1 and 2 fill the first two rows of the FE grid,
        // while 11 fills the first row of FI.
        tipo("11", "Profesionales", 15);
        // unixODBC takes the user's data source file from this variable, which keeps the tests on
        // a file in their own folder.
        qputenv("ODBCINI", (test::freshDir("odbc") + "/odbc.ini").toLocal8Bit());
        // The lookup list answers what each test puts here.
        session::FijaBuscador([this](int tipo, QWidget *) {
            pedidos << tipo;
            // A kind with no entry in eleccion gives an empty string, which stands for a list
            // closed without a choice.
            return eleccion.value(tipo);
        });
        w = std::make_unique<EMPRESA>();
        w->show();
        // Setting the focus in a window that is not active sends no focus events, and the tests
        // rely on those to trigger the lookups and the padding of codes.
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(torvex::test::EsperaActiva(w.get()));
    }
    void TearDown() override
    {
        // The window goes first, while the tables it works on are still open. The lookup callback
        // holds a pointer to this fixture, so it is dropped before the fixture ends.
        w.reset();
        session::FijaBuscador({});
        CIERRABASES();
    }

    QLineEdit *caja(const char *n) const { return w->Caja(QString::fromLatin1(n)); }
    void carga(const QString &codigo)
    {
        // The code may be typed short: "42" ends up stored under "00042".
        caja("Text14")->setText(codigo);
        w->CARGAEMPRESA();
    }
    void crea(const QString &codigo)
    {
        // Loading a code that has no company yet asks for confirmation, so the OK must be queued
        // before the load. The tests use the company's own tables, such as Rscta, after this call.
        guion.Responde(ui::vbOK);
        carga(codigo);
        // The progress window had the focus meanwhile.
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(torvex::test::EsperaActiva(w.get()));
    }
    // Types into a cell of a grid as the user would.
    static void teclea(ui::FlexGrid *g, int fila, int col, const QString &texto)
    {
        // Goes through the cell editor rather than writing the text directly, so a cell that
        // refuses editing fails here and the window reacts to the finished edit, as when the level
        // digits re-expand the accounts.
        g->Select(fila, col);
        ASSERT_TRUE(g->EditCell());
        g->setEditText(texto);
        ASSERT_TRUE(g->commitEdit());
    }

    ui::DialogosGuion guion;
    // Maps the kind of lookup to the code it hands back.
    QHash<int, QString> eleccion;
    // The kinds of lookup asked for, in order, including those closed without a choice.
    QList<int> pedidos;
    std::unique_ptr<EMPRESA> w;
};

TEST_F(PaginasEMPRESATest, SeriesTaxGridsBoxesAndFiscalDataAreStoredAndReadBack)
{
    crea("42");
    ui::FlexGrid *fe = w->FE();
    ui::FlexGrid *fi = w->FI();
    // A new company is offered its tax accounts, built from its rates.
    EXPECT_EQ(fe->TextMatrix(1, 1), "16,00");
    // An account is a prefix, then zeros, then the rate, filled up to DigitosCuenta. With ten
    // digits, 477 and 16 leave room for five zeros: 4770000016. Likewise 4722 and 7 give
    // 4722000007.
    EXPECT_EQ(fe->TextMatrix(1, 2), "4770000016");
    EXPECT_EQ(fe->TextMatrix(2, 6), "4722000007");
    EXPECT_TRUE(fe->TextMatrix(3, 2).isEmpty()) << "no rate, no account";
    EXPECT_EQ(fi->TextMatrix(1, 2), "4751000015");
    EXPECT_EQ(fi->TextMatrix(1, 3), "4730000015");
    EXPECT_EQ(w->numera()->TextMatrix(6, 1), "0") << "the entry counter of the new company's series 00";

    // Saving creates the tax accounts in the chart. 4770000016 takes its title from this account
    // 477, so the record must exist before GRABAR, whereas 4774000016 gets a title of its own.
    Rscta->AddNew();
    Rscta->setValue("numcuenta", "477");
    Rscta->setValue("titulodelacuenta", "H.P. IVA repercutido");
    Rscta->Update();

    caja("Text2")->setText("Ferretería Ñandú");
    // The rate of this row is 7, so no proposal could end in 99. That lets the reload tell a
    // stored account from a recalculated one.
    fe->setTextMatrix(2, 2, "4770000099");
    // The outer spaces are deliberate: the text must come back untrimmed.
    caja("Text20")->setText(" Venta de ferretería ");
    caja("Text19")->setText("659.4");
    w->Check(3)->setChecked(true);
    w->Reja("Grid4")->setTextMatrix(2, 3, "12,5");
    w->Reja("gRID6")->setTextMatrix(9, 6, "50");
    w->numera()->setTextMatrix(4, 1, "120");
    caja("Text24")->setText("Sin series");
    w->Comando("GRABAR");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
    EXPECT_TRUE(caja("Text14")->text().isEmpty()) << "stored and cleared";

    // What reached the files.
    EXPECT_DOUBLE_EQ(campo(Rscuentasp, "CTANUMP", "00042", "CASILLAIVA11").toDouble(), 4770000016.0);
    // The two digits of the field name are the grid row and the position of the account in it,
    // counted from the first account column. Cell (2, 2) is therefore CASILLAIVA21, and cell (1,
    // 3) of FI is CASILLAIRPF12.
    EXPECT_DOUBLE_EQ(campo(Rscuentasp, "CTANUMP", "00042", "CASILLAIVA21").toDouble(), 4770000099.0);
    EXPECT_DOUBLE_EQ(campo(Rscuentasp, "CTANUMP", "00042", "CASILLAIRPF12").toDouble(), 4730000015.0);
    // A row without a rate stores null, not zero. The checks above have already found this record,
    // so the null belongs to the field.
    EXPECT_TRUE(campo(Rscuentasp, "CTANUMP", "00042", "CASILLAIVA31").isNull());
    EXPECT_EQ(campo(Rscta, "indcta", "4770000016", "titulodelacuenta").toString(), "H.P. IVA repercutido");
    EXPECT_EQ(campo(Rscta, "indcta", "4774000016", "titulodelacuenta").toString(), "H.P.Iva Reperc. Rec.Equiv.");
    EXPECT_EQ(campo(Rscta, "indcta", "6311000000", "titulodelacuenta").toString(), "Tasa punto verde ventas");
    EXPECT_EQ(campo(Rsdatosfiscales, "INDDFISCNOMBRE", "00042", "MEACTACTIVIDAD").toString(), " Venta de ferretería ");
    // The boxes count from 0 and the fields from 1, so Check(3) is CHEQUEO4.
    EXPECT_EQ(campo(Rsdatosfiscales, "INDDFISCNOMBRE", "00042", "CHEQUEO4").toString(), "1");
    // The text "12,5" is read with the session's decimal comma and stored as the number 12.5.
    EXPECT_DOUBLE_EQ(campo(Rsdatosfiscales, "INDDFISCNOMBRE", "00042", "casillabi24").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(campo(RsContadorTabla, "IdContadorIndice", "00", "EmpNumFacturaVentas").toDouble(), 120);
    EXPECT_EQ(campo(RsContadorTabla, "IdContadorIndice", "00", "Noserie").toString(), "Sin series");

    // And back into the window.
    carga("42");
    EXPECT_EQ(fe->Cols(), 7);
    EXPECT_EQ(fe->TextMatrix(0, 6), "IVA Sop.B.Inv.");
    EXPECT_GE(fe->ColWidth(6), 1100);
    EXPECT_EQ(fe->TextMatrix(2, 2), "4770000099") << "the stored account, not a new proposal";
    // Column widths are in twips and font metrics in pixels, so the width is converted before the
    // two are compared.
    for (int c = 2; c < 7; ++c) // each account read whole, as stored
        EXPECT_GT(ui::TwipsAPixeles(fe->ColWidth(c)), fe->fontMetrics().horizontalAdvance(fe->TextMatrix(2, 2)) + 6) << c;
    EXPECT_EQ(fe->TextMatrix(1, 3), "4774000016");
    EXPECT_EQ(fi->TextMatrix(1, 3), "4730000015");
    EXPECT_EQ(caja("Text20")->text(), " Venta de ferretería ");
    EXPECT_EQ(caja("Text19")->text(), "659.4");
    EXPECT_TRUE(w->Check(3)->isChecked());
    EXPECT_FALSE(w->Check(4)->isChecked());
    EXPECT_EQ(w->Reja("Grid4")->TextMatrix(2, 3), "12,5");
    // A cell never filled in comes back from the file as "0", while clearing the window with NUEVA
    // leaves it empty.
    EXPECT_EQ(w->Reja("Grid4")->TextMatrix(1, 3), "0");
    EXPECT_EQ(w->Reja("gRID6")->TextMatrix(9, 6), "50");
    EXPECT_EQ(w->numera()->TextMatrix(4, 1), "120");
    EXPECT_EQ(caja("Text24")->text(), "Sin series");

    // A series of its own, typed as one character and kept with "Guardar".
    caja("Text23")->setFocus();
    // Setting the text does not pad the code; moving the focus to Text24 does, and it also looks
    // the series up. Text23 must have the focus beforehand, or there would be nothing to leave.
    caja("Text23")->setText("5");
    caja("Text24")->setFocus();
    EXPECT_EQ(caja("Text23")->text(), "05");
    EXPECT_TRUE(caja("Text24")->text().isEmpty()) << "an unknown series";
    EXPECT_EQ(w->numera()->TextMatrix(6, 2), "1");
    caja("Text24")->setText("Tienda");
    w->numera()->setTextMatrix(1, 1, "7");
    QTest::mouseClick(w->Command6(), Qt::LeftButton);
    // No GRABAR has run since the series was typed, so this record comes from the button alone.
    EXPECT_DOUBLE_EQ(campo(RsContadorTabla, "IdContadorIndice", "05", "EmpNumPresupuestoVentas").toDouble(), 7);
    EXPECT_EQ(campo(RsContadorTabla, "IdContadorIndice", "05", "Noserie").toString(), "Tienda");

    // Clearing keeps the rates and the series in hand.
    w->Comando("NUEVA");
    EXPECT_EQ(fe->TextMatrix(1, 1), "16,00");
    EXPECT_TRUE(fe->TextMatrix(1, 2).isEmpty());
    // Clearing empties the data cells but keeps the headings in row 0.
    EXPECT_TRUE(w->Reja("Grid4")->TextMatrix(2, 3).isEmpty());
    EXPECT_EQ(w->Reja("Grid4")->TextMatrix(0, 3), "Imp. Nomina");
    EXPECT_FALSE(w->Check(3)->isChecked());
    EXPECT_EQ(caja("Text23")->text(), "05");
    EXPECT_EQ(w->numera()->TextMatrix(1, 1), "0");
    EXPECT_EQ(w->SSTab1()->currentIndex(), 0);
}

TEST_F(PaginasEMPRESATest, TheOptionsGridGuardsItsRows)
{
    crea("7");
    ui::FlexGrid *fa = w->fa();
    struct Caso {
        int fila;
        int largo;
    };
    // The order matters for the last two cases: row 54 sets a limit of 10, so row 21 shows that
    // the limit goes back to 0 instead of carrying over. The limit is read after EditCell because
    // it is set as the edit starts.
    for (const Caso c : {Caso{61, 3}, Caso{62, 8}, Caso{78, 5}, Caso{54, 10}, Caso{21, 0}, Caso{59, 0}}) {
        fa->Select(c.fila, 2);
        ASSERT_TRUE(fa->EditCell()) << c.fila;
        EXPECT_EQ(fa->EditMaxLength(), c.largo) << c.fila;
        fa->cancelEdit();
    }
    // Rows 44 and 47 are the ends of the locked range; row 48, the fifth level, is the first that
    // opens.
    for (int fila : {44, 47}) {
        fa->Select(fila, 2);
        EXPECT_FALSE(fa->EditCell()) << "the first four level digits are not edited: " << fila;
    }
    fa->Select(48, 2);
    EXPECT_TRUE(fa->EditCell());
    fa->cancelEdit();

    // Level 6 to eight digits re-expands the tax accounts; level 5 does not.
    teclea(fa, 48, 2, "04");
    EXPECT_EQ(w->FE()->TextMatrix(1, 2), "4770000016");
    teclea(fa, 49, 2, "08");
    EXPECT_EQ(sesion().DigitosCuenta, 8);
    // The same rule with eight digits: 477, three zeros and 16 give 47700016, and 4751, two zeros
    // and 15 give 47510015.
    EXPECT_EQ(w->FE()->TextMatrix(1, 2), "47700016");
    EXPECT_EQ(w->FE()->TextMatrix(1, 3), "0");
    EXPECT_EQ(w->FI()->TextMatrix(1, 2), "47510015");
    w->FE()->Select(1, 4);
    ASSERT_TRUE(w->FE()->EditCell());
    // The longest account that can be typed follows the new digit count, not the ten set at the
    // start.
    EXPECT_EQ(w->FE()->EditMaxLength(), 8);
    w->FE()->cancelEdit();

    // The mouse over a caption shows it whole.
    const auto mueve = [fa](int fila, int col) {
        // The cell is scrolled into view first, since its rectangle has to lie inside the viewport
        // for the mouse position to make sense.
        fa->ShowCell(fila, col);
        const QPointF p = fa->visualRect(fa->model()->index(fila, col)).center();
        QMouseEvent e(QEvent::MouseMove, p, fa->viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers the event before it returns, so the tooltip can be read straight
        // away.
        QApplication::sendEvent(fa->viewport(), &e);
    };
    mueve(35, 1);
    EXPECT_EQ(fa->ToolTipText(), "Actualizar precios de venta en función de");
    mueve(35, 2);
    // Leaving the caption column must clear the text, or the last caption would stay over the
    // values.
    EXPECT_TRUE(fa->ToolTipText().isEmpty());

    // The shop password is typed masked and kept protected.
    fa->setTextMatrix(72, 2, "tienda.example");
    // This row opens no cell editor. EditCell asks for the password in a hidden-input dialog and
    // returns false, so the answer has to be queued before the call.
    guion.Responde("s3cr3t");
    fa->Select(77, 2);
    EXPECT_FALSE(fa->EditCell());
    EXPECT_TRUE(guion.Ultima().oculta);
    EXPECT_EQ(fa->TextMatrix(77, 2), "******");
    caja("Text2")->setText("Siete");
    w->Comando("GRABAR");
    const QString guardada = campo(RsECOMERCETABLA, "ECOMERCEINDICE", "00007", "ECOMERCEPASSWORD").toString();
    EXPECT_NE(guardada, "s3cr3t");
    // The stored text must differ from the password and still lead back to it.
    EXPECT_EQ(DesprotegeClaveTienda(guardada), "s3cr3t");
    carga("7");
    // After a reload the grid shows the fixed mask instead of the password.
    EXPECT_EQ(fa->TextMatrix(77, 2), MascaraClaveTienda);
}

// The automatic labels after a purchase note are switched on from the
// options grid, and stored whole, as the purchase save compares them.
TEST_F(PaginasEMPRESATest, LabelsFromPurchasesAreSwitchedOnFromTheGrid)
{
    crea("7");
    ui::FlexGrid *fa = w->fa();
    // Options are addressed by row number, so the caption is checked first; if the rows moved, the
    // rest would test another option.
    EXPECT_EQ(fa->TextMatrix(63, 1), "Imp. auto. de etiquetas desde Compras");
    fa->Select(63, 2);
    ASSERT_TRUE(fa->EditCell());
    EXPECT_EQ(fa->ComboList(), "Sí|No");
    fa->cancelEdit();
    teclea(fa, 63, 2, "Sí");
    caja("Text2")->setText("Siete");
    w->Comando("GRABAR");
    EXPECT_EQ(campo(RsEMP, "INDMENUM", "00007", "EMPLANZARIMPRESIONETIQUETAS").toString(), "Sí");
    carga("7");
    EXPECT_EQ(fa->TextMatrix(63, 2), "Sí");
}

TEST_F(PaginasEMPRESATest, TaxOfficesAndLookups)
{
    crea("8");
    RsDELEG->AddNew();
    RsDELEG->setValue("ZCOD", "42001");
    RsDELEG->setValue("ZDEL", "Soria");
    RsDELEG->setValue("ZADM", "Administración de Soria");
    RsDELEG->Update();

    caja("Text117")->setFocus();
    caja("Text117")->setText("42001");
    caja("Text16")->setFocus();
    EXPECT_EQ(caja("Text16")->text(), "Soria");
    // The office's name has 23 characters and is cut after the twentieth, in the middle of
    // "Soria".
    EXPECT_EQ(caja("Text119")->text(), "Administración de So") << "the company keeps 20 of the office's 30";

    // A new office is added when its names are left; a known one never changes.
    caja("Text117")->setText("42999");
    caja("Text16")->setFocus();
    caja("Text16")->setText("Nueva");
    // Leaving Text16 is what writes the office: 42999 is not in the table yet, so it is added with
    // the name just typed.
    caja("Text119")->setFocus();
    caja("Text117")->setText("42001");
    caja("Text16")->setText("Cambiada");
    caja("Text16")->setFocus();
    // The same step with a known code: the table keeps "Soria" although the box says "Cambiada".
    caja("Text119")->setFocus();
    EXPECT_EQ(campo(RsDELEG, "DELNUN", "42999", "ZDEL").toString(), "Nueva");
    EXPECT_EQ(campo(RsDELEG, "DELNUN", "42001", "ZDEL").toString(), "Soria");

    // The lookups hand their choice over.
    RsPOSTA->AddNew();
    RsPOSTA->setValue("CPOSTAL", "42001");
    RsPOSTA->setValue("LOCALI", "Soria");
    RsPOSTA->setValue("LOPROVI", "SORIA");
    RsPOSTA->Update();
    // The extra characters after the postal code must be dropped: the box ends with 42001, and the
    // town and province come from the matching record.
    eleccion = {{session::BusquedaCodigosPostales, "42001xx"}, {session::BusquedaHaciendas, "42999"}};
    QTest::mouseClick(w->Boton("Picture3"), Qt::LeftButton);
    EXPECT_EQ(caja("Text11")->text(), "42001");
    EXPECT_EQ(caja("Text9")->text(), "Soria");
    EXPECT_EQ(caja("Text10")->text(), "SORIA");
    QTest::mouseClick(w->Boton("Picture4"), Qt::LeftButton);
    EXPECT_EQ(caja("Text117")->text(), "42999");
    // The name comes from the office added earlier in this test by leaving its box.
    EXPECT_EQ(caja("Text16")->text(), "Nueva");

    // Choosing a company loads it; closing the list without a choice loads nothing.
    caja("Text2")->setText("Ocho");
    w->Comando("GRABAR");
    // The choice is trimmed and padded before loading, so " 8 " becomes 00008.
    eleccion = {{session::BusquedaEmpresas, " 8 "}};
    QTest::mouseClick(w->Boton("Picture1"), Qt::LeftButton);
    EXPECT_EQ(caja("Text14")->text(), "00008");
    EXPECT_EQ(caja("Text2")->text(), "Ocho");
    eleccion.clear();
    QTest::mouseClick(w->Boton("Picture1"), Qt::LeftButton);
    // An empty choice also leaves the code box empty, so the company loaded before does not stay
    // selected.
    EXPECT_TRUE(caja("Text14")->text().isEmpty());
    // One entry for each click above: postal codes 3, tax offices 6, and companies 1 twice, the
    // second closed without a choice.
    EXPECT_EQ(pedidos, (QList<int>{3, 6, 1, 1}));
}

TEST_F(PaginasEMPRESATest, TheLogoIsTakenIntoTheProgramFolderAndRemoved)
{
    const QString fuera = test::freshDir("imagenes") + "/logo.bmp";
    // A real bitmap is needed because the window has to show it.
    QImage(4, 4, QImage::Format_RGB32).save(fuera, "BMP");
    crea("9");
    guion.Responde(fuera);
    w->menuin()->findChild<QAction *>("agrega")->trigger();
    EXPECT_EQ(guion.Ultima().titulo, "Seleccionar archivos de Imagen");
    // The label holds the bare file name, since the picture is copied into the program folder.
    EXPECT_EQ(w->Label2()->text(), "logo.bmp");
    EXPECT_TRUE(QFile::exists(CarpetaPrograma() + "/logo.bmp"));
    EXPECT_FALSE(w->Picture2()->pixmap().isNull());

    // A non-empty file of that name in the program folder is the one kept.
    QFile propia(CarpetaPrograma() + "/otro.bmp");
    ASSERT_TRUE(propia.open(QIODevice::WriteOnly));
    // These bytes are a marker, not a picture: if the chosen file were copied over them, the read
    // below would find bitmap data.
    propia.write("propio");
    propia.close();
    const QString otro = test::freshDir("mas") + "/otro.bmp";
    QFile::copy(fuera, otro);
    guion.Responde(otro);
    w->MenuLogo("agrega");
    QFile leida(CarpetaPrograma() + "/otro.bmp");
    ASSERT_TRUE(leida.open(QIODevice::ReadOnly));
    EXPECT_EQ(leida.readAll(), "propio");

    // An empty answer stands for a file dialog that was cancelled.
    guion.Responde("");
    w->MenuLogo("agrega");
    EXPECT_EQ(w->Label2()->text(), "otro.bmp") << "a cancelled choice changes nothing";
    w->MenuLogo("elimina");
    EXPECT_TRUE(w->Label2()->text().isEmpty());
    caja("Text2")->setText("Nueve");
    w->Comando("GRABAR");
    EXPECT_TRUE(campo(RsEMP, "INDMENUM", "00009", "EMPLOGOTI").toString().isEmpty());
}

TEST_F(PaginasEMPRESATest, CompaniesAreSearchedByName)
{
    // The names are added out of alphabetical order, so the search has to follow the order by name
    // and not by code.
    for (const auto &[codigo, nombre] : {std::pair{"00001", "NORTE"}, std::pair{"00002", "ALFA"}, std::pair{"00003", "MARTA"}}) {
        RsEMP->AddNew();
        RsEMP->setValue("MENUMEMPRESA", codigo);
        RsEMP->setValue("MENOMBRE", nombre);
        RsEMP->Update();
    }
    session::estado().ClaveBusqueda = "M";
    // From "M" the search offers MARTA, then NORTE, and then reports the end; ALFA sorts before
    // the key and is never offered. The third answer closes that last message.
    guion.Responde(ui::vbNo).Responde(ui::vbNo).Responde(ui::vbOK);
    w->BuscaEmpresaPorNombre();
    ASSERT_EQ(guion.Peticiones().size(), 3);
    EXPECT_EQ(guion.Peticiones()[0].texto, "¿Es MARTA la empresa buscada?");
    EXPECT_EQ(guion.Peticiones()[0].titulo, "BUSQUEDA ALFABETICA DE EMPRESAS");
    // The second button is No, so pressing Enter does not accept a company.
    EXPECT_EQ(guion.Peticiones()[0].botonPorDefecto, 2);
    EXPECT_EQ(guion.Peticiones()[1].texto, "¿Es NORTE la empresa buscada?");
    EXPECT_EQ(guion.Peticiones()[2].texto, "Se ha llegado al final de fichero en la búsqueda.");
    EXPECT_EQ(guion.Peticiones()[2].titulo, "Torvex 32.- Final de fichero");
    EXPECT_TRUE(caja("Text14")->text().isEmpty());

    guion.Limpia();
    // No name starts with B. The search begins at the first name that sorts at or after the key,
    // which is MARTA.
    session::estado().ClaveBusqueda = "B";
    guion.Responde(ui::vbYes);
    w->BuscaEmpresaPorNombre();
    EXPECT_EQ(caja("Text14")->text(), "00003");
    // Accepting replaces the typed key with the code of the company found.
    EXPECT_EQ(session::estado().ClaveBusqueda, "00003");
}

} // namespace
