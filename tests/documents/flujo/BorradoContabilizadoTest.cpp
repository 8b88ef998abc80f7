// A posted document deleted: its journal entries and receipts go with it.

#include "documents/contabilizacion/Contabilizacion.h"
#include "documents/flujo/BorradoDocumento.h"

using namespace torvex;
using namespace torvex::test;
using documents::Borrado;

TEST(BorradoContabilizado, FacturasDevolucionesYComprasSinSusAsientosNiRecibos)
{
    Contabilizacion t;
    t.FormaPago("0002", true, false, "0001");
    t.Nuevo("FACT");
    t.d.FijaT("cText8", "0002");
    t.d.FijaT("Text14", "2");
    t.Linea(1, "TORNILLO", "100", "1", "21", "1", "7000000001");
    t.Calcula();
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
    ASSERT_FALSE(t.Diario().empty());
    ASSERT_EQ(t.Recibos().size(), 2u);
    EXPECT_EQ(documents::BorrarDocumento(t.d), Borrado::Hecho) << t.Mensajes().toStdString();
    EXPECT_TRUE(t.Diario().empty());
    EXPECT_TRUE(t.Recibos().empty());

    t.Nuevo("DEVO");
    t.Serie("AB");
    t.Linea(1, "TORNILLO", "-10", "1", "21", "1", "7000000001");
    t.Calcula();
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
    ASSERT_FALSE(t.Diario().empty());
    EXPECT_EQ(documents::BorrarDocumento(t.d), Borrado::Hecho) << t.Mensajes().toStdString();
    EXPECT_TRUE(t.Diario().empty());
    t.Serie("00");

    ComprasDePrueba compras;
    t.Nuevo("CFAC", "15/06/2026", "0000000007");
    t.Linea(1, "TORNILLO", "10", "2", "21", "1", "6000000001");
    t.Calcula();
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
    ASSERT_FALSE(t.Diario().empty());
    // Under the company's lock a posted purchase invoice stays.
    session::estado().BloqueoFacturasCompra = 1;
    t.guion.Responde(ui::vbOK);
    EXPECT_EQ(documents::BorrarDocumento(t.d), Borrado::Rechazado);
    EXPECT_FALSE(t.Diario().empty());
    session::estado().BloqueoFacturasCompra = 0;
    EXPECT_EQ(documents::BorrarDocumento(t.d), Borrado::Hecho) << t.Mensajes().toStdString();
    EXPECT_TRUE(t.Diario().empty());
    EXPECT_EQ(t.Filas(data::BaseComprasFacturas, "ComprasFacturaTabla"), 0);
}
