/*
 * Holds the single state object the terminal shares, and reads its billing series with a fallback.
 */
#include "pos/terminal/EstadoTerminal.h"

namespace torvex::pos {

EstadoTerminal &terminal()
{
    static EstadoTerminal estado;
    return estado;
}

QString SerieCaja()
{
    const QString c = terminal().CanalCaja.trimmed();
    return c.isEmpty() ? QStringLiteral("00") : c;
}

} // namespace torvex::pos
