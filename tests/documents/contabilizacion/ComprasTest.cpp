// The journal entry of a purchase invoice, its payment and its receipts.

#include "Contabilizacion.h"

#include "documents/contabilizacion/AsientosDocumento.h"
#include "documents/ventana/ControlesPorNombre.h"

using namespace torvex;
using namespace torvex::test;

namespace {

// The base company is built first and the purchase writer next, so the writer is registered before
// any save and withdrawn before the company goes.
struct Compra : Contabilizacion {
    ComprasDePrueba compras;
    Compra()
    {
        // Counters hold the last number used: 0 makes this invoice number 1, and 41, set over the
        // base's 122, makes its entry 0000042.
        FijaContador("EmpNumFacturaCompras", 0);
        FijaContador("proximoapunte", 41);
        Nuevo("CFAC", "15/06/2026", "0000000007");
        // Typed after Nuevo, which clears the document.
        FijaCaja(d, "cText75", "F-77");
    }
};

} // namespace

TEST(AsientoCompra, FacturaDeCompraPagadaPorBancoYGuardadaOtraVez)
{
    Compra t;
    t.FormaPago("0001", true, true);
    // This is the account in the supplier's bank row, whose entity 0049 the receipt must carry.
    t.d.vista->AnadeElemento("Combo1", "5555555555");
    t.d.vista->SeleccionaElemento("Combo1", 0);
    // Code, description and account of the company's bank; its row names ledger account
    // 5720000001, which the payment credits.
    t.d.vista->AnadeElemento("Combo2", "0001-Banco de Ejemplo-0000012345");
    t.d.vista->SeleccionaElemento("Combo2", 0);
    // The bases are 100 + 50 + 30 = 180; VAT at 21 % is 37,80, so the total is 217,80.
    t.Linea(1, "TORNILLO", "1", "100", "21", "1", "6000000001");
    t.Linea(2, "TALADRO", "1", "50", "21", "1", "6000000001");
    t.Linea(3, "LIBRO", "1", "30", "21", "1", "6000000002");
    t.Calcula();
    ASSERT_EQ(TextoCaja(t.d, "cText69"), "217,80");
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();

    const std::vector<ApunteGuardado> asiento = t.Diario("0000042");
    // Rows 1 and 2 share an account and are joined as 150 under the first row's number, so 00002
    // is absent. The debits, 150 + 30 + 37.80, equal the supplier's 217.80.
    compara(asiento, {{"00001", "6000000001", 150, 0, "Su Factura nº F-77"},
                      {"00003", "6000000002", 30, 0, "Su Factura nº F-77"},
                      {"00004", "4720000021", 37.80, 0, "IVA 21% factura nº F-77"},
                      {"00005", "4000000007", 0, 217.80, "Su Factura nº F-77"}});
    for (const ApunteGuardado &a : asiento)
        EXPECT_EQ(a.documento, "F-77");
    // The title takes its ending from the first line's description, which Linea writes as the
    // article in lower case.
    EXPECT_EQ(documents::TituloEnPlan("6000000001"), "Compras de tornillo");

    // Paid by the bank: the bank's credit and the supplier's debit.
    const std::vector<ApunteGuardado> pago = t.Diario("0000043");
    // Stops the test here, since the checks below index both lines.
    ASSERT_EQ(pago.size(), 2u);
    EXPECT_EQ(pago[0].cuenta, "4000000007");
    EXPECT_DOUBLE_EQ(pago[0].debe, 217.80);
    EXPECT_EQ(pago[1].cuenta, "5720000001");
    EXPECT_DOUBLE_EQ(pago[1].haber, 217.80);
    // The payment pads the supplier's number with zeros to ten characters, while the invoice's own
    // entry keeps F-77 as typed.
    EXPECT_EQ(pago[1].documento, "000000F-77");
    EXPECT_EQ(pago[1].concepto, "Pago Su Fra. 000000F-77");

    // The invoice names its own entry, not its payment's; its receipt
    // carries the supplier's bank.
    data::BuscaFila(data::RsComprasFacturaTabla, "ComprasFacturaNumIndice", {1.0, "00"});
    EXPECT_EQ(data::RsComprasFacturaTabla->value("ComprasFacturaNumeroAsiento").toString(), "0000042");
    std::vector<ReciboGuardado> recibos = t.Recibos();
    ASSERT_EQ(recibos.size(), 1u);
    EXPECT_EQ(recibos[0].numero, "1");
    EXPECT_EQ(recibos[0].entidad, "0049");
    EXPECT_EQ(t.Contador("EmpNumRecibosCompras"), 1);
    EXPECT_EQ(t.Contador("EmpNumRecibosVentas"), 0);

    // Saved again: its entry and its payment's keep their numbers, and the
    // payment is posted once: the year's numbering has no gap.
    ASSERT_EQ(t.d.DocumentoCargado, 1);
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
    const std::vector<ApunteGuardado> diario = t.Diario();
    EXPECT_EQ(diario.size(), 6u);
    EXPECT_EQ(t.Diario("0000042").size(), 4u);
    EXPECT_EQ(t.Diario("0000043").size(), 2u);
    EXPECT_EQ(t.Descuadre(diario), 0);
    // 41 plus the entry and its payment gives 43, and the second save must not move it.
    EXPECT_EQ(t.Contador("proximoapunte"), 43);
    EXPECT_EQ(t.Recibos().size(), 1u);
    EXPECT_EQ(t.Contador("EmpNumRecibosCompras"), 1);
}

TEST(AsientoCompra, LineasSeguidasDeUnaCuentaVanJuntas)
{
    const struct {
        const char *caso;
        std::vector<const char *> cuentas; // "" a row without article
        std::vector<std::pair<int, double>> lineas; // line number and amount of each purchase line
    } casos[] = {
        {"A, A, B", {"6000000001", "6000000001", "6000000002"}, {{1, 30}, {3, 30}}},
        {"A, B, A", {"6000000001", "6000000002", "6000000001"}, {{1, 10}, {2, 20}, {3, 30}}},
        {"A, row without article, A", {"6000000001", "", "6000000001"}, {{1, 40}}},
    };
    Compra t;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        t.Nuevo("CFAC", "15/06/2026", "0000000007");
        for (std::size_t i = 0; i < c.cuentas.size(); ++i)
            if (*c.cuentas[i])
                t.Linea(int(i) + 1, "TORNILLO", "1", QString::number(10 * (i + 1)).toLatin1().constData(), "0", "7",
                        c.cuentas[i]);
        t.Calcula();
        // Builds the entry in memory only; nothing is saved or numbered in this test.
        const documents::Asiento a = documents::AsientoCompra(t.d, documents::LeeRegistro(t.d));
        std::vector<std::pair<int, double>> compras;
        for (const documents::LineaAsiento &l : a.lineas)
            if (l.que.startsWith("Compras"))
                compras.emplace_back(l.linea, l.importe.Double());
        EXPECT_EQ(compras, c.lineas);
        EXPECT_EQ(a.lineas.back().que, "Proveedor");
        // With VAT at 0 no tax line comes between, so the supplier follows the last purchase line:
        // 4, 4 and 2 in the three cases.
        EXPECT_EQ(a.lineas.back().linea, c.lineas.back().first + 1);
    }
    // A line without account goes to the purchases group, made when missing.
    t.Nuevo("CFAC", "15/06/2026", "0000000007");
    t.Linea(1, "TORNILLO", "1", "10", "0", "7", "");
    t.Calcula();
    EXPECT_EQ(documents::AsientoCompra(t.d, documents::LeeRegistro(t.d)).lineas.front().cuenta, "6000000000");
    // Nothing has been saved, so building the entry is enough for the account to have its title.
    EXPECT_EQ(documents::TituloEnPlan("6000000000"), "Compra de Mercaderías");
}
