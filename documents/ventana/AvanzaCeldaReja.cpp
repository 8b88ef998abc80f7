/*
 * Steps a grid's cursor cell by cell, with a real selection at each step so that the grid's
 * handlers can react, until a cell accepts it or one full round is done.
 */
#include "documents/ventana/AvanzaCeldaReja.h"

#include "platform/ui/grid/FlexGrid.h"

namespace torvex::documents {

using ui::FlexGrid;

void AvanzaCeldaReja(QWidget *, FlexGrid &grid)
{
    const int filas = grid.Rows();
    const int columnas = grid.Cols();
    if (filas <= 0 || columnas <= 0)
        return;
    if (grid.ColDataType(grid.Col()) == FlexGrid::TypeBoolean)
        return;

    // One round of the grid visits every cell once.
    const long long pasos = static_cast<long long>(filas) * columnas;
    // The bound ends the search when no cell qualifies: 3 rows of 4 columns give at most 12 moves.
    for (long long paso = 0; paso < pasos; ++paso) {
        const int col = grid.Col();
        if (col >= columnas - 1) {
            const int fila = grid.Row() >= filas - 1 ? 0 : grid.Row() + 1;
            grid.Select(fila, 0);
            // On column 0 a picture alone does not stop the cursor.
            if (grid.Editable() && !grid.ColHidden(0))
                return;
        } else {
            grid.setCol(col + 1);
            const int c = grid.Col();
            if (!grid.Editable() && grid.CellPicture(grid.Row(), c).isNull())
                continue;
            if (!grid.ColHidden(c))
                return;
        }
    }
}

} // namespace torvex::documents
