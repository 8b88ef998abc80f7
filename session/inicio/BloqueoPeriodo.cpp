#include "session/inicio/BloqueoPeriodo.h"

#include "data/companias/Bloqueos.h"

namespace torvex::session {

bool CompruebaBloqueoPeriodo(const QString &asiento, const QString &mes)
{
    // The journal writer below the session asks the same test.
    return data::CompruebaBloqueoPeriodo(asiento, mes);
}

} // namespace torvex::session
