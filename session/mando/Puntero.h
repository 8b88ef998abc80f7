#pragma once

class QWidget;

namespace torvex::session {

// The main window's pointer: busy (arrow with hourglass) while a window
// opens or a command runs, default afterwards. A null window is ignored.
void PunteroOcupado(QWidget *ventana);
void PunteroNormal(QWidget *ventana);
bool PunteroEstaOcupado(const QWidget *ventana);

} // namespace torvex::session
