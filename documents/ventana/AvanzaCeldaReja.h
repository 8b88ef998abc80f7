#pragma once

class QWidget;

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::documents {

// Moves a data-entry grid's cursor to the next cell that can be typed into,
// as Enter moves through a form: right along the row, skipping hidden columns
// and cells that are neither editable nor show a picture, then on to column 0
// of the next row, and after the last row back to row 0. Nothing happens in a
// check-box column. The grid-wide editable flag is read after each move, so a
// window that sets it per cell on RowColChange decides where the cursor stops.
// When no cell qualifies the cursor makes one full round and stays where that
// round ends (where it started).
void AvanzaCeldaReja(QWidget *ventana, ui::FlexGrid &grid);

} // namespace torvex::documents
