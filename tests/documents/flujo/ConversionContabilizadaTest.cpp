// An order converted into a posted invoice for a customer with prices of
// its own: more files than one connection holds, the order's links last.

#include "documents/contabilizacion/Contabilizacion.h"
#include "documents/FlujoDePrueba.h"
#include "documents/flujo/Conversion.h"
#include "platform/dao/FollowUp.h"
#include "platform/report/DialogoInforme.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::test;

namespace {

// The process stops right after the new invoice's commit, before the links
// that follow it land.
struct Caida {};
void cae()
{
    throw Caida{};
}

QStringList enlacesDelPedido(double pedido)
{
    QStringList v;
    for (double n : FlujoDePrueba::Enlaces(data::BasePedidos, "PEDIDOSLineas", "PEDIDOS2", "DocuVa", pedido))
        v << QString::number(n);
    return v;
}

} // namespace

TEST(ConversionContabilizada, UnPedidoFacturadoConPreciosPropiosQuedaEnlazadoUnaVezAunqueCaigaTrasGrabar)
{
    for (const bool caida : {false, true}) {
        SCOPED_TRACE(caida ? "caída tras grabar" : "de una vez");
        Contabilizacion t;
        report::FijaDialogoInforme([](QWidget *) {});
        // Receipts to the portfolio, a representative's commissions and a
        // serial number (extended data) too.
        t.FormaPago("0001", true, false);
        t.Nuevo("PEDI");
        t.d.TarifaPropiaCliente = 1;
        FijaCaja(t.d, "cText7", "0101");
        t.Linea(1, "TORNILLO", "10", "2", "21", "1", "7000000001");
        t.Linea(2, "TALADRO", "1", "50", "21", "1", "7000000002");
        for (int f : {1, 2}) {
            FijaTextoCelda(t.d, f, documents::ColumnasLinea::Almacen, "0001");
            FijaTextoCelda(t.d, f, documents::ColumnasLinea::Comision, "5");
        }
        FijaTextoCelda(t.d, 2, documents::ColumnasLinea::NumeroSerie, "T-0001");
        t.Calcula();
        ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
        const double pedido = documents::NumeroInicial(TextoCaja(t.d, "cText61"));
        ASSERT_EQ(enlacesDelPedido(pedido), QStringList({"0", "0"}));

        double factura = 0;
        if (caida) {
            dao::FollowUps::primaryCommitted = &cae;
            EXPECT_THROW(documents::GeneroFactura(t.d), Caida);
            dao::FollowUps::primaryCommitted = nullptr;
            // The invoice is in, its links wait for whoever comes next.
            factura = FlujoDePrueba::Valor(data::BaseFacturas, "SELECT MAX(FACTURANumero) FROM FacturaTabla");
            ASSERT_GT(factura, 0);
            EXPECT_EQ(enlacesDelPedido(pedido), QStringList({"0", "0"}));
            // Whoever reads the order next sees it whole, and once.
            for (int vez = 0; vez < 2; ++vez)
                EXPECT_EQ(FlujoDePrueba::Carga("PEDI", pedido)->d.DocumentoCargado, 1);
        } else {
            factura = documents::GeneroFactura(t.d);
            ASSERT_GT(factura, 0) << t.Mensajes().toStdString();
        }
        const QString n = QString::number(factura);
        EXPECT_EQ(enlacesDelPedido(pedido), QStringList({n, n}));
        EXPECT_EQ(FlujoDePrueba::Valor(data::BaseFacturas, "SELECT COUNT(*) FROM FACTURASLineas"), 2);
        EXPECT_EQ(FlujoDePrueba::Valor(data::BaseClientes, "SELECT COUNT(*) FROM TarifasCliente"), 2);
        EXPECT_FALSE(t.Diario().empty());
        report::FijaDialogoInforme({});
    }
}
