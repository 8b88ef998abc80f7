/*
 * Turns an engine error into a decision. The error's number is looked up in a ReglasError, a
 * message may be shown, and the caller learns whether to go on or stop. ReglasCreaHabituales fills
 * such rules for creating a file.
 */
#include "data/empresa/ErroresBase.h"

#include "platform/ui/Dialogos.h"

#include <algorithm>

namespace torvex::data {

QString NumeroConSigno(int numero)
{
    // With the prefix "ERROR", 5 reads "ERROR 5" and -5 reads "ERROR-5".
    return numero < 0 ? QString::number(numero) : QStringLiteral(" ") + QString::number(numero);
}

Reaccion ReaccionaA(const dao::Error &error, const ReglasError &reglas)
{
    const int n = error.number();
    auto esta = [n](const std::vector<int> &v) { return std::find(v.begin(), v.end(), n) != v.end(); };
    // Looked up before silenciosos, so a number held in both lists ends the operation.
    if (esta(reglas.terminan))
        return Reaccion::Termina;
    if (esta(reglas.silenciosos))
        return Reaccion::Sigue;
    // Only numbers in neither list get here: a listed CannotLock stays silent too.
    if (n == dao::err::CannotLock)
        ui::dialogos().MsgBox(reglas.mensajeBloqueo, ui::vbOKOnly | ui::vbInformation);
    else if (n == dao::err::NoPermission) // said as such, with the file's name, never as a lock failure
        ui::dialogos().MsgBox(error.description(), ui::vbOKOnly | ui::vbExclamation);
    else
        ui::dialogos().MsgBox(reglas.prefijoError + NumeroConSigno(n), ui::vbOKOnly);
    return reglas.mensajeTermina ? Reaccion::Termina : Reaccion::Sigue;
}

ReglasError ReglasCreaHabituales(bool mensajeTermina)
{
    return ReglasError{
        QStringLiteral("No puedo bloquear los ficheros. SHARE no ha sido instalado. Salga del programa, instale SHARE "
                       "y reinicie la aplicación"),
        QStringLiteral("ERROR"),
        {dao::err::ObjectNotSet, dao::err::InvalidOperation, dao::err::ObjectClosed},
        {dao::err::DatabaseExists},
        mensajeTermina,
    };
}

} // namespace torvex::data
