// Display masks from the company's decimals, and the money rounding they
// never affect.
#include "session/inicio/EstadoSesion.h"
#include "session/opciones/RedondeosYEnteros.h"

#include "platform/core/Sesion.h"
#include "platform/ui/Formats.h"

#include <QVariant>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace torvex::opciones::test {

TEST(Mascaras, UnaMascaraPorCuentaDeDecimales)
{
    const struct {
        double decimales;
        const char *mascara;
    } casos[] = {
        {2, "#,##0.00"},    {0, "#,##0"},     {3, "#,##0.000"},  {1, "#,##0.0"},
        {2.4, "#,##0.00"},  {4.6, "#,##0.00000"}, {-1, "#,##0.00"}, {-0.4, "#,##0"},
        {std::numeric_limits<double>::quiet_NaN(), "#,##0.00"}, {1e12, "#,##0.00"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(MascaraDecimales(c.decimales), QString::fromLatin1(c.mascara)) << c.decimales;
}

TEST(Mascaras, CadaEmpresaRehaceLasTresDesdeCero)
{
    // This is the session's shared state, not a copy, so CalculaMascarasDecimales sees what is set
    // through it.
    session::EstadoSesion &e = session::estado();
    e.DecimalesCantidades = 0;
    e.DecimalesPrecios = 3;
    e.DecimalesImportes = 2;
    CalculaMascarasDecimales();
    EXPECT_EQ(e.MascaraCantidades, QStringLiteral("#,##0"));
    EXPECT_EQ(e.MascaraPrecios, QStringLiteral("#,##0.000"));
    EXPECT_EQ(e.MascaraImportes, QStringLiteral("#,##0.00"));

    // A second company in the same session: the masks must come from the new counts alone, with
    // nothing left of "#,##0" or "#,##0.000". The -5 gives the two-decimal fallback.
    e.DecimalesCantidades = 2;
    e.DecimalesPrecios = 2;
    e.DecimalesImportes = -5;
    CalculaMascarasDecimales();
    EXPECT_EQ(e.MascaraCantidades, QStringLiteral("#,##0.00"));
    EXPECT_EQ(e.MascaraPrecios, QStringLiteral("#,##0.00"));
    EXPECT_EQ(e.MascaraImportes, QStringLiteral("#,##0.00"));
}

// How the company's masks show numbers with the system's separators: the 0
// before the separator stays, and no separator trails a whole number.
TEST(Mascaras, LosNumerosSeMuestranConLosSeparadoresDelSistema)
{
    // The 1.005 row matters most: its nearest double lies slightly below 1.005, so rounding the
    // raw binary value would show 1,00 instead of 1,01.
    const struct {
        double valor;
        double decimales;
        const char *coma;  // comma-decimal system
        const char *punto; // point-decimal system
    } casos[] = {
        {1234.5, 2, "1.234,50", "1,234.50"},
        {0.5, 2, "0,50", "0.50"},
        {0, 2, "0,00", "0.00"},
        {0.35, 2, "0,35", "0.35"},
        {1234567.891, 3, "1.234.567,891", "1,234,567.891"},
        {-1234.5, 2, "-1.234,50", "-1,234.50"},
        {1.005, 2, "1,01", "1.01"},
        {12.3456, 1, "12,3", "12.3"},
        {5, 0, "5", "5"},
        {0.125, 3, "0,125", "0.125"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.coma);
        const QString mascara = MascaraDecimales(c.decimales);
        // The same mask serves both systems; the separators are passed apart, decimal first and
        // thousands second.
        EXPECT_EQ(ui::FormateaNumero(c.valor, mascara, ",", "."), QString::fromUtf8(c.coma));
        EXPECT_EQ(ui::FormateaNumero(c.valor, mascara, ".", ","), QString::fromUtf8(c.punto));
    }
}

TEST(Mascaras, ElImporteSeRedondeaSiempreADosDecimales)
{
    // Amounts given as text are read with these separators, so "1.234,565" is 1234.565 and rounds
    // to 1234.57.
    sesion().DecimalDelSistema = QStringLiteral(",");
    sesion().MilesDelSistema = QStringLiteral(".");
    // A null, an empty text or one that is no number counts as 0. Halves go away from zero on both
    // sides: 0.125 gives 0.13 and -0.125 gives -0.13. 2.675 must give 2.68 although its double is
    // slightly smaller.
    const struct {
        QVariant valor;
        double esperado;
    } casos[] = {
        {QVariant(), 0},
        {QString(), 0},
        {QStringLiteral("doce"), 0},
        {QStringLiteral("12,345"), 12.35},
        {QStringLiteral("1.234,565"), 1234.57},
        {1234567.891, 1234567.89},
        {-0.004, 0},
        {1.005, 1.01},
        {2.675, 2.68},
        {0.125, 0.13},
        {-0.125, -0.13},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString());
        EXPECT_DOUBLE_EQ(RedondeaImporte(c.valor), c.esperado);
        EXPECT_DOUBLE_EQ(RedondeaCentimos(c.valor), c.esperado);
    }
    // Whatever the company shows, money keeps two decimals.
    session::estado().DecimalesImportes = 0;
    // The amounts mask now shows no decimals, yet 10.555 must still round to 10.56.
    CalculaMascarasDecimales();
    EXPECT_DOUBLE_EQ(RedondeaImporte(10.555), 10.56);
}

} // namespace torvex::opciones::test
