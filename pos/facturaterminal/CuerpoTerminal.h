#pragma once

#include "documents/motor/MascarasDocumento.h"

#include <QColor>
#include <QString>

class QWidget;

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::pos {

// The terminal invoice window's lines grid and colours.
class CuerpoTerminal
{
public:
    // The main program's grid set-up with the second discount hidden as
    // well: columns 0 to 9 and 23 to 25 are in sight until the stored choice
    // is applied. The real-units column stays, hidden and without a caption
    // (so that the configurator does not offer it): the lines read into the
    // grid keep that value when the invoice is stored again.
    static void ConfiguracionCuerpo(ui::FlexGrid &grid, int anchoPantalla, const documents::MascarasDocumento &mascaras);
    // The stored choice of the kind's group (shared with the main program)
    // shown and hidden, widths refitted.
    static void QueColumnasMuestro(ui::FlexGrid &grid, int anchoPantalla, const QString &tipoDocumento);
    // The terminal's display masks for quantities, prices and amounts.
    static documents::MascarasDocumento MascarasTerminal();

    // Field and caption colours of a kind; invalid for kinds without any.
    static QColor ColorCampos(const QString &tipoDocumento);
    static QColor ColorRotulos(const QString &tipoDocumento);

    // The window in its kind's colours, and the kind's banner ("alb" or
    // "fac") in sight. Kinds other than delivery notes and invoices are
    // left as they are.
    static void ColoreaDocumento(QWidget &ventana, ui::FlexGrid &cuerpo, const QString &tipoDocumento);
};

} // namespace torvex::pos
