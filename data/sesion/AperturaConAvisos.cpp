/*
 * Creates and opens database files, answering the engine's errors by the rules the caller passes.
 * Both operations hand a caught error to one helper, which shows a message or stays quiet and
 * tells whether to stop. Opening goes in two stages, the database first and its recordsets after,
 * and the handles reach the caller through its own references.
 */
#include "data/sesion/AperturaConAvisos.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"

#include <algorithm>

namespace torvex::data {

namespace {

// A number that is not negative gets a leading blank and the prefix is trimmed by the caller, so
// "ERROR" and "ERROR " both give "ERROR 3051" for 3051, while -5 gives "ERROR-5".
QString conSigno(int n)
{
    return n < 0 ? QString::number(n) : QStringLiteral(" ") + QString::number(n);
}

// True when the operation ends here.
bool reacciona(const dao::Error &e, const AvisosModulo &avisos)
{
    const int n = e.number();
    // Looked up before any message, so a listed number ends the operation silently, even the lock
    // failure's.
    if (std::find(avisos.terminan.begin(), avisos.terminan.end(), n) != avisos.terminan.end())
        return true;
    if (n == dao::err::CannotLock)
        ui::dialogos().MsgBox(avisos.mensajeBloqueo, ui::vbOKOnly | ui::vbInformation);
    else if (avisos.muestraOtros)
        ui::dialogos().MsgBox(avisos.prefijoError.trimmed() + conSigno(n), ui::vbOKOnly);
    return false;
}

} // namespace

QString MensajeBloqueoTorvex()
{
    return QStringLiteral("No puedo bloquear los ficheros. SHARE no ha sido instalado. Salga de Torvex, instale SHARE y "
                          "reinicie el programa.");
}

void CreaConAvisos(const QString &ruta, const EsquemaFichero &tablas, const QString &idioma, const AvisosModulo &avisos)
{
    try {
        CreaFicheroOError(ruta, tablas, idioma);
    } catch (const dao::Error &e) {
        if (e.number() == dao::err::DatabaseExists)
            return;
        reacciona(e, avisos);
    }
}

void AbreConAvisos(const QString &ruta, dao::DatabaseRef &base, std::initializer_list<RecordsetDeTabla> tablas,
                   const AvisosModulo &avisos)
{
    bool reparado = false;
    for (;;) {
        try {
            base = EspacioTrabajo().OpenDatabase(ruta);
            break;
        } catch (const dao::Error &e) {
            // One repair per call: a second damage error goes to the usual answer, which keeps the
            // loop from repeating without end.
            if (e.number() == dao::err::Damaged && avisos.repara && !reparado) {
                reparado = true;
                try {
                    if (base)
                        base->Close();
                    ReparaFichero(ruta);
                } catch (const dao::Error &) {
                }
                continue;
            }
            if (reacciona(e, avisos))
                return;
            break;
        }
    }
    for (const RecordsetDeTabla &t : tablas) {
        try {
            *t.rs = base->OpenRecordset(t.tabla, dao::RecordsetType::Table);
            (*t.rs)->setLockEdits(false);
        } catch (const dao::Error &e) {
            if (reacciona(e, avisos))
                return;
        }
    }
}

} // namespace torvex::data
