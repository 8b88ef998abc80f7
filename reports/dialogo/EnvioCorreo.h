#pragma once

#include "reports/dialogo/CorreoSaliente.h"

#include <QString>

namespace torvex::reports {

struct ResultadoEnvio {
    enum class Via {
        Ninguna,        // nothing left: the user cancelled, or it failed (and was told)
        ProgramaCorreo, // handed to the desktop's mail program
        Fichero,        // written as a message file
    };
    Via via = Via::Ninguna;
    QString ruta;  // the PDF handed over, or the .eml written
    QString error; // with Ninguna, why it failed; empty when the user cancelled
};

// Sends the PDF of `c` as an attachment through the desktop's mail program
// ("xdg-email"), which opens the message for the user to send; where there
// is none, writes the message with the PDF attached as an .eml file where the
// user chooses, the save dialog opening in the user's documents folder (made
// when missing). A place refused says why and asks again with the mail as it
// was: only cancelling leaves it unsaved. Either way the user is told which,
// under `titulo`.
ResultadoEnvio EnviaCorreo(const Correo &c, const QString &titulo);

} // namespace torvex::reports
