#pragma once

class QWidget;

namespace torvex::tools {

// Whether the program runs in remote mode (the option holds "1").
bool ModoRemoto();

// Remote mode: every control of the window whose background is the light
// grey 0xE0E0E0 gets the darker 0xC0C0C0; grids, side bars and tabbed
// panels keep their look, and any other colour stays.
void CambiaFondoControles(QWidget *ventana);

} // namespace torvex::tools
