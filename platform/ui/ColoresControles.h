#pragma once

class QString;
class QWidget;

namespace torvex::ui {

// Whether the remote-mode option holds "1": the caller passes the option's
// value, kept by the session.
bool ModoRemoto(const QString &opcion);

// Remote mode: every control of the window whose background is the light
// grey 0xE0E0E0 gets the darker 0xC0C0C0; grids, side bars and tabbed
// panels keep their look, and any other colour stays.
void CambiaFondoControles(QWidget *ventana);

} // namespace torvex::ui
