// The instalments of an invoice in the portfolio, their due dates, and the
// entry of an invoice paid at once.

#include "Contabilizacion.h"

#include "data/ventas/Facturas.h"
#include "documents/contabilizacion/CarteraFactura.h"
#include "documents/ventana/ControlesPorNombre.h"

using namespace torvex;
using namespace torvex::test;
using documents::PlazosFactura;
using documents::VencimientoPlazo;

namespace {

// The pattern wants two digits for the day and the month, so the tables write 05/04/2024. Text
// that does not fit it gives an invalid date.
QDate f(const char *texto)
{
    return QDate::fromString(QString::fromLatin1(texto), "dd/MM/yyyy");
}

} // namespace

// A due date comes in two steps: days are added to the invoice date, then the result moves to a
// payment day. With one payment day it goes to that day of the same month, even backwards: 14/04
// becomes 10/04. With two it goes to the next one not yet past: 14/04 becomes 25/04 for days 10
// and 25, but 05/05 for days 5 and 10.
TEST(Cartera, VencimientosPorDiasDePagoYFinesDeMes)
{
    const struct {
        const char *fecha;
        // entre is the days between instalments and hasta the days up to the first. When hasta is
        // 0, the first one waits entre days too. The third instalment with 30 and 15 falls 15 + 2
        // × 30 = 75 days after 15/03, on 29/05.
        int plazo, entre, hasta, dia1, dia2;
        const char *vence;
    } casos[] = {
        // 30 days apart from the invoice date.
        {"15/03/2024", 1, 30, 0, 0, 0, "14/04/2024"},
        {"15/03/2024", 2, 30, 0, 0, 0, "14/05/2024"},
        {"15/03/2024", 3, 30, 0, 0, 0, "13/06/2024"},
        // The first after its own days, each next one the days between later.
        {"15/03/2024", 1, 30, 30, 0, 0, "14/04/2024"},
        {"15/03/2024", 2, 30, 30, 0, 0, "14/05/2024"},
        {"15/03/2024", 1, 30, 15, 0, 0, "30/03/2024"},
        {"15/03/2024", 3, 30, 15, 0, 0, "29/05/2024"},
        {"15/03/2024", 2, 0, 10, 0, 0, "25/03/2024"}, // no days between: all on the first
        // One payment day.
        {"15/03/2024", 1, 30, 0, 10, 0, "10/04/2024"},
        {"15/03/2024", 3, 30, 0, 10, 0, "10/06/2024"},
        {"02/03/2024", 1, 0, 3, 10, 0, "10/03/2024"},
        {"15/03/2024", 1, 0, 0, 10, 0, "10/04/2024"}, // never before the invoice: a month later
        // Two payment days.
        {"15/03/2024", 1, 30, 0, 10, 25, "25/04/2024"},
        {"15/03/2024", 3, 30, 0, 10, 25, "25/06/2024"},
        {"15/03/2024", 1, 30, 0, 5, 10, "05/05/2024"},
        {"15/03/2024", 3, 30, 0, 5, 10, "05/07/2024"},
        {"20/03/2024", 1, 0, 0, 5, 20, "20/03/2024"},
        {"21/03/2024", 1, 0, 0, 5, 20, "05/04/2024"},
        {"15/03/2024", 1, 30, 0, 0, 20, "14/04/2024"}, // a second day alone moves nothing
        // Days the month lacks become its last day.
        {"15/03/2026", 1, 30, 0, 31, 0, "30/04/2026"},
        {"15/01/2026", 1, 30, 0, 30, 0, "28/02/2026"},
        {"15/01/2024", 1, 30, 0, 31, 0, "29/02/2024"},
        {"31/01/2026", 1, 0, 0, 30, 0, "28/02/2026"},
        {"20/04/2026", 1, 0, 0, 15, 31, "30/04/2026"},
        {"10/02/2026", 1, 0, 20, 31, 0, "31/03/2026"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QString("%1 plazo %2, %3/%4 días, días %5 y %6")
                         .arg(c.fecha)
                         .arg(c.plazo)
                         .arg(c.entre)
                         .arg(c.hasta)
                         .arg(c.dia1)
                         .arg(c.dia2)
                         .toStdString());
        // Two rules meet in the row of 31/01/2026 with payment day 30: 30/01 would be before the
        // invoice, so the date goes on a month, and as February has no 30 it ends on 28/02.
        EXPECT_EQ(VencimientoPlazo(f(c.fecha), c.plazo, c.entre, c.hasta, c.dia1, c.dia2), f(c.vence));
    }
}

TEST(Cartera, LosPlazosSumanElTotal)
{
    // The instalments are equal amounts rounded to the cent, and the last one takes what is left:
    // 100 in 3 gives 33,33 twice and 33,34, while 0,05 in 3 gives 0,02 twice and 0,01. A count of
    // 0 still gives one amount; a count of -1 gives none.
    const struct {
        double total;
        int plazos;
        std::vector<double> importes;
    } casos[] = {
        {100, 3, {33.33, 33.33, 33.34}}, {121, 3, {40.33, 40.33, 40.34}}, {0.05, 3, {0.02, 0.02, 0.01}},
        {1234.56, 0, {1234.56}},         {50, 1, {50}},                  {-90, 4, {-22.5, -22.5, -22.5, -22.5}},
        {10, -1, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.plazos);
        const std::vector<documents::Plazo> v = PlazosFactura(c.total, f("15/03/2026"), c.plazos, 30, 0, 0, 0);
        ASSERT_EQ(v.size(), c.importes.size());
        double suma = 0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            EXPECT_DOUBLE_EQ(v[i].importe, c.importes[i]);
            suma += v[i].importe;
        }
        // With -1 instalments there is nothing to add up, so the total of 10 is not compared. In
        // the other cases the sum is rounded first, because adding doubles can leave a tiny
        // remainder.
        if (!v.empty()) {
            EXPECT_DOUBLE_EQ(RedondeaImporte(suma), c.total);
        }
    }
    // No instalments: one receipt due on the invoice date; one: after its days.
    EXPECT_EQ(PlazosFactura(10, f("15/03/2026"), 0, 30, 5, 0, 0)[0].vencimiento, f("15/03/2026"));
    EXPECT_EQ(PlazosFactura(10, f("15/03/2026"), 1, 30, 5, 0, 0)[0].vencimiento, f("20/03/2026"));
}

TEST(Cartera, TresPlazosEnLaCarteraConSuBancoYSusNumeros)
{
    Contabilizacion t;
    // The last argument is the portfolio code under which the receipts are stored; it comes back
    // below as codigo.
    t.FormaPago("0002", true, false, "0001");
    // The receipts take the numbers after this one: 42, 43 and 44.
    t.FijaContador("EmpNumRecibosVentas", 41);
    t.Nuevo("FACT", "15/03/2026");
    FijaCaja(t.d, "cText8", "0002");
    // Text14 is the number of instalments, Text15 the days between them and Text16 the days up to
    // the first, the same values that PlazosFactura takes.
    FijaCaja(t.d, "Text14", "3");
    FijaCaja(t.d, "Text15", "30");
    FijaCaja(t.d, "Text16", "0");
    t.d.vista->AnadeElemento("Combo1", "1234567890");
    t.d.vista->SeleccionaElemento("Combo1", 0);
    t.Linea(1, "TORNILLO", "100", "1", "21", "1", "7000000001");
    t.Calcula();
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();

    std::vector<ReciboGuardado> r = t.Recibos();
    ASSERT_EQ(r.size(), 3u);
    const struct {
        const char *numero, *vence;
        double importe;
    } esperado[] = {{"42", "14/04/2026", 40.33}, {"43", "14/05/2026", 40.33}, {"44", "13/06/2026", 40.34}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(esperado[i].numero);
        EXPECT_EQ(r[i].numero, esperado[i].numero);
        EXPECT_EQ(r[i].vencimiento, f(esperado[i].vence));
        EXPECT_DOUBLE_EQ(r[i].importe, esperado[i].importe);
        EXPECT_DOUBLE_EQ(r[i].pendiente, esperado[i].importe);
        EXPECT_EQ(r[i].codigo, "0001");
        EXPECT_EQ(r[i].factura, 45);
        EXPECT_EQ(r[i].canal, "00");
        EXPECT_EQ(r[i].cliente, "0000000042");
        // The window was given the account number alone, yet the receipt also carries the code of
        // its bank.
        EXPECT_EQ(r[i].entidad, "2100");
        EXPECT_EQ(r[i].cuenta, "1234567890");
    }
    EXPECT_EQ(t.Contador("EmpNumRecibosVentas"), 44);
    // The invoice's lines name its first receipt.
    data::BuscaFila(data::LineasFacturas, "FACTURASLineaIndice", {45.0, 1.0, "00"});
    EXPECT_EQ(data::LineasFacturas->value("FACTURAS2DocuVa").toDouble(), 42);

    // Saved again with two instalments: the pending receipts give way, their
    // numbers are kept and the counter stays.
    FijaCaja(t.d, "Text14", "2");
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
    r = t.Recibos();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].numero, "42");
    EXPECT_EQ(r[1].numero, "43");
    EXPECT_DOUBLE_EQ(r[0].importe + r[1].importe, 121);
    // Receipt 44 is gone, but the counter does not step back, so the next new receipt will be 45.
    EXPECT_EQ(t.Contador("EmpNumRecibosVentas"), 44);

    // Once one is collected, another save leaves it as it is, says so, and
    // spreads what it does not hold over the other three instalments.
    data::BaseRecibosCartera->Execute("UPDATE ACUCARTERATABLA SET ACUCARTERAIMPPAGADO = 10 WHERE ACUCARTERANUMRECIBO = '42'");
    FijaCaja(t.d, "Text14", "4");
    // The answer is queued before the save because the notice about collected receipts comes up
    // while Graba runs.
    t.guion.Responde(ui::vbOK);
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
    r = t.Recibos();
    ASSERT_EQ(r.size(), 4u);
    // Receipt 42 keeps its 60,50 and the other 60,50 is split in three: 20,17, 20,17 and 20,16.
    // Number 43 is used again and the two new receipts take 45 and 46. The pending amount of 42 is
    // still 60,50 because the UPDATE above changes the paid column alone.
    const struct {
        const char *numero;
        double importe, pendiente;
    } tras[] = {{"42", 60.5, 60.5}, {"43", 20.17, 20.17}, {"45", 20.17, 20.17}, {"46", 20.16, 20.16}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(tras[i].numero);
        EXPECT_EQ(r[i].numero, tras[i].numero);
        EXPECT_DOUBLE_EQ(r[i].importe, tras[i].importe);
        EXPECT_DOUBLE_EQ(r[i].pendiente, tras[i].pendiente);
    }
    EXPECT_TRUE(t.guion.Ultima().texto.contains("ya tienen cobros")) << t.Mensajes().toStdString();
}

TEST(Cartera, SinFormaDePagoConCarteraLosRecibosSonDeCaja)
{
    Contabilizacion t;
    // The empty last argument leaves the form of payment without a portfolio code. A receipt is
    // still issued, under code 0005 and due on the invoice date.
    t.FormaPago("0001", true, false, "");
    ASSERT_TRUE(t.FacturaSencilla()) << t.Mensajes().toStdString();
    const std::vector<ReciboGuardado> r = t.Recibos();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].codigo, "0005");
    EXPECT_EQ(r[0].vencimiento, f("15/06/2026"));
    EXPECT_DOUBLE_EQ(r[0].importe, 121);
    EXPECT_TRUE(r[0].entidad.isEmpty()) << "no bank account chosen";
}

TEST(Cartera, FacturaPagadaAlContadoEnCajaOPorBanco)
{
    const struct {
        // The item's text opens with a code: 9999 is cash, posted to 5700000000, and 0001 is a
        // bank, posted to its own ledger account.
        const char *banco, *cuenta;
    } casos[] = {{"9999-CAJA-", "5700000000"}, {"0001-Banco de Ejemplo-0000012345", "5720000001"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.banco);
        // A new company for each case, since the entry numbers 123 and 124 expected below are
        // those of its first invoice.
        Contabilizacion t;
        t.FormaPago("0001", false, true);
        t.Nuevo("FACT");
        t.d.vista->AnadeElemento("Combo2", c.banco);
        t.d.vista->SeleccionaElemento("Combo2", 0);
        t.Linea(1, "TORNILLO", "100", "1", "21", "1", "7000000001");
        t.Calcula();
        ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();

        // Entry 123 is the invoice's and the payment takes the next number. The customer is
        // debited 121 in the first and credited 121 in the second, which settles the account.
        const std::vector<ApunteGuardado> pago = t.Diario("0000124");
        ASSERT_EQ(pago.size(), 2u);
        EXPECT_EQ(pago[0].linea, "00001");
        EXPECT_EQ(pago[0].cuenta, c.cuenta);
        EXPECT_DOUBLE_EQ(pago[0].debe, 121);
        EXPECT_EQ(pago[1].cuenta, "4300000042");
        EXPECT_DOUBLE_EQ(pago[1].haber, 121);
        for (const ApunteGuardado &a : pago) {
            EXPECT_EQ(a.documento, "0000000045");
            EXPECT_EQ(a.concepto, "Pago Ntra. Fra. 0000000045");
            EXPECT_EQ(a.fecha, "15/06/2026");
        }
        data::BuscaFila(data::TablaFacturas, "FacturaNumIndice", {45.0, "00"});
        EXPECT_EQ(data::TablaFacturas->value("FACTURANumeroAsiento").toString(), "0000123")
            << "the invoice names its own entry";
        EXPECT_EQ(t.Filas(data::BaseExportTxt, "EXPORTXTTABLADIARIO"), 5) << "the invoice's entry and its payment";

        // Saved again: one invoice entry and one payment entry, each under its number.
        ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
        // Five rows in total would not show that the numbers were kept, so the two entries are
        // also counted under their own: three rows and two.
        const std::vector<ApunteGuardado> diario = t.Diario();
        ASSERT_EQ(diario.size(), 5u);
        EXPECT_EQ(t.Diario("0000123").size(), 3u);
        EXPECT_EQ(t.Diario("0000124").size(), 2u);
        EXPECT_EQ(t.Descuadre(diario), 0);
        EXPECT_EQ(t.Filas(data::BaseExportTxt, "EXPORTXTTABLADIARIO"), 5) << "posted again, each line waits once";
    }
}

TEST(Cartera, UnBancoSinCuentaContableNoDejaGrabarElPago)
{
    Contabilizacion t;
    t.FormaPago("0001", false, true);
    // This bank has a code and a name but no ledger account, and the payment entry needs one for
    // its debit.
    fila(data::RsENTIDAD, {{"ENTCODIGO", "0002"}, {"ENTDESCRI", "Banco sin cuenta"}});
    t.Nuevo("FACT");
    t.d.vista->AnadeElemento("Combo2", "0002-Banco sin cuenta-");
    t.d.vista->SeleccionaElemento("Combo2", 0);
    t.Linea(1, "TORNILLO", "100", "1", "21", "1", "7000000001");
    t.Calcula();
    EXPECT_FALSE(t.Graba());
    // It says where the account is set.
    EXPECT_TRUE(t.guion.Mensajes().value(0).contains(
        "Sin cuenta contable: Banco 0002 (póngale su cuenta contable en Entidades bancarias) (121,00)"))
        << t.Mensajes().toStdString();
    // The account missing from the payment stops the invoice as well: neither its entry nor its
    // row stays behind.
    EXPECT_TRUE(t.Diario().empty());
    EXPECT_EQ(t.Filas(data::BaseFacturas, "FacturaTabla"), 0);
}

// A return owes the customer: its receivable is a credit in the portfolio,
// as its entry credits the customer's account. Its units are those given
// back: typed with units going out, it would charge the customer, and is
// not stored at all.
TEST(Cartera, LaDevolucionDejaUnAbonoEnLaCartera)
{
    const struct {
        const char *unidades;
        double recibo; // the receipt, and the customer's balance
        bool graba;
    } casos[] = {{"100", -121, true}, {"-100", 0, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.unidades);
        // A new company for each case, so the refused one can expect empty tables.
        Contabilizacion t;
        t.FormaPago("0002", true, false, "0001");
        t.Cuenta("4300000042", "Ferretería Sol");
        t.Serie("AB");
        t.Nuevo("DEVO");
        FijaCaja(t.d, "cText8", "0002");
        t.Linea(1, "TORNILLO", c.unidades, "1", "21", "1", "7000000001");
        t.Calcula();
        if (!c.graba) {
            t.guion.Responde(ui::vbOK);
            EXPECT_FALSE(t.Graba());
            // Compared whole and not with contains(), so no other message may come with this one.
            EXPECT_EQ(t.Mensajes().toStdString(),
                      "En una devolución las unidades se escriben en positivo: teclee las unidades devueltas.");
            EXPECT_TRUE(t.Recibos().empty());
            EXPECT_TRUE(t.Diario().empty());
            EXPECT_EQ(t.Filas(data::BaseFacturas, "FacturaTabla"), 0);
            continue;
        }
        ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
        const std::vector<ReciboGuardado> r = t.Recibos();
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].canal, "AB");
        EXPECT_EQ(r[0].lado, "V");
        EXPECT_DOUBLE_EQ(r[0].importe, c.recibo);
        EXPECT_DOUBLE_EQ(r[0].pendiente, c.recibo);
        // Debits less credits on the customer's account. The return credits 121, so the balance is
        // -121, with the same sign as the receipt.
        double saldo = 0;
        for (const ApunteGuardado &a : t.Diario())
            if (a.cuenta == "4300000042")
                saldo += a.debe - a.haber;
        EXPECT_NEAR(saldo, c.recibo, 0.005) << "the customer's account says the same";
    }
}

// 121,00 in two receipts (42 and 43 of 60,50); 42 remitted and returned,
// its copy 50 in the unpaid portfolio owing the 60,50 that came back, with
// the bank's charges typed into its «Gastos» and part of it collected. Saved
// again, the copy holds 60,50 of the invoice whatever its charges: the
// other receipt is issued for the 60,50 left.
TEST(Cartera, LosGastosDeUnReciboDevueltoNoRebajanLoQueSeEmite)
{
    const struct {
        double gastos, cobrado;
    } casos[] = {{0, 0}, {4.75, 0}, {4.75, 10}, {0, 10}};
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.gastos << " de gastos, " << c.cobrado << " cobrados");
        Contabilizacion t;
        t.FormaPago("0002", true, false, "0001");
        t.FijaContador("EmpNumRecibosVentas", 41);
        t.Nuevo("FACT", "15/03/2026");
        FijaCaja(t.d, "cText8", "0002");
        FijaCaja(t.d, "Text14", "2");
        FijaCaja(t.d, "Text15", "30");
        FijaCaja(t.d, "Text16", "0");
        t.Linea(1, "TORNILLO", "100", "1", "21", "1", "7000000001");
        t.Calcula();
        ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
        ASSERT_EQ(t.Recibos().size(), 2u);

        // Adds the copy with the charges in both its amount and its paid column. With 4,75 of
        // charges and 10 collected it holds 65,25, of which 14,75 paid and 50,50 pending. Taking
        // either 65,25 or 50,50 from the 121 would issue 55,75 or 70,50; the right deduction is
        // 60,50. The four parameters follow the question marks in order.
        data::BaseRecibosCartera->Execute(
            "INSERT INTO ACUCARTERATABLA (ACUCARTERAEJERCICIO, ACUCARTERACODIGO, ACUCARTERANUMRECIBO, "
            "ACUCARTERAFACTURA, ACUCARTERAFECHAFACTURA, ACUCARTERAVENCIMIENTO, ACUCARTERACODIGOCLIENTE, "
            "ACUCARTERAIMPORTE, ACUCARTERAIMPPAGADO, ACUCARTERAIMPPENDIENTE, ACUCARTERAESRECIBO, ACUCARTERACANAL, "
            "ACUCARTERALADO) SELECT ACUCARTERAEJERCICIO, '0004', '50', ACUCARTERAFACTURA, ACUCARTERAFECHAFACTURA, "
            "ACUCARTERAVENCIMIENTO, ACUCARTERACODIGOCLIENTE, 60.5 + ?, ? + ?, 60.5 - ?, '1', ACUCARTERACANAL, "
            "ACUCARTERALADO FROM ACUCARTERATABLA WHERE ACUCARTERANUMRECIBO = '42'",
            {c.gastos, c.gastos, c.cobrado, c.cobrado});
        data::BaseRecibosCartera->Execute("UPDATE ACUCARTERATABLA SET ACUCARTERARECIBOIMPAGADO = '1', "
                                          "ACUCARTERARNUMREMESAS = '1', ACUCARTERABANCO = '0002' WHERE "
                                          "ACUCARTERANUMRECIBO = '42'");
        // The paid column mixes charges and collections, as in 14,75 = 4,75 + 10. This row records
        // the 10 as collected, which lets the two be told apart.
        if (c.cobrado != 0)
            data::BaseRecibosCartera->Execute(
                "INSERT INTO RECIBOSLIQUIDADOS (LIQUIEJERCICIO, LIQUILADO, LIQUIFACTURA, LIQUICANAL, LIQUINUMRECIBO, "
                "LIQUICARTERA, LIQUICODIGOCLIENTE, LIQUIIMPORTE, LIQUIQUITADO) SELECT ACUCARTERAEJERCICIO, "
                "ACUCARTERALADO, ACUCARTERAFACTURA, ACUCARTERACANAL, '50', '0004', ACUCARTERACODIGOCLIENTE, ?, '0' "
                "FROM ACUCARTERATABLA WHERE ACUCARTERANUMRECIBO = '50'",
                {c.cobrado});

        t.guion.Responde(ui::vbOK);
        ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
        double emitido = 0;
        int emitidos = 0;
        // Leaves out 42 and its copy 50 and adds up the rest. That has to be one receipt of 60,50
        // in the four cases, whatever the charges or the part collected.
        for (const ReciboGuardado &r : t.Recibos())
            if (r.numero != "42" && r.numero != "50") {
                emitido += r.importe;
                ++emitidos;
            }
        EXPECT_EQ(emitidos, 1);
        EXPECT_NEAR(emitido, 60.5, 0.005) << t.Mensajes().toStdString();
    }
}

// An instalment count the portfolio cannot hold refuses the whole save.
TEST(Cartera, UnNumeroDePlazosImposibleNoSeGraba)
{
    const struct {
        // The count is text, as typed in the box. 3000000000 does not fit a 32-bit integer, and -1
        // would give PlazosFactura no instalments at all. The limit lies between 99, accepted, and
        // 100, refused. Zero and an empty box both end in one receipt.
        const char *plazos;
        bool graba;
        std::size_t recibos;
    } casos[] = {
        {"3000000000", false, 0}, {"-1", false, 0}, {"100", false, 0},
        {"99", true, 99},         {"0", true, 1},   {"", true, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.plazos);
        Contabilizacion t;
        t.FormaPago("0002", true, false, "0001");
        t.Nuevo("FACT");
        FijaCaja(t.d, "cText8", "0002");
        FijaCaja(t.d, "Text14", c.plazos);
        t.Linea(1, "TORNILLO", "100", "1", "21", "1", "7000000001");
        t.Calcula();
        // Queued for the notice that the refused counts bring up during Graba.
        t.guion.Responde(ui::vbOK);
        EXPECT_EQ(t.Graba(), c.graba) << t.Mensajes().toStdString();
        EXPECT_EQ(t.Recibos().size(), c.recibos);
        // The invoice and its receipts stand or fall together: a refused count leaves no invoice
        // row, no receipts and no entry.
        EXPECT_EQ(t.Filas(data::BaseFacturas, "FacturaTabla"), c.graba ? 1 : 0);
        if (!c.graba) {
            EXPECT_TRUE(t.Diario().empty());
            EXPECT_TRUE(t.Mensajes().contains("El número de plazos de la forma de pago")) << t.Mensajes().toStdString();
        }
    }
}
