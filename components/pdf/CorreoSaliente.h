#pragma once

#include <QString>

namespace torvex::paperwick {

// One mail with a PDF attached, left as a .eml file in the outbox folder that
// the installation names ("CarpetaCorreoSaliente"; "Correo saliente" in the
// program folder when unset), for the mail program to send.
struct Correo {
    QString para;
    QString copia;
    QString asunto;
    QString mensaje;
    QString pdf;          // the file attached
    QString nombreAdjunto; // its name in the mail
};

QString CarpetaCorreoSaliente();

// A header field takes no line break nor any other control character: it
// could otherwise add headers of its own.
bool EsCampoDeCabecera(const QString &texto);

// Writes the mail whole under a temporary name and renames it into the
// outbox. The path of the file, or nothing (with the reason) when a header
// field is refused or the file cannot be written.
QString EscribeCorreo(const Correo &c, QString *error);

} // namespace torvex::paperwick
