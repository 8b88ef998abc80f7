/*
 * Checks order numbering, the lookups between articles and bills of materials, and the stock
 * movement that production relies on. Each test seeds rows through the fixture's helpers or direct
 * SQL, calls the data layer, then compares the return value or the rows left behind. The fixture
 * runs anew for each test, but cases looping inside one test share their rows, so their order can
 * matter.
 */
#include "tests/data/produccion/EmpresaProduccion.h"

#include "data/companias/Stocks.h"
#include "data/maestros/Escandallos.h"
#include "data/produccion/EnlacesEscandallo.h"
#include "data/produccion/MProduccion.h"
#include "platform/core/Sesion.h"

namespace torvex::test {
namespace {

class EnlacesEscandallo : public EmpresaProduccion {};

TEST_F(EnlacesEscandallo, SiguienteOrdenCuentaDentroDelPrefijoDelEjercicio)
{
    // The first two digits match the last two of the year and the other eight are the counter.
    // 04000000X1 shares the 2004 prefix but is not a number, so it must neither count nor stop the
    // search.
    for (const char *n : {"0300000020", "0400000007", "04000000X1", "0400000002"})
        data::BaseProd->Execute(QStringLiteral("INSERT INTO PRODUCCION (NORDEN) VALUES (?)"), {QString::fromLatin1(n)});
    struct Caso {
        const char *ejercicio, *esperado;
    };
    // The year is read from the session, so each case sets it before the call. For 2004 the
    // greatest counter is 7, giving 00000008 without the prefix; 2003 goes from 20 to 21, and 2005
    // has no orders and starts at 1.
    for (const Caso &c : {Caso{"2004", "00000008"}, {"2003", "00000021"}, {"2005", "00000001"}}) {
        sesion().EjercicioActivo = QString::fromLatin1(c.ejercicio);
        EXPECT_EQ(data::CalculaSiguienteOrden(), QString::fromLatin1(c.esperado)) << c.ejercicio;
    }
}

TEST_F(EnlacesEscandallo, EnlacesEntreArticulosYEscandallos)
{
    Escandallo(QStringLiteral("E000000001"), QStringLiteral("0000000010"), {});
    // This bill names no article, so looking up its article below gives back the bill's own code,
    // as it does for a code that no bill has.
    data::BaseEscandallos->Execute(QStringLiteral("INSERT INTO ESCANTABLA (ESCANCODIGO) VALUES ('E000000002')"));
    EXPECT_TRUE(data::ExisteEscandalloArticulo(QStringLiteral("0000000010")));
    EXPECT_FALSE(data::ExisteEscandalloArticulo(QStringLiteral("0000000011")));
    EXPECT_EQ(data::LeeEscandalloArticulo(QStringLiteral("0000000010")), "E000000001");
    // The quote has to be compared as part of the code. Were it read as SQL, the OR would match a
    // stored bill and the result would not be empty.
    EXPECT_EQ(data::LeeEscandalloArticulo(QStringLiteral("' OR 1=1 --")), "");
    EXPECT_EQ(data::LeeArticuloEscandallo(QStringLiteral("E000000001")), "0000000010");
    EXPECT_EQ(data::LeeArticuloEscandallo(QStringLiteral("E000000002")), "E000000002");
    EXPECT_EQ(data::LeeArticuloEscandallo(QStringLiteral("NOEXISTE")), "NOEXISTE");
}

TEST_F(EnlacesEscandallo, SumaCampoStockDejaQuietoLoQueNoSeAlmacena)
{
    Articulo(QStringLiteral("0000000001"));
    Articulo(QStringLiteral("0000000002"), true);
    Articulo(QStringLiteral("0000000010"));
    Escandallo(QStringLiteral("E000000001"), QStringLiteral("0000000010"), {});
    struct Caso {
        const char *articulo, *almacen;
        bool incluye;
        std::optional<Fila> esperado;
    };
    // The cases run in order on the same tables, each with its own article and warehouse pair, so
    // a nullopt shows that the call itself made no row. The last two differ in the flag: an
    // article made by a bill is moved only when it is true.
    const Caso casos[] = {
        {"0000000001", "0001", false, Fila{-2.5, 0, 0}}, // a missing row is made
        {"0000000002", "0001", false, std::nullopt},    // service
        {"0000000099", "0001", false, std::nullopt},    // not in the articles
        {"0000000001", "0000", false, std::nullopt},    // warehouse reading as 0
        {"0000000001", "", false, std::nullopt},
        {"0000000010", "0002", false, std::nullopt},    // a bill makes it
        {"0000000010", "0003", true, Fila{-2.5, 0, 0}},
    };
    for (const Caso &c : casos) {
        data::SumaCampoStock(QString::fromLatin1(c.articulo), QString::fromLatin1(c.almacen),
                             QStringLiteral("CSTOCKSTOCK"), -2.5, c.incluye);
        EXPECT_EQ(Stock(QString::fromLatin1(c.articulo), QString::fromLatin1(c.almacen)), c.esperado)
            << c.articulo << " " << c.almacen;
    }
    // The articles moved follow their rows; the others are left alone.
    EXPECT_EQ(DeArticulo(QStringLiteral("0000000001"), "Stock"), -2.5);
    EXPECT_EQ(DeArticulo(QStringLiteral("0000000001"), "StockVenta"), -2.5);
    EXPECT_EQ(DeArticulo(QStringLiteral("0000000010"), "Stock"), -2.5);
    EXPECT_EQ(DeArticulo(QStringLiteral("0000000002"), "Stock"), 0);
    // The second warehouse starts from a missing row, so the article's total becomes -2.5 + 4 =
    // 1.5.
    data::SumaCampoStock(QStringLiteral("0000000001"), QStringLiteral("0002"), QStringLiteral("CSTOCKSTOCK"), 4, false);
    EXPECT_EQ(DeArticulo(QStringLiteral("0000000001"), "Stock"), 1.5) << "the sum of both warehouses";
    // Pending production entries go to their own column: the row keeps its stock of -2.5 and the
    // article's total stays at 1.5. The optional date ends up as the row's last entry.
    data::SumaCampoStock(QStringLiteral("0000000001"), QStringLiteral("0001"), QStringLiteral("CSTOCKENTPRODUC"), 4,
                         false, QStringLiteral("20/03/2026"));
    EXPECT_EQ(Stock(QStringLiteral("0000000001"), QStringLiteral("0001")), (Fila{-2.5, 4, 0}));
    EXPECT_EQ(DeArticulo(QStringLiteral("0000000001"), "Stock"), 1.5);
    auto rs = data::BaseStocks->OpenRecordset(QStringLiteral("SELECT CSTOCKULTIMAENTRADA FROM CSTOCK WHERE "
                                                             "CSTOCKARTICULO = '0000000001'"),
                                              dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs->value(0).toString(), "20/03/2026");
    // The field argument names a column, so text that is not a column name has to raise an error
    // rather than run as SQL.
    EXPECT_THROW(data::SumaCampoStock(QStringLiteral("0000000001"), QStringLiteral("0001"),
                                      QStringLiteral("CSTOCKSTOCK = 0; --"), 1, false),
                 dao::Error);
}

} // namespace
} // namespace torvex::test
