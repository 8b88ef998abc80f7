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
// Whether it is in place (a test that found it so leaves it so).
bool VentanasEnPantallaInstaladas();

// The same fit for one window, now: what the program does as each window
// shows. Boxes, lists and captions laid out narrower than what they hold
// widen to it too, as far as the screen lets the window grow.
void EncajaEnPantalla(QWidget *ventana);

// The width a box, a list or a caption needs to show whole what it holds: a
// box as many characters as its field takes (digits for a field of up to 12,
// the font's average character past that) or its text, when longer; a list
// its widest choice; a caption its text; 0 for any other widget. A window
// that lays itself out gives its controls at least this much.
int AnchoQuePide(const QWidget *control);

} // namespace torvex::ui
