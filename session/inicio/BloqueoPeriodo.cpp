#include "session/inicio/BloqueoPeriodo.h"

#include "data/companias/Bloqueos.h"
#include "platform/core/Sesion.h"

#include <exception>

namespace torvex::session {

bool CompruebaBloqueoPeriodo(const QString &asiento, const QString &mes)
{
    const QString ejercicio = sesion().EjercicioActivo;
    try {
        // A whole month or a single entry, always within the active year.
        dao::RecordsetRef rs = data::BaseBloqueos->OpenRecordset(
            QStringLiteral("SELECT * FROM BLOQUEOS WHERE (EJERCICIO = ? AND Mes = ?) OR (ASIENTO = ? AND EJERCICIO = ?)"),
            dao::RecordsetType::Dynaset, dao::Params{ejercicio, mes, asiento, ejercicio});
        const bool bloqueado = !rs->eof();
        rs->Close();
        return bloqueado;
    } catch (const std::exception &) {
        return true;
    }
}

} // namespace torvex::session
