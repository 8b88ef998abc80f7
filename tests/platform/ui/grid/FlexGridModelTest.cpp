// The grid's cells and structure, driven through the control's vocabulary.
#include "FlexGridTestSupport.h"
#include "platform/ui/grid/FlexGridModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using torvex::ui::FlexGrid;

namespace {

// Each test gets a fresh fixture object, hence its own grid of three data columns and a single
// caption row reading T0, T1, T2. Data therefore starts at row 1, and every row number in the
// tests below counts the caption row as 0.
class GridCells : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Number parsing and display depend on these session separators, so they are set before
        // any cell is written. With them "1234,5" reads as 1234.5, and a thousands group is shown
        // with a dot.
        torvex::sesion().DecimalDelSistema = ",";
        torvex::sesion().MilesDelSistema = ".";
        // With no fixed columns, column 0 is an ordinary data column, which the sort, subtotal and
        // format tests rely on.
        grid.setFixedCols(0);
        grid.setCols(3);
        grid.setRows(1);
        for (int c = 0; c < 3; ++c)
            grid.setTextMatrix(0, c, QStringLiteral("T%1").arg(c));
    }
    // Collects the stored text of one column from the first row after the fixed ones, so captions
    // never appear in the expected lists and a grid with no data gives an empty list.
    QStringList column(int col) const
    {
        QStringList out;
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
            out << grid.TextMatrix(r, col);
        return out;
    }
    FlexGrid grid;
};

TEST_F(GridCells, CountsIncludeTheFixedRowAndGrowingKeepsData)
{
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.FixedRows(), 1);
    grid.setRows(3);
    grid.setTextMatrix(1, 0, "a");
    grid.setTextMatrix(2, 2, "b");
    // Growing in both directions must leave each text at its own coordinates: "b" is still at (2,
    // 2) once the grid is five columns wide instead of three.
    grid.setRows(6);
    grid.setCols(5);
    EXPECT_EQ(grid.TextMatrix(0, 1), "T1");
    EXPECT_EQ(grid.TextMatrix(1, 0), "a");
    EXPECT_EQ(grid.TextMatrix(2, 2), "b");
    EXPECT_EQ(grid.TextMatrix(5, 4), "");

    grid.setRows(2);
    grid.setCols(1);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 0), "a");
    EXPECT_EQ(grid.TextMatrix(2, 2), ""); // gone, and out of range reads empty
    grid.setRows(3);
    EXPECT_EQ(grid.TextMatrix(2, 0), ""); // a row grown back starts empty
}

TEST_F(GridCells, ShrinkingBelowTheCurrentRowMovesTheCursorUp)
{
    // Ten rows are numbered 0 to 9, so row 8 exists when selected. With four rows left the last
    // index is 3, and the cursor has to land there rather than point past the end.
    grid.setRows(10);
    grid.Select(8, 1);
    grid.setRows(4);
    EXPECT_EQ(grid.Row(), 3);
}

TEST_F(GridCells, AddItemSplitsTabsIntoColumnsAndInserts)
{
    grid.AddItem("001\tPrimero\t10");
    grid.AddItem("003\tTercero"); // fewer parts leave the rest empty
    // The index is the row the new item takes: "002" becomes row 2 and pushes "003" down to row 3.
    // Its fourth part has no column in this three-column grid and must not disturb "20" in column
    // 2.
    grid.AddItem("002\tSegundo\t20\textra", 2);
    grid.AddItem("000\tCero", 0); // never among the fixed rows
    EXPECT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.TextMatrix(0, 0), "T0");
    EXPECT_EQ(column(0), QStringList({"000", "001", "002", "003"}));
    EXPECT_EQ(column(2), QStringList({"", "10", "20", ""}));

    // Row 0 is fixed and row 9 is past the end, so both calls are refused with false. Row 2 holds
    // "001" at this point, because "000" was put in above it.
    EXPECT_FALSE(grid.RemoveItem(0));
    EXPECT_FALSE(grid.RemoveItem(9));
    EXPECT_TRUE(grid.RemoveItem(2));
    EXPECT_EQ(column(0), QStringList({"000", "002", "003"}));
}

TEST_F(GridCells, FormatsShowDataCellsButKeepTheText)
{
    grid.setRows(2);
    // The format is written with a dot for decimals and a comma for thousands whatever the session
    // uses; the output takes the session's separators, so "1234,5" shows as "1.234,50". A # gives
    // no digit for a missing place, which is why "0,5" under "##.00" shows as ",50".
    grid.setColFormat(0, "##,##0.00");
    grid.setColFormat(1, "##.00");
    grid.setColFormat(2, "dd/mm/yyyy");
    grid.setTextMatrix(0, 0, "1234");  // captions are never formatted
    grid.setTextMatrix(1, 0, "1234,5");
    grid.setTextMatrix(1, 1, "0,5");
    grid.setTextMatrix(1, 2, "5/3/2024");
    EXPECT_EQ(grid.TextDisplay(0, 0), "1234");
    EXPECT_EQ(grid.TextDisplay(1, 0), "1.234,50");
    EXPECT_EQ(grid.TextMatrix(1, 0), "1234,5");
    EXPECT_EQ(grid.TextDisplay(1, 1), ",50");
    EXPECT_EQ(grid.TextDisplay(1, 2), "05/03/2024");
    EXPECT_DOUBLE_EQ(grid.ValueMatrix(1, 0), 1234.5);
    // Text that is not a number passes through a numeric format unchanged instead of turning into
    // zero or an empty cell.
    grid.setTextMatrix(1, 0, "abc");
    EXPECT_EQ(grid.TextDisplay(1, 0), "abc");
}

TEST_F(GridCells, ColWidthIsKeptInTwips)
{
    grid.setColWidth(1, 1500);
    EXPECT_EQ(grid.ColWidth(1), 1500);
    EXPECT_EQ(grid.columnWidth(1), 100); // 15 twips a pixel at 96 dpi
    // Hiding must not overwrite the stored width: ColWidth still answers 1500 while the column is
    // hidden, and showing it again brings back the 100 pixels.
    grid.setColHidden(1, true);
    EXPECT_TRUE(grid.ColHidden(1));
    EXPECT_EQ(grid.ColWidth(1), 1500);
    grid.setColHidden(1, false);
    EXPECT_EQ(grid.columnWidth(1), 100);
}

TEST_F(GridCells, BooleanColumnsKeepTheirStateInTheText)
{
    grid.setRows(4);
    // In a boolean column the text is the state: "-1" is checked, while "0" and the never written
    // row 3 are both unchecked. The display text is empty, so the raw "-1" does not show up in the
    // cell.
    grid.setColDataType(2, FlexGrid::TypeBoolean);
    grid.setTextMatrix(1, 2, "-1");
    grid.setTextMatrix(2, 2, "0");
    EXPECT_EQ(grid.CellChecked(1, 2), FlexGrid::Checked);
    EXPECT_EQ(grid.CellChecked(2, 2), FlexGrid::Unchecked);
    EXPECT_EQ(grid.CellChecked(3, 2), FlexGrid::Unchecked);
    EXPECT_EQ(grid.TextDisplay(1, 2), "");
    // The range reads as row, column, row, column, so this covers rows 2 and 3 of column 2.
    // Checking through the range writes "-1" back into the text.
    grid.setCellChecked({2, 2, 3, 2}, FlexGrid::Checked);
    EXPECT_EQ(grid.TextMatrix(3, 2), "-1");
    // Elsewhere a check box is a cell setting beside the text.
    EXPECT_EQ(grid.CellChecked(1, 0), FlexGrid::NoCheckbox);
    grid.setTextMatrix(1, 0, "texto");
    grid.setCellChecked({1, 0}, FlexGrid::Checked);
    EXPECT_EQ(grid.CellChecked(1, 0), FlexGrid::Checked);
    EXPECT_EQ(grid.TextMatrix(1, 0), "texto");
}

TEST_F(GridCells, RangeSettingsReachEveryCellOfTheBlockOnly)
{
    grid.setRows(4);
    // These corners normalise to rows 1 to 3 and columns 1 to 2, so (1, 1) and (3, 2) are coloured
    // and (1, 0) is not.
    grid.setCellBackColor({3, 2, 1, 1}, Qt::yellow); // corners in any order
    // A range given by two numbers is a single cell, so the neighbour (2, 1) stays plain.
    grid.setCellFontBold({2, 0}, true);
    grid.setCellText({1, 0, 2, 1}, "x");
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    grid.setCellPicture({1, 2, 2, 2}, picture);
    EXPECT_FALSE(grid.CellPicture(2, 2).isNull());
    EXPECT_TRUE(grid.CellPicture(3, 2).isNull());
    EXPECT_EQ(grid.CellBackColor(1, 1), QColor(Qt::yellow));
    EXPECT_EQ(grid.CellBackColor(3, 2), QColor(Qt::yellow));
    EXPECT_FALSE(grid.CellBackColor(1, 0).isValid());
    EXPECT_TRUE(grid.CellFontBold(2, 0));
    EXPECT_FALSE(grid.CellFontBold(2, 1));
    EXPECT_EQ(grid.TextMatrix(2, 1), "x");
    EXPECT_EQ(grid.TextMatrix(3, 1), "");
    // Clearing the scrollable part removes both text and cell settings from the data rows, while
    // the captions survive.
    grid.Clear(FlexGrid::ClearScrollable);
    EXPECT_EQ(grid.TextMatrix(2, 1), "");
    EXPECT_EQ(grid.TextMatrix(0, 1), "T1");
    EXPECT_FALSE(grid.CellBackColor(1, 1).isValid());
}

// One sort scenario: column 0 from top to bottom before and after the sort. The name becomes the
// test's suffix, so it must be unique and made of letters, digits or underscores.
struct SortCase {
    const char *name;
    FlexGrid::SortSetting setting;
    QStringList in;
    QStringList out;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// SortCase. Failures then show the case name instead of a dump of bytes.
void PrintTo(const SortCase &c, std::ostream *os) { *os << c.name; }

// GridCells already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class GridSort : public GridCells, public ::testing::WithParamInterface<SortCase> {};

TEST_P(GridSort, SortsTheDataRowsOnly)
{
    const SortCase &c = GetParam();
    // Column 1 records each row's original position. For the input 10, 9, 100, 1,5 an ascending
    // generic sort leaves 3, 1, 0, 2 there, which lets the last loop look up every key in the
    // input again.
    for (int i = 0; i < c.in.size(); ++i)
        grid.AddItem(c.in[i] + "\t" + QString::number(i));
    grid.Sort(c.setting, 0);
    EXPECT_EQ(grid.TextMatrix(0, 0), "T0");
    EXPECT_EQ(column(0), c.out);
    // Rows move whole: column 1 still says where each came from.
    for (int r = 1; r < grid.Rows(); ++r)
        EXPECT_EQ(c.in[grid.TextMatrix(r, 1).toInt()], grid.TextMatrix(r, 0));
}

// The cases separate the comparison rules. Generic compares numbers by value, puts them before
// text and ignores case, as C, b, a shows. The Spanish case needs ñ between n and o, where plain
// code point order would put it after o. Numeric reads "x" as 0, between -1 and 5, and string
// order puts "100" before "9".
INSTANTIATE_TEST_SUITE_P(
    Settings, GridSort,
    ::testing::Values(
        SortCase{"GenericNumbersAsNumbers", FlexGrid::SortGenericAscending, {"10", "9", "100", "1,5"}, {"1,5", "9", "10", "100"}},
        SortCase{"GenericNumbersBeforeText", FlexGrid::SortGenericAscending, {"beta", "2", "Alfa", "1"}, {"1", "2", "Alfa", "beta"}},
        SortCase{"GenericDescending", FlexGrid::SortGenericDescending, {"b", "C", "a"}, {"C", "b", "a"}},
        SortCase{"SpanishOrder", FlexGrid::SortStringNoCaseAscending, {"ñu", "oso", "nube"}, {"nube", "ñu", "oso"}},
        SortCase{"NumericTextCountsAsZero", FlexGrid::SortNumericAscending, {"5", "x", "-1"}, {"-1", "x", "5"}},
        SortCase{"StringKeepsDigitsAsText", FlexGrid::SortStringAscending, {"10", "9", "100"}, {"10", "100", "9"}},
        SortCase{"EqualKeysKeepOrder", FlexGrid::SortNumericDescending, {"1", "2", "1", "2"}, {"2", "2", "1", "1"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(GridCells, SortCarriesHiddenRowsAlong)
{
    grid.AddItem("b");
    grid.AddItem("a");
    // The hidden flag belongs to the row, not to its position: "b" is hidden at row 1 and must
    // still be hidden at row 2 after the sort, both in the grid's flag and in what the view shows.
    grid.setRowHidden(1, true);
    grid.Sort(FlexGrid::SortGenericAscending, 0);
    EXPECT_EQ(grid.TextMatrix(2, 0), "b");
    EXPECT_TRUE(grid.RowHidden(2));
    EXPECT_FALSE(grid.RowHidden(1));
    EXPECT_TRUE(grid.isRowHidden(2));
}

TEST_F(GridCells, SubtotalsPerGroupAndGrandTotalRecomputeInPlace)
{
    for (const char *item : {"A\t\t10", "A\t\t5", "B\t\t1,5"})
        grid.AddItem(item);
    // Groups are runs of equal text in column 0, and each total row goes below its group. Rows 1
    // and 2 are A, row 3 is its total of 15, row 4 is B and row 5 its total. Bold and colour cover
    // the whole total row, not just the summed column.
    grid.Subtotal(FlexGrid::STSum, 0, 2, "#,##0.00", Qt::cyan, {}, true);
    ASSERT_EQ(grid.Rows(), 6);
    EXPECT_TRUE(grid.IsSubtotal(3));
    EXPECT_EQ(grid.TextMatrix(3, 0), "Total A");
    EXPECT_EQ(grid.TextMatrix(3, 2), "15,00");
    EXPECT_EQ(grid.TextMatrix(5, 2), "1,50");
    EXPECT_TRUE(grid.CellFontBold(3, 1));
    EXPECT_EQ(grid.CellBackColor(5, 0), QColor(Qt::cyan));

    // Row 4 is B's data row, since A's total took row 3.
    grid.setTextMatrix(4, 2, "4");
    grid.Subtotal(FlexGrid::STSum, 0, 2, "#,##0.00");
    EXPECT_EQ(grid.Rows(), 6); // the same rows, new figures
    EXPECT_EQ(grid.TextMatrix(5, 2), "4,00");

    // A group column of -1 asks for one total over all the data: 10 + 5 + 4 = 19. Adding the group
    // totals as well would give 38.
    grid.Subtotal(FlexGrid::STSum, -1, 2, "##,##.00", {}, {}, false, "Totales");
    ASSERT_EQ(grid.Rows(), 7);
    EXPECT_EQ(grid.TextMatrix(6, 0), "Totales");
    EXPECT_EQ(grid.TextMatrix(6, 2), "19,00"); // total rows are not counted twice
    grid.setTextMatrix(4, 2, "5");
    grid.Subtotal(FlexGrid::STSum, -1, 1, "##,##.00", {}, {}, false, "Totales");
    grid.Subtotal(FlexGrid::STSum, -1, 2, "##,##.00", {}, {}, false, "Totales");
    ASSERT_EQ(grid.Rows(), 7); // one grand total row, every column in it
    EXPECT_EQ(grid.TextMatrix(6, 2), "20,00");

    // Clearing takes out all three total rows, leaving the caption and the three items, so row 3
    // is B's data again.
    grid.Subtotal(FlexGrid::STClear);
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_FALSE(grid.IsSubtotal(3));
}

TEST_F(GridCells, CollapsedNodesHideTheirRows)
{
    // node 1 (level 0) owns rows 2-3 and node 3 (level 1) owns row 4; node 5 is apart.
    for (const char *item : {"n1", "a", "n2", "b", "n3", "c"})
        grid.AddItem(item);
    for (int r : {1, 3, 5})
        grid.setIsSubtotal(r, true);
    grid.setRowOutlineLevel(3, 1);
    // Collapsing row 1 hides everything down to the next node of the same level, row 5. That
    // includes the nested node at row 3 and its child at row 4.
    grid.setIsCollapsed(1, FlexGrid::OutlineCollapsed);
    // Indexed by grid row. The first entry is the caption row, which the view reports as hidden
    // regardless of any node.
    const std::vector<bool> hidden = {true, false, true, true, true, false, false};
    for (int r = 0; r < grid.Rows(); ++r)
        EXPECT_EQ(grid.isRowHidden(r), hidden[size_t(r)]) << r;
    EXPECT_FALSE(grid.RowHidden(2)); // the window's own flag is untouched

    grid.Outline(1); // level 0 open, level 1 closed
    EXPECT_FALSE(grid.isRowHidden(3));
    EXPECT_TRUE(grid.isRowHidden(4));
    EXPECT_FALSE(grid.isRowHidden(6));
}

TEST_F(GridCells, EqualCaptionsMergeWhereAsked)
{
    grid.setCols(5);
    grid.setRows(4);
    for (int c = 0; c < 5; ++c)
        grid.setTextMatrix(0, c, c < 2 ? "Artículo" : c < 4 ? "Descripción" : "Cantidad");
    EXPECT_EQ(grid.MergedColSpan(0, 0), 1); // nothing merges until asked
    grid.setMergeCells(FlexGrid::MergeFree);
    grid.setMergeRow(0, true);
    EXPECT_EQ(grid.MergedColSpan(0, 0), 2);
    EXPECT_EQ(grid.MergedColSpan(0, 2), 2);
    EXPECT_EQ(grid.MergedColSpan(0, 4), 1);
    // A span counts visible columns only, so hiding the second "Artículo" column brings it down
    // from 2 to 1.
    grid.setColHidden(1, true);
    EXPECT_EQ(grid.MergedColSpan(0, 0), 1);

    // Data cells: down a marked column.
    for (int r = 1; r < 4; ++r)
        grid.setTextMatrix(r, 3, r < 3 ? "Fam" : "Otra");
    // Rows 1 and 2 hold "Fam" and row 3 holds "Otra", so the block starting at row 1 spans two
    // rows and the last one stands alone.
    grid.setMergeCol(3, true);
    EXPECT_EQ(grid.MergedRowSpan(1, 3), 2);
    EXPECT_EQ(grid.MergedRowSpan(3, 3), 1);
}

TEST_F(GridCells, RedrawOffFillsManyRowsWithoutASignalStorm)
{
    // The spy is attached after SetUp, so the captions written there are not counted. It watches
    // dataChanged only, not the signals for inserted rows.
    QSignalSpy changes(grid.flexModel(), &QAbstractItemModel::dataChanged);
    grid.setRedraw(false);
    grid.setRows(10001);
    for (int r = 1; r < 10001; ++r) {
        grid.setTextMatrix(r, 0, QString::number(r));
        grid.setTextMatrix(r, 1, QStringLiteral("Artículo %1").arg(r));
    }
    for (int r = 0; r < 2000; ++r)
        grid.AddItem(QStringLiteral("%1\tañadido").arg(r));
    EXPECT_EQ(changes.count(), 0);
    // Turning redraw back on announces the held changes. Meanwhile the data itself was kept up to
    // date: 10001 rows plus 2000 added items make 12001, the last being row 12000.
    grid.setRedraw(true);
    EXPECT_EQ(changes.count(), 1); // one announcement for the lot
    EXPECT_EQ(grid.Rows(), 12001);
    EXPECT_EQ(grid.TextMatrix(10000, 1), "Artículo 10000");
    EXPECT_EQ(grid.TextMatrix(12000, 1), "añadido");
}

TEST_F(GridCells, OutOfRangeCellsReadEmptyAndIgnoreWrites)
{
    // The grid has one row and three columns here, so (5, 5) is past both ends and -1 is before
    // the first row. Such writes are dropped without an error, and an unset colour reads back as
    // an invalid QColor.
    grid.setTextMatrix(5, 5, "x");
    grid.setTextMatrix(-1, 0, "x");
    EXPECT_EQ(grid.TextMatrix(5, 5), "");
    EXPECT_EQ(grid.TextMatrix(-1, 0), "");
    grid.setCellBackColor({5, 5}, Qt::red);
    EXPECT_FALSE(grid.CellBackColor(5, 5).isValid());
}

} // namespace
