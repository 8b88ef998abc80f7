// Removing a stored document's entries, posting the year's invoices again,
// and the document's list of banks.

#include "Contabilizacion.h"

#include "data/ventas/Facturas.h"
#include "documents/stock/HuellaDocumento.h"
#include "documents/motor/BancoDeCobro.h"
#include "documents/contabilizacion/Recontabilizacion.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <map>

using namespace torvex;
using namespace torvex::test;

namespace {

// Entries per document and series, of the sales invoices' and returns' kinds.
std::map<QString, QStringList> asientosPorDocumento(const std::vector<ApunteGuardado> &diario)
{
    std::map<QString, QStringList> m;
    for (const ApunteGuardado &a : diario) {
        QStringList &v = m[a.canal + "/" + a.documento];
        if (!v.contains(a.asiento))
            v << a.asiento;
    }
    return m;
}

} // namespace

TEST(BorradoApuntes, SoloSeQuitanLasLineasDeEseDocumentoYSerie)
{
    Contabilizacion t;
    ComprasDePrueba compras;
    // Invoice 45 of "00", return 45 of "AB" and purchase invoice 45 of "00",
    // all dated alike: their lines carry the same document number.
    ASSERT_TRUE(t.FacturaSencilla()) << t.Mensajes().toStdString();
    const documents::DocumentoEnMemoria factura = t.m;
    t.Serie("AB");
    t.FijaContador("EmpNumFacturaVentas", 44, "AB");
    t.Nuevo("DEVO");
    t.Linea(1, "TORNILLO", "1", "10", "21", "1", "7000000001");
    t.Calcula();
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
    t.Serie("00");
    t.FijaContador("EmpNumFacturaCompras", 44);
    t.Nuevo("CFAC", "15/06/2026", "0000000007");
    t.Linea(1, "TORNILLO", "1", "10", "21", "1", "6000000001");
    t.Calcula();
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
    const std::vector<ApunteGuardado> antes = t.Diario();
    ASSERT_EQ(antes.size(), 9u);

    // The invoice saved again, as loaded.
    t.m = factura;
    // Controls copied in whole tell no box's change: the header is taken
    // again, as a load leaves it.
    documents::RecogeControles(t.d);
    t.d.TipoDocumento = "FACT";
    t.d.DocumentoCargado = 1;
    t.d.HuellaCargada = documents::HuellaGuardada("FACT", 45, "00"); // as its load leaves it
    FijaTextoCelda(t.d, 1, C::Cantidad, "200");
    t.Calcula();
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
    const std::vector<ApunteGuardado> despues = t.Diario();
    ASSERT_EQ(despues.size(), 9u);
    for (std::size_t i = 3; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(despues[i].asiento, antes[i].asiento);
        EXPECT_EQ(despues[i].cuenta, antes[i].cuenta);
        EXPECT_DOUBLE_EQ(despues[i].debe, antes[i].debe);
        EXPECT_DOUBLE_EQ(despues[i].haber, antes[i].haber);
    }
    EXPECT_EQ(despues[0].asiento, "0000123");
    EXPECT_DOUBLE_EQ(despues[0].debe, 242);
    // The return's VAT-book and export lines are its own: they stay.
    EXPECT_EQ(t.Filas(data::BaseExportTxt, "EXPORTXTTABLAIVA"), 1);
    EXPECT_EQ(t.Filas(data::BaseExportTxt, "EXPORTXTTABLADIARIO"), 3 + 3 + 3);
}

TEST(Recontabilizacion, CadaFacturaQuedaConUnSoloAsientoYSuPago)
{
    Contabilizacion t;
    t.FormaPago("0001", false, true);
    // Invoices 7 of "00" and "GS", paid in cash, and return 7 of "AB", refunded in cash.
    for (const char *serie : {"00", "GS", "AB"}) {
        t.Serie(serie);
        t.FijaContador("EmpNumFacturaVentas", 6, serie);
        t.Nuevo(QString(serie) == "AB" ? "DEVO" : "FACT");
        t.d.vista->AnadeElemento("Combo2", "9999-CAJA-");
        t.d.vista->SeleccionaElemento("Combo2", 0);
        t.Linea(1, "TORNILLO", "100", "1", "21", "1", "7000000001");
        t.Calcula();
        ASSERT_TRUE(t.Graba()) << serie << t.Mensajes().toStdString();
    }
    ASSERT_EQ(t.Diario().size(), 3u + 2 + 3 + 2 + 3 + 2);
    // A line lost from the journal comes back with the rest of its entry.
    data::BaseApuntes->Execute("DELETE FROM lineaapunte WHERE NumeroAsiento = '0000123' AND NumeroLinea = '00002'");
    t.d.TipoDocumento = "PRES";

    t.guion.Limpia();
    t.guion.Responde(ui::vbNo);
    EXPECT_EQ(documents::RecontabilizaFacturas(t.d), 0);
    EXPECT_EQ(t.guion.Peticiones().size(), 1);
    EXPECT_EQ(t.Diario().size(), 14u);

    t.guion.Limpia();
    t.guion.Responde(ui::vbYes);
    EXPECT_EQ(documents::RecontabilizaFacturas(t.d), 3);
    EXPECT_EQ(t.guion.Mensajes(),
              (QStringList{"Está a punto de contabilizar de nuevo la totalidad de facturas. ¿Seguro que desea continuar?",
                           "Se ha concluido el proceso de Actualización de Asientos Contables"}));
    EXPECT_EQ(t.d.TipoDocumento, "PRES");
    const std::vector<ApunteGuardado> diario = t.Diario();
    EXPECT_EQ(diario.size(), 15u);
    EXPECT_EQ(t.Descuadre(diario), 0);
    const std::map<QString, QStringList> asientos = asientosPorDocumento(diario);
    EXPECT_EQ(asientos.at("00/0000000007").size(), 2) << "its entry and its payment";
    EXPECT_EQ(asientos.at("GS/0000000007").size(), 2);
    EXPECT_EQ(asientos.at("AB/0000000007").size(), 2) << "a return and its refund";
    EXPECT_EQ(t.Diario("0000123").size(), 3u) << "an invoice keeps its entry number";
    for (const ApunteGuardado &a : diario)
        if (a.canal == "AB") {
            EXPECT_TRUE(a.concepto.startsWith("Ntra. factura núm.") || a.concepto.startsWith("IVA Rep.") ||
                        a.concepto.startsWith("Pago Ntra. Fra."))
                << "posted as a return: " << a.concepto.toStdString();
        }
}

TEST(Recontabilizacion, NoSeHaceMientrasLasFacturasEstanBloqueadas)
{
    Contabilizacion t;
    ASSERT_TRUE(t.FacturaSencilla());
    session::estado().BloqueoFacturasVenta = 1;
    t.guion.Limpia();
    t.guion.Responde(ui::vbYes);
    int leidas = 0;
    EXPECT_EQ(documents::RecontabilizaFacturas(t.d, [&](documents::Documento &) { ++leidas; }), 0);
    EXPECT_EQ(leidas, 0);
    EXPECT_TRUE(t.guion.Ultima().texto.startsWith("Usted no tiene permiso"));
    EXPECT_EQ(t.Diario().size(), 3u);
}

TEST(BancosDocumento, ListaDeBancosYElBancoPreasignado)
{
    Contabilizacion t;
    fila(data::RsENTIDAD, {{"ENTCODIGO", "0002"}, {"ENTDESCRI", "   Banco con un nombre largo"},
                           {"ENTCUENTA", "0000000222"}});
    const QStringList lista = {"0001-Banco de Ejemplo-0000012345", "0002-Banco con un nombre -0000000222", "9999-CAJA-"};
    const struct {
        const char *preasignado;
        int elegido;
    } casos[] = {{"", 0}, {"9999", 2}, {"0002", 1}, {"0003", 0}, {"99", 0}}; // else the first: the fixture's "0001" is not paid on the spot
    for (const auto &c : casos) {
        SCOPED_TRACE(c.preasignado);
        documents::BancoPreasignado() = c.preasignado;
        documents::PorqueBancoVoy(t.d);
        documents::PorqueBancoVoy(t.d);
        EXPECT_EQ(t.d.vista->Elementos("Combo2"), lista) << "each bank once";
        EXPECT_EQ(TextoCaja(t.d, "Combo2"), lista[c.elegido]);
    }
    documents::BancoPreasignado().clear();
}

// A sale and its return of one account post a line of no amount, queued for
// the export as a record with no text. Saved again, the invoice's old records
// go as every line's do: none is left behind, to be sent twice or to hold up
// a currency conversion.
TEST(BorradoApuntes, LaLineaSinImporteSaleDeLaExportacionConSuAsiento)
{
    Contabilizacion t;
    t.Nuevo("FACT");
    t.Linea(1, "TORNILLO", "1", "10", "21", "1", "7000000002");
    t.Linea(2, "TORNILLO", "-1", "10", "21", "1", "7000000002");
    t.Linea(3, "TORNILLO", "1", "10", "21", "1", "7000000001");
    t.Calcula();
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
    const documents::DocumentoEnMemoria factura = t.m;
    // Customer, the two sales accounts (one at 0) and the VAT.
    ASSERT_EQ(t.Diario().size(), 4u);
    ASSERT_EQ(t.Filas(data::BaseExportTxt, "EXPORTXTTABLADIARIO"), 4);

    t.m = factura;
    documents::RecogeControles(t.d);
    t.d.TipoDocumento = "FACT";
    t.d.DocumentoCargado = 1;
    t.d.HuellaCargada = documents::HuellaGuardada("FACT", 45, "00");
    FijaTextoCelda(t.d, 3, C::Cantidad, "2");
    t.Calcula();
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
    EXPECT_EQ(t.Diario().size(), 4u);
    EXPECT_EQ(t.Filas(data::BaseExportTxt, "EXPORTXTTABLADIARIO"), 4);
}
