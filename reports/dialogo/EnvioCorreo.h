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
    QString ruta; // the PDF handed over, or the .eml written
};

// Sends the PDF of `c` as an attachment through the desktop's mail program
// ("xdg-email"), which opens the message for the user to send; where there
// is none, writes the message with the PDF attached as an .eml file in a
// folder the user chooses. Either way the user is told which, under `titulo`.
ResultadoEnvio EnviaCorreo(const Correo &c, const QString &titulo);

} // namespace torvex::reports
