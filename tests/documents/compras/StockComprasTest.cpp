// The stock that purchase documents move, warehouse by warehouse.

#include "CompraDePrueba.h"
#include "data/companias/Stocks.h"
#include "documents/ventana/ControlesPorNombre.h"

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

    const struct {
        const char *paso;
        std::function<void()> cambio;
        double tornillo0002, taladro0001, taladro0003;
    } pasos[] = {
        {"sin cambios", [] {}, 100, 2, 0},
        {"de 100 a 120", [&] { FijaTextoCelda(t.d, 1, C::Cantidad, "120"); }, 120, 2, 0},
        {"de 120 a 90", [&] { FijaTextoCelda(t.d, 1, C::Cantidad, "90"); }, 90, 2, 0},
        {"otro almacén", [&] { FijaTextoCelda(t.d, 2, C::Almacen, "0003"); }, 90, 0, 2},
        // A line taken out goes from the file and takes its units with it.
        // An emptied quantity is no units, in stock and in the file alike.
        {"cantidad vaciada", [&] { FijaTextoCelda(t.d, 1, C::Cantidad, ""); }, 0, 0, 2},
        {"cantidad de nuevo", [&] { FijaTextoCelda(t.d, 1, C::Cantidad, "90"); }, 90, 0, 2},
        {"línea quitada", [&] { FijaTextoCelda(t.d, 2, C::Articulo, ""); }, 90, 0, 0},
    };
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.paso);
        // Each time from the file, as the user reopens it.
        t.Carga("CALB", albaran);
        p.cambio();
        ASSERT_EQ(t.Guarda(), albaran) << t.Mensajes().toStdString();
        EXPECT_EQ(stock("TORNILLO", "0002").first, p.tornillo0002);
        EXPECT_EQ(stock("TALADRO", "0001").first, p.taladro0001);
        EXPECT_EQ(stock("TALADRO", "0003").first, p.taladro0003);
    }
    EXPECT_EQ(t.Filas(data::BaseComprasAlbaranes, "COMPRASALBARANESLineas"), 1);

    // The invoice of the goods received moves no stock of its own.
    t.Nuevo("CFAC", "17/06/2026", "0000000007");
    t.Compra(1, "TORNILLO", "90", "0,5", "0002");
    ASSERT_GT(t.Guarda(), 0) << t.Mensajes().toStdString();
    EXPECT_EQ(stock("TORNILLO", "0002").first, 90);
}
