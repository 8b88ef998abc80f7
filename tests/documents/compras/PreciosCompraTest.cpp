// What purchases teach the articles and the suppliers: last price, average
// cost and sale prices from delivery notes, the supplier's price list from
// invoices.

#include "CompraDePrueba.h"
#include "documents/ventana/ControlesPorNombre.h"

using namespace torvex;
using namespace torvex::test;

namespace {

struct Precios : CompraDePrueba {
    Precios()
    {
        // Margins of 30 % and 50 % on tariffs 1 and 4, none on the rest;
        // tariff 2 has a price typed by hand.
        FijaArticulo("TORNILLO", {{"TarifaPrecioVenta1", 30.0}, {"TarifaPrecioVenta2", 0.0},
                                  {"TarifaPrecioVenta4", 50.0}, {"TarifaPrecioVenta7", 99.0},
                                  {"TarifaPrecioVenta8", 45.5}, {"TarifaPrecioVenta10", 99.0},
                                  {"TarifaPrecioVenta12", 99.0}, {"MedioCoste", 9.0}, {"UltCompra", "9"}});
    }
    // A delivery note of the article: (quantity, price) by row.
    double Albaran(std::initializer_list<std::pair<const char *, const char *>> filas, const char *articulo = "TORNILLO")
    {
        Nuevo("CALB", "15/06/2026", "0000000007");
        int f = 0;
        for (const auto &[cantidad, precio] : filas)
            Compra(++f, articulo, cantidad, precio);
        return Guarda();
    }
    static double D(const char *campo) { return Articulo("TORNILLO", campo).toDouble(); }
};

} // namespace

TEST(PreciosArticulo, CadaModoDeLaEmpresaActualizaLoSuyo)
{
    // Two notes, 2 units at 5 and then 1 at 6: the average of both is 16/3.
    // The costs follow the purchases whatever the company values at and
    // whatever the mode: the last price 6, the average 5,33. Only the sale
    // prices go by the mode. Tariffs without a margin keep their prices in
    // every mode: 45,50 typed on tariff 2, 99 on tariff 6.
    const struct {
        const char *coste, *modo;
        const char *ultima;
        double medio, tarifa1, tarifa2, tarifa4;
    } casos[] = {
        {"02", "01", "6", 5.33, 7.8, 45.5, 9.0},               // from the last price
        {"02", "03", "6", 5.33, 5.33 * 1.3, 45.5, 5.33 * 1.5}, // from the average, unrounded
        {"02", "04", "6", 5.33, 99.0, 45.5, 99.0},             // none
        {"02", "02", "6", 5.33, 99.0, 45.5, 99.0},
        {"02", "", "6", 5.33, 99.0, 45.5, 99.0},
        {"02", "07", "6", 5.33, 99.0, 45.5, 99.0},
        {"01", "01", "6", 5.33, 7.8, 45.5, 9.0},
        {"01", "03", "6", 5.33, 5.33 * 1.3, 45.5, 5.33 * 1.5},
        {"01", "04", "6", 5.33, 99.0, 45.5, 99.0},
        {"01", "02", "6", 5.33, 99.0, 45.5, 99.0},
        {"01", "", "6", 5.33, 99.0, 45.5, 99.0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string("cost '") + c.coste + "', mode '" + c.modo + "'");
        Precios t;
        session::estado().TipoPrecioCoste = c.coste;
        session::estado().ActualizaPreciosVenta = c.modo;
        ASSERT_GT(t.Albaran({{"2", "5"}}), 0) << t.Mensajes().toStdString();
        ASSERT_GT(t.Albaran({{"1", "6"}}), 0);
        EXPECT_EQ(Precios::Articulo("TORNILLO", "UltCompra").toString(), c.ultima);
        EXPECT_DOUBLE_EQ(Precios::D("MedioCoste"), c.medio);
        EXPECT_DOUBLE_EQ(Precios::D("TarifaPrecioVenta7"), c.tarifa1);
        EXPECT_DOUBLE_EQ(Precios::D("TarifaPrecioVenta8"), c.tarifa2);
        EXPECT_DOUBLE_EQ(Precios::D("TarifaPrecioVenta10"), c.tarifa4);
        EXPECT_DOUBLE_EQ(Precios::D("TarifaPrecioVenta12"), 99.0);
    }
}

TEST(PreciosArticulo, LaMediaCuentaLaLineaQueSeGuarda)
{
    const struct {
        const char *modo;
        double tarifa1;
    } modos[] = {{"03", 13.0}, {"04", 99.0}};
    for (const auto &m : modos) {
        SCOPED_TRACE(m.modo);
        Precios t;
        session::estado().ActualizaPreciosVenta = m.modo;
        // The first purchase sets the average.
        ASSERT_GT(t.Albaran({{"4", "10"}}), 0);
        EXPECT_DOUBLE_EQ(Precios::D("MedioCoste"), 10);
        EXPECT_DOUBLE_EQ(Precios::D("TarifaPrecioVenta7"), m.tarifa1);
        // Two rows of one note: the second counts the first one as stored.
        ASSERT_GT(t.Albaran({{"2", "4"}, {"2", "1"}}), 0);
        EXPECT_DOUBLE_EQ(Precios::D("MedioCoste"), 6.25);
        // The note saved again with another quantity: its new values count,
        // not the ones stored before.
        FijaTextoCelda(t.d, 2, C::Cantidad, "10");
        ASSERT_GT(t.Guarda(), 0) << t.Mensajes().toStdString();
        EXPECT_DOUBLE_EQ(Precios::D("MedioCoste"), 3.63); // 58 / 16, half up
        EXPECT_EQ(Precios::Articulo("TORNILLO", "UltCompra").toString(), "1");
    }
}

TEST(PreciosArticulo, SinUnidadesOSinPrecioNadaCambia)
{
    Precios t;
    session::estado().ActualizaPreciosVenta = "03";
    // No units: nothing was bought, so no price is learnt either.
    ASSERT_GT(t.Albaran({{"0", "10"}}), 0) << t.Mensajes().toStdString();
    EXPECT_DOUBLE_EQ(Precios::D("MedioCoste"), 9);
    EXPECT_DOUBLE_EQ(Precios::D("TarifaPrecioVenta7"), 99);
    EXPECT_EQ(Precios::Articulo("TORNILLO", "UltCompra").toString(), "9");
    // A row without a price never takes another row's.
    t.Nuevo("CALB", "15/06/2026", "0000000007");
    t.Compra(1, "TALADRO", "1", "30");
    t.Compra(2, "TORNILLO", "1", "");
    ASSERT_GT(t.Guarda(), 0);
    EXPECT_EQ(Precios::Articulo("TORNILLO", "UltCompra").toString(), "9");
    EXPECT_EQ(Precios::Articulo("TALADRO", "UltCompra").toString(), "30");
    // An article not on file is no failure of the save.
    EXPECT_GT(t.Albaran({{"1", "2"}}, "NOEXISTE"), 0);
    // An order buys nothing yet; an invoice made without a note is a
    // purchase, and its price is the last one.
    for (const auto &[tipo, ultima] : {std::pair{"CPED", "9"}, std::pair{"CFAC", "70"}}) {
        t.Nuevo(tipo, "15/06/2026", "0000000007");
        t.Compra(1, "TORNILLO", "1", "70");
        ASSERT_GT(t.Guarda(), 0) << tipo;
        EXPECT_EQ(Precios::Articulo("TORNILLO", "UltCompra").toString(), ultima) << tipo;
    }
}

TEST(PreciosProveedor, LasFacturasDelProveedorQueLoPideFijanSuPrecio)
{
    CompraDePrueba t;
    const auto precio = [](const char *proveedor, const char *articulo) {
        return filasDe(data::BaseProveedores,
                       "SELECT provartiprecio, provartidescri, provartidescuen FROM provarticli WHERE provarticodigo = "
                       "? AND provartilinea = ?",
                       {proveedor, articulo});
    };
    // First invoice: new rows with the unit price before the line discount,
    // the description cut to 35.
    t.Nuevo("CFAC", "15/06/2026", " 0000000009 ");
    t.Compra(1, "TORNILLO", "10", "0,45");
    FijaTextoCelda(t.d, 1, C::Descuento, "10");
    t.Compra(2, "TALADRO", "1", "40");
    FijaTextoCelda(t.d, 2, C::Descripcion, "Taladro percutor de 600 W con maletín y brocas");
    t.Compra(3, "TALADRO", "1", "38");
    ASSERT_GT(t.Guarda(), 0) << t.Mensajes().toStdString();
    EXPECT_EQ(precio("0000000009", "TORNILLO"), (QList<QVariantList>{{0.45, "tornillo", 0.0}}));
    // Two rows of one article: the lower one's price stays.
    EXPECT_EQ(precio("0000000009", "TALADRO"),
              (QList<QVariantList>{{38.0, "Taladro percutor de 600 W con malet", 0.0}}));

    // A later invoice replaces the price and keeps what else the row holds.
    data::BaseProveedores->Execute("UPDATE provarticli SET provartidescuen = 5, provartidescri = 'Mío'");
    t.Nuevo("CFAC", "20/06/2026", "0000000009");
    t.Compra(1, "TORNILLO", "10", "0,50");
    ASSERT_GT(t.Guarda(), 0);
    EXPECT_EQ(precio("0000000009", "TORNILLO"), (QList<QVariantList>{{0.5, "Mío", 5.0}}));
    // A price cell that holds no number leaves the stored price.
    for (const char *sinPrecio : {"", "n/d"}) {
        t.Nuevo("CFAC", "21/06/2026", "0000000009");
        t.Compra(1, "TORNILLO", "10", sinPrecio);
        ASSERT_GT(t.Guarda(), 0) << sinPrecio;
        EXPECT_EQ(precio("0000000009", "TORNILLO"), (QList<QVariantList>{{0.5, "Mío", 5.0}})) << sinPrecio;
    }

    // A supplier that does not ask for it, and an order or a delivery note
    // of one that does, leave the lists alone.
    t.Nuevo("CFAC", "20/06/2026", "0000000007");
    t.Compra(1, "TORNILLO", "10", "0,60");
    ASSERT_GT(t.Guarda(), 0);
    EXPECT_TRUE(precio("0000000007", "TORNILLO").isEmpty());
    for (const char *tipo : {"CPED", "CALB"}) {
        t.Nuevo(tipo, "20/06/2026", "0000000009");
        t.Compra(1, "TORNILLO", "10", "0,70");
        ASSERT_GT(t.Guarda(), 0) << tipo;
    }
    EXPECT_EQ(precio("0000000009", "TORNILLO")[0][0].toDouble(), 0.5);
}
