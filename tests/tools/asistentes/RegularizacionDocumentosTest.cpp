// The stock regularisation against the stock the documents moved when they
// were saved as the document window saves them.
#include "documents/FlujoDePrueba.h"
#include "documents/flujo/Conversion.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "platform/report/DialogoInforme.h"
#include "tools/asistentes/RegularizacionStocks.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

using namespace torvex;
using test::FlujoDePrueba;

namespace {

// The article's rows, "warehouse=units", then its Stock and StockVenta.
QStringList stockDe(const char *articulo)
{
    QStringList v;
    dao::RecordsetRef rs = data::BaseStocks->OpenRecordset(
        "SELECT CSTOCKALMACEN, CSTOCKSTOCK FROM CSTOCK WHERE CSTOCKARTICULO = ? ORDER BY CSTOCKALMACEN",
        dao::RecordsetType::Snapshot, {QString::fromLatin1(articulo)});
    for (; !rs->eof(); rs->MoveNext())
        v << rs->value(0).toString() + "=" + QString::number(rs->value(1).toDouble());
    rs->Close();
    for (const char *campo : {"Stock", "StockVenta"})
        v << QString::fromLatin1(campo) + "=" + QString::number(FlujoDePrueba::DeArticulo(articulo, campo));
    return v;
}

void serie(const char *s)
{
    data::HerramientaBanda(QStringLiteral("CANAL"))->setText(QString::fromLatin1(s));
}

// A delivery note and the invoice made from it, an invoice made without a
// delivery note, a delivery note not invoiced and a customer return: the
// stock they moved, stock scrambled since, is what the regularisation over
// either kind of document gives back.
TEST(RegularizacionDocumentos, DaElStockQueMovieronLosDocumentos)
{
    FlujoDePrueba t;
    report::FijaDialogoInforme([](QWidget *) {});
    test::alTerminar([] { report::FijaDialogoInforme({}); });
    using documents::GrabarDocumento;

    auto albaran = FlujoDePrueba::Nuevo("ALBA");
    FlujoDePrueba::Linea(albaran->d, 1, "TORNILLO", 5);
    ASSERT_TRUE(GrabarDocumento(albaran->d));
    auto facturado = FlujoDePrueba::Carga("ALBA", documents::NumeroInicial(TextoCaja(albaran->d, "cText61")));
    ASSERT_GT(documents::GeneroFactura(facturado->d), 0);
    auto factura = FlujoDePrueba::Nuevo("FACT");
    FlujoDePrueba::Linea(factura->d, 1, "TORNILLO", 4);
    ASSERT_TRUE(GrabarDocumento(factura->d));
    auto pendiente = FlujoDePrueba::Nuevo("ALBA");
    FlujoDePrueba::Linea(pendiente->d, 1, "TORNILLO", 3, "0002");
    ASSERT_TRUE(GrabarDocumento(pendiente->d));
    serie("AB"); // as the returns window sets it
    auto abono = FlujoDePrueba::Nuevo("DEVO");
    FlujoDePrueba::Linea(abono->d, 1, "TORNILLO", 2);
    ASSERT_TRUE(GrabarDocumento(abono->d));
    serie("00");
    // 0001: −5 −4 +2; 0002: −3; less the minimum of 10 for sale.
    const QStringList movido{"0001=-7", "0002=-3", "Stock=-10", "StockVenta=-20"};
    ASSERT_EQ(stockDe("TORNILLO"), movido);

    for (const bool sobreFacturas : {false, true}) {
        SCOPED_TRACE(sobreFacturas ? "facturas" : "albaranes");
        data::BaseStocks->Execute("UPDATE CSTOCK SET CSTOCKSTOCK = 49");
        data::BaseArticulos->Execute("UPDATE ArticulosTabla SET Stock = 49, StockVenta = 39");
        const tools::ResultadoRegularizacion r =
            tools::RegularizaStocks({tools::SeleccionRegularizacion::Modo::Uno, "TORNILLO", "", ""}, sobreFacturas);
        ASSERT_TRUE(r.grabado) << r.error.toStdString();
        EXPECT_EQ(stockDe("TORNILLO"), movido);
    }
}

} // namespace
