/*
 * Drives the accounting export window against an export store built in a fresh company folder, and
 * checks the bytes written, the rows left in the store and the dialogs shown. The fixture fills
 * the journal table before it creates the window, since the window reads the rows it lists; a test
 * that adds journal rows later builds the window again. Actions go through side bar keys, and the
 * answers to dialogs are queued before the key is pressed. The last two tests call the export
 * functions directly, without a window.
 */
#include "data/CierraBases.h"
#include "data/companias/ExportTxt.h"
#include "data/empresa/BarraPrincipal.h"
#include "exchange/contable/ExportacionContable.h"
#include "exchange/contable/exportdamb.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "tests/support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace torvex;
using namespace torvex::data;
using namespace torvex::exchange;

namespace {

// One row for any of the export tables. A null canal marks a chart row, which has just its text; a
// negative linea marks a VAT row, which has a document and a series but no line.
struct Fila {
    const char *texto;
    double documento;
    double linea; // < 0: empty
    const char *canal;
};

// Fields are set by position: 0 text, 1 document, 2 line, 3 series. {"IVA 3", 3, -1, "00"} fills
// 0, 1 and 3 and leaves 2 untouched; a null canal fills 0 alone.
void anade(dao::RecordsetRef &rs, const Fila &f)
{
    rs->AddNew();
    rs->setValue(0, QString::fromUtf8(f.texto));
    if (f.canal) {
        rs->setValue(1, f.documento);
        if (f.linea >= 0)
            rs->setValue(2, f.linea);
        rs->setValue(3, QString::fromLatin1(f.canal));
    }
    rs->Update();
}

// Texts still pending in a table, in stored order.
QStringList pendientes(dao::RecordsetRef &rs)
{
    QStringList t;
    // A DAO recordset without rows has no first record to move to, so the empty table returns
    // before MoveFirst. The chart tab's check relies on this once its one row has been exported.
    if (rs->recordCount() == 0)
        return t;
    for (rs->MoveFirst(); !rs->eof(); rs->MoveNext())
        t << rs->value(0).toString();
    return t;
}

// A file that cannot be opened gives a marker text, so a missing file is told apart from an empty
// one in a failed comparison.
QByteArray lee(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin fichero>");
}

// Returns void because ASSERT_TRUE needs it. The file is closed when f goes out of scope, so the
// export that follows finds the whole content.
void escribe(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

// The tables are globals shared by the whole program, so each test closes and rebuilds them.
// rejaDiario belongs to the window: whoever replaces ventana must look the grid up again.
class ExportacionContableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CIERRABASES();
        FijaBarraPrincipal(nullptr); // series "00"
        ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
        // Set before the store is created, because EXPORTTXT.MDB is made in this folder. The
        // closing slash matters: ruta() joins the file name straight onto it.
        sesion().CarpetaEmpresa = test::freshDir(QStringLiteral("emp")) + QStringLiteral("/");
        CreaBDExportTxt();
        AbreBDExportTxt();
        ASSERT_TRUE(RsEXPORTXTTABLADIARIO.isSet() && RsEXPORTXTTABLAIVA.isSet());
        // Invoice 12 was posted in two fiscal years: the same document, line
        // and series twice.
        for (const Fila &f : {Fila{"7;1;Cobro núm. 7", 7, 1, "00"}, Fila{"12;1;año 2025", 12, 1, "00"},
                              Fila{"5;1;otra serie", 5, 1, "AB"}, Fila{"12;1;año 2026", 12, 1, "00"},
                              Fila{"", 9, 1, "00"}, Fila{"12;2;sin marcar", 12, 2, "00"}})
            anade(RsEXPORTXTTABLADIARIO, f);
        // Created after the rows are stored, so that its journal grid lists them.
        ventana = std::make_unique<exportdamb>();
        rejaDiario = ventana->findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid1"));
        ASSERT_NE(rejaDiario, nullptr);
    }
    void TearDown() override
    {
        // The window goes first, while the tables it works on are still open.
        ventana.reset();
        CIERRABASES();
    }

    QString ruta(const char *nombre) const { return sesion().CarpetaEmpresa + QString::fromLatin1(nombre); }
    void pulsa(const char *clave)
    {
        auto *barra = ventana->findChild<ui::SideBar *>(QStringLiteral("SSListBar1"));
        barra->ClickItem(barra->FindItem(QString::fromLatin1(clave)));
    }
    // Ticks the grid rows whose text is given, as the user would.
    void marca(ui::FlexGrid *g, int col, const QStringList &textos)
    {
        // Row 0 is the header. The text is compared whole, so "12;1;año 2026" ticks one row
        // although another has the same document, line and series.
        for (int r = 1; r < g->Rows(); ++r)
            if (textos.contains(g->TextMatrix(r, 0)))
                g->setCellChecked(ui::CellRange(r, col), ui::FlexGrid::Checked);
    }
    QStringList columna(ui::FlexGrid *g, int col) const
    {
        QStringList t;
        for (int r = 1; r < g->Rows(); ++r)
            t << g->TextMatrix(r, col);
        return t;
    }

    ui::DialogosGuion dialogos;
    std::unique_ptr<exportdamb> ventana;
    ui::FlexGrid *rejaDiario = nullptr;
};

// Whatever series the main bar shows ("00"), every series' rows are there to
// send, each with its series; one series alone is read only when asked for.
TEST_F(ExportacionContableTest, JournalListsEverySeriesHighestDocumentFirst)
{
    // Documents run downwards and lines upwards within a document: 12/1, 12/1, 12/2, 9, 7, 5. The
    // two equal rows keep the order they were stored in, and the empty text shows as nothing
    // between two bars.
    EXPECT_EQ(columna(rejaDiario, 0).join(u'|').toStdString(),
              "12;1;año 2025|12;1;año 2026|12;2;sin marcar||7;1;Cobro núm. 7|5;1;otra serie");
    EXPECT_EQ(columna(rejaDiario, 1).join(u'|').toStdString(), "12|12|12|9|7|5");
    EXPECT_EQ(columna(rejaDiario, 2).join(u'|').toStdString(), "1|1|2|1|1|1");
    EXPECT_EQ(columna(rejaDiario, 3).join(u'|').toStdString(), "00|00|00|00|00|AB");
    for (int r = 1; r < rejaDiario->Rows(); ++r)
        EXPECT_EQ(rejaDiario->CellChecked(r, 4), ui::FlexGrid::Unchecked);
    QStringList deLaSerie;
    // The series is asked for with a trailing blank, which must not stop "AB" from matching.
    for (const LineaPendiente &l : LineasPendientes(FicheroContable::Diario, QStringLiteral("AB ")))
        deLaSerie << l.texto;
    EXPECT_EQ(deLaSerie, QStringList{"5;1;otra serie"});
}

TEST_F(ExportacionContableTest, TickedLinesAreWrittenByteForByteAndOnlyTheyLeaveTheStore)
{
    // One of the two identical invoice-12 rows, the empty line and the
    // accented one. The empty one leaves the store and writes no record: the
    // package would read a blank one.
    marca(rejaDiario, 4, {"12;1;año 2026", "", "7;1;Cobro núm. 7"});
    pulsa("EMPEZAR");

    // The folder is new and holds no DIARIOCT, so there is nothing to ask about.
    EXPECT_TRUE(dialogos.Peticiones().isEmpty());
    // The text goes out in Latin-1, one byte for ñ (f1) and one for ú (fa), each record closed by
    // CR CR LF. Records follow the grid, document 12 before 7, although 7 was stored first.
    EXPECT_EQ(lee(ruta("DIARIOCT")), QByteArray("12;1;a\xf1o 2026\r\r\n"
                                                 "7;1;Cobro n\xfam. 7\r\r\n"));
    EXPECT_EQ(pendientes(RsEXPORTXTTABLADIARIO),
              (QStringList{"12;1;año 2025", "5;1;otra serie", "12;2;sin marcar"}));
    // The grid shows what is still pending, unticked.
    EXPECT_EQ(columna(rejaDiario, 0).join(u'|').toStdString(), "12;1;año 2025|12;2;sin marcar|5;1;otra serie");
    EXPECT_EQ(rejaDiario->CellChecked(1, 4), ui::FlexGrid::Unchecked);
    // No stray temporary file is left beside it.
    EXPECT_EQ(QDir(sesion().CarpetaEmpresa).entryList(QDir::Files),
              (QStringList{"DIARIOCT", "EXPORTTXT.MDB"}));
}

// Rows without text only: they leave the store, no question is asked, and
// the file the package has not collected yet stays as it was.
TEST_F(ExportacionContableTest, RowsWithoutTextOnlyLeaveTheFileAsItWas)
{
    // With a file already there, an export that had something to write would ask before replacing
    // it.
    escribe(ruta("DIARIOCT"), "sin recoger\r\r\n");
    anade(RsEXPORTXTTABLADIARIO, Fila{"  ", 9, 2, "00"});
    // The row of two blanks was stored after the first window had read the table. The old window
    // dies here and its grid with it, hence the new lookup.
    ventana = std::make_unique<exportdamb>();
    rejaDiario = ventana->findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid1"));
    marca(rejaDiario, 4, {"", "  "});
    pulsa("EMPEZAR");
    EXPECT_TRUE(dialogos.Peticiones().isEmpty());
    EXPECT_EQ(lee(ruta("DIARIOCT")), QByteArray("sin recoger\r\r\n"));
    EXPECT_EQ(pendientes(RsEXPORTXTTABLADIARIO),
              (QStringList{"7;1;Cobro núm. 7", "12;1;año 2025", "5;1;otra serie", "12;1;año 2026", "12;2;sin marcar"}));
}

TEST_F(ExportacionContableTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    struct Caso {
        bool marcar;
        int respuesta; // 0: no question expected
        const char *fichero;
        int quedan;
    };
    // The order counts: the cases share one window and one store, and the first two leave all six
    // rows, so the one that removes a row comes last.
    const Caso casos[] = {
        {false, 0, "viejo\r\r\n", 6},             // nothing ticked keeps the uncollected file
        {true, ui::vbNo, "viejo\r\r\n", 6},
        {true, ui::vbYes, "12;1;a\xf1o 2025\r\r\n", 5},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.respuesta);
        escribe(ruta("DIARIOCT"), "viejo\r\r\n");
        // Forgets the dialogs of the previous case, so that the counts below are this case's
        // alone.
        dialogos.Limpia();
        if (c.marcar) {
            marca(rejaDiario, 4, {"12;1;año 2025"});
            dialogos.Responde(c.respuesta);
        }
        pulsa("EMPEZAR");
        EXPECT_EQ(lee(ruta("DIARIOCT")), QByteArray(c.fichero));
        EXPECT_EQ(pendientes(RsEXPORTXTTABLADIARIO).size(), c.quedan);
        // Stops the test when the question did not come, because Ultima() below needs one.
        ASSERT_EQ(dialogos.Peticiones().size(), c.respuesta ? 1 : 0);
        if (c.respuesta) {
            EXPECT_EQ(dialogos.Ultima().texto,
                      QStringLiteral("El fichero %1 ya existe. ¿Desea sustituirlo?").arg(ruta("DIARIOCT")));
            EXPECT_EQ(dialogos.Ultima().titulo, QStringLiteral("Exportación de contabilidad"));
            // The second button is the default, which in a Yes/No question is No: a bare Enter
            // keeps the existing file.
            EXPECT_EQ(dialogos.Ultima().botonPorDefecto, 2);
        }
        EXPECT_TRUE(dialogos.Errores().isEmpty());
    }
}

TEST_F(ExportacionContableTest, AFileThatCannotBeWrittenIsReportedAndRemovesNothing)
{
    marca(rejaDiario, 4, {"12;1;año 2026"});
    // The folders in this path do not exist, so the file cannot be created. The queued OK closes
    // the message that says so.
    ventana->findChild<QLineEdit *>(QStringLiteral("Text51"))
        ->setText(sesion().CarpetaEmpresa + QStringLiteral("no/existe/DIARIOCT"));
    dialogos.Responde(ui::vbOK);
    pulsa("EMPEZAR");
    ASSERT_EQ(dialogos.Mensajes().size(), 1);
    EXPECT_TRUE(dialogos.Mensajes().first().startsWith(QStringLiteral("No se ha podido escribir el fichero ")));
    // A failed write must leave the six rows pending, or their lines would be in neither the file
    // nor the store.
    EXPECT_EQ(pendientes(RsEXPORTXTTABLADIARIO).size(), 6);
}

// A destination no export may be written to (the export's own database) is
// refused before the question to replace what is there, saying why; the
// file and the lines stay.
TEST_F(ExportacionContableTest, AForbiddenDestinationIsRefusedBeforeAskingToReplaceIt)
{
    const QString base = ruta("EXPORTTXT.MDB");
    const QByteArray antes = lee(base);
    marca(rejaDiario, 4, {"12;1;año 2026"});
    ventana->findChild<QLineEdit *>(QStringLiteral("Text51"))->setText(base);
    dialogos.Responde(ui::vbOK);
    pulsa("EMPEZAR");
    // Both %1 are filled by the single arg(). The whole list is compared, so a second message
    // would fail too.
    EXPECT_EQ(dialogos.Mensajes(), QStringList{QStringLiteral("No se ha podido escribir el fichero %1: %1 es una base "
                                                              "de datos: no se escribe sobre ella. Elija otro nombre.")
                                                   .arg(base)});
    EXPECT_EQ(lee(base), antes);
    EXPECT_EQ(pendientes(RsEXPORTXTTABLADIARIO).size(), 6);
    EXPECT_TRUE(dialogos.Errores().isEmpty());
}

TEST_F(ExportacionContableTest, VatTabTrimmedDestinationTicksFlippedAndBoxEmptiedOnTabChange)
{
    anade(RsEXPORTXTTABLAIVA, {"IVA 3", 3, -1, "00"});
    anade(RsEXPORTXTTABLAIVA, {"IVA 4", 4, -1, "00"});
    anade(RsEXPORTXTTABLAPLAN, {"4300000001;Cliente", 0, -1, nullptr});
    auto *tab = ventana->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
    auto *destino = ventana->findChild<QLineEdit *>(QStringLiteral("Text51"));
    destino->setText(QStringLiteral("algo"));
    // Changing the tab reads that tab's rows, including those stored after the window was made,
    // and clears the path typed for the previous one.
    tab->setCurrentIndex(3);
    EXPECT_TRUE(destino->text().isEmpty());

    auto *iva = ventana->findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid4"));
    EXPECT_EQ(columna(iva, 0), (QStringList{"IVA 4", "IVA 3"}));
    // VAT rows have no line column, so the series is in column 2 and the tick in 3, against 3 and
    // 4 in the journal.
    EXPECT_EQ(columna(iva, 2), (QStringList{"00", "00"}));
    iva->setCellChecked(ui::CellRange(1, 3), ui::FlexGrid::Checked);
    pulsa("TODO");
    EXPECT_EQ(iva->CellChecked(1, 3), ui::FlexGrid::Unchecked);
    EXPECT_EQ(iva->CellChecked(2, 3), ui::FlexGrid::Checked);
    // Two more flips cancel out, leaving just row 2, "IVA 3", ticked for the export.
    pulsa("TODO");
    pulsa("TODO");

    const QString otro = test::freshDir(QStringLiteral("destino")) + QStringLiteral("/IVA.TXT");
    destino->setText(QStringLiteral("  ") + otro + QStringLiteral(" "));
    pulsa("EMPEZAR");
    EXPECT_EQ(lee(otro), QByteArray("IVA 3\r\r\n"));
    EXPECT_FALSE(QFile::exists(ruta("IVACT")));
    EXPECT_EQ(pendientes(RsEXPORTXTTABLAIVA), QStringList{"IVA 4"});

    // The chart tab lists its rows with no series and exports to PLANCT by default.
    tab->setCurrentIndex(1);
    auto *plan = ventana->findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid2"));
    EXPECT_EQ(columna(plan, 0), QStringList{"4300000001;Cliente"});
    pulsa("TODO");
    pulsa("EMPEZAR");
    EXPECT_EQ(lee(ruta("PLANCT")), QByteArray("4300000001;Cliente\r\r\n"));
    EXPECT_TRUE(pendientes(RsEXPORTXTTABLAPLAN).isEmpty());
    // The header is the one row left.
    EXPECT_EQ(plan->Rows(), 1);
}

// What "Ruta destino" names: nothing, the company folder's file of the tab;
// a folder, that file in it; anything else, the file typed.
TEST(DestinoFicheroContable, UnaCarpetaTomaElFicheroDeLaPestana)
{
    const QString empresa = test::freshDir(QStringLiteral("empresa")) + QStringLiteral("/");
    const QString carpeta = test::freshDir(QStringLiteral("destino"));
    // One folder is typed bare and the other with a slash and blanks around it; both must give a
    // single slash before the file name.
    const struct {
        FicheroContable fichero;
        QString tecleado, destino;
    } casos[] = {
        {FicheroContable::Diario, QString(), empresa + QStringLiteral("DIARIOCT")},
        {FicheroContable::Remesas, QStringLiteral("   "), empresa + QStringLiteral("REMESACT")},
        {FicheroContable::Iva, carpeta, carpeta + QStringLiteral("/IVACT")},
        {FicheroContable::Plan, QStringLiteral(" ") + carpeta + QStringLiteral("/ "), carpeta + QStringLiteral("/PLANCT")},
        {FicheroContable::Diario, carpeta + QStringLiteral("/DIARIO.TXT"), carpeta + QStringLiteral("/DIARIO.TXT")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado.toStdString());
        EXPECT_EQ(DestinoFicheroContable(c.fichero, c.tecleado, empresa), c.destino);
    }
}

TEST(ExportacionContableSinAlmacen, AClosedStoreListsNothingAndRefusesToExport)
{
    // There is no fixture here, so any store an earlier test left open is closed first.
    CIERRABASES();
    EXPECT_TRUE(LineasPendientes(FicheroContable::Diario, QStringLiteral("00")).empty());
    const QString destino = test::freshDir(QStringLiteral("d")) + QStringLiteral("/DIARIOCT");
    // The error comes back as text. One line is passed so that the refusal is due to the closed
    // store and not to an empty list.
    const QString error = ExportaLineasContables(FicheroContable::Diario, {LineaPendiente{}}, destino);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(destino));
}

} // namespace
