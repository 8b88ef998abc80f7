/*
 * Hands out one static object, made on the first call.
 */
#include "session/busqueda/ValoresBusqueda.h"

namespace torvex::session {

ValoresBusqueda &busqueda()
{
    static ValoresBusqueda v;
    return v;
}

} // namespace torvex::session
