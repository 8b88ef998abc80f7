#pragma once

namespace torvex::ui {

// The first step of every program's start function: the suite's language,
// dates and amounts (PreparaIdioma) and its windows kept on screen
// (InstalaVentanasEnPantalla).
void PreparaPrograma();

} // namespace torvex::ui
