#pragma once

#include <QColor>

class QWidget;

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::documents {

// A document window in its kind's colours: data boxes and value labels
// (names beginning "CT", "CL" or "CM" in any case) and the lines grid's
// cells in the field colour, every other label and the grid's headings in
// the caption colour. Picture and panel labels keep theirs. An invalid
// field colour leaves everything as it is; an invalid caption colour
// leaves the controls and headings alone.
void ColoreaControles(QWidget &ventana, ui::FlexGrid &cuerpo, const QColor &campos, const QColor &rotulos,
                      const QColor &seleccion);

} // namespace torvex::documents
