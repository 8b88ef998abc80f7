/*
 * Checks how the VAT grid is filled from two tables: account numbers from the company's row, rates
 * and surcharges from the VAT types. The name of an account field says which cell it belongs to,
 * so the first test covers reading that name and the second the filling, on small databases built
 * for it. The separators are shared session state and are set before any figure is formatted.
 */
#include "documents/ventana/CasillasIva.h"

#include "data/empresa/TiposIva.h"
#include "platform/core/Sesion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "Bases.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::documents;

TEST(CasillasIva, CeldaDeCadaCampoDeCuentas)
{
    // The last digit plus one is the column and the digits before it are the row: 13 gives column
    // 4 of row 1, 101 gives column 2 of row 10. Spaces around the name do not matter. One digit,
    // four digits or another prefix give no cell.
    const struct {
        const char *campo;
        std::optional<QPoint> celda; // (column, row)
    } casos[] = {
        {"CASILLAIVA13", QPoint(4, 1)},  {"CASILLAIVA101", QPoint(2, 10)}, {" CASILLAIVA20 ", QPoint(1, 2)},
        {"CASILLAIVA", std::nullopt},    {"CASILLAIVA1", std::nullopt},    {"CASILLAIVA1011", std::nullopt},
        {"CASILLAIRPF11", std::nullopt}, {"NUMcuentap", std::nullopt},
    };
    for (const auto &k : casos)
        EXPECT_EQ(CasillasIva::CeldaDeCampo(k.campo), k.celda) << k.campo;
}

TEST(CasillasIva, RellenaCuentasYTipos)
{
    sesion().DecimalDelSistema = ",";
    sesion().MilesDelSistema = ".";
    const data::EsquemaFichero cuentas = {{"CUENTASP",
                                           {{"NUMcuentap", dao::FieldType::Text, 5},
                                            {"CASILLAIVA13", dao::FieldType::Double},
                                            {"CASILLAIVA101", dao::FieldType::Double},
                                            {"CASILLAIVA", dao::FieldType::Double}},
                                           {{"CTANUMP", {"NUMcuentap"}, true, true}}}};
    dao::DatabaseRef bc = test::baseDePrueba("cuentas", cuentas);
    dao::RecordsetRef rc = bc->OpenRecordset("CUENTASP");
    // The field CASILLAIVA has no digits and so names no cell; its 9 has nowhere to go.
    test::fila(rc, {{"NUMcuentap", "00001"}, {"CASILLAIVA13", 4770001.0}, {"CASILLAIVA101", 4720010.0},
                    {"CASILLAIVA", 9.0}});
    dao::DatabaseRef bt = test::baseDePrueba("tipos", data::EsquemaTiposIva());
    dao::RecordsetRef rt = bt->OpenRecordset("IVATAB");
    test::fila(rt, {{"CodiIVA", "1"}, {"TipoIVA", 21.0}, {"RecaIVA", 5.2}});
    test::fila(rt, {{"CodiIVA", "2"}, {"TipoIVA", 4.0}, {"RecaIVA", 0.0}});
    test::fila(rt, {{"CodiIVA", "3"}, {"TipoIVA", 0.0}, {"RecaIVA", 0.0}});
    test::fila(rt, {{"CodiIVA", "4"}, {"TipoIVA", 16.5}, {"RecaIVA", 1.005}});
    test::fila(rt, {{"CodiIVA", "11"}, {"TipoIVA", 15.0}});

    // Company 00002 has no row in CUENTASP: its account cells stay blank, while the rates, which
    // belong to no company, are filled all the same.
    for (const char *empresa : {"00001", "00002"}) {
        ui::FlexGrid fe;
        fe.setRows(CasillasIva::Filas);
        fe.setCols(CasillasIva::Columnas);
        fe.setTextMatrix(3, 0, "diseño");
        CasillasIva::Rellena(fe, rc.get(), empresa, rt.get());
        const bool conCuentas = QString(empresa) == "00001";
        EXPECT_EQ(fe.TextMatrix(1, 4), conCuentas ? "4770001" : "") << empresa;
        EXPECT_EQ(fe.TextMatrix(10, 2), conCuentas ? "4720010" : "") << empresa;
        EXPECT_EQ(fe.TextMatrix(1, 0), "21,00");
        EXPECT_EQ(fe.TextMatrix(1, 1), "05,20");
        EXPECT_EQ(fe.TextMatrix(2, 0), "04,00");
        // A surcharge of 0 is left blank, not written as 00,00.
        EXPECT_EQ(fe.TextMatrix(2, 1), "");
        EXPECT_EQ(fe.TextMatrix(3, 0), "diseño") << "a zero rate leaves the cell";
        EXPECT_EQ(fe.TextMatrix(4, 0), "16,50");
        // The double nearest to 1.005 lies just below it, so rounding the raw binary value would
        // give 1,00; the cell has to show the decimal rounding, 1,01.
        EXPECT_EQ(fe.TextMatrix(4, 1), "01,01");
        EXPECT_EQ(fe.TextMatrix(5, 0), "");
    }

    // Without tables nothing is written and nothing escapes.
    ui::FlexGrid vacia;
    vacia.setRows(CasillasIva::Filas);
    vacia.setCols(CasillasIva::Columnas);
    CasillasIva::Rellena(vacia, nullptr, "00001", nullptr);
    EXPECT_EQ(vacia.TextMatrix(1, 0), "");
}
