#pragma once

class QWidget;

namespace torvex::ui {

// Every window of the program opens whole inside its screen's available
// area: whatever size and place its own code gave it (a design in twips, a
// position centred on a work area of another screen size), a grid column too
// narrow for the codes, amounts or dates it shows widens to them (taking the
// room from a description that has some to spare), a window whose scrolled
// fields or grid columns need more room first grows by what they lack, a window larger than the area shrinks to it, as far as its minimum
// size lets it, and one that reaches past an edge moves in. A shown window
// is fitted again when its contents change. Maximised and full-screen windows,
// menus and tool tips are the window system's. Installed once per program
// (PreparaPrograma); the windows' own code stays as it is.
void InstalaVentanasEnPantalla();
// Takes the fit away again (a test that installed it leaves none behind).
void QuitaVentanasEnPantalla();

// The same fit for one window, now: what the program does as each window
// shows.
void EncajaEnPantalla(QWidget *ventana);

} // namespace torvex::ui
