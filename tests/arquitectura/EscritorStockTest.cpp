// A stock row's figures are written in one place, which rounds what it adds
// and carries each move into the later years: any other statement that
// writes the rows is named. The scan over a small tree first, then over the
// source tree itself.
#include "arquitectura/Rastreo.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
namespace fs = std::filesystem;

namespace {

// The writer, the new year's file made from the old one's rows as they
// stand, and the regularisation, which sets each row at what it counted.
bool permitido(const std::string &relativa)
{
    return relativa == "data/companias/ControlStock.cpp" || relativa == "data/companias/Stocks.cpp" ||
           relativa == "tools/asistentes/RegularizacionStocks.cpp";
}

std::vector<std::string> escrituras(const fs::path &raiz)
{
    static const std::regex escribe(R"(\b(UPDATE|INSERT\s+INTO|REPLACE\s+INTO|DELETE\s+FROM)\s+(\w+\.)?CSTOCK\b)"
                                    R"(|\bRsCSTOCK\s*->\s*(setValue|AddNew|Edit|Update|Delete)\b)",
                                    std::regex::icase);
    return rastreo::Rastrea(raiz, escribe, permitido, rastreo::Textos::Dentro);
}

} // namespace

TEST(EscritorStock, SeNombraCadaEscrituraDeLasFilasFueraDelEscritorUnico)
{
    const fs::path raiz = test::freshDir(QStringLiteral("escritor-stock")).toStdString();
    rastreo::EscribeArbol(raiz, {
        {"data/companias/ControlStock.cpp", "b->Execute(\"UPDATE CSTOCK SET CSTOCKSTOCK = ROUND(?, 6)\");\n"},
        {"data/produccion/Enlaces.cpp",
         "// UPDATE CSTOCK in a comment\n"
         "b->Execute(QStringLiteral(\"UPDATE CSTOCK SET %1 = COALESCE(%1, 0) + ?\").arg(campo));\n"
         "b->Execute(\"SELECT CSTOCKSTOCK FROM CSTOCK\");\n"
         "b->Execute(\"DELETE FROM CSTOCKCOSTE WHERE CSTOCKCOSTEARTICULO = ?\");\n"},
        {"pos/Caja.cpp", "data::RsCSTOCK->setValue(\"CSTOCKSTOCK\", s);\n"
                         "db.Execute(\"insert into s.CSTOCK (CSTOCKARTICULO) values (?)\");\n"},
        {"tests/data/StockTest.cpp", "b->Execute(\"UPDATE CSTOCK SET CSTOCKSTOCK = 1\");\n"},
        {"bench/Banco.cpp", "b->Execute(\"UPDATE CSTOCK SET CSTOCKSTOCK = 1\");\n"},
    });
    const std::vector<std::string> esperadas = {
        "data/produccion/Enlaces.cpp:2: b->Execute(QStringLiteral(\"UPDATE CSTOCK SET %1 = COALESCE(%1, 0) + ?\").arg(campo));",
        "pos/Caja.cpp:1: data::RsCSTOCK->setValue(\"CSTOCKSTOCK\", s);",
        "pos/Caja.cpp:2: db.Execute(\"insert into s.CSTOCK (CSTOCKARTICULO) values (?)\");",
    };
    EXPECT_EQ(escrituras(raiz), esperadas);
}

TEST(EscritorStock, ElCodigoDelProgramaEscribeLasFilasDeStockSoloPorSuEscritor)
{
    const std::vector<std::string> halladas = escrituras(TORVEX_SOURCE_DIR);
    EXPECT_TRUE(halladas.empty()) << rastreo::EnLineas(halladas);
}
