// The measures dialog: the quantity of a line from the measures of one piece.
#include "support/Espera.h"
#include "session/opciones/FMedidas.h"

#include "data/maestros/Articulos.h"
#include "platform/core/Sesion.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace torvex::opciones::test {

// The last argument of each call is how many of the unit make a metre, and it divides once per
// dimension. For the volume in mm, 2000 x 500 x 20 = 20,000,000, divided by 1000 three times,
// gives 0.02. For the area in cm, 200 x 50 = 10,000, divided by 100 twice, gives 1. A length is
// divided once: 750 / 1000 = 0.75.
TEST(Medidas, TamanoDeUnaPiezaPorTipoYUnidad)
{
    const struct {
        const char *caso;
        double tamano;
        double esperado;
    } casos[] = {
        {"volumen en mm", CalculaVolumen(2000, 500, 20, 1000), 0.02},
        {"volumen en m", CalculaVolumen(2, 0.5, 0.02, 1), 0.02},
        {"superficie en cm", CalculaSuperficie(200, 50, 100), 1},
        {"superficie en dc", CalculaSuperficie(25, 4, 10), 1},
        {"longitud en m", CalculaLongitud(2.5, 1), 2.5},
        {"longitud en mm", CalculaLongitud(750, 1000), 0.75},
    };
    // Compared within a tolerance, since values such as 0.02 have no exact binary form and the
    // order of the divisions may move the last bit.
    for (const auto &c : casos)
        EXPECT_NEAR(c.tamano, c.esperado, 1e-12) << c.caso;
}

namespace {

// Gives each test an article table with five known rows and a grid with one document line.
// MedidasLinea and CantidadMedida are globals shared with the dialog, so SetUp clears them;
// otherwise one test's measures would show up in the next one's boxes.
class DialogoMedidas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sesion().CarpetaEmpresa = torvex::test::freshDir("emp") + "/";
        // The tests type and expect "2,5" for 2.5, so the decimal separator has to be the comma
        // before a dialog is opened.
        sesion().DecimalDelSistema = QStringLiteral(",");
        sesion().MilesDelSistema = QStringLiteral(".");
        data::CreaBDArticulos();
        data::AbreBDArticulos();
        // After the code come the unit, the kind of measure and the three default measures. As the
        // expected results below show, units 1, 3 and 4 are m, cm and mm, and kinds 1, 2 and 3 are
        // volume, area and length. RARO has neither a known unit nor a known kind; SINUNIDAD has a
        // valid kind but unit 0.
        articulo("CM2", 3, 2, 100, 40, 0);
        articulo("MM1", 4, 1, 0, 0, 0);
        articulo("M3", 1, 3, 1, 7, 8);
        articulo("RARO", 9, 7, 0, 0, 0);
        articulo("SINUNIDAD", 0, 2, 0, 0, 0);

        grid_ = std::make_unique<ui::FlexGrid>();
        // The measures and the pieces take columns 33 to 36, so the grid needs 37. Row 0 is the
        // fixed heading and row 1 the document line.
        grid_->setCols(37);
        grid_->setRows(2);
        grid_->setFixedRows(1);
        // The measures' columns take what the document's lines grid says they take.
        for (int c = FMedidas::ColPrimeraMedida; c < FMedidas::ColPrimeraMedida + 3; ++c)
            grid_->setColCifra(c, FMedidas::TomaMedida());
        // The column after the three measures holds the pieces. It has its own rule for figures
        // because pieces may be negative and measures may not.
        grid_->setColCifra(FMedidas::ColPrimeraMedida + 3, FMedidas::TomaPiezas());
        // The dialog is given the grid and no row number; the tests expect it to work on row 1,
        // selected here.
        grid_->Select(1, 0);
        // A zero here means that the line has no measure of its own, in which case the box shows
        // the article's.
        MedidasLinea = {0, 0, 0, 0};
        CantidadMedida = 0;
    }
    void TearDown() override
    {
        grid_.reset();
        data::CierraBDArticulos();
    }

    // The letters l, a and g are the length, width and thickness. They go to the three free number
    // fields, which the dialog shows in Text1, Text2 and Text3 in that order.
    static void articulo(const char *codigo, double unidad, double volumen, double l, double a, double g)
    {
        data::RsArticulosTabla->AddNew();
        data::RsArticulosTabla->setValue("ArtCodigo", QString::fromLatin1(codigo));
        data::RsArticulosTabla->setValue("Unidad", unidad);
        data::RsArticulosTabla->setValue("Volumen", volumen);
        data::RsArticulosTabla->setValue("CampoNumeroLibre1", l);
        data::RsArticulosTabla->setValue("CampoNumeroLibre2", a);
        data::RsArticulosTabla->setValue("CampoNumeroLibre3", g);
        data::RsArticulosTabla->Update();
    }

    // Text1 to Text3 are the measures and Text4 the pieces. The lookup goes by object name, so
    // renaming a box in the dialog makes this return null.
    static QLineEdit *caja(QWidget &d, int i) { return d.findChild<QLineEdit *>(QStringLiteral("Text%1").arg(i)); }
    // Sends real key presses rather than setting the text, so the box's own key handling takes
    // part. An empty text just leaves the box cleared, which is how a test enters an empty
    // measure.
    static void teclea(QLineEdit *c, const char *texto)
    {
        c->clear();
        QTest::keyClicks(c, QString::fromLatin1(texto));
    }

    std::unique_ptr<ui::FlexGrid> grid_;
};

} // namespace

// The quantity is the size of one piece times the pieces. CM2: 200 x 50 cm is 1 square metre,
// times 3 gives 3. MM1: 0.02 cubic metres times 10 gives 0.2. M3: 2.5 m times 4 gives 10, its
// width and thickness playing no part.
TEST_F(DialogoMedidas, EnterEnCantidadEscribeLaCantidadDeLaLinea)
{
    const struct {
        const char *codigo;
        const char *medidas[3]; // nullptr: left as the article has it
        const char *piezas;
        double cantidad;
        const char *caption;
    } casos[] = {
        {"CM2", {"200", "50", nullptr}, "3", 3, "Largo (cm)"},
        {"MM1", {"2000", "500", "20"}, "10", 0.2, "Largo (mm)"},
        {"M3", {"2,5", nullptr, nullptr}, "4", 10, "Largo (m)"},
        {"CM2", {"", "50", nullptr}, "3", 0, "Largo (cm)"}, // an empty measure: size 0
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        grid_->setTextMatrix(1, 0, QString::fromLatin1(c.codigo));
        // No case works out to 99, so a quantity that Enter failed to write would be noticed.
        grid_->setTextMatrix(1, FMedidas::ColCantidad, QStringLiteral("99"));
        // Measures held here win over the article's, so those left by the previous case must go
        // before the next dialog reads them.
        MedidasLinea = {0, 0, 0, 0};
        FMedidas d(grid_.get());
        d.show();
        EXPECT_EQ(d.findChild<QLabel *>("Label1")->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(d.findChild<QLabel *>("Label4")->text(), QStringLiteral("Cantidad"));
        // A nullptr skips the box, whereas "" clears it: the first keeps the article's measure and
        // the second makes it 0.
        for (int i = 0; i < 3; ++i)
            if (c.medidas[i])
                teclea(caja(d, i + 1), c.medidas[i]);
        teclea(caja(d, 4), c.piezas);
        // Enter in the pieces box is what closes the dialog as accepted; in a measure box it only
        // moves on.
        QTest::keyClick(caja(d, 4), Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_NEAR(grid_->ValueMatrix(1, FMedidas::ColCantidad), c.cantidad, 1e-9);
        // The quantity is handed over twice, in the line's cell and in the global, and both must
        // agree.
        EXPECT_NEAR(CantidadMedida, c.cantidad, 1e-9);
    }
}

// After a board worked out, a line whose article has no kind of measure,
// no unit, or is unknown gets no quantity from Enter: neither the board's
// kind and unit nor its quantity carry over, and the line keeps its own.
TEST_F(DialogoMedidas, SinTipoNiUnidadEnterDejaLaCantidadDeLaLinea)
{
    // Opens the dialog on a line that holds quantity 99, fills in length, width and pieces, and
    // presses Enter. Enter must accept the dialog even for an article that gives no quantity, so
    // the result alone does not tell the cases apart.
    const auto abre = [&](const char *codigo, const char *largo, const char *ancho, const char *piezas) {
        grid_->setTextMatrix(1, 0, QString::fromLatin1(codigo));
        grid_->setTextMatrix(1, FMedidas::ColCantidad, QStringLiteral("99"));
        MedidasLinea = {0, 0, 0, 0};
        FMedidas d(grid_.get());
        d.show();
        teclea(caja(d, 1), largo);
        teclea(caja(d, 2), ancho);
        teclea(caja(d, 4), piezas);
        QTest::keyClick(caja(d, 4), Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted) << codigo;
    };
    abre("CM2", "200", "50", "3");
    // Asserted because the loop below proves nothing unless a quantity was really worked out
    // first: 200 x 50 cm is 1, times 3 pieces is 3.
    ASSERT_EQ(grid_->TextMatrix(1, FMedidas::ColCantidad), QStringLiteral("3"));
    for (const char *codigo : {"RARO", "SINUNIDAD", "NOEXISTE"}) {
        abre(codigo, "200", "50", "3");
        EXPECT_EQ(grid_->TextMatrix(1, FMedidas::ColCantidad), QStringLiteral("99")) << codigo;
        // Still the 3 from CM2: an article without a usable unit or kind leaves the global as it
        // was, so its value alone does not say that the latest dialog worked anything out.
        EXPECT_EQ(CantidadMedida, 3) << codigo;
    }
}

TEST_F(DialogoMedidas, LasCajasSeginElArticuloYLasMedidasDeLaLinea)
{
    grid_->setTextMatrix(1, 0, QStringLiteral("M3"));
    {
        // The dialog is not shown here; the enabled flags and the texts are already set by its
        // constructor.
        FMedidas d(grid_.get());
        // Length only: width and thickness disabled but showing the article's.
        EXPECT_TRUE(caja(d, 1)->isEnabled());
        EXPECT_FALSE(caja(d, 2)->isEnabled());
        EXPECT_FALSE(caja(d, 3)->isEnabled());
        EXPECT_EQ(caja(d, 1)->text(), QStringLiteral("1"));
        EXPECT_EQ(caja(d, 2)->text(), QStringLiteral("7"));
        EXPECT_EQ(caja(d, 3)->text(), QStringLiteral("8"));
        // Closing by rejection still hands the boxes over to MedidasLinea, the disabled ones
        // included. The empty pieces box counts as 0, hence {1, 7, 8, 0}.
        d.done(QDialog::Rejected);
        EXPECT_EQ(MedidasLinea, (std::array<double, 4>{1, 7, 8, 0}));
    }
    // The line's own measures win over the article's.
    MedidasLinea = {2.5, 0, 0, 4};
    {
        FMedidas d(grid_.get());
        EXPECT_EQ(caja(d, 1)->text(), QStringLiteral("2,5"));
        // The choice between line and article is made box by box: the line's width is 0, so the
        // article's 7 is shown next to the line's own 2,5.
        EXPECT_EQ(caja(d, 2)->text(), QStringLiteral("7"));
        EXPECT_EQ(caja(d, 4)->text(), QStringLiteral("4"));
    }
    // Unknown article: plain captions, empty boxes.
    grid_->setTextMatrix(1, 0, QStringLiteral("NOEXISTE"));
    // With no article to fall back on and no measures in the line, a 0 is shown as an empty box
    // and not as "0".
    MedidasLinea = {0, 0, 0, 0};
    FMedidas d(grid_.get());
    EXPECT_EQ(d.findChild<QLabel *>("Label1")->text(), QStringLiteral("Largo"));
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(caja(d, i)->text(), QString()) << i;
}

// A measure that is none, or below 0, is refused where it is typed, named
// as typed, the box keeping it and the focus; typed again, Enter goes on.
// The pieces take a minus, as the line's units do.
TEST_F(DialogoMedidas, UnaMedidaQueNoEsCifraSeRechazaDondeSeTeclea)
{
    grid_->setTextMatrix(1, 0, QStringLiteral("CM2"));
    FMedidas d(grid_.get());
    d.show();
    d.activateWindow();
    // Keyboard focus can only be checked in the active window, and activation may take a while, so
    // the test waits for it before the first hasFocus().
    ASSERT_TRUE(torvex::test::EsperaActiva(&d));
    for (const char *malo : {"12x", "-3"}) {
        SCOPED_TRACE(malo);
        // A new script for each bad text, so the count of requests below starts from zero.
        ui::DialogosGuion guion;
        // The answer has to be ready before Enter is pressed, because the message is raised and
        // answered within that key press.
        guion.Responde(ui::vbOK);
        caja(d, 1)->setFocus();
        teclea(caja(d, 1), malo);
        QTest::keyClick(caja(d, 1), Qt::Key_Return);
        // Asserted so that Ultima() is not asked when no message came.
        ASSERT_EQ(guion.Peticiones().size(), 1);
        EXPECT_EQ(guion.Ultima().texto, QStringLiteral("«%1» no es una cantidad: escriba una cifra sin signo de menos de "
                                                       "1.000.000.000.000, con 5 decimales como mucho.")
                                            .arg(QString::fromLatin1(malo)));
        EXPECT_EQ(caja(d, 1)->text(), QString::fromLatin1(malo));
        EXPECT_TRUE(caja(d, 1)->hasFocus());
    }
    // This script is given no answers: the valid figures that follow must raise no message at all,
    // which is checked at the end.
    ui::DialogosGuion guion;
    teclea(caja(d, 1), "150");
    QTest::keyClick(caja(d, 1), Qt::Key_Return);
    // An accepted measure sends the focus from the length to the width.
    EXPECT_TRUE(caja(d, 2)->hasFocus());
    EXPECT_EQ(caja(d, 1)->text(), QStringLiteral("150"));
    caja(d, 4)->setFocus();
    teclea(caja(d, 4), "-2");
    QTest::keyClick(caja(d, 4), Qt::Key_Return);
    EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join('|').toStdString();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// The round the document window makes: columns 33 to 36 in and out.
TEST_F(DialogoMedidas, EscapeGuardaLasMedidasSinTocarLaCantidad)
{
    grid_->setTextMatrix(1, 0, QStringLiteral("CM2"));
    grid_->setTextMatrix(1, FMedidas::ColCantidad, QStringLiteral("5"));
    const char *guardadas[] = {"120", "30", "0", "2"};
    for (int i = 0; i < 4; ++i)
        grid_->setTextMatrix(1, FMedidas::ColPrimeraMedida + i, QString::fromLatin1(guardadas[i]));

    // A second opening shows the line's measures; a new length and an
    // emptied width; then Esc.
    QTimer::singleShot(0, [] {
        QWidget *d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(caja(*d, 1)->text(), QStringLiteral("120"));
        EXPECT_EQ(caja(*d, 2)->text(), QStringLiteral("30"));
        teclea(caja(*d, 1), "180");
        // An emptied box does not erase the stored measure: column 34 keeps its 30, while the new
        // length replaces 120 in column 33.
        caja(*d, 2)->clear();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    FMedidas::AbreParaLinea(grid_.get());
    // Esc stores the measures but works out no quantity, so the 5 stays.
    EXPECT_EQ(grid_->TextMatrix(1, FMedidas::ColCantidad), QStringLiteral("5"));
    EXPECT_EQ(grid_->TextMatrix(1, 33), QStringLiteral("180"));
    EXPECT_EQ(grid_->TextMatrix(1, 34), QStringLiteral("30")); // the old measure stays
    EXPECT_EQ(grid_->TextMatrix(1, 36), QStringLiteral("2"));
}

} // namespace torvex::opciones::test
