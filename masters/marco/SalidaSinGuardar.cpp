/*
 * Decides whether a record window may close, asking only when the session's warning setting is 1
 * and a code is on the screen.
 */
#include "masters/marco/SalidaSinGuardar.h"

#include "platform/ui/Dialogos.h"
#include "session/inicio/EstadoSesion.h"

namespace torvex::masters {

bool ConfirmaSalidaSinGuardar(const QString &codigoEnPantalla)
{
    if (session::estado().AvisoDatosNoGuardados != 1 || codigoEnPantalla.trimmed().isEmpty())
        return true;
    // The second button, No, is the default, so a hasty Enter stays in the window; any answer but
    // Yes counts as staying.
    return ui::dialogos().MsgBox(
               QStringLiteral("Se realizaron cambios sobre este formulario. Desea abandonar la pantalla sin guardar "
                              "los datos"),
               ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QStringLiteral("TorVex.- Gestión Comercial"))
           == ui::vbYes;
}

} // namespace torvex::masters
