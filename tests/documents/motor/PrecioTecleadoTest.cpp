// A price typed into a line takes the company's price decimals, and the user
// is told when it had more; the price column shows them, or the decimals of
// a price stored with more.
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Documento.h"
#include "documents/ventana/DocumentoEnMemoria.h"
#include "documents/motor/PrecioLinea.h"
#include "platform/core/Sesion.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/Formats.h"
#include "support/TestEnv.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::documents;
using C = ColumnasLinea;

namespace {

void separadoresEspanoles()
{
    Sesion &s = sesion();
    test::alTerminar([decimal = s.DecimalDelSistema, miles = s.MilesDelSistema] {
        sesion().DecimalDelSistema = decimal;
        sesion().MilesDelSistema = miles;
    });
    s.DecimalDelSistema = QStringLiteral(",");
    s.MilesDelSistema = QStringLiteral(".");
}

} // namespace

TEST(PrecioTecleado, SeRedondeaALosDecimalesDeLaEmpresaYSeAvisa)
{
    separadoresEspanoles();
    struct Caso {
        const char *mascara;
        const char *tecleado;
        const char *celda;
        const char *aviso; // "": nothing said
    };
    const Caso casos[] = {
        {"##,##.00", "0,125", "0,13",
         "Los precios de la empresa llevan 2 decimales: el precio tecleado se ha redondeado a 0,13."},
        {"##,##.000", "0,125", "0,125", ""},
        {"##,##.000", "2,0005", "2,001",
         "Los precios de la empresa llevan 3 decimales: el precio tecleado se ha redondeado a 2,001."},
        {"##,##.0", "1.234,56", "1234,6",
         "Los precios de la empresa llevan 1 decimal: el precio tecleado se ha redondeado a 1.234,6."},
        {"##,##.", "12,5", "13",
         "Los precios de la empresa no llevan decimales: el precio tecleado se ha redondeado a 13."},
        {"##,##.00", "-0,125", "-0,13",
         "Los precios de la empresa llevan 2 decimales: el precio tecleado se ha redondeado a -0,13."},
        {"##,##.00", "19,99", "19,99", ""},
        {"##,##.00", "1.000,5", "1.000,5", ""}, // not rounded: the text stays as typed
        {"##,##.00", "", "", ""},
        {"", "0,125", "0,125", ""}, // without a mask the cell shows the price as it is
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.mascara) + " " + k.tecleado);
        ui::DialogosGuion guion;
        DocumentoEnMemoria m;
        Documento d(m);
        d.mascaras.MascaraPrecios = k.mascara;
        if (*k.aviso)
            guion.Responde(ui::vbOK);
        FijaTextoCelda(d, 1, C::Precio, k.tecleado);
        EXPECT_EQ(EntraPrecioTecleado(d, 1), *k.aviso != 0);
        EXPECT_EQ(TextoCelda(d, 1, C::Precio), k.celda);
        if (*k.aviso) {
            ASSERT_EQ(guion.Peticiones().size(), 1);
            EXPECT_EQ(guion.Ultima().texto, QString::fromUtf8(k.aviso));
            EXPECT_EQ(guion.Ultima().titulo, "TorVex.- Gestión Comercial");
            EXPECT_EQ(guion.Ultima().botones, ui::vbOKOnly);
            EXPECT_EQ(guion.Ultima().icono, ui::vbInformation);
        } else {
            EXPECT_TRUE(guion.Peticiones().isEmpty());
        }
    }
}

TEST(PrecioTecleado, LaColumnaMuestraLosDecimalesDeLaEmpresaOLosDelPrecioGuardado)
{
    separadoresEspanoles();
    struct Caso {
        const char *mascara;
        double precio;
        const char *mostrado;
    };
    const Caso casos[] = {
        {"##,##.00", 0.13, ",13"},       {"##,##.00", 2, "2,00"},         {"##,##.00", 0.125, ",125"},
        {"##,##.00", 1.23456, "1,23456"}, {"##,##.00", 1.234567, "1,23457"}, {"##,##.000", 19.99, "19,990"},
        {"##,##.", 5, "5,"},             {"##,##.", 2.5, "2,5"},          {"##,##.00000", 0.123456, ",12346"},
        {"", 0.125, "0,125"},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(ui::FormateaNumero(k.precio, FormatoColumnaPrecio(k.mascara)), k.mostrado)
            << k.mascara << " " << k.precio;
}

// A line whose amount another road fixed (a till invoice's share of the
// base) gets the price that multiplies out to it as every document works a
// line: units × price, rounded, less the discount, with the fewest decimals
// from the company's and no more than five; none without units or when no
// price of five decimals gives the amount.
TEST(PrecioParaImporte, ElDeMenosDecimalesQueDaElImporte)
{
    const struct Caso {
        double cantidad, descuento, importe;
        int decimales;
        std::optional<double> precio;
    } casos[] = {
        {10, 0, 9.09, 2, 0.909},      // 10 loaves of 1,00 at 10 %
        {7, 0, 2.02, 2, 0.289},       // 7 × 0,35 at 21 %
        {4, 15, 22.48, 2, 6.612},     // 4 × 8,00 at 21 %, 15 % off
        {0.125, 0, 2.15, 2, 17.2},    // cheese by weight
        {1, 0, 0.29, 2, 0.29},        // already the company's figure
        {1, 0, 0.29, 3, 0.29},
        {-1, 0, -0.91, 2, 0.91},      // a loaf brought back
        {3, 0, 1, 2, 0.333},          // a third: 0,999 is 1,00
        {0, 0, 1, 2, std::nullopt},   // no units
        {1, 100, 1, 2, std::nullopt}, // all of it discounted
        {100000, 0, 1.23, 2, std::nullopt}, // a hundred thousand units for 1,23
    };
    for (const Caso &c : casos) {
        LineaRegistro l;
        l.cantidad = c.cantidad;
        l.descuento = c.descuento;
        const std::optional<double> p = PrecioParaImporte(l, Importe::DeCifra(c.importe), c.decimales, ReglaDocumento{});
        EXPECT_EQ(p, c.precio) << c.cantidad << " × ? − " << c.descuento << "% = " << c.importe;
    }
}
