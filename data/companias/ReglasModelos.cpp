/*
 * Wraps the shared create and open helpers with the tax-return modules' answers to engine errors.
 * Crea300 only hands out a rule set, while the two silent routines run the operation themselves,
 * and all of them take the lock message from MensajeBloqueo.
 */
#include "data/companias/ReglasModelos.h"

#include "data/empresa/PasosBase.h"
#include "data/ModuloFichero.h"
#include "platform/ui/Dialogos.h"

namespace torvex::data {

QString ReglasModelos::MensajeBloqueo()
{
    return QStringLiteral("No puedo bloquear los ficheros. SHARE no ha sido instalado. Salga del programa, instale "
                          "SHARE y reinicie la aplicación");
}

const ReglasError &ReglasModelos::Crea300()
{
    static const ReglasError r{MensajeBloqueo(), "ERROR",
                               {dao::err::ObjectNotSet, dao::err::InvalidOperation, dao::err::ObjectClosed},
                               {dao::err::DatabaseExists}};
    return r;
}

void ReglasModelos::CreaSilencioso(const QString &ruta, const EsquemaFichero &esquema)
{
    try {
        // A failed create also returns normally, so the caller cannot tell it from a success;
        // exceptions other than dao::Error still go through.
        CreaFicheroOError(ruta, esquema);
    } catch (const dao::Error &e) {
        if (e.number() == dao::err::CannotLock)
            ui::dialogos().MsgBox(MensajeBloqueo(), ui::vbOKOnly | ui::vbInformation);
    }
}

void ReglasModelos::AbreSilencioso(const QString &ruta, dao::DatabaseRef &base,
                                   const std::vector<std::function<void()>> &pasos,
                                   const std::function<void()> &cierra, const EsquemaFichero &esquema)
{
    // Every number but the lock passes without a word.
    static const ReglasError reglas = [] {
        ReglasError r{MensajeBloqueo(), "ERROR", {}, {}};
        // Numbers 1 to 3999 go in, with CannotLock left out so that it is not silenced; the static
        // list is built once and serves every later call.
        for (int n = 1; n < 4000; ++n)
            if (n != dao::err::CannotLock)
                r.silenciosos.push_back(n);
        return r;
    }();
    AbreConReglas(ruta, base, pasos, reglas, cierra, esquema);
}

} // namespace torvex::data
