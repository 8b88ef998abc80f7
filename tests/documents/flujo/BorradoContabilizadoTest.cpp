// A posted document deleted: its journal entries and receipts go with it.

#include "documents/contabilizacion/Contabilizacion.h"
#include "documents/flujo/BorradoDocumento.h"
#include "documents/ventana/ControlesPorNombre.h"

using namespace torvex;
using namespace torvex::test;
using documents::Borrado;

namespace {

// A posted invoice whose payment method leaves two receipts in the portfolio.
void FacturaEnDosPlazos(Contabilizacion &t)
{
    t.FormaPago("0002", true, false, "0001");
    t.Nuevo("FACT");
    // The code entered here must be the one registered with FormaPago above.
    FijaCaja(t.d, "cText8", "0002");
    FijaCaja(t.d, "Text14", "2");
    t.Linea(1, "TORNILLO", "100", "1", "21", "1", "7000000001");
    t.Calcula();
    // A fatal assertion leaves only this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop their own test as well.
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
}

} // namespace

// One fixture takes a sales invoice, a return and a purchase invoice in turn. Each is posted and
// then deleted before the next begins, so the entries found after a save belong to the document
// just saved.
TEST(BorradoContabilizado, FacturasDevolucionesYComprasSinSusAsientosNiRecibos)
{
    Contabilizacion t;
    ASSERT_NO_FATAL_FAILURE(FacturaEnDosPlazos(t));
    // Without entries and receipts at this point, the empty checks after the deletion would pass
    // and prove nothing.
    ASSERT_FALSE(t.Diario().empty());
    ASSERT_EQ(t.Recibos().size(), 2u);
    EXPECT_EQ(documents::BorrarDocumento(t.d), Borrado::Hecho) << t.Mensajes().toStdString();
    EXPECT_TRUE(t.Diario().empty());
    EXPECT_TRUE(t.Recibos().empty());

    t.Nuevo("DEVO");
    t.Serie("AB");
    t.Linea(1, "TORNILLO", "10", "1", "21", "1", "7000000001");
    t.Calcula();
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
    ASSERT_FALSE(t.Diario().empty());
    EXPECT_EQ(documents::BorrarDocumento(t.d), Borrado::Hecho) << t.Mensajes().toStdString();
    EXPECT_TRUE(t.Diario().empty());
    // The return went into series AB; the purchase invoice below starts from series 00 again.
    t.Serie("00");

    ComprasDePrueba compras;
    t.Nuevo("CFAC", "15/06/2026", "0000000007");
    t.Linea(1, "TORNILLO", "10", "2", "21", "1", "6000000001");
    t.Calcula();
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
    ASSERT_FALSE(t.Diario().empty());
    // Under the company's lock a posted purchase invoice stays.
    session::estado().BloqueoFacturasCompra = 1;
    // The refusal shows a message, so its answer has to be queued before the call.
    t.guion.Responde(ui::vbOK);
    EXPECT_EQ(documents::BorrarDocumento(t.d), Borrado::Rechazado);
    EXPECT_FALSE(t.Diario().empty());
    session::estado().BloqueoFacturasCompra = 0;
    // The same loaded document goes once the lock is lifted, which shows that the lock alone held
    // it.
    EXPECT_EQ(documents::BorrarDocumento(t.d), Borrado::Hecho) << t.Mensajes().toStdString();
    EXPECT_TRUE(t.Diario().empty());
    EXPECT_EQ(t.Filas(data::BaseComprasFacturas, "ComprasFacturaTabla"), 0);
}

// A receipt collected or sent in a remittance keeps its invoice: the deletion
// is refused and nothing of the invoice goes.
TEST(BorradoContabilizado, UnReciboCobradoORemesadoGuardaSuFactura)
{
    const std::pair<const char *, const char *> casos[] = {
        {"cobrado", "UPDATE ACUCARTERATABLA SET ACUCARTERAIMPPAGADO = 10 WHERE ACUCARTERANUMRECIBO = ?"},
        {"en remesa", "UPDATE ACUCARTERATABLA SET ACUCARTERARNUMREMESAS = '7' WHERE ACUCARTERANUMRECIBO = ?"},
    };
    for (const auto &[caso, marca] : casos) {
        SCOPED_TRACE(caso);
        // A fixture for each case, so that a refusal comes from that case's own mark.
        Contabilizacion t;
        ASSERT_NO_FATAL_FAILURE(FacturaEnDosPlazos(t));
        const auto recibos = t.Recibos();
        ASSERT_EQ(recibos.size(), 2u);
        // Only the last of the two receipts is marked: one is enough to hold the whole invoice.
        data::BaseRecibosCartera->Execute(marca, {recibos.back().numero});
        const auto diario = t.Diario();

        t.guion.Responde(ui::vbOK);
        EXPECT_EQ(documents::BorrarDocumento(t.d), Borrado::Rechazado);
        EXPECT_TRUE(t.Mensajes().contains("ya tienen cobros o están en una remesa")) << t.Mensajes().toStdString();
        EXPECT_EQ(t.Recibos().size(), 2u);
        EXPECT_EQ(t.Diario().size(), diario.size());
        EXPECT_EQ(t.Filas(data::BaseFacturas, "FacturaTabla"), 1);
    }
}
