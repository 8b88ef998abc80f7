/*
 * Pins down the columns of the document's line grid: the base layout, the description's width by
 * screen, and how stored settings then hide columns and share out the width. The order matters,
 * since ColumnasVisibles::Aplica corrects a grid that ConfiguracionCuerpo has already laid out.
 * Aplica asks for settings through a function from column to optional value, here a lambda over a
 * map; the last test builds such a function from the CONFIGURADOC table. That test uses the global
 * session folder and database, which it opens and closes itself.
 */
#include "documents/ventana/ColumnasCuerpo.h"
#include "documents/ventana/ColumnasVisibles.h"
#include "data/companias/ConfiguradorDocumentos.h"
#include "documents/ventana/FichaDocumento.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/ui/Formats.h"
#include "platform/ui/grid/FlexGrid.h"
#include "Bases.h"
#include "tests/support/HechosEsquema.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::data;
using C = ColumnasCuerpo;

namespace {

// Gathers the shown columns into a set, so that a whole layout is compared at once and an extra
// column fails as a missing one does.
std::set<int> visibles(const ui::FlexGrid &g)
{
    std::set<int> v;
    for (int c = 0; c < g.Cols(); ++c)
        if (!g.ColHidden(c))
            v.insert(c);
    return v;
}

// A grid of ten rows, the first a header, with the base layout applied. The number of columns is
// not set here because ConfiguracionCuerpo sets it. The screen width is in the same unit as the
// column widths.
struct Cuerpo {
    ui::FlexGrid grid;
    explicit Cuerpo(int pantalla = 15360, MascarasDocumento m = {})
    {
        grid.setRows(10);
        grid.setFixedRows(1);
        grid.setFixedCols(0);
        C::ConfiguracionCuerpo(grid, pantalla, m);
    }
};

} // namespace

TEST(ConfiguracionCuerpo, DejaElContratoDeColumnas)
{
    MascarasDocumento m;
    m.MascaraCantidades = "##,##.";
    Cuerpo c(15360, m);
    ui::FlexGrid &g = c.grid;
    EXPECT_EQ(g.Cols(), 38);
    EXPECT_EQ(visibles(g), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 23, 24, 25, 32}));
    const std::map<int, QString> titulos = {{0, "Artículo"}, {1, "Artículo"}, {3, "Descripción"}, {9, "Importe"},
                                            {22, "S"},        {24, "Nº Serie"}, {37, "Uds. Reales"}, {17, ""},
                                            {29, ""},         {36, ""}};
    for (const auto &[col, titulo] : titulos)
        EXPECT_EQ(g.TextMatrix(0, col), titulo) << col;
    // Merging joins neighbouring cells of equal text, which is why columns 0 and 1 carry the same
    // title.
    EXPECT_TRUE(g.MergeRow(0));
    EXPECT_EQ(g.ColFormat(C::Cantidad), "##,##.");
    EXPECT_EQ(g.ColFormat(C::Descuento), "#0.00"); // 0,50, never ",50"
    // The rate columns are the design's 520 twips at least, and read a rate
    // with its surcharge whole.
    for (int col : {int(C::Descuento), int(C::Iva), int(C::Irpf)}) {
        EXPECT_GE(g.ColWidth(col), 520) << col;
        EXPECT_GT(ui::TwipsAPixeles(g.ColWidth(col)), g.fontMetrics().horizontalAdvance(QStringLiteral("26,20")) + 6)
            << col;
    }
    EXPECT_EQ(g.ColDataType(C::Marca), ui::FlexGrid::TypeBoolean);
    EXPECT_EQ(g.ColDataType(C::Garantia), ui::FlexGrid::TypeDate);
    EXPECT_EQ(g.ColEditMask(C::Garantia), "99/99/9999");
    EXPECT_EQ(g.ColComboList(C::Proveedor), "...");
    EXPECT_EQ(g.CellAlignment(5, C::CuotaIVA) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Only the starting width: in the cases of ReparteElAnchoSegunLosAjustes, Aplica makes it 1200
    // except where columns 6, 7, 8, 10, 23, 24, 25 and 32 are all hidden.
    EXPECT_EQ(g.ColWidth(C::Importe), 100);
    EXPECT_EQ(g.Row(), 0);
    // The layout leaves the selection on the header row, in the last of the 38 columns.
    EXPECT_EQ(g.Col(), 37);
}

TEST(ConfiguracionCuerpo, LaDescripcionTomaLaPantallaAncha)
{
    // Up to 12500 the description stays at 2400; above that it is the screen less 9600, so 12501
    // gives 2901 and 15360 gives 5760. The width therefore jumps by 501 at the limit.
    for (auto [pantalla, ancho] : {std::pair{12000, 2400}, {12500, 2400}, {12501, 2901}, {15360, 5760}, {19200, 9600}}) {
        Cuerpo c(pantalla);
        EXPECT_EQ(c.grid.ColWidth(C::Descripcion), ancho) << pantalla;
    }
}

TEST(ColumnasVisibles, ReparteElAnchoSegunLosAjustes)
{
    struct Caso {
        const char *nombre;
        int pantalla;
        // Column to stored value. A column missing here has no setting and keeps its design state,
        // which differs from a stored 0. In the cases 1 shows a column, while 0, 2 and -1 hide it.
        std::map<int, double> ajustes;
        int anchoImporte;
        // Written as the base width less what is taken from it. With only column 24 shown on a
        // 15360 screen, 5760 - 800 - 1500 leaves 3460; the 800 of column 10 is taken although that
        // column is hidden. On a 12500 screen the same settings take only the 800, leaving 1600.
        int anchoDescripcion;
        int tasasLiberadas; // rate columns hidden, whose width the description takes
        std::set<int> mostradas; // besides 0 to 9 where not hidden by the case
        std::set<int> ocultas;
    };
    // Column 10 is 800 wide in every case, so that the correction is visible.
    const std::vector<Caso> casos = {
        // Without rows the design states stay: 23, 24, 25 and 32 shown.
        {"sin ajustes", 15360, {}, 1200, 5760 - 800 - 1500 - 1500 - 1000 + 300 - 1000, 0, {23, 24, 25, 32}, {10}},
        {"solo la serie", 15360, {{10, 0}, {23, 0}, {24, 1}, {25, 0}, {32, 0}}, 1200, 5760 - 800 - 1500, 0, {24},
         {10, 23, 25, 32}},
        {"todo oculto y libres 6 a 8", 15360,
         {{6, 0}, {7, 2}, {8, -1}, {10, 0}, {23, 0}, {24, 0}, {25, 0}, {32, 0}}, 100, 5760, 3, {},
         {6, 7, 8, 10, 23, 24, 25, 32}},
        {"almacen visible", 15360, {{10, 1}, {23, 0}, {24, 0}, {25, 0}, {32, 0}}, 1200, 5760 - 800, 0, {10},
         {23, 24, 25, 32}},
        {"pantalla justa", 12500, {{10, 0}, {23, 0}, {24, 1}, {25, 0}, {32, 0}}, 1200, 2400 - 800, 0, {24},
         {10, 23, 25, 32}},
    };
    for (const Caso &k : casos) {
        Cuerpo c(k.pantalla);
        c.grid.setColWidth(C::Almacen, 800);
        const auto ajuste = [&](int col) -> std::optional<double> {
            const auto it = k.ajustes.find(col);
            return it == k.ajustes.end() ? std::nullopt : std::optional<double>(it->second);
        };
        // Widths must not be worked out from those a former run left: the 2300 taken in "solo la
        // serie" would come off again and turn 3460 into 1160.
        for (int vez = 0; vez < 2; ++vez) { // a second run gives the same
            ColumnasVisibles::Aplica(c.grid, k.pantalla, ajuste);
            EXPECT_EQ(c.grid.ColWidth(C::Importe), k.anchoImporte) << k.nombre;
            EXPECT_EQ(c.grid.ColWidth(C::Descripcion),
                      std::max(0, k.anchoDescripcion + k.tasasLiberadas * C::AnchoTasa(c.grid)))
                << k.nombre;
            for (int col : k.mostradas)
                EXPECT_FALSE(c.grid.ColHidden(col)) << k.nombre << " " << col;
            for (int col : k.ocultas)
                EXPECT_TRUE(c.grid.ColHidden(col)) << k.nombre << " " << col;
            EXPECT_TRUE(c.grid.ColHidden(C::Inicio)) << k.nombre; // no row: keeps its state
        }
    }
}

TEST(ColumnasVisibles, LeeElGrupoDelTipoEnElFicheroDeLaEmpresa)
{
    // Neither call below takes a path, so the session's folder has to point to the test's own
    // before the file is created.
    sesion().CarpetaEmpresa = test::freshDir("emp") + "/";
    CreaBDConfiguradorDocumentos();
    AbreBDConfiguradorDocumentos();
    // Start from the user's own rows only, not the defaults the open puts in.
    BaseConfiguradorDocumentos->Execute("DELETE FROM CONFIGURADOC");
    ASSERT_TRUE(RsCONFIGURADOC.isSet());
    EXPECT_EQ(data::DiferenciasConEsquema(*BaseConfiguradorDocumentos, EsquemaConfiguradorDocumentos()), QStringList());
    // The stored layout the reading relies on: one row per group and column.
    const test::TablaHechos configura{"CONFIGURADOC",
                                      {{"1", "CONFDOCUMENTO", dao::FieldType::Text, 15},
                                       {"2-3", "CONFCOLUMNA, CONFVALOR", dao::FieldType::Double}},
                                      {{"CONFIGURADOCINDICE", {"CONFDOCUMENTO", "CONFCOLUMNA"}, true, true}}};
    EXPECT_EQ(test::DiferenciasConHechos(*BaseConfiguradorDocumentos, configura), QStringList());

    test::fila(RsCONFIGURADOC, {{"CONFDOCUMENTO", "Facturas"}, {"CONFCOLUMNA", 10.0}, {"CONFVALOR", 1.0}});
    test::fila(RsCONFIGURADOC, {{"CONFDOCUMENTO", "Pedidos"}, {"CONFCOLUMNA", 24.0}, {"CONFVALOR", 0.0}});

    // FACT, DEVO, PROF and CDEV share the row stored for Facturas, CPED and PEDI the one for
    // Pedidos. A group without a row, a column without a row and an unknown kind all give no
    // value, not 0; a 0 would hide the column.
    const struct {
        const char *tipo;
        int columna;
        std::optional<double> valor;
    } casos[] = {{"FACT", 10, 1.0}, {"DEVO", 10, 1.0}, {"PROF", 10, 1.0}, {"CDEV", 10, 1.0},
                 {"CPED", 24, 0.0}, {"PEDI", 24, 0.0}, {"ALBA", 10, {}},  {"FACT", 24, {}},
                 {"XXXX", 10, {}}};
    for (const auto &k : casos) {
        const auto ajuste = ColumnasVisibles::DeConfiguracion(RsCONFIGURADOC.get(), GrupoColumnasDe(k.tipo));
        // Even the unknown kind gets a function that can be called; only the null recordset
        // further down gives an empty one, so callers have to test for it.
        ASSERT_TRUE(ajuste);
        EXPECT_EQ(ajuste(k.columna), k.valor) << k.tipo << " " << k.columna;
    }
    EXPECT_FALSE(ColumnasVisibles::DeConfiguracion(nullptr, "FACTURAS"));
    CierraBDConfiguradorDocumentos();
    // The second close finds nothing open and must pass quietly.
    CierraBDConfiguradorDocumentos();
}
