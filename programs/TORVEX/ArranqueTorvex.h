#pragma once

namespace torvex::programa {

// Hands the main window the windows that other parts of the program own
// (the company window among them).
void ConectaVentanas();

// The program's start: the login window, then the main window after a
// successful login. Returns the event loop's result.
int ArrancaTorvex();

} // namespace torvex::programa
