#pragma once

#include <QPoint>

class QWidget;

namespace torvex::produccion {

// Whether the pointer (screen pixels) lies over `control`, a control of
// `ventana`: its rectangle as shown on the screen, the right and bottom
// edges included. The windows call it from a timer to light picture buttons.
bool EstaRatonSobreControl(const QWidget *ventana, const QWidget *control);
bool EstaRatonSobreControl(const QWidget *ventana, const QWidget *control, QPoint puntero);

} // namespace torvex::produccion
