/*
 * Checks how one step moves the selected cell of a grid: along the row, on to the next row, past
 * hidden columns and past cells that cannot be edited. Each test builds its own small grid,
 * selects a start cell, makes the step and looks at where the selection ended. The later tests let
 * a RowColChange handler set the editable flag, so the answer for a cell is known only once the
 * walk has entered it.
 */
#include "documents/ventana/AvanzaCeldaReja.h"

#include "platform/ui/grid/FlexGrid.h"

#include <gtest/gtest.h>

#include <QPixmap>

using torvex::documents::AvanzaCeldaReja;
using torvex::ui::CellRange;
using torvex::ui::FlexGrid;

namespace {
// 4 rows (row 0 fixed) by 5 columns.
struct Reja {
    FlexGrid grid;
    Reja()
    {
        grid.setRows(4);
        grid.setCols(5);
        grid.setFixedRows(1);
        grid.setFixedCols(0);
        grid.setEditable(true);
    }
    std::pair<int, int> avanzaDesde(int fila, int col)
    {
        // The start is selected afresh, so a result does not depend on where the previous call
        // left the selection.
        grid.Select(fila, col);
        AvanzaCeldaReja(nullptr, grid);
        return {grid.Row(), grid.Col()};
    }
};
} // namespace

TEST(AvanzaCeldaReja, RecorreLaFilaYSigueEnLaSiguiente)
{
    Reja r;
    EXPECT_EQ(r.avanzaDesde(1, 0), std::pair(1, 1));
    EXPECT_EQ(r.avanzaDesde(1, 4), std::pair(2, 0));
    EXPECT_EQ(r.avanzaDesde(3, 4), std::pair(0, 0)) << "after the last row, row 0";
    r.grid.setColHidden(2, true);
    EXPECT_EQ(r.avanzaDesde(2, 1), std::pair(2, 3)) << "a hidden column is passed over";
    r.grid.setColHidden(0, true);
    EXPECT_EQ(r.avanzaDesde(1, 4), std::pair(2, 1)) << "a hidden first column is not a stop";
}

TEST(AvanzaCeldaReja, UnaCasillaDeVerificacionNoSeMueve)
{
    Reja r;
    r.grid.setColDataType(2, FlexGrid::TypeBoolean);
    EXPECT_EQ(r.avanzaDesde(2, 2), std::pair(2, 2));
}

TEST(AvanzaCeldaReja, ElEditableQueFijaLaVentanaDecide)
{
    Reja r;
    // The window allows typing only in columns 1 and 3 of the data rows.
    QObject::connect(&r.grid, &FlexGrid::RowColChange, [&] {
        // From (1, 3) the walk enters (1, 4) and (2, 0), finds both closed and stops at (2, 1).
        r.grid.setEditable(r.grid.Row() > 0 && (r.grid.Col() == 1 || r.grid.Col() == 3));
    });
    EXPECT_EQ(r.avanzaDesde(1, 1), std::pair(1, 3));
    EXPECT_EQ(r.avanzaDesde(1, 3), std::pair(2, 1));
    // A cell with a picture stops the walk even when it is not editable.
    r.grid.setCellPicture(CellRange(1, 2), QPixmap(8, 8));
    EXPECT_EQ(r.avanzaDesde(1, 1), std::pair(1, 2));
}

TEST(AvanzaCeldaReja, SinCeldaPosibleTerminaTrasUnaVuelta)
{
    Reja r;
    int movimientos = 0;
    QObject::connect(&r.grid, &FlexGrid::RowColChange, [&] {
        ++movimientos;
        r.grid.setEditable(false);
    });
    r.grid.Select(2, 1);
    // Selecting the start cell may raise the signal too; only the moves of the step itself count.
    movimientos = 0;
    AvanzaCeldaReja(nullptr, r.grid);
    // The grid has 20 cells, so 21 allows one move more than a full round.
    EXPECT_LE(movimientos, 4 * 5 + 1);
    EXPECT_EQ(std::pair(r.grid.Row(), r.grid.Col()), std::pair(2, 1)) << "one full round ends where it began";

    FlexGrid vacia;
    vacia.setRows(0);
    AvanzaCeldaReja(nullptr, vacia);
}
