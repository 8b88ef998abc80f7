// A sales invoice entered line by line: the customer's tariff letter and
// discounts, surcharge, withholding, green-dot fee, document discount and
// peseta mode, against amounts worked out by hand.

#include "documents/VentaDePrueba.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/ventana/DocumentoEnMemoria.h"
#include "documents/motor/EntradaTercero.h"
#include "documents/motor/LecturaArticulo.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/core/Redondeo.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::documents;
using C = ColumnasLinea;

// Takes five cases down one path: a customer is set up, LeerCliente loads it into an in-memory
// document, and three article lines are entered and recalculated in turn. The customer is loaded
// before the first line because the line amounts depend on its tariff. Results are read back from
// the numeric VAT classes in ClasesIva and from the texts of the controls. Company and document
// are new for each case, while the currency is written to the shared session.
TEST(DocumentoVenta, FacturaCalculadaAMano)
{
    struct Caso {
        const char *nombre;
        const char *tarifa;
        double regimen, prontoPago;
        bool retencion, puntoVerde, pesetas;
        std::array<const char *, 3> importes; // TORNILLO x100, TALADRO x2, LIBRO x3
        // The suffixes 1 and 3 are VAT types, not positions: they are compared with ClasesIva[0]
        // and ClasesIva[1].
        double base1, cuota1, recargo1, base3, cuota3, recargo3;
        // The totals panel as shown: a zero is blank.
        const char *suma, *descuento, *iva, *irpf, *total;
    };
    // In the tariff A case the lines add up to 245.00 and 2 % off is 4.90. Type 1 keeps 185 x 0.98
    // = 181.30 and type 3 keeps 60 x 0.98 = 58.80, so VAT is 38.07 + 2.35 = 40.42. Withholding is
    // 15 % of 240.10, 36.02, and the total is 240.10 + 40.42 - 36.02 = 244.50. In pesetas the
    // bases are whole (195.02 gives 195) but the quotas keep cents, 40.95 and 2.24, until the
    // panel shows 43.
    const Caso casos[] = {
        {"tarifa B, descuentos por tipo de cliente", "B", 0, 0, false, false, false, {"112,80", "86,40", "57,00"},
         199.20, 41.83, 0, 57, 2.28, 0, "256,20", "", "44,11", "", "300,31"},
        {"tarifa D y recargo de equivalencia", "D", 1, 0, false, false, false, {"82,80", "79,20", "51,00"},
         162, 34.02, 8.42, 51, 2.04, 0.26, "213,00", "", "36,06", "", "257,74"},
        {"tarifa A, retencion y descuento por pronto pago", "A", 0, 2, true, false, false, {"95,00", "90,00", "60,00"},
         181.30, 38.07, 0, 58.8, 2.35, 0, "245,00", "4,90", "40,42", "36,02", "244,50"},
        {"tarifa C y punto verde", "C", 0, 0, false, true, false, {"107,30", "82,80", "54,00"},
         190.10, 39.92, 0, 54, 2.16, 0, "244,10", "", "42,08", "", "286,18"},
        {"pesetas", "B", 0, 2, false, false, true, {"113", "86", "57"}, 195, 40.95, 0, 56, 2.24, 0, "256", "5", "43", "",
         "294"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        test::VentaDePrueba empresa;
        session::estado().MonedaBase = k.pesetas ? "Pesetas" : "Euros";
        empresa.ClienteMayorista(k.tarifa, k.regimen, k.prontoPago, k.retencion, k.puntoVerde);
        DocumentoEnMemoria m;
        Documento d(m);
        d.TipoDocumento = "FACT";
        d.mascaras.MascaraImportes = k.pesetas ? "##,##" : "##,##.00";
        FijaCaja(d, "cText72", "0000000042");
        LeerCliente(d);
        const std::pair<const char *, const char *> lineas[] = {{"TORNILLO", "100"}, {"TALADRO", "2"}, {"LIBRO", "3"}};
        // Grid rows count from 1, the arrays from 0.
        for (int i = 0; i < 3; ++i) {
            LeerArticulos(d, i + 1, lineas[i].first);
            FijaTextoCelda(d, i + 1, C::Cantidad, lineas[i].second);
            RecalculaLinea(d, i + 1);
        }
        EXPECT_TRUE(empresa.guion.Peticiones().isEmpty());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(TextoCelda(d, i + 1, C::Importe), k.importes[size_t(i)]) << lineas[i].first;
        // TORNILLO and TALADRO share type 1, so three lines give two classes. The assertion stops
        // the test before a shorter list is indexed.
        ASSERT_EQ(d.ClasesIva.size(), 2u);
        EXPECT_EQ(d.ClasesIva[0].tipo, 1);
        EXPECT_NEAR(RedondeaImporte(d.ClasesIva[0].base), k.base1, 1e-9);
        EXPECT_NEAR(RedondeaImporte(d.ClasesIva[0].cuota), k.cuota1, 1e-9);
        // The surcharge has no box of its own among those checked; it shows in the total: 213.00 +
        // 36.06 + 8.42 + 0.26 = 257.74.
        EXPECT_NEAR(RedondeaImporte(d.ClasesIva[0].recargo), k.recargo1, 1e-9);
        EXPECT_EQ(d.ClasesIva[1].tipo, 3);
        EXPECT_NEAR(RedondeaImporte(d.ClasesIva[1].base), k.base3, 1e-9);
        EXPECT_NEAR(RedondeaImporte(d.ClasesIva[1].cuota), k.cuota3, 1e-9);
        EXPECT_NEAR(RedondeaImporte(d.ClasesIva[1].recargo), k.recargo3, 1e-9);
        EXPECT_EQ(TextoCaja(d, "cLabel106"), "1");
        EXPECT_EQ(TextoCaja(d, "cLabel107"), "3");
        EXPECT_EQ(TextoCaja(d, "cLabel108"), "") << "two classes only";
        EXPECT_EQ(TextoCaja(d, "cText64"), k.suma);
        EXPECT_EQ(TextoCaja(d, "cText65"), k.descuento);
        EXPECT_EQ(TextoCaja(d, "cText1"), k.iva);
        EXPECT_EQ(TextoCaja(d, "cText66"), k.irpf);
        EXPECT_EQ(TextoCaja(d, "cText69"), k.total);
    }
}
