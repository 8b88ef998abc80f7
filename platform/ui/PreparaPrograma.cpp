#include "platform/ui/PreparaPrograma.h"

#include "platform/core/CarpetaEjecucion.h"
#include "platform/ui/TraduccionesQt.h"
#include "platform/ui/VentanasEnPantalla.h"

namespace torvex::ui {

namespace {
// Qt looks for the runtime folder while a program's main() builds its
// application object, before any start function runs: this runs before main().
[[maybe_unused]] const bool carpetaEjecucionLista = (PreparaCarpetaEjecucion(), true);
} // namespace

void PreparaPrograma()
{
    PreparaIdioma();
    InstalaVentanasEnPantalla();
}

} // namespace torvex::ui
