#pragma once

namespace torvex::programa {

// Registers in the window catalogue the windows of the main window's
// commands that the session cannot build itself: the document window and
// the small maintenance windows of the masters.
void ConectaVentanas();

// The program's start: the login window, then the main window after a
// successful login. Returns the event loop's result.
int ArrancaTorvex();

} // namespace torvex::programa
