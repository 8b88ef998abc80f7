#pragma once

namespace torvex::ui {

class Dialogos;

// Runs a program's event loop until it quits. With $TORVEX_PRUEBA_ARRANQUE
// set the loop ends as soon as it has run once, after the windows shown
// before it have been laid out: the smoke tests start the real executables
// this way and read the exit code, and the objectName of every window then
// shown, written to the error output as "Ventana: <name>" lines.
int BuclePrograma();

// Writes "<programa>: ventana de inicio abierta" to the standard output once
// the program's first window is open: where no one sees the screen
// (xvfb-run, offscreen), that line tells that the start went through.
void AvisaVentanaDeInicio(const char *programa);

// True in such a run.
bool PruebaDeArranque();

// The prompter of such a run: nobody is there to answer, so every message is
// written to the error output, prefixed "MsgBox: ", and answered with its
// default button; every other question is cancelled.
Dialogos &DialogosDeArranque();

} // namespace torvex::ui
