/*
 * Drives the company maintenance window against real database files in the program folder, with
 * dialogs answered from a script. The fixture resets the shared session and the companies file,
 * then the tests create, load, store and delete companies through the same boxes and commands a
 * user works with. After each step they compare the window with what lies behind it: the global
 * recordsets, the folders on disk and the session. Further tests build the window without the
 * fixture to check its layout, or run the progress window by itself. Since session, recordsets and
 * status bar are global, what a test registers there has to be taken back.
 */
#include "data/CierraBases.h"
#include "data/companias/AperturaEmpresa.h"
#include "data/companias/CreacionEmpresa.h"
#include "data/companias/Empresas.h"
#include "data/companias/Imagenes.h"
#include "data/companias/SesionEmpresa.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Almacenes.h"
#include "data/companias/MaestroCuentas.h"
#include "data/companias/Modelo300.h"
#include "data/companias/Operaciones.h"
#include "data/companias/PlanContable.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/empresa/DatosAuxiliares.h"
#include "data/maestros/Telefonos.h"
#include "data/sesion/Cajas.h"
#include "data/sesion/CodigosPostales.h"
#include "data/sesion/Dispositivos.h"
#include "data/sesion/Divisas.h"
#include "data/sesion/Etiquetas.h"
#include "data/sesion/IdiomaTorvex.h"
#include "data/sesion/Idiomas.h"
#include "data/sesion/Santos.h"
#include "data/ModuloFichero.h"
#include "platform/ui/CommandBar.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MarcoMantenimiento.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/empresa/EMPRESA.h"
#include "session/empresa/estatus.h"
#include "session/inicio/EstadoSesion.h"
#include "session/inicio/OperacionesPrincipal.h"
#include "session/inicio/VersionPrograma.h"
#include "session/usuarios/TempPension.h"
#include "tests/support/FailingVfs.h"
#include "tests/support/HechosEsquema.h"
#include "tests/support/TestEnv.h"
#include "support/Espera.h"

#include <QFontMetrics>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QTimer>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::data;
using session::EMPRESA;

namespace {

const QString Titulo = QStringLiteral("TorVex.- Gestión Empresarial");
const QString AvisoCodigo = QStringLiteral("Deberá introducir un código numérico de empresa");

// Each test gets a new window and a new dialog script, but the databases and the session outlive
// both. The window is constructed before SetUp runs, so nothing prepared there can influence its
// constructor; tests that need that build their own EMPRESA.
class EMPRESATest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Close first, then delete: a recordset still open on the companies file would go on
        // working with the removed one. The session fields are emptied next because they are
        // global and would carry over the company of the test before.
        CIERRABASES();
        QFile::remove(RutaBDEmpresas());
        sesion().EmpresaActiva.clear();
        sesion().CarpetaEmpresa.clear();
        // The year ends up in file names: the progress window's test looks for
        // OPERACIONES2026.MDB.
        sesion().EjercicioActivo = "2026";
        sesion().UsuarioActivo = "ADMIN";
        // Matches the ten-digit accounts the tests expect, such as 6311000000.
        sesion().DigitosCuenta = 10;
        EMPRESA::LEEERDIRECTORIO();
        // unixODBC takes the user's data sources from the file named by this variable. Pointing it
        // at a fresh folder keeps the tests away from the real one.
        qputenv("ODBCINI", (test::freshDir("odbc") + "/odbc.ini").toLocal8Bit());
        w.show();
    }
    void TearDown() override { CIERRABASES(); }

    // Sets the code and calls the load directly, with no focus events involved. The same call
    // reads a known company, creates an unknown one or refuses a bad code, so the caller must know
    // which of the three to expect.
    void carga(const QString &codigo)
    {
        w.Caja("Text14")->setText(codigo);
        w.CARGAEMPRESA();
    }
    // Creates a company through the window: its progress window runs by itself.
    void crea(const QString &codigo)
    {
        // The answer is queued before the load because creation ends in a message that opens
        // inside that call; afterwards would be too late.
        guion.Responde(ui::vbOK);
        carga(codigo);
    }
    // Column 2 holds the values; columns 0 and 1 hold the section and the caption.
    QString fila(int f) const { return w.fa()->TextMatrix(f, 2); }
    // Types into a box and leaves it, as the user moving on does.
    void escribeYSale(const char *caja, const QString &texto)
    {
        // sendEvent delivers at once, so the box's leaving code has finished when this returns.
        // The real focus does not move, which lets boxes be left in whatever order a test needs.
        w.Caja(caja)->setText(texto);
        QFocusEvent fuera(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w.Caja(caja), &fuera);
    }
    static QStringList carpetasEmpresa()
    {
        return QDir(CarpetaPrograma()).entryList({"Empresa*"}, QDir::Dirs);
    }
    static bool enEMP(const QString &codigo)
    {
        // Seek works on the current index, so it is chosen first. The call also leaves RsEMP on
        // INDMENUM and on the row it found, which callers may notice.
        RsEMP->setIndex("INDMENUM");
        RsEMP->Seek("=", {codigo});
        return !RsEMP->noMatch();
    }

    // Declared before the window so that it is built first and destroyed last: the script is there
    // for as long as the window lives.
    ui::DialogosGuion guion;
    EMPRESA w;
};

TEST_F(EMPRESATest, CreatesReadsChangesStoresAndDeletesACompany)
{
    crea("42");
    // The code is padded to five digits, and the padded form is the one used in the session, the
    // record and the folder name.
    EXPECT_EQ(w.Caja("Text14")->text(), "00042");
    EXPECT_EQ(sesion().EmpresaActiva, "00042");
    EXPECT_EQ(sesion().CarpetaEmpresa, *CarpetaDeEmpresa("00042"));
    ASSERT_FALSE(guion.Peticiones().isEmpty());
    EXPECT_EQ(guion.Ultima().texto, "Las bases de datos para la empresa número 00042 han sido creadas correctamente. "
                                    "Por favor, introduzca ahora los datos de la empresa.");
    EXPECT_EQ(guion.Ultima().titulo, "Creación de Empresas");
    EXPECT_EQ(guion.Ultima().icono, ui::vbInformation);
    EXPECT_TRUE(QFile::exists(sesion().CarpetaEmpresa + "ALMACENES.MDB"));
    EXPECT_TRUE(w.SSTab1()->isEnabled());
    // Row 61 tells whether the defaults are in the grid: 84 after creation, empty after storing,
    // and 84 again once the deletion leaves the window ready for a new company.
    EXPECT_EQ(fila(61), "84");
    EXPECT_EQ(fila(65), "Com2");
    EXPECT_TRUE(fila(60).isEmpty());

    w.Caja("Text2")->setText("Ferretería Ñandú");
    w.fa()->setTextMatrix(10, 2, "PTS Pesetas");
    w.fa()->setTextMatrix(53, 2, "Sí");
    w.Comando("GRABAR");
    // Checked after GRABAR because creation makes the files, while this command is what the test
    // relies on to have the record in the companies table.
    EXPECT_TRUE(enEMP("00042"));
    EXPECT_TRUE(w.Caja("Text14")->text().isEmpty()) << "stored and cleared";
    EXPECT_TRUE(fila(61).isEmpty()) << "no defaults after storing";

    // The short form is typed on purpose: 42 has to find the record kept as 00042 instead of
    // starting another creation.
    carga("42");
    EXPECT_EQ(sesion().EmpresaActiva, "00042");
    EXPECT_EQ(w.Caja("Text2")->text(), "Ferretería Ñandú");
    EXPECT_EQ(fila(10), "PTS Pesetas");
    // The test typed neither this row nor row 1; both come back as a code followed by its
    // description.
    EXPECT_EQ(fila(23), "0001 Almacén principal");
    EXPECT_EQ(fila(1), "0001 Contado");
    // The letterhead of the open company follows its record.
    RsLOGOTIPO->setIndex("LOGOTIPOINDICE");
    RsLOGOTIPO->Seek("=", {"1"});
    ASSERT_FALSE(RsLOGOTIPO->noMatch());
    EXPECT_EQ(RsLOGOTIPO->value("MENOMBRE").toString(), "Ferretería Ñandú");
    EXPECT_EQ(fila(53), "Sí");
    EXPECT_EQ(sesion().DigitosCuenta, 10);

    w.Caja("Text2")->setText("Cambiada");
    w.Comando("GRABAR");
    carga("00042");
    EXPECT_EQ(w.Caja("Text2")->text(), "Cambiada");

    // An over-long value is refused with the engine's message; nothing is
    // stored and the window keeps what the user typed.
    guion.Limpia();
    w.fa()->setTextMatrix(62, 2, "1234567890");
    // The name is acceptable by itself and is changed in the same save as the over-long row 62. If
    // fields were stored one at a time with nothing undone, the record would now hold this name
    // instead of Cambiada.
    w.Caja("Text2")->setText("No se guarda");
    w.Comando("GRABAR");
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Ultima().titulo, Titulo);
    EXPECT_EQ(w.Caja("Text2")->text(), "No se guarda");
    // No setIndex here: the search counts on INDMENUM still being the current index.
    RsEMP->Seek("=", {"00042"});
    EXPECT_EQ(RsEMP->value("MENOMBRE").toString(), "Cambiada");

    // Delete: the question first; No changes nothing.
    guion.Limpia();
    guion.Responde(ui::vbNo);
    w.Comando("BORRAR");
    EXPECT_EQ(guion.Ultima().texto, "Está a punto de eliminar una Empresa. ¿Seguro que desea eliminarla?");
    EXPECT_EQ(guion.Ultima().botones, ui::vbYesNo);
    EXPECT_EQ(guion.Ultima().titulo, Titulo);
    EXPECT_TRUE(QDir(*CarpetaDeEmpresa("00042")).exists());

    // The refusal used up the first answer, so the question comes again and needs its own. This
    // time folder, record and active company must all go, since a record without its folder could
    // not be opened.
    guion.Responde(ui::vbYes);
    w.Comando("BORRAR");
    EXPECT_FALSE(QDir(*CarpetaDeEmpresa("00042")).exists());
    EXPECT_FALSE(enEMP("00042"));
    EXPECT_TRUE(sesion().EmpresaActiva.isEmpty()) << "no company left to stay on";
    EXPECT_EQ(fila(61), "84") << "left ready for a new company";
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
}

// Uses real clicks and keys instead of carga, because what matters here is the order of events:
// the code must be completed and read while the focus is on its way to another widget.
TEST_F(EMPRESATest, ACodeTypedShortIsFilledOutAndReadHoweverTheBoxIsLeft)
{
    // The company is stored beforehand so that typing 42 later reads it; with an unknown code the
    // same keys would start a creation.
    crea("42");
    w.Caja("Text2")->setText("Cuarenta y dos");
    w.Comando("GRABAR");
    ASSERT_TRUE(enEMP("00042"));
    // Without an active window QApplication::focusWidget() returns null, and the focus checks
    // below would say nothing about the form.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(torvex::test::EsperaActiva(&w));
    QLineEdit *codigo = w.Caja("Text14");

    // Tab: the company is read before the focus moves on.
    QTest::mouseClick(codigo, Qt::LeftButton);
    // Nothing is cleared before typing, since the click already starts afresh. If the old text
    // stayed, these keys would be added to 00042 and the result could not be 00042 again.
    QTest::keyClicks(codigo, "42");
    QTest::keyClick(codigo, Qt::Key_Tab);
    EXPECT_EQ(codigo->text(), "00042");
    EXPECT_EQ(w.Caja("Text2")->text(), "Cuarenta y dos");
    EXPECT_NE(QApplication::focusWidget(), codigo);

    // A click on the name box: the same.
    QTest::mouseClick(codigo, Qt::LeftButton);
    EXPECT_TRUE(w.Caja("Text2")->text().isEmpty()) << "a click in the code box starts afresh";
    QTest::keyClicks(codigo, "42");
    QTest::mouseClick(w.Caja("Text2"), Qt::LeftButton);
    EXPECT_EQ(codigo->text(), "00042");
    EXPECT_EQ(w.Caja("Text2")->text(), "Cuarenta y dos");
    ESPERA_IGUAL(QApplication::focusWidget(), w.Caja("Text2"));

    // A code that names no company keeps the box and the focus.
    QTest::mouseClick(codigo, Qt::LeftButton);
    guion.Limpia();
    // Queued before the key press, as the notice opens while the focus is leaving the box.
    guion.Responde(ui::vbOK);
    QTest::keyClicks(codigo, "4a");
    QTest::keyClick(codigo, Qt::Key_Tab);
    // The whole list is compared, so a second notice, raised for instance when the focus is sent
    // back, would fail here.
    EXPECT_EQ(guion.Mensajes(), QStringList{AvisoCodigo});
    ESPERA_IGUAL(QApplication::focusWidget(), codigo);
    // A refused code is neither padded nor erased, so the user can correct it.
    EXPECT_EQ(codigo->text(), "4a");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
}

// Two stored companies are needed: after a deletion the session moves to one that remains, and its
// code and folder must change together. With one alone it would end up empty, as the first test
// shows.
TEST_F(EMPRESATest, DeletingTheOpenCompanyLeavesTheSessionOnAnother)
{
    crea("1");
    w.Caja("Text2")->setText("Uno");
    w.Comando("GRABAR");
    crea("2");
    w.Caja("Text2")->setText("Dos");
    w.Comando("GRABAR");
    EXPECT_EQ(sesion().EmpresaActiva, "00002");
    // BaseAlmacenes is shared by all companies, so the path of its file tells which company is
    // really open, whatever the session says.
    EXPECT_TRUE(QDir::cleanPath(BaseAlmacenes->name()).contains("Empresa00002")) << "the new company's files are open";

    // Loading another known company switches the session to it.
    carga("1");
    EXPECT_EQ(sesion().EmpresaActiva, "00001");
    EXPECT_EQ(w.Caja("Text2")->text(), "Uno");

    guion.Responde(ui::vbYes);
    w.Comando("BORRAR");
    EXPECT_FALSE(QDir(*CarpetaDeEmpresa("00001")).exists());
    EXPECT_TRUE(QDir(*CarpetaDeEmpresa("00002")).exists());
    EXPECT_EQ(sesion().EmpresaActiva, "00002");
    EXPECT_EQ(sesion().CarpetaEmpresa, *CarpetaDeEmpresa("00002"));
}

TEST_F(EMPRESATest, ACreationThatCannotMakeAFileIsTakenBackAndSaysSo)
{
    test::FailingVfs::install();
    // With no company yet, and with another company open.
    for (const char *antes : {"", "00042"}) {
        SCOPED_TRACE(antes[0] ? antes : "none");
        if (antes[0])
            crea(antes);
        guion.Limpia();
        guion.Responde(ui::vbOK);
        // Armed after the other company has been made and cleared right after the load. Left on
        // for longer, the failure would also hit the creation of 00042.
        test::FailingVfs::failAlways("-FORMAS DE PAGO.MDB", test::FailingVfs::Op::Write);
        carga("43");
        test::FailingVfs::clear();

        // A single message: the failure takes the place of the success text and is not followed by
        // it.
        ASSERT_EQ(guion.Peticiones().size(), 1) << guion.Mensajes().join('\n').toStdString();
        EXPECT_TRUE(guion.Ultima().texto.startsWith("No se han podido crear las bases de datos para la empresa "
                                                    "número 00043:\n\nFORMAS DE PAGO.MDB: "))
            << guion.Ultima().texto.toStdString();
        EXPECT_TRUE(guion.Ultima().texto.endsWith("\n\nLa empresa no se ha creado.")) << guion.Ultima().texto.toStdString();
        EXPECT_EQ(guion.Ultima().titulo, "Creación de Empresas");
        EXPECT_EQ(guion.Ultima().icono, ui::vbCritical);
        // The half-made folder of 00043 must be gone and that of 00042 untouched. A leftover
        // folder would show up in this listing even though the table has no record for it.
        EXPECT_EQ(carpetasEmpresa(), antes[0] ? QStringList{"Empresa00042"} : QStringList{});
        EXPECT_FALSE(enEMP("00043"));
        EXPECT_EQ(sesion().EmpresaActiva, antes);
        // The company open before is open again, on its own files.
        if (antes[0]) {
            EXPECT_EQ(sesion().CarpetaEmpresa, *CarpetaDeEmpresa(antes));
            // An assertion and not an expectation, because the next line reads through the handle.
            ASSERT_TRUE(BaseAlmacenes.isSet() && BaseAlmacenes->isOpen());
            EXPECT_TRUE(BaseAlmacenes->name().contains("Empresa00042")) << BaseAlmacenes->name().toStdString();
        } else {
            EXPECT_TRUE(sesion().CarpetaEmpresa.isEmpty());
        }
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
    }
}

TEST_F(EMPRESATest, TheProgressWindowShowsEveryStepAndCloses)
{
    ASSERT_TRUE(CreacionEmpresa::PreparaCarpeta("00077"));
    // The progress window takes the code from here, and takes it while being constructed: the
    // texts compared below are already there before it is shown. Folder and code therefore have to
    // be ready before the next line.
    sesionEmpresa().CodigoElegido = "00077";
    session::estatus progreso;
    EXPECT_EQ(progreso.SSPanel1()->text(), "Creando la empresa 00077");
    EXPECT_EQ(progreso.Label1()->text(), "Preparando la creación de la empresa 00077");
    EXPECT_EQ(progreso.relo()->interval(), 1000);
    progreso.exec(); // it runs by itself after a second and closes
    // Captions and Valores keep what was shown step by step, so the run can be examined after the
    // window has closed. The size is asserted because single entries are read by position next.
    ASSERT_EQ(progreso.Captions().size(), 40);
    EXPECT_EQ(progreso.Captions()[10], "Creando Contadores");
    EXPECT_EQ(progreso.Valores()[3], 9);
    EXPECT_EQ(progreso.Label1()->text(), "Las bases de datos han sido creadas correctamente");
    EXPECT_EQ(progreso.ProgressBar1()->value(), 100);
    EXPECT_TRUE(sesion().EmpresaActiva.isEmpty()) << "the caller makes it active afterwards";
    EXPECT_TRUE(QFile::exists(*CarpetaDeEmpresa("00077") + "OPERACIONES2026.MDB"));
}

TEST_F(EMPRESATest, CodesThatAreNotNumbersAreRefused)
{
    // The folders are compared with this earlier listing, so any that were there already do not
    // matter.
    const QStringList antes = carpetasEmpresa();
    // Separators and dots are among the codes because the code becomes part of a folder name. If
    // ../.. got through, creating or deleting that company would act on folders outside its own.
    for (const char *codigo : {"..\\x", "12a45", "a", "../.."}) {
        guion.Limpia();
        carga(QString::fromLatin1(codigo));
        ASSERT_EQ(guion.Mensajes(), QStringList{AvisoCodigo}) << codigo;
        EXPECT_FALSE(w.SSTab1()->isEnabled()) << codigo;
    }
    EXPECT_EQ(carpetasEmpresa(), antes);
    EXPECT_EQ(RsEMP->recordCount(), 0);
    EXPECT_TRUE(sesion().EmpresaActiva.isEmpty());
}

TEST_F(EMPRESATest, CommandsWithoutACode)
{
    ui::MarcoMantenimiento *marco = w.Marco();
    EXPECT_FALSE(marco->ComandoHabilitado(ui::MarcoMantenimiento::Listado));

    // NUEVA fills in the defaults even though no code has been typed; PLAN and GRABAR, in
    // contrast, leave the window on its first tab and say nothing.
    w.Comando("NUEVA");
    EXPECT_EQ(fila(1), "0001 Contado");
    EXPECT_EQ(fila(54), "6311000000");

    w.Comando("PLAN");
    EXPECT_EQ(w.SSTab1()->currentIndex(), 0);
    w.Comando("GRABAR");
    // The script has not been cleared since the test began, so this covers the three commands
    // together.
    EXPECT_TRUE(guion.Peticiones().isEmpty());

    // No company to delete is said before the question, which is not asked:
    // an empty code deletes nothing, one that names no company says what the
    // code must be.
    const QStringList antes = carpetasEmpresa();
    const struct {
        const char *codigo;
        // An empty list stands for silence. The last row has five digits and is still refused, so
        // zero is not a company code for deletion even though it is numeric.
        QStringList dice;
    } casos[] = {{"", {}}, {"12a45", {AvisoCodigo}}, {"00000", {AvisoCodigo}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        w.Caja("Text14")->setText(QString::fromLatin1(c.codigo));
        guion.Limpia();
        // An answer is queued just for the rows that expect a notice, so the script holds none
        // left over for the silent one.
        if (!c.dice.isEmpty())
            guion.Responde(ui::vbOK);
        w.Comando("BORRAR");
        EXPECT_EQ(guion.Mensajes(), c.dice);
        EXPECT_EQ(carpetasEmpresa(), antes);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
    }
}

TEST_F(EMPRESATest, DataBoxesSendTheFocusBackToAnEmptyCode)
{
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(torvex::test::EsperaActiva(&w));
    w.Caja("Text14")->setFocus();
    w.Caja("Text4")->setFocus();
    // qWaitFor keeps processing events until the condition holds, which allows for a focus that is
    // sent back from the event loop after setFocus has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.Caja("Text14"); }, torvex::test::kEsperaMaxima));

    w.Caja("Text14")->setText("");
    w.Caja("Text2")->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.Caja("Text14"); }, torvex::test::kEsperaMaxima));
    // Two attempts to leave the empty code give one notice in all, not one each.
    EXPECT_EQ(guion.Mensajes(), QStringList{AvisoCodigo});
}

} // namespace

namespace {

// A plain TEST without the fixture: the layout must come from the constructor alone, with no
// company loaded and the tabs disabled until a code arrives.
TEST(EMPRESALoad, LaysOutEveryGridAndWaitsForACode)
{
    EMPRESA w;
    EXPECT_FALSE(w.SSTab1()->isEnabled());
    EXPECT_EQ(w.SSTab1()->currentIndex(), 0);
    EXPECT_EQ(w.DesplazamientoTiposIva, 0.0);
    EXPECT_EQ(w.Version()->toolTip(), QStringLiteral("Torvex.- Ver.%1.%2 Build %3")
                                          .arg(session::VersionMayor)
                                          .arg(session::VersionMenor)
                                          .arg(session::VersionRevision));

    // Options: section names merged down the first column, headings hidden.
    ui::FlexGrid *fa = w.fa();
    EXPECT_EQ(fa->Rows(), 81);
    EXPECT_EQ(fa->FixedCols(), 2);
    EXPECT_EQ(w.TextosOpciones.size(), 154);
    // The captions' column holds the longest one whole ("Precios medios de
    // coste en ord.producción" in the test font); the values keep ten units.
    EXPECT_EQ((std::vector<int>{fa->ColWidth(0), fa->ColWidth(1), fa->ColWidth(2)}),
              (std::vector<int>{1140, 4035, 2280}));
    const QFontMetrics fm(fa->font());
    // Widths are in twips and text is measured in pixels, hence the conversion. At 96 dpi a pixel
    // is 15 twips, so 4035 gives 269 pixels and the longest caption may take 261 with the 8 kept
    // free.
    for (int fila = 0; fila < fa->Rows(); ++fila)
        EXPECT_LE(fm.horizontalAdvance(fa->TextMatrix(fila, 1)) + 8, ui::TwipsAPixeles(fa->ColWidth(1))) << fila;
    // The heading row has no height but still holds text. It repeats the section name of row 1, so
    // the merged block begins in a hidden row.
    EXPECT_EQ(fa->RowHeight(0), 0);
    EXPECT_EQ(fa->TextMatrix(0, 0), "Pagos");
    EXPECT_EQ(fa->CellBackColor(0, 0), QColor(0xFF, 0xE0, 0xC0));
    EXPECT_EQ(fa->TextMatrix(1, 0), "Pagos");
    EXPECT_EQ(fa->TextMatrix(1, 1), "Forma de pago habitual");
    EXPECT_TRUE(fa->CellFontBold(1, 0));
    EXPECT_EQ(fa->CellForeColor(1, 0), QColor(0x80, 0, 0));
    EXPECT_EQ(fa->CellForeColor(1, 1), QColor(0, 0, 0x40));
    EXPECT_EQ(fa->TextMatrix(61, 0), "Cód. Barras");
    // Row 60 is hidden and row 61 is the visible one below it, so row numbers used elsewhere count
    // hidden rows too.
    EXPECT_EQ(fa->RowHeight(60), 0);
    EXPECT_GT(fa->RowHeight(61), 0);
    EXPECT_EQ(fa->MergeCells(), ui::FlexGrid::MergeFixedOnly);
    EXPECT_TRUE(fa->MergeCol(0) && fa->MergeCol(1) && fa->MergeCol(2));

    // Titles and widths of every grid, as the window's readers address them.
    struct Reja {
        // The row count includes the heading: FE has 11, one for titles and ten for VAT types.
        // Each pair gives the title and the width in twips, in column order, and the readers of
        // these grids depend on that order.
        ui::FlexGrid *g;
        int filas;
        std::vector<std::pair<QString, int>> columnas;
    };
    const Reja rejas[] = {
        {w.FE(), 11, {{"Tipos de IVA", 1355}, {"%", 525}, {"IVA Reperc.", 1395}, {"Recar.IVA Rep.", 1395},
                      {"IVA Sop.Op.Int.", 1395}, {"IVA Sop.Import.", 1395}, {"IVA Sop.B.Inv.", 1395}}},
        {w.Reja("Grid2"), 4, {{"Nombre", 3100}, {"NIF", 960}, {"Fecha Poder", 1280}, {"Notaría", 1940}}},
        {w.Reja("grid3"), 6, {{"NIF", 990}, {"F/J", 360}, {"Apellidos y Nombre o Razón Social", 3000},
                              {"C. Prov.", 1925}, {"Código Prov.", 945}}},
        {w.Reja("Grid4"), 5, {{"NIF", 975}, {"Sociedad Participada", 3195}, {"C.Prov.", 660},
                              {"Imp. Nomina", 1260}, {"% partic.", 1120}}},
        {w.Reja("Grid5"), 5, {{"NIF", 975}, {"F/J", 390}, {"Apellidos y Nombre o Razón Social", 2895},
                              {"C.Prov.", 860}, {"Base Imponible", 1260}, {"% partic.", 840}}},
        {w.Reja("gRID6"), 10, {{"NIF", 975}, {"F/J", 390}, {"F/J", 390}, {"Apellidos y Nombre o Raz. Soc.", 2505},
                               {"C. Prov.", 675}, {"Base Imponible", 1360}, {"% partic.", 900}}},
    };
    for (const Reja &r : rejas) {
        ASSERT_NE(r.g, nullptr);
        EXPECT_EQ(r.g->Rows(), r.filas) << r.g->objectName().toStdString();
        for (int c = 0; c < int(r.columnas.size()); ++c) {
            EXPECT_EQ(r.g->TextMatrix(0, c), r.columnas[c].first) << r.g->objectName().toStdString() << " " << c;
            if (r.g == w.FE()) {
                // The tax accounts' columns take the design's width at least, and
                // as much as their heading and a full account need.
                const int ancho = ui::TwipsAPixeles(r.g->ColWidth(c));
                // A minimum instead of an equality, because these columns grow with the font. The
                // other grids keep their exact widths.
                EXPECT_GE(r.g->ColWidth(c), r.columnas[c].second) << c;
                EXPECT_GT(ancho, r.g->horizontalHeader()->fontMetrics().horizontalAdvance(r.columnas[c].first)) << c;
                // From column 2 on the cells hold accounts, so the width is measured against a
                // ten-digit sample as well as the heading.
                if (c >= 2) {
                    EXPECT_GT(ancho, r.g->fontMetrics().horizontalAdvance(QStringLiteral("4770000021"))) << c;
                }
            } else {
                EXPECT_EQ(r.g->ColWidth(c), r.columnas[c].second) << r.g->objectName().toStdString() << " " << c;
            }
            EXPECT_EQ(r.g->FixedAlignment(c), Qt::AlignLeft | Qt::AlignBottom);
        }
    }
    // FE has three columns more than the seven titled ones checked above; gRID6 has exactly its
    // seven.
    EXPECT_EQ(w.FE()->Cols(), 10);
    EXPECT_EQ(w.Reja("gRID6")->Cols(), 7);
    // The mask governs typing and the format governs display, so both must use two digits, two
    // digits and four.
    EXPECT_EQ(w.Reja("Grid2")->ColEditMask(2), "99/99/9999");
    EXPECT_EQ(w.Reja("Grid2")->ColFormat(2), "dd/mm/yyyy");

    // Numbering: placeholders until the counters are read.
    ui::FlexGrid *n = w.numera();
    const QStringList documentos = {"Presupuesto", "Pedido", "Albarán", "Factura", "Recibo", "Apunte"};
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(n->ColWidth(c), 1230);
    EXPECT_EQ(n->TextMatrix(0, 1), "Ventas");
    EXPECT_EQ(n->TextMatrix(0, 2), "Compras");
    for (int f = 1; f <= 6; ++f) {
        EXPECT_EQ(n->TextMatrix(f, 0), documentos[f - 1]);
        // The last row, Apunte, starts at 1 and the documents above it at 0, on both the sales and
        // the purchase side.
        EXPECT_EQ(n->TextMatrix(f, 1), f == 6 ? "1" : "0");
        EXPECT_EQ(n->TextMatrix(f, 2), f == 6 ? "1" : "0");
    }
    // Filling must not leave the current cell elsewhere, nor redrawing off: with Redraw off the
    // grid would not paint what is written to it later.
    EXPECT_EQ(n->Row(), 0);
    EXPECT_EQ(n->Col(), 0);
    EXPECT_TRUE(n->Redraw());
}

TEST(EMPRESALoad, ShowsTheFirstTenVatTypesOfTheOpenRatesFile)
{
    // Starts from closed databases and opens the rates alone. The rows are written before the
    // window is built, since its constructor is what reads them.
    CIERRABASES();
    CreaBDTiposIva();
    AbreBDTiposIva();
    ASSERT_TRUE(RsIVATAB.isSet());
    for (const auto &[codigo, descripcion, tipo] :
         {std::tuple{"1", "General", 21.0}, std::tuple{"2", "Reducido", 10.0}, std::tuple{"11", "Fuera", 4.0}}) {
        RsIVATAB->setIndex("INDIVA");
        RsIVATAB->Seek("=", {codigo});
        // The file may already bring a row with this code. It is edited in that case, as adding
        // another would give the code two rows.
        if (RsIVATAB->noMatch())
            RsIVATAB->AddNew();
        else
            RsIVATAB->Edit();
        RsIVATAB->setValue("CodiIVA", codigo);
        RsIVATAB->setValue("DescIVA", descripcion);
        RsIVATAB->setValue("TipoIVA", tipo);
        RsIVATAB->Update();
    }
    RsIVATAB->setIndex("INDIVA");
    RsIVATAB->Seek("=", {"3"});
    // Whether code 3 exists depends on what the new file contains, so row 3 is checked only when
    // it does not. An absent code must leave its row blank instead of moving later types up.
    const bool hayTres = !RsIVATAB->noMatch();
    EMPRESA w;
    EXPECT_EQ(w.FE()->TextMatrix(1, 0), "General");
    // The rate is shown with two decimals and the session's separator: 21.0 reads 21,00 where the
    // separator is a comma.
    EXPECT_EQ(w.FE()->TextMatrix(1, 1), "21" + sesion().DecimalDelSistema + "00");
    EXPECT_EQ(w.FE()->TextMatrix(2, 1), "10" + sesion().DecimalDelSistema + "00");
    if (!hayTres) {
        EXPECT_TRUE(w.FE()->TextMatrix(3, 0).isEmpty());
    }
    // Code 11 lies past the ten rows and must appear in none of them.
    for (int f = 1; f <= 10; ++f)
        EXPECT_NE(w.FE()->TextMatrix(f, 0), "Fuera");
    CIERRABASES();
}

TEST(EMPRESALoad, CentresItselfInTheMainWorkSpace)
{
    session::EstadoSesion &e = session::estado();
    // The work space is given in twips and must be set before the window is built, as it is placed
    // during construction. At 15 twips a pixel, 1500 is 100 and 30000 is 2000.
    e.EspacioTrabajoIzquierda = 1500;
    e.EspacioTrabajoArriba = 750;
    e.EspacioTrabajoAncho = 30000;
    e.EspacioTrabajoAlto = 15000;
    EMPRESA w;
    // At 96 dpi: a 640 x 480 window in a 2000 x 1000 space whose corner is (100, 50).
    ASSERT_EQ(w.size(), QSize(640, 480));
    // Across, 100 + (2000 - 640) / 2 = 780; down, 50 + (1000 - 480) / 2 = 310.
    EXPECT_EQ(w.pos(), QPoint(780, 310));
}

// Stands in for the main window's operations. It does nothing except count how often the company
// list is refilled, which is how the saving test tells a new company from a changed one.
class Principal : public session::OperacionesPrincipal {
public:
    void leelongi() override {}
    void RellenaComboEmpresas() override { ++listas; }
    void DeUnaEmpresa() override {}
    void COMERCIOELECTRONICO() override {}
    int listas = 0;
};

TEST_F(EMPRESATest, ANewCompanyHoldsTheFieldsAndKeysOfItsVatReturnAndTillFiles)
{
    crea("3");
    using dao::FieldType;
    const FieldType D = FieldType::Double, T = FieldType::Text, F = FieldType::Date;
    // Each row gives position, names, type and, for sized text, the length. One row may cover a
    // run of fields: 4-6 with IVAREPBASE1 to IVAREPBASE3 means three. In the key the order counts
    // too: the period comes before the quarter, the reverse of their order in the table.
    const test::TablaHechos iva{
        "IVATABLA",
        {{"1", "IVAEMPRESA", T, 5}, {"2", "IVATRIMESTRE", T, 2}, {"3", "IVAPERIODO", T, 4},
         {"4-6", "IVAREPBASE1 to IVAREPBASE3", D}, {"7-9", "IVAREPBASE4 to IVAREPBASE6", D}, {"10", "IVAREPBASE7", D},
         {"11-13", "IVAREPPORCEN1 to IVAREPPORCEN3", D}, {"14-16", "IVAREPPORCEN4 to IVAREPPORCEN6", D},
         {"17-19", "IVAREPCUOTA1 to IVAREPCUOTA3", D}, {"20-22", "IVAREPCUOTA4 to IVAREPCUOTA6", D},
         {"23", "IVAREPCUOTA7", D}, {"24", "IVAREPTOTAL", D}, {"25", "IVASOPORCUOTA1", D}, {"26", "IVASOPORCUOTA2", D},
         {"27", "IVASOPORCUOTA3", D}, {"28", "IVASOPORCUOTA4", D}, {"29", "IVASOPORCUOTA5", D}, {"30", "IVASOPORTOTAL", D},
         {"31", "IVADIFERENCIA1", D}, {"32", "IVADIFERENCIA2", D}, {"33", "IVADIFERENCIA3", D}, {"34", "IVADIFERENCIA4", D},
         {"35", "IVADIFERENCIA5", D}, {"36", "IVADIFERENCIA6", D}, {"37", "IVADIFERENCIA7", D},
         {"38", "IVAIMPORTEINGRESO", D}, {"39", "IVAIMPORTECOMPENSAR", D}, {"40", "IVAIMPORTEDEVOLUCION", D},
         {"41", "IVAEFECTIVO", T, 1}, {"42", "IVAADEUDOCTA", T, 1}, {"43", "IVASINACTIVIDAD", T, 1}},
        {{"IVAINDEX", {"IVAPERIODO", "IVATRIMESTRE"}, true, true}}};
    // These three tables are looked up in the operations file, the one above in the VAT return's.
    const std::vector<test::TablaHechos> caja = {
        {"APERTURACIERRECAJA",
         {{"1", "NUMEROAPERTURACIERRE", D}, {"2", "CIERREEMPRESA", T, 35}, {"3", "CODIGOCAJA", T, 4},
          {"4", "NOMBRECAJA", T, 35}, {"5-6", "APERTURAFECHA, APERTURAHORA", F}, {"7", "APERTURAUSUARIO", T, 15},
          {"8", "APERTURANOMBREUSUARIO", T, 35}, {"9", "APERTURASALDO", D}, {"10-11", "CIERREFECHA, CIERREHORA", F},
          {"12", "CIERREUSUARIO", T, 15}, {"13", "CIERRENOMBREUSUARIO", T, 35}, {"14", "CIERRESALDO", D},
          {"15-19", "APCAMPOLIBRETEXTO1 to APCAMPOLIBRETEXTO5", T, 35},
          {"20-24", "APCAMPOLIBREDOUBLE1 to APCAMPOLIBREDOUBLE5", D}},
         {{"PrimaryKey", {"NUMEROAPERTURACIERRE", "CODIGOCAJA"}, true, true}}},
        {"ARQUEOCAJA",
         {{"1", "CODIGOCAJA", T, 4}, {"2-3", "NOMBRECAJA, ARQUEOEMPRESA", T, 35},
          {"4-5", "NUMEROAPERTURACIERRE, NUMEROARQUEO", D}, {"6-7", "FECHA, HORA", F}, {"8", "USUARIO", T, 15},
          {"9", "NOMBREUSUARIO", T, 35},
          {"10-13", "SALDOANTERIOR, SALDOACTUALTEORICO, SALDOACTUALREAL, DIFERENCIAARQUEO", D},
          {"14-18", "ARQCAMPOLIBRETEXTO1 to ARQCAMPOLIBRETEXTO5", T, 35},
          {"19-23", "ARQCAMPOLIBREDOUBLE1 to ARQCAMPOLIBREDOUBLE5", D}},
         {{"IDXARQUEO", {"CODIGOCAJA", "NUMEROAPERTURACIERRE", "NUMEROARQUEO"}, true, true}}},
        {"ARQUEOIMPRESION",
         {{"1-16",
           "CAJA, NOMBRECAJA, EMPRESA, USUARIO, NOMBREUSUARIO, FECHA, HORA, EFECTIVOARQUEOREAL, "
           "EFECTIVOARQUEOTEORICO, EFECTIVORESULTADO, OTROSARQUEOREAL, OTROSARQUEOTEORICO, OTROSRESULTADO, "
           "TOTALARQUEOREAL, TOTALARQUEOTEORICO, TOTALRESULTADO",
           T}},
         {{"IDXIMPRESIONARQUEO", {"CAJA"}, true, true}}},
    };
    // The helper returns the differences found, so an empty list is a match and a failure prints
    // what is different.
    EXPECT_EQ(test::DiferenciasConHechos(*BaseModelo300, iva), QStringList());
    for (const auto &t : caja)
        EXPECT_EQ(test::DiferenciasConHechos(*BaseOperaciones, t), QStringList()) << t.tabla;
    // And every company file its whole layout, properties included.
    struct Fichero {
        // Points to the shared reference, not to the database behind it, which is why the call
        // below dereferences twice.
        dao::DatabaseRef *base;
        const EsquemaFichero &esquema;
    };
    for (const Fichero &f : {Fichero{&BaseModelo300, EsquemaModelo300()}, Fichero{&BaseOperaciones, EsquemaOperaciones()}})
        EXPECT_EQ(DiferenciasConEsquema(**f.base, f.esquema), QStringList());
}

TEST_F(EMPRESATest, ACompanySwitchReopensEverySharedDatabaseTheStartOpened)
{
    // The users' file is opened first because RsUSUA is among the recordsets the switch has to
    // bring back.
    session::CreaBDTempPension();
    session::AbreBDTempPension();
    crea("1");
    w.Comando("GRABAR");
    crea("2");
    // A postal code the window learns in one company...
    escribeYSale("Text11", "28001");
    // Leaving the code alone stores nothing; it is leaving the town that keeps the pair.
    escribeYSale("Text9", "Madrid");
    w.Comando("GRABAR");

    carga("1"); // the switch closes everything and reopens it
    ASSERT_EQ(sesion().EmpresaActiva, "00001");

    // ...is known after the switch.
    escribeYSale("Text11", "28001");
    EXPECT_EQ(w.Caja("Text9")->text(), "Madrid");

    struct Uso {
        // Holds a pointer to each global reference, so the loop reads what the reference contains
        // after the switch. A recordset copied earlier could still belong to a closed database.
        const char *tabla;
        dao::RecordsetRef *rs;
        const char *indice;
        const char *clave; // a row known to be there; nullptr: the table is walked
    };
    const Uso usos[] = {
        {"POSTA", &RsPOSTA, "CPNU", "28001"},
        {"IVATAB", &RsIVATAB, "INDIVA", nullptr},
        {"CTA", &RsCTA, "CTANUM", nullptr},
        {"DELEG", &RsDELEG, "DELNUN", nullptr},
        {"MONEDATAB", &RsMONEDATAB, "MONEDASINDICE", nullptr},
        {"IdiomasTabla", &RsIdiomasTabla, "IdiCodigoIndice", nullptr},
        {"IDIOTORVEX", &RsIDIOTORVEX, "IDIONUM", nullptr},
        {"EMP", &RsEMP, "INDMENUM", "00001"},
        {"datosfiscales", &Rsdatosfiscales, "INDDFISCNOMBRE", nullptr},
        {"SANTOS", &RsSANTOS, "SANTOSnum", nullptr},
        {"TELEFON", &RsTELEFON, "TELEINDICE", nullptr},
        {"ETIQUETAS", &RsETIQUETAS, "ETIQUETASINDICE", nullptr},
        {"GruposTabla", &RsGruposTabla, "DispGrpIndice", "0001"},
        {"CAJASTABLA", &RsCAJASTABLA, "CAJASINDICE", "0001"},
        {"USUA", &session::RsUSUA, "USNUM", "ADMINISTRADOR"},
    };
    for (const Uso &u : usos) {
        SCOPED_TRACE(u.tabla);
        // Both conditions are needed: a reference may be set and still lead to a closed recordset.
        // It stops the test because the lines below use it.
        ASSERT_TRUE(u.rs->isSet() && (*u.rs)->isOpen());
        // Choosing an index and then moving or searching makes the recordset work against its
        // table, which a mere check for being open would not show.
        EXPECT_NO_THROW((*u.rs)->setIndex(u.indice));
        if (u.clave) {
            (*u.rs)->Seek("=", {QString::fromLatin1(u.clave)});
            EXPECT_FALSE((*u.rs)->noMatch());
        } else {
            EXPECT_NO_THROW((*u.rs)->MoveFirst());
        }
    }
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
}

TEST_F(EMPRESATest, AKnownPostalCodeFillsTheTownAndANewOneIsKept)
{
    crea("5");
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(torvex::test::EsperaActiva(&w));
    // Stored directly, without the window, so that the window meets the code as one already known.
    GuardaCodigoPostal("08001", "Barcelona", "Barcelona");

    // Known: town and province fill, and the telephone is next.
    w.Caja("Text11")->setFocus();
    escribeYSale("Text11", "08001");
    EXPECT_EQ(w.Caja("Text9")->text(), "Barcelona");
    EXPECT_EQ(w.Caja("Text10")->text(), "Barcelona");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.Caja("Text15"); }, torvex::test::kEsperaMaxima));

    // New: kept when the town is left, with what the province box held then;
    // later changes are not, the code being known by then.
    w.Caja("Text9")->clear();
    w.Caja("Text10")->clear();
    escribeYSale("Text11", "45510");
    EXPECT_TRUE(w.Caja("Text9")->text().isEmpty());
    // The window has seen the new code but not its town yet, so nothing may have been kept.
    EXPECT_FALSE(BuscaCodigoPostal("45510"));
    escribeYSale("Text9", "Fuensalida");
    escribeYSale("Text10", "Toledo");
    const auto nuevo = BuscaCodigoPostal("45510");
    ASSERT_TRUE(nuevo);
    EXPECT_EQ(nuevo->localidad, "Fuensalida");
    EXPECT_EQ(nuevo->provincia, "");

    // No code, no row; a known code is never changed from here.
    const qint64 filas = RsPOSTA->recordCount();
    escribeYSale("Text11", " ");
    escribeYSale("Text9", "Ninguna");
    escribeYSale("Text11", "08001");
    escribeYSale("Text10", "Otra");
    EXPECT_EQ(RsPOSTA->recordCount(), filas);
    EXPECT_EQ(BuscaCodigoPostal("08001")->provincia, "Barcelona");
}

TEST_F(EMPRESATest, ItsOwnChartCopyShowsItsProgressOnTheFirstTab)
{
    crea("6");
    // The master chart is replaced by one with exactly three accounts, so the progress can be
    // foretold. It has to be closed before its file is removed, and Creado confirms that a new
    // file was made and no old one reused.
    CierraBDMaestroCuentas();
    QFile::remove(RutaMaestroCuentas());
    ASSERT_EQ(CreaFichero(RutaMaestroCuentas(), EsquemaMaestroCuentas()), ResultadoCrea::Creado);
    AbreBDMaestroCuentas();
    for (const char *cuenta : {"430", "572", "700"}) {
        RsBcta->AddNew();
        RsBcta->setValue("Bnumcuenta", cuenta);
        RsBcta->setValue("Btitulodelacuenta", QStringLiteral("Cuenta ") + cuenta);
        RsBcta->Update();
    }
    CierraBDMaestroCuentas();

    struct Paso {
        int valor;
        bool visible;
        int pestana;
    };
    QList<Paso> pasos;
    // Visibility and tab are noted inside the signal, while the copy is running; afterwards label
    // and bar are hidden again and there would be nothing to see. The bar reports after each
    // account: one of three is 33 percent, three of three is 100.
    QObject::connect(w.ProgressBar1(), &QProgressBar::valueChanged, [&](int v) {
        pasos.append({v, w.Label38()->isVisible() && w.ProgressBar1()->isVisible(), w.SSTab1()->currentIndex()});
    });
    // Starts on another tab so that the recorded 0 proves the window went to the first tab by
    // itself.
    w.SSTab1()->setCurrentIndex(2);
    w.VERCUANTAS();
    ASSERT_EQ(pasos.size(), 3);
    EXPECT_EQ(pasos[0].valor, 33);
    EXPECT_EQ(pasos[2].valor, 100);
    for (const Paso &p : pasos) {
        EXPECT_TRUE(p.visible) << p.valor;
        EXPECT_EQ(p.pestana, 0) << p.valor;
    }
    EXPECT_EQ(w.Label38()->text(), "Creando el plan de cuentas....");
    EXPECT_FALSE(w.Label38()->isVisible());
    EXPECT_FALSE(w.ProgressBar1()->isVisible());
    EXPECT_EQ(Rscta->recordCount(), 3);

    // A chart with more than one row is left alone, and nothing shows.
    pasos.clear();
    // Back on tab 2, so a copy that started by mistake would also show as a change of tab.
    w.SSTab1()->setCurrentIndex(2);
    w.VERCUANTAS();
    EXPECT_TRUE(pasos.isEmpty());
    EXPECT_EQ(w.SSTab1()->currentIndex(), 2);
}

TEST_F(EMPRESATest, TheProgressWindowTellsTheMainStatusBarOnlyInTheMainProgram)
{
    QMainWindow principal;
    ui::CommandBar barra(&principal, QStringLiteral("barrasup"));
    barra.AddBand(QStringLiteral("sb"), ui::CommandBarBand::Tipo::Status)
        ->Add(QStringLiteral("Mensaje"), QString(), ui::CommandBarTool::Tipo::Etiqueta);
    // The bar is reached through a global pointer, and the program's name is global too. Both are
    // reset at the end, since the bar is local and the pointer would outlive it.
    FijaBarraPrincipal(&barra);
    sesionEmpresa().CodigoElegido = "00077";
    struct Caso {
        const char *programa;
        QString mensaje;
    };
    // The name is in lower case here and in capitals in the next test, and both count as the main
    // program.
    for (const Caso &c : {Caso{"Produccion", ""}, Caso{"torvex", "Creando la empresa 00077"}}) {
        FijaProgramaEnCurso(QString::fromLatin1(c.programa));
        // Emptied on each turn because both turns share one bar; otherwise a text from the turn
        // before could pass for a new one.
        barra.Tools("Mensaje")->setCaption(QString());
        session::estatus progreso;
        progreso.relo()->stop(); // only its activation is wanted here
        // Activation is sent by hand, so the window need not be shown and the result does not
        // depend on the desktop.
        QEvent activa(QEvent::WindowActivate);
        QApplication::sendEvent(&progreso, &activa);
        EXPECT_EQ(barra.Tools("Mensaje")->Caption(), c.mensaje) << c.programa;
    }
    FijaProgramaEnCurso(QString());
    FijaBarraPrincipal(nullptr);
}

TEST_F(EMPRESATest, TheMainStatusBarIsClearedOnceTheCompanyIsMade)
{
    QMainWindow principal;
    ui::CommandBar barra(&principal, QStringLiteral("barrasup"));
    barra.AddBand(QStringLiteral("sb"), ui::CommandBarBand::Tipo::Status)
        ->Add(QStringLiteral("Mensaje"), QString(), ui::CommandBarTool::Tipo::Etiqueta);
    FijaBarraPrincipal(&barra);
    FijaProgramaEnCurso(QStringLiteral("TORVEX"));
    ASSERT_TRUE(CreacionEmpresa::PreparaCarpeta("00077"));
    sesionEmpresa().CodigoElegido = "00077";
    // Written by the test itself, so the empty caption at the end can only come from a clearing
    // and not from a text that was never set.
    barra.Tools("Mensaje")->setCaption(QStringLiteral("Creando la empresa 00077"));
    session::estatus progreso;
    progreso.exec(); // runs by itself and closes
    EXPECT_EQ(progreso.Label1()->text(), "Las bases de datos han sido creadas correctamente");
    EXPECT_EQ(barra.Tools("Mensaje")->Caption(), QString());
    FijaProgramaEnCurso(QString());
    FijaBarraPrincipal(nullptr);
}

TEST_F(EMPRESATest, SavingPutsTheNewOptionsIntoTheSessionAtOnce)
{
    // The user's own record is needed because saving notes the active company in it, which is
    // checked after the loop. For the same reason the active user becomes the administrator, whose
    // record is looked up there.
    session::CreaBDTempPension();
    session::AbreBDTempPension();
    sesion().UsuarioActivo = session::UsuarioAdministrador;
    Principal principal;
    session::FijaPrincipal(&principal);
    session::EstadoSesion &e = session::estado();

    crea("42");
    struct Caso {
        // The first five are typed into the grid, the rest are expected. Case is ignored but the
        // accent is not: sí and SÍ count as yes, while Si counts as no and gives 1 for purchases.
        // Yes also works in opposite ways: it sets both invoice locks to 0 but the hiding of
        // obsolete articles to 1.
        const char *moneda, *decimales, *ventas, *compras, *obsoletos;
        QString monedaBase;
        double decimalesCantidades;
        QString mascara;
        int bloqueoVentas, bloqueoCompras, ocultar;
        int listas;
    };
    const Caso casos[] = {
        {"pts", "3", "sí", "Si", "Sí", "Pesetas", 3, "#,##0.000", 0, 1, 1, 1},
        {"EUR Euros", "x", "No", "SÍ", "No", "EUR", 3, "#,##0.000", 1, 0, 0, 1},
    };
    for (const Caso &c : casos) {
        carga("42");
        w.Caja("Text2")->setText("Ferretería");
        w.fa()->setTextMatrix(10, 2, c.moneda);
        w.fa()->setTextMatrix(11, 2, c.decimales);
        w.fa()->setTextMatrix(42, 2, c.ventas);
        w.fa()->setTextMatrix(36, 2, c.compras);
        w.fa()->setTextMatrix(8, 2, c.obsoletos);
        // The spaces around the name must go before the program folder is put in front, or the
        // path would name no such file.
        w.Label2()->setText(" logo.png ");
        w.Comando("GRABAR");
        EXPECT_EQ(e.MonedaBase, c.monedaBase) << c.moneda;
        EXPECT_EQ(e.DecimalesCantidades, c.decimalesCantidades) << c.decimales;
        EXPECT_EQ(e.MascaraCantidades, c.mascara);
        EXPECT_EQ(e.BloqueoFacturasVenta, c.bloqueoVentas) << c.ventas;
        EXPECT_EQ(e.BloqueoFacturasCompra, c.bloqueoCompras) << c.compras;
        EXPECT_EQ(e.OcultarArticulosObsoletos, c.ocultar);
        EXPECT_EQ(e.LogotipoEmpresa, CarpetaPrograma() + "/logo.png");
        // The count is 1 on both turns: the first save adds the company and the second changes it
        // without another refill.
        EXPECT_EQ(principal.listas, c.listas) << "only a new company refills the list";
    }
    ASSERT_TRUE(session::BuscaUsuario(session::UsuarioAdministrador));
    EXPECT_EQ(session::RsUSUA->value("ACTIVEEMPRES").toString(), "00042");

    // A refused save still applies what the grid says, not what was stored.
    carga("42");
    // Row 62 is too long, as in the first test, so this save is refused while the other rows hold
    // acceptable values.
    w.fa()->setTextMatrix(62, 2, "1234567890");
    w.fa()->setTextMatrix(42, 2, "Sí");
    w.fa()->setTextMatrix(10, 2, "pts");
    guion.Responde(ui::vbOK);
    w.Comando("GRABAR");
    // The last turn left this at 1, so 0 can only come from the Sí now in the grid. The currency
    // does not follow: it stays EUR although the grid says pts.
    EXPECT_EQ(e.BloqueoFacturasVenta, 0);
    EXPECT_EQ(e.MonedaBase, "EUR");
    // The stub is local to this test, so the global pointer to it is cleared before it goes.
    session::FijaPrincipal(nullptr);
}

} // namespace
