#pragma once

namespace torvex::ui {

// The first step of every program's start function: the suite's language,
// dates and amounts (PreparaIdioma) and its windows kept on screen
// (InstalaVentanasEnPantalla). Linking it also gives the program a runtime
// folder of its own, before main(), when the session has none
// (PreparaCarpetaEjecucion).
void PreparaPrograma();

} // namespace torvex::ui
