#pragma once

// What the steps on the production program's windows share: the program
// started for one of its windows, the orders its file holds, and a row
// taken out of one of its grids.

#include "secuencia/Secuencia.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::secuencia {

// The production program started on the company as the office starts it
// beside TORVEX, `espera` set to meet the window its menu's `entrada` opens,
// that entry run; the program closed after.
void PorElMenuDeProduccion(Contexto &c, const QString &entrada, const std::function<void()> &espera);

// The numbers of the production orders stored, in order, read as TORVEX
// leaves the workshop's file (closed).
QStringList NumerosDeOrden();

// A row of a grid taken out as a user does: the right button on its cell in
// `columna`, `entrada` in the menu that opens; then the window is the active
// one again, as the desktop leaves it when the menu closes.
void QuitaConElMenu(ui::FlexGrid &g, int fila, int columna, const QString &entrada);

} // namespace torvex::secuencia
