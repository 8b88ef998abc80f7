// What the supplier window shows without changing anything: monthly
// purchases, the ledger view and the printed index.
#include "PruebaProveedores.h"

#include "platform/core/ProgramFolder.h"
#include "platform/report/TrabajoInforme.h"
#include "resources/Recursos.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TextoPdf.h"

#include <QRegularExpression>

using namespace torvex;
using namespace torvex::masters;

namespace {

class ConsultasProveedor : public test::PruebaProveedores
{
};

// Checks the monthly grid, its chart and the switch to delivery notes against one set of
// purchases. The amounts differ from month to month, so a wrong month, supplier or source shows up
// as a different figure.
TEST_F(ConsultasProveedor, LasComprasMensualesSalenDeSusFacturasOAlbaranes)
{
    proveedor("0000000001", "Ferretería");
    factura(1, "00", "15/03/2026", "0000000001", {{3, 30}, {2, 20}}); // two lines, one month
    factura(1, "01", "20/05/2026", "0000000002", {{100, 1000}});     // same number, another series and supplier
    factura(2, "00", "02/11/2026", "0000000001", {{1, 1234.5}});
    factura(3, "00", "10/04/2026", "0000000001", {{5, 50}, {-5, -50}}); // cancelled out: an empty month
    factura(4, "00", "sin fecha", "0000000001", {{9, 90}});             // no month: left out
    albaran(1, "07/06/2026", "0000000001", 7, 70);
    auto v = abre<Proveedores>();
    llama(*v, "1");
    v->SSTab1()->setCurrentIndex(4);
    ui::FlexGrid *g = v->vsFlexGrid4();
    // Takes the text as displayed, so decimals and thousands separators are checked too. It starts
    // at row 1 to skip the heading.
    const auto columna = [g](int col) {
        QStringList c;
        for (int f = 1; f < g->Rows(); ++f)
            c << g->TextDisplay(f, col);
        return c;
    };
    // Index n stands for month n + 1 and index 12 for the totals row. March is index 2: 3 + 2 = 5
    // units and 30 + 20 = 50. The totals are 5 + 1 = 6 and 50 + 1234.5 = 1284.5. April, whose
    // lines cancel out, must stay blank and not read 0,00.
    const QStringList vacio(13, QString());
    QStringList unidades = vacio, compras = vacio;
    unidades[2] = "5,00";
    compras[2] = "50,00";
    unidades[10] = "1,00";
    compras[10] = "1.234,50";
    unidades[12] = "6,00";
    compras[12] = "1.284,50";
    ASSERT_EQ(g->Rows(), 14);
    EXPECT_EQ(columna(1), unidades);
    EXPECT_EQ(columna(3), compras);
    EXPECT_EQ(g->TextMatrix(13, 0), "Totales");
    EXPECT_EQ(g->TextMatrix(3, 0), "Marzo");
    EXPECT_TRUE(g->ColHidden(2));
    EXPECT_TRUE(g->ColHidden(4));

    // The chart plots the column picked in the grid.
    v->SSTab7()->setCurrentIndex(1);
    EXPECT_EQ(v->PuntosGrafico(), QList<double>(12, 0));
    v->SSTab7()->setCurrentIndex(0);
    // Row 1 is January, which is blank, yet March and November are plotted: the column picked
    // counts, not the row. The totals row gives no point, so there are twelve.
    g->Select(1, 3);
    v->SSTab7()->setCurrentIndex(1);
    QList<double> puntos(12, 0);
    puntos[2] = 50;
    puntos[10] = 1234.5;
    EXPECT_EQ(v->PuntosGrafico(), puntos);
    EXPECT_EQ(v->TituloGrafico(), "Gráfico Estadístico de Compras Mensuales");
    v->SSTab7()->setCurrentIndex(0);

    // Delivery notes replace the invoices and are not added to them: June and the total both read
    // 70, with nothing left of the 1284.5.
    v->findChild<QComboBox *>("Combo4")->setCurrentIndex(1);
    QStringList deAlbaranes = vacio;
    deAlbaranes[5] = "70,00";
    deAlbaranes[12] = "70,00";
    EXPECT_EQ(columna(3), deAlbaranes);
    v->findChild<QComboBox *>("Combo4")->setCurrentIndex(0);
    EXPECT_EQ(g->Rows(), 14); // one totals row, whatever the switches
    EXPECT_EQ(columna(3), compras);
}

TEST_F(ConsultasProveedor, ElExtractoListaLosApuntesDeLaCuentaPorFecha)
{
    proveedor("0000000001", "Ferretería", 4000000001);
    // The later entry is added first, so the order expected below cannot come from the order of
    // insertion.
    apunte("0000002", "02/04/2026", "4000000001", 100, 0);
    apunte("0000001", "15/03/2026", "4000000001", 0, 30);
    apunte("0000003", "03/04/2026", "4000000002", 55, 0); // another account
    auto v = abre<Proveedores>();
    llama(*v, "1");
    v->SSTab1()->setCurrentIndex(3);
    ui::FlexGrid *g = v->vsFlexGrid5();
    EXPECT_EQ(g->Rows(), 20);
    const auto fila = [g](int f) {
        QStringList t;
        for (int c = 0; c < 7; ++c)
            t << g->TextDisplay(f, c);
        return t;
    };
    // Row 1 holds the totals and the entries start at row 2. The last column is debit less credit
    // for its own row, not a running balance: the second entry shows 100, where a running one
    // would show -30 + 100 = 70.
    EXPECT_EQ(fila(1), (QStringList{"Totales", "", "", "", "100,00", "30,00", "70,00"}));
    EXPECT_EQ(fila(2), (QStringList{"15/03/2026", "0000001", "F-0000001", "Concepto 0000001", "0,00", "30,00", "-30,00"}));
    EXPECT_EQ(fila(3), (QStringList{"02/04/2026", "0000002", "F-0000002", "Concepto 0000002", "100,00", "0,00", "100,00"}));
    EXPECT_EQ(fila(4)[0], "");
    EXPECT_EQ(g->CellBackColor(1, 0), QColor(0, 0, 128));
    EXPECT_EQ(g->CellForeColor(3, 4), QColor(0, 0, 255));
    EXPECT_EQ(g->CellForeColor(3, 5), QColor(255, 0, 0));

    // Both limits are included: the second case starts and ends on the dates of the two entries
    // and finds both. The first also spans the other account's 55 of 03/04/2026, which must stay
    // out of its 100.
    const struct {
        const char *desde, *hasta;
        QStringList totales;
        int lineas;
    } casos[] = {
        {"01/04/2026", "30/04/2026", {"100,00", "0,00", "100,00"}, 1},
        {"15/03/2026", "02/04/2026", {"100,00", "30,00", "70,00"}, 2},
        {"31/02/2026", "30/04/2026", {"0,00", "0,00", "0,00"}, 0}, // no such date: no query
        {"01/05/2026", "31/05/2026", {"0,00", "0,00", "0,00"}, 0},
    };
    QLineEdit *desde = caja(*v, "MaskEdBox5");
    QLineEdit *hasta = caja(*v, "MaskEdBox6");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.desde);
        desde->setText(c.desde);
        hasta->setText(c.hasta);
        // The totals are read only after this click, once both dates are in place.
        v->findChild<QToolButton *>("Picture18")->click();
        EXPECT_EQ(fila(1).mid(4), c.totales);
        // The grid has blank rows below the entries, so its row count says nothing about how many
        // were found; rows with a date are counted instead.
        int lineas = 0;
        for (int f = 2; f < g->Rows(); ++f)
            lineas += g->TextMatrix(f, 0).isEmpty() ? 0 : 1;
        EXPECT_EQ(lineas, c.lineas);
    }
}

TEST_F(ConsultasProveedor, ElIndiceImpresoListaLosProveedores)
{
    recursos::InstalaRecursos();
    // Added in the reverse of the order expected in print. The Ñ in the other name checks that a
    // letter outside ASCII survives into the PDF's text.
    proveedor("0000000002", "Pinturas Sol");
    proveedor("0000000001", "Herramientas Ñu");
    QString error;
    auto t = report::TrabajoInforme::Abre(CarpetaPrograma() + "/Informes/indice de proveedores.rpt", &error);
    ASSERT_TRUE(t) << error.toStdString();
    const auto doc = t->Compone(&error);
    ASSERT_TRUE(doc) << error.toStdString();
    const QString pdf = test::freshDir("indice") + "/indice.pdf";
    ASSERT_TRUE(report::GuardaPdf(*doc, pdf, &error)) << error.toStdString();
    const QString texto = test::textoPdf(pdf);
    EXPECT_TRUE(texto.contains("Índice de Proveedores"));
    // The two suppliers must be on consecutive lines, since the pattern allows just one line break
    // between them; the spacing between code and name is left free.
    EXPECT_TRUE(QRegularExpression("0000000001\\s+Herramientas Ñu[^\\n]*\\n[^\\n]*0000000002\\s+Pinturas Sol")
                    .match(texto)
                    .hasMatch())
        << texto.toStdString();
    EXPECT_TRUE(QRegularExpression("Total:\\s+2").match(texto).hasMatch());
}

} // namespace
