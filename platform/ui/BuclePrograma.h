#pragma once

namespace torvex::ui {

class Dialogos;

// Runs a program's event loop until it quits. With $TORVEX_PRUEBA_ARRANQUE
// set the loop ends as soon as it has run once, after the windows shown
// before it have been laid out: the smoke tests start the real executables
// this way and read the exit code, and the objectName of every window then
// shown, written to the error output as "Ventana: <name>" lines.
int BuclePrograma();

// True in such a run.
bool PruebaDeArranque();

// The prompter of such a run: nobody is there to answer, so every message is
// written to the error output, prefixed "MsgBox: ", and answered with its
// default button; every other question is cancelled.
Dialogos &DialogosDeArranque();

} // namespace torvex::ui
