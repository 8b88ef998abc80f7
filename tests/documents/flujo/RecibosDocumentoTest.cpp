// The receipts a stored invoice owns in the portfolio: found by its side,
// number and series, never another document's, and kept whole through
// re-saves, changes of party and of payment method, and deletion.

#include "data/empresa/Apuntes.h"
#include "documents/contabilizacion/Contabilizacion.h"
#include "documents/flujo/BorradoDocumento.h"
#include "finance/cartera/AccionesRecibo.h"
#include "finance/cartera/GeneracionRemesa.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <algorithm>
#include <map>

using namespace torvex;
using namespace torvex::test;
using documents::Borrado;

namespace {

// Receipts of one invoice number, by side.
std::vector<ReciboGuardado> recibosDe(const char *lado)
{
    std::vector<ReciboGuardado> v;
    for (const ReciboGuardado &r : ContabilidadDePrueba::Recibos())
        if (r.lado == QLatin1String(lado))
            v.push_back(r);
    return v;
}

// A sales invoice of 121,00 through the portfolio, in `plazos` instalments.
void FacturaConRecibos(Contabilizacion &t, const char *plazos = "0")
{
    t.Nuevo("FACT");
    FijaCaja(t.d, "cText8", "0002");
    FijaCaja(t.d, "Text14", plazos);
    t.Linea(1, "TORNILLO", "100", "1", "21", "1", "7000000001");
    t.Calcula();
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
}

} // namespace

// Sales invoice 45 of customer 0000000042 and purchase invoice 45 of supplier
// 0000000042, by a method whose kind is the customers' and with receipt
// counters that meet: the purchase's receipts go to the suppliers' kind.
TEST(RecibosDocumento, VentasYComprasDelMismoNumeroYCodigoNoSeTocan)
{
    Contabilizacion t;
    ComprasDePrueba compras;
    t.fila(data::RsProveedoresTabla,
           {{"ProvCodigo", "0000000042"}, {"ProvNombre", "Hierros 42"}, {"ProvCuentaPGC", 4000000042.0}});
    t.Cuenta("4000000042", "Hierros 42");
    t.FormaPago("0002", true, false, "0001");
    t.FijaContador("EmpNumFacturaCompras", 44);
    t.FijaContador("EmpNumRecibosVentas", 41);
    t.FijaContador("EmpNumRecibosCompras", 41);
    ASSERT_NO_FATAL_FAILURE(FacturaConRecibos(t));

    t.Nuevo("CFAC", "15/06/2026", "0000000042");
    FijaCaja(t.d, "cText8", "0002");
    t.Linea(1, "TORNILLO", "10", "2", "21", "1", "6000000001");
    t.Calcula();
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
    ASSERT_EQ(TextoCaja(t.d, "cText61").toDouble(), 45);

    const auto ventaIntacta = [] {
        const std::vector<ReciboGuardado> v = recibosDe("V");
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].numero, "42");
        EXPECT_EQ(v[0].factura, 45);
        EXPECT_EQ(v[0].cliente, "0000000042");
        EXPECT_DOUBLE_EQ(v[0].pendiente, 121);
    };
    ventaIntacta();
    std::vector<ReciboGuardado> c = recibosDe("C");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].numero, "42") << "its own counter's, in its own portfolio";
    EXPECT_EQ(c[0].codigo, "0002");
    EXPECT_DOUBLE_EQ(c[0].pendiente, 24.2);

    // Saved again in two instalments: its own receipts only.
    FijaCaja(t.d, "Text14", "2");
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
    ventaIntacta();
    c = recibosDe("C");
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].numero, "42");
    EXPECT_EQ(c[1].numero, "43");
    EXPECT_EQ(c[1].codigo, "0002");
    EXPECT_DOUBLE_EQ(c[0].pendiente + c[1].pendiente, 24.2);

    // Deleted: the sales receipt stays.
    EXPECT_EQ(documents::BorrarDocumento(t.d), Borrado::Hecho) << t.Mensajes().toStdString();
    EXPECT_TRUE(recibosDe("C").empty());
    ventaIntacta();
}

// The receipts follow what is stored for the invoice, not the customer box.
TEST(RecibosDocumento, OtroClienteEnLaCajaNoDuplicaNiDejaRecibos)
{
    Contabilizacion t;
    t.Cliente({{"CliCodigo", "0000000043"}, {"CliNombre", "Pinturas Mar"}, {"CliPGC", 4300000043.0}});
    t.Cuenta("4300000043", "Pinturas Mar");
    t.FormaPago("0002", true, false, "0001");
    ASSERT_NO_FATAL_FAILURE(FacturaConRecibos(t, "2"));
    ASSERT_EQ(t.Recibos().size(), 2u);

    FijaCaja(t.d, "cText72", "0000000043");
    FijaCaja(t.d, "cText73", "Pinturas Mar");
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
    std::vector<ReciboGuardado> r = t.Recibos();
    ASSERT_EQ(r.size(), 2u) << "the old customer's receipts were replaced";
    for (const ReciboGuardado &x : r)
        EXPECT_EQ(x.cliente, "0000000043");
    EXPECT_DOUBLE_EQ(r[0].pendiente + r[1].pendiente, 121);

    // Another code typed and the invoice deleted: its receipts go all the same.
    FijaCaja(t.d, "cText72", "0000000099");
    EXPECT_EQ(documents::BorrarDocumento(t.d), Borrado::Hecho) << t.Mensajes().toStdString();
    EXPECT_TRUE(t.Recibos().empty());
}

// A re-save with a payment method that leaves the portfolio out.
TEST(RecibosDocumento, SinCarteraLosRecibosPendientesSeVanYLosCobradosLoImpiden)
{
    const struct {
        const char *caso, *marca, *forma;
        bool graba;
    } casos[] = {
        {"pendientes, sin cartera", nullptr, "0001", true},
        {"pendientes, al contado", nullptr, "0003", true},
        {"cobrado", "UPDATE ACUCARTERATABLA SET ACUCARTERAIMPPAGADO = 10", "0003", false},
        {"en remesa", "UPDATE ACUCARTERATABLA SET ACUCARTERARNUMREMESAS = '7'", "0001", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Contabilizacion t;
        t.FormaPago("0002", true, false, "0001");
        t.FormaPago("0003", false, true);
        ASSERT_NO_FATAL_FAILURE(FacturaConRecibos(t, "2"));
        if (c.marca)
            data::BaseRecibosCartera->Execute(c.marca);
        t.d.vista->AnadeElemento("Combo2", "9999-CAJA-");
        t.d.vista->SeleccionaElemento("Combo2", 0);
        FijaCaja(t.d, "cText8", c.forma);
        t.guion.Responde(ui::vbOK);
        EXPECT_EQ(t.Graba(), c.graba) << t.Mensajes().toStdString();
        data::BuscaFila(data::TablaFacturas, "FacturaNumIndice", {45.0, "00"});
        if (c.graba) {
            EXPECT_TRUE(t.Recibos().empty());
            EXPECT_EQ(data::TablaFacturas->value("FACTURANumfpago").toString().trimmed(), c.forma);
        } else {
            EXPECT_EQ(t.Recibos().size(), 2u);
            EXPECT_TRUE(t.Mensajes().contains("ya tienen cobros o están en una remesa: no se puede cambiar"))
                << t.Mensajes().toStdString();
            EXPECT_EQ(data::TablaFacturas->value("FACTURANumfpago").toString().trimmed(), "0002");
        }
    }
}

// The whole road: an invoice, a return, a purchase invoice whose number and
// party code are the invoice's, and a remittance; every entry balances and
// each party's ledger account stands where its receipts in the portfolio say.
TEST(RecibosDocumento, FacturaDevolucionCompraYRemesaCuadranConLaCartera)
{
    Contabilizacion t;
    ComprasDePrueba compras;
    t.fila(data::RsProveedoresTabla,
           {{"ProvCodigo", "0000000042"}, {"ProvNombre", "Hierros 42"}, {"ProvCuentaPGC", 4000000042.0}});
    t.Cuenta("4000000042", "Hierros 42");
    t.Cuenta("4310000001", "Efectos al cobro");
    data::BuscaFila(data::RsENTIDAD, "ENTIDADINDICE", {"0001"});
    data::RsENTIDAD->Edit();
    data::RsENTIDAD->setValue("ENTCTARIESGO", "4310000001");
    data::RsENTIDAD->Update();
    t.FormaPago("0002", true, false, "0001");
    t.FormaPago("0004", true, false, "0002");
    t.FijaContador("EmpNumFacturaVentas", 44, "AB");
    t.FijaContador("EmpNumFacturaCompras", 44);

    // Invoice 45 of 121,00 and return 45 (series AB) of 121,00 to customer 42.
    ASSERT_NO_FATAL_FAILURE(FacturaConRecibos(t));
    t.Serie("AB");
    t.Nuevo("DEVO");
    FijaCaja(t.d, "cText8", "0002");
    t.Linea(1, "TORNILLO", "100", "1", "21", "1", "7000000001");
    t.Calcula();
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
    ASSERT_EQ(TextoCaja(t.d, "cText61").toDouble(), 45);
    // Purchase invoice 45 of 24,20 from supplier 42.
    t.Serie("00");
    t.Nuevo("CFAC", "15/06/2026", "0000000042");
    FijaCaja(t.d, "cText8", "0004");
    t.Linea(1, "TORNILLO", "20", "1", "21", "1", "6000000001");
    t.Calcula();
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
    ASSERT_EQ(TextoCaja(t.d, "cText61").toDouble(), 45);

    // The return is a credit in the customers' portfolio.
    std::vector<ReciboGuardado> ventas = recibosDe("V");
    ASSERT_EQ(ventas.size(), 2u);
    const auto deSerie = [&](const char *serie) {
        return *std::find_if(ventas.begin(), ventas.end(), [&](const ReciboGuardado &r) { return r.canal == serie; });
    };
    EXPECT_DOUBLE_EQ(deSerie("00").pendiente, 121);
    EXPECT_DOUBLE_EQ(deSerie("AB").pendiente, -121);
    ASSERT_EQ(recibosDe("C").size(), 1u);
    EXPECT_DOUBLE_EQ(recibosDe("C")[0].pendiente, 24.2);

    // Both customer receipts ticked for collection: only the invoice's goes.
    finance::PeticionRemesa p;
    p.banco = "0001";
    p.descuento = false;
    p.cartera = "0001";
    p.ejercicio = "2026";
    p.serie = "00";
    p.fecha = QDate(2026, 6, 30);
    p.recibos = {{deSerie("00").numero, 45, {}, "00"}, {deSerie("AB").numero, 45, {}, "AB"}};
    t.guion.Responde(ui::vbOK);
    const finance::ResultadoRemesa r = finance::GeneraRemesa(p);
    ASSERT_EQ(r.estado, finance::ResultadoRemesa::Estado::Generada) << t.Mensajes().toStdString();
    EXPECT_DOUBLE_EQ(r.importe, 121);
    EXPECT_TRUE(r.omitidos.isEmpty());
    EXPECT_EQ(r.abonos, QStringList{deSerie("AB").numero}) << "left out as a credit, still pending";

    // Every entry balances.
    const std::vector<ApunteGuardado> diario = t.Diario();
    std::map<QString, std::vector<ApunteGuardado>> asientos;
    std::map<QString, double> saldo;
    for (const ApunteGuardado &a : diario) {
        asientos[a.asiento].push_back(a);
        saldo[a.cuenta] += a.debe - a.haber;
    }
    EXPECT_EQ(asientos.size(), 4u) << "invoice, return, purchase and remittance";
    for (const auto &[asiento, lineas] : asientos)
        EXPECT_EQ(t.Descuadre(lineas), 0) << asiento.toStdString();

    // The customer's account owes what its receipts outside a remittance
    // say: the return's credit; the supplier's, the payable.
    double porCobrar = 0, porPagar = 0;
    dao::RecordsetRef rs = data::BaseRecibosCartera->OpenRecordset(
        "SELECT ACUCARTERALADO, ACUCARTERAIMPPENDIENTE FROM ACUCARTERATABLA WHERE ACUCARTERACODIGOCLIENTE = "
        "'0000000042' AND ACUCARTERARNUMREMESAS IS NULL",
        dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext())
        (rs->value(0).toString() == "C" ? porPagar : porCobrar) += rs->value(1).toDouble();
    rs->Close();
    EXPECT_EQ(RedondeaImporte(saldo["4300000042"]), -121);
    EXPECT_EQ(RedondeaImporte(saldo["4300000042"]), RedondeaImporte(porCobrar));
    EXPECT_EQ(RedondeaImporte(saldo["4000000042"]), RedondeaImporte(-porPagar));
    EXPECT_EQ(RedondeaImporte(saldo["4310000001"]), 121) << "the bank collects the invoice alone";
}

// Invoice 45 of 121,00 in two receipts of 60,50, the first collected through
// the portfolio (kept fully paid, or removed as it is collected), then
// corrected and saved again: the collected receipt stays, or its entry
// counts for it, the pending ones are reissued for what remains, and the
// customer's account stands where the portfolio says; a total below what
// was collected is refused, naming the receipt, and nothing is stored. A
// collection whose entry was deleted from the journal no longer counts, and
// one kept and then sent to the unpaid portfolio still does.
TEST(RecibosDocumento, CorregidaTrasUnCobroEmiteSoloLoQueQueda)
{
    const struct {
        const char *caso, *cantidad;
        bool cobra, graba;
        std::vector<double> pendientes; // by receipt number
        bool quita = false;             // the receipt removed as it is collected
        bool borraCobro = false;        // and then its entry deleted from the journal
        bool aImpagados = false;        // kept, then moved to the unpaid portfolio
    } casos[] = {
        {"sube", "120", true, true, {0, 84.7}},
        {"baja sin llegar a lo cobrado", "60", true, true, {0, 12.1}},
        {"igual a lo cobrado", "50", true, true, {0}},
        {"por debajo de lo cobrado", "40", true, false, {0, 60.5}},
        {"nada cobrado", "120", false, true, {72.6, 72.6}},
        {"quitado, sube", "120", true, true, {84.7}, true},
        {"quitado, igual a lo cobrado", "50", true, true, {}, true},
        {"quitado, por debajo de lo cobrado", "40", true, false, {60.5}, true},
        {"quitado y su cobro borrado del diario", "120", true, true, {72.6, 72.6}, true, true},
        {"enviado a impagados, sube", "120", true, true, {0, 84.7}, false, false, true},
        {"enviado a impagados, igual a lo cobrado", "50", true, true, {0}, false, false, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Contabilizacion t;
        t.FormaPago("0002", true, false, "0001");
        ASSERT_NO_FATAL_FAILURE(FacturaConRecibos(t, "2"));
        std::vector<ReciboGuardado> antes = recibosDe("V");
        ASSERT_EQ(antes.size(), 2u);
        if (c.cobra) {
            finance::PeticionLiquidacion p;
            p.clave = {"2026", "0001", 45, antes[0].numero, "00"};
            p.cliente = "0000000042";
            p.importe = 60.5;
            p.serie = "00";
            p.fecha = QDate(2026, 6, 20);
            ASSERT_EQ(finance::LiquidaRecibo(p, c.quita), finance::ResultadoLiquidacion::Liquidado)
                << t.Mensajes().toStdString();
            if (c.borraCobro)
                data::BaseApuntes->Execute("DELETE FROM lineaapunte WHERE ConceptoAsiento LIKE 'Pago Vto.%'");
            if (c.aImpagados) {
                ASSERT_TRUE(finance::MueveRecibo(p.clave, data::CarteraImpagados)) << t.Mensajes().toStdString();
            }
        }
        t.Linea(1, "TORNILLO", c.cantidad, "1", "21", "1", "7000000001");
        t.Calcula();
        t.guion.Responde(ui::vbOK);
        EXPECT_EQ(t.Graba(), c.graba) << t.Mensajes().toStdString();
        if (!c.graba) {
            EXPECT_TRUE(t.Mensajes().contains(c.quita ? QString::fromUtf8("tiene cobros de recibos ya quitados de la "
                                                                          "cartera por 60,50")
                                                      : "tiene los recibos " + antes[0].numero + " cobrados"))
                << t.Mensajes().toStdString();
        }

        const std::vector<ReciboGuardado> tras = recibosDe("V");
        std::vector<double> pendientes;
        double porCobrar = 0;
        for (const ReciboGuardado &r : tras) {
            pendientes.push_back(r.pendiente);
            porCobrar += r.pendiente;
        }
        EXPECT_EQ(pendientes, c.pendientes);
        if (c.cobra && !c.quita) {
            EXPECT_EQ(tras[0].numero, antes[0].numero) << "the collected receipt stays";
        }
        double saldo = 0;
        for (const ApunteGuardado &a : t.Diario())
            if (a.cuenta == "4300000042")
                saldo += a.debe - a.haber;
        EXPECT_EQ(RedondeaImporte(saldo), RedondeaImporte(porCobrar));
    }
}
