#pragma once

#include <QString>

class QWidget;

namespace torvex::ui {

// How long a save's line stays in the status bar.
inline constexpr int MilisegundosAvisoGrabado = 8000;

// Tells in the status bar of the main window the window belongs to (its own
// ancestor, or else the program's visible main window) what a save did: a
// short line that goes after a few seconds. Nothing when there is none.
void AvisaGrabado(QWidget *ventana, const QString &texto);

} // namespace torvex::ui
