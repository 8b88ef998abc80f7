#pragma once

#include <QString>

class QWidget;

namespace torvex::session {

// Fills a code with zeros up to a width: modes 0 and 1 before the text, 2
// after it; any other mode, or a text as long as the width, comes back as it is.
QString RellenaConCeros(const QString &texto, int anchura, int modo);

// Lets the user move a window by dragging its body or one of its bars: called
// from the mouse-press handler; the window manager moves it until release.
void ArrastraVentana(QWidget *ventana);

// Places a window in the middle of the main window's work space, `subeTwips`
// above the exact middle; nothing while the work space is not known.
void CentraEnEspacioTrabajo(QWidget *ventana, int subeTwips = 0);

} // namespace torvex::session
