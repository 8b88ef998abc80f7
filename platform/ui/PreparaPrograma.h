#pragma once

namespace torvex::ui {

// The first step of every program's start function: the suite's language,
// dates and amounts (PreparaIdioma) and its windows kept on screen
// (InstalaVentanasEnPantalla). The runtime folder comes before, in main()
// (PreparaCarpetaEjecucion): Qt wants it while building the application.
void PreparaPrograma();

} // namespace torvex::ui
