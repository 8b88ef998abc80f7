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
        {2, "##,##.00"},    {0, "##,##."},     {3, "##,##.000"},  {1, "##,##.0"},
        {2.4, "##,##.00"},  {4.6, "##,##.00000"}, {-1, "##,##.00"}, {-0.4, "##,##."},
        {std::numeric_limits<double>::quiet_NaN(), "##,##.00"}, {1e12, "##,##.00"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(MascaraDecimales(c.decimales), QString::fromLatin1(c.mascara)) << c.decimales;
}

TEST(Mascaras, CadaEmpresaRehaceLasTresDesdeCero)
{
    session::EstadoSesion &e = session::estado();
    e.DecimalesCantidades = 0;
    e.DecimalesPrecios = 3;
    e.DecimalesImportes = 2;
    CalculaMascarasDecimales();
    EXPECT_EQ(e.MascaraCantidades, QStringLiteral("##,##."));
    EXPECT_EQ(e.MascaraPrecios, QStringLiteral("##,##.000"));
    EXPECT_EQ(e.MascaraImportes, QStringLiteral("##,##.00"));

    e.DecimalesCantidades = 2;
    e.DecimalesPrecios = 2;
    e.DecimalesImportes = -5;
    CalculaMascarasDecimales();
    EXPECT_EQ(e.MascaraCantidades, QStringLiteral("##,##.00"));
    EXPECT_EQ(e.MascaraPrecios, QStringLiteral("##,##.00"));
    EXPECT_EQ(e.MascaraImportes, QStringLiteral("##,##.00"));
}

// How the masks show numbers with the system's separators.
TEST(Mascaras, LosNumerosSeMuestranConLosSeparadoresDelSistema)
{
    const struct {
        double valor;
        const char *mascara;
        const char *coma;  // comma-decimal system
        const char *punto; // point-decimal system
    } casos[] = {
        {1234.5, "##,##.00", "1.234,50", "1,234.50"},
        {0.5, "##,##.00", ",50", ".50"},
        {0, "##,##.00", ",00", ".00"},
        {1234567.891, "##,##.000", "1.234.567,891", "1,234,567.891"},
        {-1234.5, "##,##.00", "-1.234,50", "-1,234.50"},
        {1.005, "##,##.00", "1,01", "1.01"},
        {12.3456, "##,##.0", "12,3", "12.3"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.coma);
        EXPECT_EQ(ui::FormateaNumero(c.valor, QString::fromLatin1(c.mascara), ",", "."), QString::fromUtf8(c.coma));
        EXPECT_EQ(ui::FormateaNumero(c.valor, QString::fromLatin1(c.mascara), ".", ","), QString::fromUtf8(c.punto));
    }
}

TEST(Mascaras, ElImporteSeRedondeaSiempreADosDecimales)
{
    sesion().DecimalDelSistema = QStringLiteral(",");
    sesion().MilesDelSistema = QStringLiteral(".");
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
    CalculaMascarasDecimales();
    EXPECT_DOUBLE_EQ(RedondeaImporte(10.555), 10.56);
}

} // namespace torvex::opciones::test
