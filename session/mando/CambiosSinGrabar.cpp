/*
 * Asks about unsaved work in a message box with three labelled buttons and turns the code it
 * returns into a RespuestaCambios.
 */
#include "session/mando/CambiosSinGrabar.h"

#include "platform/ui/Dialogos.h"

namespace torvex::session {

RespuestaCambios PreguntaCambiosSinGrabar(const QString &texto, const QString &titulo)
{
    const int r = ui::dialogos().MsgBoxRotulada(
        texto, ui::vbYesNoCancel | ui::vbQuestion | ui::vbDefaultButton1, titulo,
        {QStringLiteral("Grabar"), QStringLiteral("No grabar"), QStringLiteral("Cancelar")});
    if (r == ui::vbYes)
        return RespuestaCambios::Grabar;
    if (r == ui::vbNo)
        return RespuestaCambios::NoGrabar;
    // Whatever is neither Yes nor No counts as Cancelar, so an unexpected code never discards
    // work.
    return RespuestaCambios::Cancelar;
}

} // namespace torvex::session
