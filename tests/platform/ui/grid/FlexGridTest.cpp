// Current cell, navigation and the grid's own events.
#include "FlexGridTestSupport.h"

#include <QSignalSpy>
#include <QToolTip>

using torvex::ui::FlexGrid;

namespace {

// The fixture puts the cursor at row 1, column 0 of a grid with 4 rows and 5 columns. With no
// fixed columns, column 0 can be reached, while row 0 stays the header. The signals are connected
// last, so the moves made during setup leave the log empty.
class GridNavigation : public torvex::ui::test::ShownGrid {
protected:
    void SetUp() override
    {
        ShownGrid::SetUp();
        grid.setFixedCols(0);
        grid.setCols(5);
        grid.setRows(4);
        grid.Select(1, 0);
        connect();
    }
    void connect()
    {
        // Each entry reads Row and Col while the signal is being sent. The log therefore shows
        // when the cursor changes as well as the order: Leave must still see the old cell, Change
        // and Enter the new one.
        QObject::connect(&grid, &FlexGrid::LeaveCell, [this] { log << QStringLiteral("Leave %1,%2").arg(grid.Row()).arg(grid.Col()); });
        QObject::connect(&grid, &FlexGrid::RowColChange, [this] { log << QStringLiteral("Change %1,%2").arg(grid.Row()).arg(grid.Col()); });
        QObject::connect(&grid, &FlexGrid::EnterCell, [this] { log << QStringLiteral("Enter %1,%2").arg(grid.Row()).arg(grid.Col()); });
    }
    QStringList log;
};

TEST_F(GridNavigation, SettingTheCellFiresLeaveChangeEnterOnce)
{
    grid.setCol(3);
    EXPECT_EQ(log, QStringList({"Leave 1,0", "Change 1,3", "Enter 1,3"}));
    log.clear();
    grid.setCol(3); // no move, no events
    EXPECT_TRUE(log.isEmpty());
    // Row and column change together here, yet one set of three events is expected, not one set
    // for each axis.
    grid.Select(2, 4);
    EXPECT_EQ(log, QStringList({"Leave 1,3", "Change 2,4", "Enter 2,4"}));
    // The header row can be made current, as windows do to write captions.
    grid.setRow(0);
    // setText writes to the current cell. The column is still 4 from the Select above, so the
    // caption lands at 0,4.
    grid.setText("Caption");
    EXPECT_EQ(grid.TextMatrix(0, 4), "Caption");
}

TEST_F(GridNavigation, ArrowKeysSkipHiddenColumnsAndRows)
{
    // With columns 1 and 2 hidden, Right goes from 0 straight to 3; with row 2 hidden, Down goes
    // from 1 to 3.
    grid.setColHidden(1, true);
    grid.setColHidden(2, true);
    grid.setRowHidden(2, true);
    key(Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 3);
    key(Qt::Key_Left);
    EXPECT_EQ(grid.Col(), 0);
    key(Qt::Key_Left); // at the edge it stays
    EXPECT_EQ(grid.Col(), 0);
    key(Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 3);
    key(Qt::Key_Up);
    EXPECT_EQ(grid.Row(), 1);
    key(Qt::Key_Up); // never into the fixed row
    EXPECT_EQ(grid.Row(), 1);
}

TEST_F(GridNavigation, AClickMovesTheCursorAndTellsWhereTheMouseIs)
{
    QSignalSpy clicks(&grid, &FlexGrid::Click);
    click(3, 2);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.MouseRow(), 3);
    EXPECT_EQ(grid.MouseCol(), 2);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(log, QStringList({"Leave 1,0", "Change 3,2", "Enter 3,2"}));

    QSignalSpy doubles(&grid, &FlexGrid::DblClick);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(3, 2));
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_FALSE(grid.isEditing()); // the grid is not editable
}

TEST_F(GridNavigation, GridKeysCanBeReplacedOrSwallowed)
{
    // A list grid takes the row on any key, as lookup lists do.
    QStringList typed;
    // The character code comes by reference, and setting it to 0 swallows the key. It is noted
    // before that, so both letters appear in the list.
    QObject::connect(&grid, &FlexGrid::KeyPress, [&](int &ascii) {
        typed << QString(QChar(ascii));
        if (ascii == 'x')
            ascii = 0;
    });
    QObject::connect(&grid, &FlexGrid::KeyDown, [&](int &k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_Down)
            k = Qt::Key_End; // the window turns Down into End
    });
    type("ax");
    EXPECT_EQ(typed, QStringList({"a", "x"}));
    key(Qt::Key_Down);
    // End goes to the last column, 4, and keeps the row. An unchanged Down would have given row 2,
    // column 0.
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 4);
}

TEST_F(GridNavigation, TooltipsComeFromTheCellOrTheGrid)
{
    grid.setCellToolTipText({1, 1}, "propio");
    grid.setToolTipText("de la reja");
    // The event goes straight to the viewport, so no hover delay is involved, and QToolTip::text()
    // gives back the tip now showing.
    auto tipAt = [&](int row, int col) {
        QHelpEvent e(QEvent::ToolTip, cellCenter(row, col), grid.viewport()->mapToGlobal(cellCenter(row, col)));
        QApplication::sendEvent(grid.viewport(), &e);
        return QToolTip::text();
    };
    EXPECT_EQ(tipAt(1, 1), "propio");
    EXPECT_EQ(tipAt(2, 2), "de la reja");
}

} // namespace
