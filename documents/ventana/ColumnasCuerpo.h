#pragma once

#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/MascarasDocumento.h"

#include <QString>

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::documents {

// The lines grid of the document window as the window sets it up.
class ColumnasCuerpo : public ColumnasLinea
{
public:
    // The caption of row 0 of a column; empty for the columns without one.
    static QString Titulo(int columna);

    // Starting width of the description column: it takes what a screen wider
    // than 12500 twips offers beyond the other columns.
    static int AnchoDescripcion(int anchoPantalla);
    // The rate columns (Dto, IVA, IRPF): the design's 520 twips, or what a
    // rate with its surcharge ("26,20") takes in the grid's font, when more.
    static int AnchoTasa(const ui::FlexGrid &grid);

    // Columns, captions, widths, formats, alignments, editing aids and the
    // columns hidden until the kind's settings say otherwise.
    static void ConfiguracionCuerpo(ui::FlexGrid &grid, int anchoPantalla, const MascarasDocumento &mascaras);
};

} // namespace torvex::documents
