// The stock that purchase documents move, warehouse by warehouse.

#include "CompraDePrueba.h"
#include "data/companias/Stocks.h"
#include "documents/flujo/BorradoDocumento.h"
#include "documents/flujo/Conversion.h"
#include "documents/motor/LecturaArticulo.h"
#include "documents/ventana/ControlesPorNombre.h"
#include "tools/asistentes/RegularizacionStocks.h"

using namespace torvex;
using namespace torvex::test;

namespace {

// The units of an article in a warehouse, and what it waits for there.
std::pair<double, double> stock(const char *articulo, const char *almacen)
{
    const QList<QVariantList> f = filasDe(data::BaseStocks,
                                          "SELECT CSTOCKSTOCK, CSTOCKPTEENTRAR FROM CSTOCK WHERE CSTOCKARTICULO = ? AND "
                                          "CSTOCKALMACEN = ?",
                                          {articulo, almacen});
    return f.isEmpty() ? std::pair{0.0, 0.0} : std::pair{f[0][0].toDouble(), f[0][1].toDouble()};
}

// A change made to the stored document, reopened from the file as the user
// does, then saved: the stock each watched row holds afterwards.
struct Paso {
    const char *paso;
    std::function<void()> cambio;
    std::vector<double> stock;
    // The save is refused with this message, and nothing moves.
    const char *rechazo = nullptr;
};
using Vigiladas = std::vector<std::pair<const char *, const char *>>; // article, warehouse

void recorre(CompraDePrueba &t, const char *tipo, double numero, const Vigiladas &filas, std::initializer_list<Paso> pasos)
{
    for (const Paso &p : pasos) {
        SCOPED_TRACE(p.paso);
        t.Carga(tipo, numero);
        p.cambio();
        if (p.rechazo) {
            t.guion.Responde(ui::vbOK);
            EXPECT_EQ(t.Guarda(), 0);
            EXPECT_TRUE(t.guion.Ultima().texto.contains(QString::fromUtf8(p.rechazo))) << t.Mensajes().toStdString();
        } else {
            ASSERT_EQ(t.Guarda(), numero) << t.Mensajes().toStdString();
        }
        for (size_t i = 0; i < filas.size(); ++i)
            EXPECT_EQ(stock(filas[i].first, filas[i].second).first, p.stock[i]) << filas[i].first << filas[i].second;
    }
}

} // namespace

TEST(StockCompras, ElAlbaranEntraPorAlmacenYVueltoAGuardarMueveSoloLaDiferencia)
{
    CompraDePrueba t;
    // The order moves no stock: what it brings is waited for.
    t.Nuevo("CPED", "15/06/2026", "0000000007");
    t.Compra(1, "TORNILLO", "100", "0,5", "0002 Almacén Norte");
    ASSERT_GT(t.Guarda(), 0) << t.Mensajes().toStdString();
    EXPECT_EQ(stock("TORNILLO", "0002"), (std::pair{0.0, 100.0}));

    t.Nuevo("CALB", "16/06/2026", "0000000007");
    t.Compra(1, "TORNILLO", "100", "0,5", "0002 Almacén Norte");
    t.Compra(2, "TALADRO", "2", "30");
    const double albaran = t.Guarda();
    ASSERT_GT(albaran, 0) << t.Mensajes().toStdString();
    EXPECT_EQ(stock("TORNILLO", "0002").first, 100);
    EXPECT_EQ(stock("TALADRO", "0001").first, 2);

    recorre(t, "CALB", albaran, {{"TORNILLO", "0002"}, {"TALADRO", "0001"}, {"TALADRO", "0003"}},
            {
                {"sin cambios", [] {}, {100, 2, 0}},
                {"de 100 a 120", [&] { FijaTextoCelda(t.d, 1, C::Cantidad, "120"); }, {120, 2, 0}},
                {"de 120 a 90", [&] { FijaTextoCelda(t.d, 1, C::Cantidad, "90"); }, {90, 2, 0}},
                {"otro almacén", [&] { FijaTextoCelda(t.d, 2, C::Almacen, "0003"); }, {90, 0, 2}},
                // A line taken out goes from the file and takes its units with it.
                // An emptied quantity is no units, in stock and in the file alike.
                {"cantidad vaciada", [&] { FijaTextoCelda(t.d, 1, C::Cantidad, ""); }, {0, 0, 2}},
                {"cantidad de nuevo", [&] { FijaTextoCelda(t.d, 1, C::Cantidad, "90"); }, {90, 0, 2}},
                {"línea quitada", [&] { documents::LimpiaLinea(t.d, 2); }, {90, 0, 0}},
            });
    EXPECT_EQ(t.Filas(data::BaseComprasAlbaranes, "COMPRASALBARANESLineas"), 1);

    // The invoice made from the goods received moves no stock of its own.
    t.Carga("CALB", albaran);
    ASSERT_GT(documents::GeneroFactura(t.d), 0) << t.Mensajes().toStdString();
    EXPECT_EQ(stock("TORNILLO", "0002").first, 90);
}

// A purchase invoice typed without a delivery note brings its units in; each
// save moves only what changed, and its deletion takes out all it put in.
TEST(StockCompras, LaFacturaSinAlbaranEntraYDevuelveLoQueMovio)
{
    CompraDePrueba t;
    t.Nuevo("CFAC", "17/06/2026", "0000000007");
    t.Compra(1, "TORNILLO", "5", "0,5", "0002");
    t.Compra(2, "TALADRO", "2", "30");
    const double factura = t.Guarda();
    ASSERT_GT(factura, 0) << t.Mensajes().toStdString();
    EXPECT_EQ(stock("TORNILLO", "0002").first, 5);
    EXPECT_EQ(stock("TALADRO", "0001").first, 2);

    recorre(t, "CFAC", factura, {{"TORNILLO", "0002"}, {"TALADRO", "0001"}, {"TALADRO", "0003"}},
            {
                {"sin cambios", [] {}, {5, 2, 0}},
                {"de 5 a 8", [&] { FijaTextoCelda(t.d, 1, C::Cantidad, "8"); }, {8, 2, 0}},
                {"de 8 a 6", [&] { FijaTextoCelda(t.d, 1, C::Cantidad, "6"); }, {6, 2, 0}},
                {"otro almacén", [&] { FijaTextoCelda(t.d, 2, C::Almacen, "0003"); }, {6, 0, 2}},
                {"línea quitada", [&] { documents::LimpiaLinea(t.d, 1); }, {0, 0, 2}},
                // On the row the removed line left empty.
                {"línea nueva", [&] { t.Compra(1, "TORNILLO", "4", "0,5", "0002"); }, {4, 0, 2}},
            });
    EXPECT_EQ(t.Filas(data::BaseComprasFacturas, "ComprasFacturaSLineas"), 2);

    t.Carga("CFAC", factura);
    ASSERT_EQ(documents::BorrarDocumento(t.d), documents::Borrado::Hecho) << t.Mensajes().toStdString();
    EXPECT_EQ(stock("TORNILLO", "0002").first, 0);
    EXPECT_EQ(stock("TALADRO", "0003").first, 0);
}

// The invoice made from a delivery note: its lines from the note move
// nothing, whatever is done to them; a line typed on it moves its own units,
// and its deletion takes out only those.
TEST(StockCompras, LasLineasDeUnAlbaranNoMuevenOtraVez)
{
    CompraDePrueba t;
    t.Nuevo("CALB", "16/06/2026", "0000000007");
    t.Compra(1, "TORNILLO", "10", "0,5", "0002");
    t.Compra(2, "TALADRO", "1", "30");
    const double albaran = t.Guarda();
    ASSERT_GT(albaran, 0) << t.Mensajes().toStdString();
    const double factura = documents::GeneroFactura(t.d);
    ASSERT_GT(factura, 0) << t.Mensajes().toStdString();
    EXPECT_EQ(stock("TORNILLO", "0002").first, 10);
    EXPECT_EQ(stock("TALADRO", "0001").first, 1);

    recorre(t, "CFAC", factura, {{"TORNILLO", "0002"}, {"TORNILLO", "0003"}, {"TALADRO", "0001"}},
            {
                {"sin cambios", [] {}, {10, 0, 1}},
                // The note's lines are the note's: their units, warehouse and
                // place in the invoice stay, or the regularisation over
                // invoices and the stock would part.
                {"de 10 a 12", [&] { FijaTextoCelda(t.d, 1, C::Cantidad, "12"); }, {10, 0, 1},
                 "La línea 1 viene del albarán número 1, que ya metió en el almacén sus unidades"},
                {"otro almacén", [&] { FijaTextoCelda(t.d, 1, C::Almacen, "0003"); }, {10, 0, 1},
                 "La línea 1 viene del albarán número 1"},
                {"la del albarán quitada", [&] { documents::LimpiaLinea(t.d, 2); }, {10, 0, 1},
                 "La línea 2 viene del documento número 1 y no se puede quitar"},
                // The same article, warehouse and units as the note's second line.
                {"línea tecleada", [&] { t.Compra(3, "TALADRO", "1", "30"); }, {10, 0, 2}},
                {"la tecleada de 1 a 4", [&] { FijaTextoCelda(t.d, 3, C::Cantidad, "4"); }, {10, 0, 5}},
                {"la tecleada de 4 a 1", [&] { FijaTextoCelda(t.d, 3, C::Cantidad, "1"); }, {10, 0, 2}},
                {"la tecleada quitada", [&] { documents::LimpiaLinea(t.d, 3); }, {10, 0, 1}},
                {"otra tecleada", [&] { t.Compra(3, "TALADRO", "3", "30"); }, {10, 0, 4}},
            });

    t.Carga("CFAC", factura);
    ASSERT_EQ(documents::BorrarDocumento(t.d), documents::Borrado::Hecho) << t.Mensajes().toStdString();
    EXPECT_EQ(stock("TORNILLO", "0002").first, 10);
    EXPECT_EQ(stock("TALADRO", "0001").first, 1);
    // The note is offered for invoicing again.
    EXPECT_TRUE(CompraDePrueba::Campo(data::BaseComprasAlbaranes,
                                      "SELECT COMPRASALBARANNumeroFactur FROM ComprasAlbaranesTabla")
                    .isNull());
}

// The purchases as the document window saves them: a delivery note left
// uninvoiced, an invoice typed without one, a note invoiced and a line typed
// on its invoice, an order invoiced directly. The regularisation over either
// kind of document gives back the stock they moved.
TEST(StockCompras, LasDosRegularizacionesDanElStockQueMovieronLasCompras)
{
    CompraDePrueba t;
    const auto guarda = [&](const char *tipo, std::initializer_list<std::pair<const char *, const char *>> lineas) {
        t.Nuevo(tipo, "16/06/2026", "0000000007");
        int f = 0;
        for (const auto &[cantidad, almacen] : lineas)
            t.Compra(++f, "TORNILLO", cantidad, "0,5", almacen);
        const double n = t.Guarda();
        EXPECT_GT(n, 0) << tipo << t.Mensajes().toStdString();
        return n;
    };
    guarda("CALB", {{"10", "0001"}});
    guarda("CFAC", {{"5", "0001"}});
    guarda("CALB", {{"4", "0002"}});
    const double factura = documents::GeneroFactura(t.d);
    ASSERT_GT(factura, 0) << t.Mensajes().toStdString();
    t.Carga("CFAC", factura);
    t.Compra(2, "TORNILLO", "2", "0,5", "0002");
    ASSERT_EQ(t.Guarda(), factura) << t.Mensajes().toStdString();
    guarda("CPED", {{"3", "0001"}});
    ASSERT_GT(documents::GeneroFactura(t.d), 0) << t.Mensajes().toStdString();
    // 0001: 10 + 5 + 3; 0002: 4 + 2.
    const auto filas = [] {
        return filasDe(data::BaseStocks,
                       "SELECT CSTOCKALMACEN, CSTOCKSTOCK FROM CSTOCK WHERE CSTOCKARTICULO = 'TORNILLO' ORDER BY "
                       "CSTOCKALMACEN");
    };
    const QList<QVariantList> movido{{"0001", 18.0}, {"0002", 6.0}};
    ASSERT_EQ(filas(), movido);
    ASSERT_EQ(CompraDePrueba::Articulo("TORNILLO", "Stock").toDouble(), 24);

    for (const bool sobreFacturas : {false, true}) {
        SCOPED_TRACE(sobreFacturas ? "facturas" : "albaranes");
        data::BaseStocks->Execute("UPDATE CSTOCK SET CSTOCKSTOCK = 49");
        data::BaseArticulos->Execute("UPDATE ArticulosTabla SET Stock = 49");
        const tools::ResultadoRegularizacion r =
            tools::RegularizaStocks({tools::SeleccionRegularizacion::Modo::Uno, "TORNILLO", "", ""}, sobreFacturas);
        ASSERT_TRUE(r.grabado) << r.error.toStdString();
        EXPECT_EQ(filas(), movido);
        EXPECT_EQ(CompraDePrueba::Articulo("TORNILLO", "Stock").toDouble(), 24);
    }
}
