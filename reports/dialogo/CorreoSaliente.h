#pragma once

#include <QByteArray>
#include <QString>

namespace torvex::reports {

// One mail with a PDF attached, as a message file (.eml) that a mail
// program opens to send: in the outbox folder the installation names
// ("CarpetaCorreoSaliente"; "Correo saliente" in the program folder when
// unset), or in a file the user chose.
struct Correo {
    QString para;
    QString copia;
    QString asunto;
    QString mensaje;
    QString pdf;           // the file attached
    QString nombreAdjunto; // its name in the mail
};

QString CarpetaCorreoSaliente();

// The addresses of a list written with commas or semicolons between them;
// a comma inside a quoted name or the angle brackets belongs to its address.
QStringList DireccionesDeLista(const QString &lista);

// The name an attachment goes by, in the mail and in the outbox: a file
// name with no folder in it ("../x.pdf" is "x.pdf").
QString NombreDeAdjunto(const QString &nombre);

// A header field takes no line break nor any other control character: it
// could otherwise add headers of its own.
bool EsCampoDeCabecera(const QString &texto);

// The whole message, headers and parts; empty (with the reason) when a
// header field is refused or the PDF cannot be read.
QByteArray ComponeCorreo(const Correo &c, QString *error);

// Writes the message whole under a temporary name and renames it into the
// outbox, under a name of its own. The path of the file, or nothing (with
// the reason).
QString EscribeCorreo(const Correo &c, QString *error);
// The same into the file given, which it replaces.
bool EscribeCorreoEn(const Correo &c, const QString &ruta, QString *error);
// A message already composed into the file given, on the same terms: false
// (with the reason) only for a place refused or that cannot be written.
bool EscribeMensajeEn(const QByteArray &mensaje, const QString &ruta, QString *error);

} // namespace torvex::reports
