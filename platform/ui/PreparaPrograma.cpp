/*
 * Calls the two start-up steps in a fixed order, language before windows.
 */
#include "platform/ui/PreparaPrograma.h"

#include "platform/ui/TraduccionesQt.h"
#include "platform/ui/VentanasEnPantalla.h"

namespace torvex::ui {

void PreparaPrograma()
{
    PreparaIdioma();
    InstalaVentanasEnPantalla();
}

} // namespace torvex::ui
