#pragma once

class QLineEdit;

namespace torvex::ui {
class FlexGrid;
class SideBar;
} // namespace torvex::ui

namespace torvex::produccion {

// Sizes that let the program's windows show their texts whole in the
// screen font, whatever the design gave in twips.

// Widens each column (or each run of columns under one merged heading) to
// its heading in the fixed row; a wider column keeps its width.
void AnchoSegunCabeceras(ui::FlexGrid &rejilla);

// Widens a column to the widest text of its rows (codes, words, figures).
void AnchoSegunTextos(ui::FlexGrid &rejilla, int col);

// Makes the grid as tall as its rows, up to maxFilas of them (then it
// scrolls), so that every warehouse and the total stand in sight.
void AltoSegunFilas(ui::FlexGrid &rejilla, int maxFilas);

// The bar at least as wide as every group title needs; twips is its design width.
void AnchoLateral(ui::SideBar &barra, int twips);

// A box that holds at least that many digits (with their separators) in sight.
void AnchoParaCifras(QLineEdit &caja, int cifras);

} // namespace torvex::produccion
