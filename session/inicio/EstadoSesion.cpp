/*
 * Holds the process's single EstadoSesion, built on first use.
 */
#include "session/inicio/EstadoSesion.h"

namespace torvex::session {

EstadoSesion &estado()
{
    static EstadoSesion e;
    return e;
}

} // namespace torvex::session
