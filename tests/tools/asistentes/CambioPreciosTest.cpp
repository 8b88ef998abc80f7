// The price change: amounts and percentages on the chosen fields, typed
// prices, the article list by code and family values, and the wizard's
// steps in both kinds of run.
#include "EmpresaAsistentes.h"
#include "support/Espera.h"
#include "support/TecleoEnRejilla.h"

#include "platform/ui/CommandBar.h"
#include "session/inicio/EstadoSesion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "tools/asistentes/AsisPrecios.h"
#include "tools/asistentes/CambioPrecios.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

using namespace torvex;
using namespace torvex::tools;

namespace {

// Fixture with three articles, chosen so that each test can tell them apart by tariff, family and
// kind of code. 0000000002 leaves tariff B unset, A100 has a code that is not a number, and
// 0000000001 shares family 0001 with A100. The expected price strings and row counts in the tests
// rest on exactly these rows.
class Precios : public prueba::EmpresaAsistentes {
public:
    void SetUp() override
    {
        // The base class sets up first, since the articles below are written with its helper.
        EmpresaAsistentes::SetUp();
        articulo("0000000001", {{"Familia", "0001"}, {"TarifaPrecioVenta7", 12.34}, {"TarifaPrecioVenta8", 5.0},
                                {"TPVPrecio", 20.0}});
        articulo("0000000002", {{"Familia", "0002"}, {"TarifaPrecioVenta7", 1.0}, {"TPVPrecio", 3.0}});
        articulo("A100", {{"Familia", "0001"}, {"TPVPrecio", 7.0}});
    }
    // Tariff A, tariff B and the point-of-sale price of an article.
    static QString precios(const QString &codigo)
    {
        // Three prices go into one string, so a single comparison also proves that the fields
        // which should stay put did so.
        QStringList out;
        for (const char *c : {"TarifaPrecioVenta7", "TarifaPrecioVenta8", "TPVPrecio"}) {
            const QVariant v = deArticulo(codigo, c);
            // Null and 0 are told apart, because a price change treats them differently. Twelve
            // significant digits keep binary noise out: 12.34 plus 2 reads "14.34".
            out << (v.isNull() ? QStringLiteral("nulo") : QString::number(v.toDouble(), 'g', 12));
        }
        return out.join(' ');
    }
};

// The amounts and percentages land at the company's price decimals, half
// away from zero, as documents charge them; a company without a price mask
// keeps what was computed.
TEST_F(Precios, ImportesYPorcentajesALosDecimalesDeLaEmpresa)
{
    using M = Incremento::Modo;
    // Positions 0 to 5 are tariffs A to F and position 6 is the point-of-sale price, so this one
    // marks tariff A and PVP. Tariff B must come out untouched wherever it is used.
    const std::array<bool, 7> aYPvp{true, false, false, false, false, false, true};
    const std::array<bool, 7> todos{true, true, true, true, true, true, true};
    // One change under one price mask, with the strings precios() must then give for 0000000001
    // and 0000000002. For example, 12.34 plus 10.5 % is 13.6357: 13.64 with two decimals, 13.636
    // with three, 14 with none.
    struct Caso {
        const char *nombre;
        const char *mascara; // the company's price mask
        Incremento inc;
        QString uno, dos;
    } casos[] = {
        {"importe 2 en A y PVP", "#,##0.00", {M::Importe, 2, aYPvp}, "14.34 5 22", "3 0 5"},
        {"10 % a dos decimales", "#,##0.00", {M::Porcentaje, 10, todos}, "13.57 5.5 22", "1.1 0 3.3"},
        {"10,5 % a dos decimales", "#,##0.00", {M::Porcentaje, 10.5, todos}, "13.64 5.53 22.1", "1.11 0 3.32"},
        {"10,5 % a tres decimales", "#,##0.000", {M::Porcentaje, 10.5, todos}, "13.636 5.525 22.1", "1.105 0 3.315"},
        {"10,5 % sin decimales", "#,##0", {M::Porcentaje, 10.5, todos}, "14 6 22", "1 0 3"},
        {"sin máscara", "", {M::Porcentaje, 10, todos}, "13.574 5.5 22", "1.1 0 3.3"},
        {"medio euro", "#,##0.00", {M::Importe, 0.5, aYPvp}, "12.84 5 20.5", "1.5 0 3.5"},
        {"-100 %", "#,##0.00", {M::Porcentaje, -100, todos}, "0 0 0", "0 0 0"},
    };
    // The session state outlives this test, so the old mask is captured by value here, before the
    // loop overwrites it.
    test::alTerminar([antes = session::estado().MascaraPrecios] { session::estado().MascaraPrecios = antes; });
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        session::estado().MascaraPrecios = QString::fromUtf8(c.mascara);
        // Both articles go back to their starting prices in each round, as the previous round
        // stored its results and percentages would otherwise pile up. Only the first element names
        // the tuple type. The other is converted to it, so its figures have to be doubles.
        for (auto [codigo, a, b, pvp] : {std::tuple{"0000000001", 12.34, 5.0, 20.0}, {"0000000002", 1.0, 0.0, 3.0}}) {
            // The search makes the article the current row of the shared recordset, and the Edit
            // and setValue calls below act on that row.
            ASSERT_TRUE(data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {codigo}));
            data::GrabaFila(data::RsArticulosTabla, [=] {
                data::RsArticulosTabla->Edit();
                data::RsArticulosTabla->setValue("TarifaPrecioVenta7", a);
                data::RsArticulosTabla->setValue("TarifaPrecioVenta8", b);
                data::RsArticulosTabla->setValue("TPVPrecio", pvp);
            });
        }
        // The third code matches no article. It is skipped without failing the run, and the count
        // covers the two that were changed.
        const ResultadoPrecios r = AplicaIncremento({"0000000001", "0000000002", "YA-NO-ESTA"}, c.inc);
        EXPECT_TRUE(r.grabado);
        EXPECT_EQ(r.articulos, 2);
        EXPECT_EQ(precios("0000000001"), c.uno);
        EXPECT_EQ(precios("0000000002"), c.dos);
    }
    // 7,00 and 10,5 % is 7,735: a two-decimal company stores 7,74.
    session::estado().MascaraPrecios = QStringLiteral("#,##0.00");
    ASSERT_TRUE(GrabaPreciosManuales({{"A100", 7.0}}).grabado);
    // A100 has 0 in tariff A, which this change also covers. 10.5 % of 0 leaves it at 0, so only
    // the point-of-sale price moves.
    EXPECT_TRUE(AplicaIncremento({"A100"}, {M::Porcentaje, 10.5, aYPvp}).grabado);
    EXPECT_EQ(deArticulo("A100", "TPVPrecio").toDouble(), 7.74);
    // 3.125 is exact in binary, so this is a true tie: half away from zero gives 3.13, where
    // rounding half to even would give 3.12.
    EXPECT_TRUE(GrabaPreciosManuales({{"A100", 3.125}}).grabado);
    EXPECT_EQ(deArticulo("A100", "TPVPrecio").toDouble(), 3.13) << "a typed price too";
    // From here on there is no mask and so no rounding. The price is then put back to 7, the base
    // for the null check.
    session::estado().MascaraPrecios.clear();
    ASSERT_TRUE(GrabaPreciosManuales({{"A100", 7.0}}).grabado);
    // A field with no value keeps it.
    data::GrabaFila(data::RsArticulosTabla, [] {
        // A failed ASSERT here leaves only the lambda, not the whole test, because it returns from
        // the function it stands in.
        ASSERT_TRUE(data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {"A100"}));
        data::RsArticulosTabla->Edit();
        data::RsArticulosTabla->setValue("TarifaPrecioVenta7", QVariant());
    });
    // All seven fields are marked: tariff A is null and stays null instead of becoming 1, tariff B
    // goes from 0 to 1 and the point-of-sale price from 7 to 8.
    EXPECT_TRUE(AplicaIncremento({"A100"}, {M::Importe, 1, todos}).grabado);
    EXPECT_EQ(precios("A100"), "nulo 1 8");
}

TEST_F(Precios, PreciosEscritosAMano)
{
    // No price keeps the article's; an article no longer there is passed over.
    const ResultadoPrecios r =
        GrabaPreciosManuales({{"0000000001", 21.5}, {"0000000002", std::nullopt}, {"BORRADO", 4.0}});
    EXPECT_TRUE(r.grabado);
    // Only an article that received a price is counted. The one without a price and the missing
    // one are left out, yet the save as a whole still succeeds.
    EXPECT_EQ(r.articulos, 1);
    EXPECT_EQ(precios("0000000001"), "12.34 5 21.5");
    EXPECT_EQ(precios("0000000002"), "1 0 3");
}

TEST_F(Precios, ListaPorValorDeCodigoYFamilia)
{
    // As a bill of materials makes it: no family at all.
    articulo("0000000003", {{"TPVPrecio", 2.0}});
    // Limits for codes and families, both ends included, with the codes expected between them. A
    // code or family counts by its number: A100 has value 0, so it is listed from 0000000000 but
    // drops out from 0000000001. An article without a family counts as family 0, which is why
    // 0000-0000 finds just 0000000003. A reversed range, 2 to 1, is empty.
    struct Caso {
        const char *a1, *a2, *f1, *f2;
        QStringList codigos;
    } casos[] = {
        {"0000000000", "9999999999", "0000", "9999", {"0000000001", "0000000002", "0000000003", "A100"}},
        {"0000000001", "9999999999", "0000", "9999", {"0000000001", "0000000002", "0000000003"}},
        {"0000000000", "9999999999", "0002", "0002", {"0000000002"}},
        {"0000000000", "9999999999", "0001", "0001", {"0000000001", "A100"}},
        {"0000000000", "9999999999", "0000", "0000", {"0000000003"}},
        {"2", "1", "0000", "9999", {}},
    };
    for (const Caso &c : casos) {
        std::vector<ArticuloPrecio> lista;
        // The return value tells whether the list could be read, not whether it holds anything:
        // the reversed range returns true with an empty list.
        ASSERT_TRUE(ArticulosEnRango(c.a1, c.a2, c.f1, c.f2, lista));
        QStringList codigos;
        for (const ArticuloPrecio &a : lista)
            codigos << a.codigo;
        // Sorting frees the check from the order in which the articles are read. The expected
        // lists are written in sorted order for the same reason.
        codigos.sort();
        EXPECT_EQ(codigos, c.codigos) << c.a1 << " " << c.f1;
    }
    // A leading space is tolerated, but a letter makes the whole value 0: the 12 in "A12" is not
    // picked out.
    EXPECT_EQ(ValorDeCodigo(" 0000000012"), 12);
    EXPECT_EQ(ValorDeCodigo("A12"), 0);
}

// Walks the four-step run from the choice of a percentage to the stored prices, checking at each
// step what the next one builds on. Only 0000000001 and tariff B are left marked, so the result
// must show one price changed and all the others of precios() untouched.
TEST_F(Precios, PorcentajeConElAsistente)
{
    AsisPrecios w;
    w.show();
    QApplication::setActiveWindow(&w);
    // The window has to be active before any typing, since keyboard focus and
    // QApplication::focusWidget() depend on it.
    ASSERT_TRUE(test::EsperaActiva(&w));
    auto *porcentaje = w.findChild<QRadioButton *>("Option1_1");
    auto *textPorcen = w.findChild<QLineEdit *>("TextPorcen");
    auto *grid = w.findChild<ui::FlexGrid *>("GridArticulos");
    // Until an option is chosen the label gives no total, because the number of steps depends on
    // it: four for a percentage, three for typed prices.
    EXPECT_EQ(w.lblMensajePaso()->text(), "Paso 1: Seleccione el tipo de cambio de precios que desee");
    EXPECT_FALSE(w.cmdSiguiente()->isEnabled());
    EXPECT_FALSE(w.cmdAtras()->isEnabled());
    porcentaje->click();
    EXPECT_EQ(w.lblMensajePaso()->text(), "Paso 1 de 4: Seleccione el tipo de cambio de precios que desee");
    // Choosing the percentage is not enough: Siguiente stays disabled until there is something in
    // its box.
    EXPECT_FALSE(w.cmdSiguiente()->isEnabled());
    // The thousands key types the decimal comma.
    textPorcen->setFocus();
    QTest::keyClicks(textPorcen, "1.5");
    EXPECT_EQ(textPorcen->text(), "1,5");
    EXPECT_TRUE(w.cmdSiguiente()->isEnabled());
    textPorcen->selectAll();
    QTest::keyClicks(textPorcen, "x");
    // The reply is set before the click, as click() runs the handler at once and the message has
    // to be answered inside it. The button is enabled with "x" in the box: the text is judged on
    // leaving the step, not while typing.
    guion.Responde(ui::vbOK);
    w.cmdSiguiente()->click();
    EXPECT_EQ(guion.Ultima().texto, "«x» no es un porcentaje: escriba una cifra de -100 a 999, con 2 decimales como mucho.");
    EXPECT_EQ(w.PasoActual(), 1);
    textPorcen->setText("10");

    w.cmdSiguiente()->click();
    EXPECT_EQ(w.lblMensajePaso()->text(), "Paso 2 de 4: Marque los artículos a los que aplicará el cambio de precios");
    EXPECT_EQ(w.findChild<QLineEdit *>("Arti1")->text(), "0000000000");
    EXPECT_EQ(w.findChild<QLineEdit *>("Fami2")->text(), "9999");
    // Row 0 is the header, so four rows are the three articles. The same offset holds for the
    // other row counts and for loops that start at 1.
    EXPECT_EQ(grid->Rows(), 4);
    // Typing 1 and Enter in the first code box pads it and narrows the list.
    auto *arti1 = w.findChild<QLineEdit *>("Arti1");
    arti1->setFocus();
    arti1->selectAll();
    QTest::keyClicks(arti1, "1");
    QTest::keyClick(arti1, Qt::Key_Return);
    EXPECT_EQ(arti1->text(), "0000000001");
    // A code from 1 upwards shuts out A100, whose code has value 0, and leaves the header and two
    // articles.
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(QApplication::focusWidget(), w.findChild<QLineEdit *>("Arti2"));
    // Ticking all and then inverting leaves nothing ticked, whatever the state before. The space
    // bar below then ticks one row only.
    emit w.Menu()->ToolClick("Todo");
    emit w.Menu()->ToolClick("Invertir");
    // The row is looked up by its code, so the test does not depend on the order of the list.
    const int fila = grid->TextMatrix(1, 0) == "0000000001" ? 1 : 2;
    // Column 3 holds the tick, and Space toggles it in the selected row.
    grid->Select(fila, 3);
    QTest::keyClick(grid, Qt::Key_Space);

    w.cmdSiguiente()->click();
    EXPECT_EQ(w.PanelVisible()->objectName(), "Paso3");
    for (const char *c : {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "Check7"})
        EXPECT_TRUE(w.findChild<QCheckBox *>(c)->isChecked()) << c;
    // Check2, which is tariff B in the summary, is the one box left ticked.
    w.findChild<QCheckBox *>("Check1")->setChecked(false);
    w.findChild<QCheckBox *>("Check3")->setChecked(false);
    w.findChild<QCheckBox *>("Check4")->setChecked(false);
    w.findChild<QCheckBox *>("Check5")->setChecked(false);
    w.findChild<QCheckBox *>("Check6")->setChecked(false);
    w.findChild<QCheckBox *>("Check7")->setChecked(false);
    w.cmdSiguiente()->click();
    // The same button serves the whole run. On the summary it turns into Finalizar, and the next
    // press writes the prices.
    EXPECT_EQ(w.cmdSiguiente()->text(), "Finalizar");
    EXPECT_EQ(w.findChild<QTextEdit *>("txtResumen")->toPlainText(),
              "Esta es su configuración para el cambio de precios\n" + QString(82, '-') + "\n\n"
                  "Seleccionó un incremento del 10,00 % \n\n"
                  "Seleccionó aplicar el cambio a las siguientes tarifas: \nTarifa B\n\n"
                  "Seleccionó aplicar el cambio a los siguientes artículos: ");
    auto *resumen = w.findChild<ui::FlexGrid *>("GridResumen");
    // The header and one article: the row unticked in step 2 does not reach the summary.
    ASSERT_EQ(resumen->Rows(), 2);
    EXPECT_EQ(resumen->TextMatrix(1, 0), "0000000001");
    EXPECT_TRUE(w.grab().save(test::artifactDir() + "/AsisPrecios.png"));

    guion.Responde(ui::vbOK);
    w.cmdSiguiente()->click();
    EXPECT_EQ(guion.Ultima().texto, "El proceso ha finalizado con éxito");
    EXPECT_EQ(guion.Ultima().titulo, "KESTRELON TORVEX 3");
    EXPECT_FALSE(w.isVisible());
    // Tariff B goes from 5 to 5.5. Tariff A and PVP were not marked, and 0000000002 was not
    // ticked.
    EXPECT_EQ(precios("0000000001"), "12.34 5.5 20");
    EXPECT_EQ(precios("0000000002"), "1 0 3");
}

// Walks the run with typed prices: the chosen articles go to a grid where each gets its new price.
// It checks that going back keeps the selection and that one bad entry holds up the whole save,
// including the good price in the other row.
TEST_F(Precios, PreciosAManoConElAsistente)
{
    AsisPrecios w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(test::EsperaActiva(&w));
    w.findChild<QRadioButton *>("Option1_2")->click();
    EXPECT_EQ(w.lblMensajePaso()->text(), "Paso 1 de 3: Seleccione el tipo de cambio de precios que desee");
    // This option needs no figure, so Siguiente is enabled as soon as it is chosen.
    EXPECT_TRUE(w.cmdSiguiente()->isEnabled());
    w.cmdSiguiente()->click();
    auto *grid = w.findChild<ui::FlexGrid *>("GridArticulos");
    // The list comes ticked: all but 0000000002.
    for (int f = 1; f < grid->Rows(); ++f) {
        EXPECT_EQ(grid->CellChecked(f, 3), ui::FlexGrid::Checked) << f;
        if (grid->TextMatrix(f, 0) == "0000000002") {
            grid->Select(f, 3);
            QTest::keyClick(grid, Qt::Key_Space);
        }
    }
    w.cmdSiguiente()->click();
    // PasoActual() is the number of the panel, not the position in this run: panel 6 is shown as
    // step 3 of 3.
    EXPECT_EQ(w.PasoActual(), 6);
    EXPECT_EQ(w.lblMensajePaso()->text(), "Paso 3 de 3: Indique el nuevo precio para cada artículo");
    auto *pvp = w.findChild<ui::FlexGrid *>("GridPVP");
    ASSERT_EQ(pvp->Rows(), 3);
    int fila1 = pvp->TextMatrix(1, 0) == "0000000001" ? 1 : 2;
    // In this grid column 0 is the code, column 2 the current price and column 3 the new one,
    // written with a decimal comma.
    EXPECT_EQ(pvp->TextMatrix(fila1, 2), "20,00");
    pvp->setTextMatrix(fila1, 3, "24,95");
    EXPECT_TRUE(w.grab().save(test::artifactDir() + "/AsisPrecios-manual.png"));
    // Back to step 2 and on again keeps the ticks.
    w.cmdAtras()->click();
    EXPECT_EQ(w.PasoActual(), 2);
    w.cmdSiguiente()->click();
    // The row is searched again after returning to the panel, so nothing is assumed about the
    // order in which the grid is filled the second time.
    fila1 = pvp->TextMatrix(1, 0) == "0000000001" ? 1 : 2;
    pvp->setTextMatrix(fila1, 3, "24,95");
    // Letters are no price: refused where typed, and nothing is stored.
    guion.Responde(ui::vbOK);
    // The two articles are in rows 1 and 2, so 3 - fila1 is the other one, A100.
    test::TecleaEnRejilla(*pvp, 3 - fila1, 3, "doce");
    EXPECT_EQ(guion.Ultima().texto, "«doce» no es un importe: escriba una cifra sin signo de menos de "
                                    "1.000.000.000.000, con 5 decimales como mucho.");
    ASSERT_TRUE(pvp->isEditing());
    // Pressing Finalizar with the bad text still in the editor needs a reply of its own. The
    // window stays open, and the valid 24,95 of the other row is not stored either.
    guion.Responde(ui::vbOK);
    w.cmdSiguiente()->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(pvp->isEditing());
    EXPECT_EQ(precios("0000000001"), "12.34 5 20");
    // Cancelling drops "doce" and leaves A100 without a new price, so it keeps its 7 when the run
    // is finished.
    pvp->cancelEdit();
    guion.Responde(ui::vbOK);
    w.cmdSiguiente()->click();
    EXPECT_EQ(guion.Ultima().texto, "El proceso ha finalizado con éxito");
    EXPECT_EQ(precios("0000000001"), "12.34 5 24.95");
    EXPECT_EQ(precios("A100"), "0 0 7");
}

// Enter in a new price goes on to the next article's new price, never to
// its code: what is typed next is that article's price. Each row of the
// three, typed in turn by keys alone, stores its own.
TEST_F(Precios, EnterPasaAlPrecioNuevoDelArticuloSiguiente)
{
    AsisPrecios w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(test::EsperaActiva(&w));
    w.findChild<QRadioButton *>("Option1_2")->click();
    w.cmdSiguiente()->click();
    // Both steps are passed with their defaults: every article comes ticked, so all three reach
    // the price grid.
    w.cmdSiguiente()->click();
    auto *pvp = w.findChild<ui::FlexGrid *>("GridPVP");
    ASSERT_EQ(pvp->Rows(), 4);
    // Index f - 1 belongs to grid row f, here and in guardados below. The two arrays must keep the
    // same order.
    const char *tecleados[] = {"1,25", "2,5", "3"};
    test::TecleaEnRejilla(*pvp, 1, 3, QString::fromLatin1(tecleados[0]));
    for (int f = 2; f <= 3; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(pvp->Row(), f);
        EXPECT_EQ(pvp->Col(), 3);
        // The widget with the focus is asked for again at every character, because the first one
        // can open a cell editor that takes the focus from the grid.
        for (const QChar c : QString::fromLatin1(tecleados[f - 1]))
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // These values are exact in binary, so they can be compared as doubles without a tolerance.
    const double guardados[] = {1.25, 2.5, 3};
    QStringList codigos;
    // The codes are read from the grid before finishing, which ties each typed price to the
    // article that was actually in that row.
    for (int f = 1; f <= 3; ++f)
        codigos << pvp->TextMatrix(f, 0);
    guion.Responde(ui::vbOK);
    w.cmdSiguiente()->click();
    for (int f = 1; f <= 3; ++f)
        EXPECT_EQ(deArticulo(codigos[f - 1], "TPVPrecio").toDouble(), guardados[f - 1]) << codigos[f - 1].toStdString();
}

// A new price is a price: no sign, the decimals a line keeps, below the
// suite's bound. One typed otherwise is refused in its cell, the cell kept
// open, and Finalizar stores nothing while it is there.
TEST_F(Precios, UnPrecioNuevoQueNoEsUnPrecioNoSeGraba)
{
    // One text for each rule: a minus sign, an amount above the limit of 1.000.000.000.000,
    // exponent notation, and six decimals where five are allowed.
    const char *malos[] = {"-5", "1000000000000000", "1e3", "2,123456"};
    for (const char *malo : malos) {
        SCOPED_TRACE(malo);
        AsisPrecios w;
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(test::EsperaActiva(&w));
        w.findChild<QRadioButton *>("Option1_2")->click();
        w.cmdSiguiente()->click();
        w.cmdSiguiente()->click();
        auto *pvp = w.findChild<ui::FlexGrid *>("GridPVP");
        ASSERT_EQ(pvp->Rows(), 4);
        int fila = 1;
        while (pvp->TextMatrix(fila, 0) != "0000000001")
            ++fila;
        // Messages of the previous round are dropped, so the checks below can only be met by what
        // this round raises.
        guion.Limpia();
        guion.Responde(ui::vbOK);
        test::TecleaEnRejilla(*pvp, fila, 3, QString::fromLatin1(malo));
        ASSERT_FALSE(guion.Peticiones().isEmpty());
        EXPECT_TRUE(guion.Ultima().texto.startsWith(QStringLiteral("«%1» no es un importe").arg(malo)))
            << guion.Ultima().texto.toStdString();
        EXPECT_TRUE(pvp->isEditing());
        // The refused text lives only in the open editor; the cell behind it is still empty.
        EXPECT_EQ(pvp->TextMatrix(fila, 3), "");
        guion.Responde(ui::vbOK);
        // A real mouse press can take the focus out of the editor, which click() does not do, so
        // this also covers what happens when the cell loses it.
        QTest::mouseClick(w.cmdSiguiente(), Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(guion.Mensajes().contains("El proceso ha finalizado con éxito"));
        EXPECT_EQ(precios("0000000001"), "12.34 5 20");
        EXPECT_EQ(precios("A100"), "0 0 7");
    }
}

// The article and family ranges are what was typed, however the box is
// left: by Tab, by a click elsewhere, or by Siguiente pressed in it. Only
// the articles of the range are listed, ticked, and changed.
TEST_F(Precios, ElRangoEsElTecleadoSeaComoSeaQueSeDejeLaCaja)
{
    enum class Deja { Tab, Clic, Siguiente };
    // The box, what is typed in it, how it is left, the padded text it must then show and the
    // articles listed. The other three limits keep their defaults: Arti2 at 1 gives codes 0 to 1,
    // which takes in A100 with its value of 0.
    struct Caso {
        const char *caja, *tecleado;
        Deja deja;
        const char *queda;
        QStringList listados;
    } casos[] = {
        {"Arti1", "2", Deja::Tab, "0000000002", {"0000000002"}},
        {"Fami2", "1", Deja::Clic, "0001", {"0000000001", "A100"}},
        {"Fami1", "2", Deja::Siguiente, "0002", {"0000000002"}},
        {"Arti2", "0000000001", Deja::Tab, "0000000001", {"0000000001", "A100"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caja);
        for (const auto &[codigo, a, b, pvp] : {std::tuple{"0000000001", 12.34, 5.0, 20.0}, {"0000000002", 1.0, 0.0, 3.0},
                                                {"A100", 0.0, 0.0, 7.0}}) {
            ASSERT_TRUE(GrabaPreciosManuales({{codigo, pvp}}).grabado);
        }
        // Taken anew for each case, as tariffs raised by an earlier case carry over. The final
        // check compares with these strings, not with fixed figures.
        const QString antes[] = {precios("0000000001"), precios("0000000002"), precios("A100")};
        AsisPrecios w;
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(test::EsperaActiva(&w));
        w.findChild<QRadioButton *>("Option1_1")->click();
        auto *porcentaje = w.findChild<QLineEdit *>("TextPorcen");
        QTest::keyClicks(porcentaje, "100");
        QTest::mouseClick(w.cmdSiguiente(), Qt::LeftButton);
        ASSERT_EQ(w.PasoActual(), 2);
        auto *grid = w.findChild<ui::FlexGrid *>("GridArticulos");
        auto *caja = w.findChild<QLineEdit *>(c.caja);
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, c.tecleado);
        // Gives the listed codes in sorted order and checks on the way that each row is ticked,
        // since only ticked rows go on to be changed.
        const auto listados = [grid] {
            QStringList l;
            for (int f = 1; f < grid->Rows(); ++f) {
                EXPECT_EQ(grid->CellChecked(f, 3), ui::FlexGrid::Checked) << f;
                l << grid->TextMatrix(f, 0);
            }
            l.sort();
            return l;
        };
        switch (c.deja) {
        case Deja::Tab:
            QTest::keyClick(caja, Qt::Key_Tab);
            break;
        case Deja::Clic:
            // The click lands near the lower left corner, away from the tick column, so it takes
            // the focus from the box without altering the selection.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(2, grid->viewport()->height() - 2));
            break;
        case Deja::Siguiente:
            // The box still has the focus when the button is pressed: the typed limit has to be
            // applied to the list before the wizard moves on to step 3.
            QTest::mouseClick(w.cmdSiguiente(), Qt::LeftButton);
            EXPECT_EQ(w.PasoActual(), 3);
            break;
        }
        EXPECT_EQ(caja->text(), c.queda);
        EXPECT_EQ(listados(), c.listados);
        // In the Siguiente case the wizard is already on step 3, and another press would skip past
        // it.
        if (c.deja != Deja::Siguiente)
            QTest::mouseClick(w.cmdSiguiente(), Qt::LeftButton);
        ASSERT_EQ(w.PasoActual(), 3);
        QTest::mouseClick(w.cmdSiguiente(), Qt::LeftButton);
        ASSERT_EQ(w.cmdSiguiente()->text(), "Finalizar");
        guion.Responde(ui::vbOK);
        QTest::mouseClick(w.cmdSiguiente(), Qt::LeftButton);
        EXPECT_EQ(guion.Ultima().texto, "El proceso ha finalizado con éxito");
        // Twice every price of the range; the rest as they were.
        const char *codigos[] = {"0000000001", "0000000002", "A100"};
        for (int i = 0; i < 3; ++i) {
            // Each article has a point-of-sale price above 0, so a rise of 100 % must alter its
            // string. The others must match theirs exactly.
            if (c.listados.contains(codigos[i]))
                EXPECT_NE(precios(codigos[i]), antes[i]) << codigos[i];
            else
                EXPECT_EQ(precios(codigos[i]), antes[i]) << codigos[i];
        }
    }
}

// A fixed rise typed in the window over a range of codes: every tariff's
// margin follows its new price over the last purchase, whichever way the
// card's text holds it ("0,05" as well as "12").
TEST_F(Precios, LosMargenesSiguenAlPrecioNuevoSobreLaUltimaCompra)
{
    // Two session settings are changed below, the mask and the cost that margins are based on.
    // Both are captured here, before the change.
    test::alTerminar([mascara = session::estado().MascaraPrecios, base = session::estado().ActualizaPreciosVenta] {
        session::estado().MascaraPrecios = mascara;
        session::estado().ActualizaPreciosVenta = base;
    });
    session::estado().MascaraPrecios = QStringLiteral("#,##0.00");
    session::estado().ActualizaPreciosVenta = QStringLiteral("01 Último precio de compra");
    QVariantMap centimos{{"UltCompra", QStringLiteral("0,05")}, {"TarifaPrecioVenta1", 100.0}, {"TarifaPrecioVenta7", 0.10}};
    // Fields 1 to 6 hold the margins of tariffs A to F and 7 to 12 their prices, so tariff t has
    // its price at t + 6. B to F start at cost, 0.05, with a margin of 0.
    for (int t = 2; t <= 6; ++t) {
        centimos.insert(QStringLiteral("TarifaPrecioVenta%1").arg(t), 0.0);
        centimos.insert(QStringLiteral("TarifaPrecioVenta%1").arg(t + 6), 0.05);
    }
    articulo("0000000010", centimos);
    articulo("0000000011", {{"UltCompra", QStringLiteral("12")}, {"TarifaPrecioVenta1", 24.9}, {"TarifaPrecioVenta7", 14.99},
                            {"TarifaPrecioVenta2", -0.1}, {"TarifaPrecioVenta8", 11.99}});

    AsisPrecios w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(test::EsperaActiva(&w));
    w.findChild<QRadioButton *>("Option1_0")->click();
    QTest::keyClicks(w.findChild<QLineEdit *>("TextImporte"), "0,01");
    QTest::mouseClick(w.cmdSiguiente(), Qt::LeftButton);
    ASSERT_EQ(w.PasoActual(), 2);
    // Tab after each code applies it, so the range closes to 10-11 and leaves out the fixture's
    // articles, A100 included.
    for (const auto &[caja, codigo] : {std::pair{"Arti1", "10"}, {"Arti2", "11"}}) {
        auto *c = w.findChild<QLineEdit *>(caja);
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, codigo);
        QTest::keyClick(c, Qt::Key_Tab);
    }
    ASSERT_EQ(w.findChild<ui::FlexGrid *>("GridArticulos")->Rows(), 3);
    // Step 3 is passed with all its boxes ticked, so the cent is added to all six tariffs.
    QTest::mouseClick(w.cmdSiguiente(), Qt::LeftButton);
    QTest::mouseClick(w.cmdSiguiente(), Qt::LeftButton);
    ASSERT_EQ(w.cmdSiguiente()->text(), "Finalizar");
    guion.Responde(ui::vbOK);
    QTest::mouseClick(w.cmdSiguiente(), Qt::LeftButton);
    ASSERT_EQ(guion.Ultima().texto, "El proceso ha finalizado con éxito");

    // Tariffs A to F: "price margin" each, to the cent and the hundredth.
    const auto tarifas = [](const QString &codigo) {
        QStringList out;
        for (int t = 1; t <= 6; ++t) {
            const QVariant precio = deArticulo(codigo, QStringLiteral("TarifaPrecioVenta%1").arg(t + 6).toLatin1());
            const QVariant margen = deArticulo(codigo, QStringLiteral("TarifaPrecioVenta%1").arg(t).toLatin1());
            out << QString::number(precio.toDouble(), 'f', 2) + " " + QString::number(margen.toDouble(), 'f', 2);
        }
        return out.join(" | ");
    };
    // Margin is price over cost, less one, as a percentage: 0.11 over 0.05 is 120, and 0.06 over
    // 0.05 is 20.
    EXPECT_EQ(tarifas("0000000010"), "0.11 120.00 | 0.06 20.00 | 0.06 20.00 | 0.06 20.00 | 0.06 20.00 | 0.06 20.00");
    // With a cost of 12, 15.00 gives 25 and 12.00 gives 0. Tariffs C to F were not set and hold 0,
    // not null, so they rise to 0.01: 0.01 / 12 - 1 is -99.92 %.
    EXPECT_EQ(tarifas("0000000011"), "15.00 25.00 | 12.00 0.00 | 0.01 -99.92 | 0.01 -99.92 | 0.01 -99.92 | 0.01 -99.92");
    EXPECT_EQ(precios("0000000001"), "12.34 5 20") << "outside the range";
}

} // namespace
