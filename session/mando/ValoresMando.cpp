/*
 * Holds the program's one set, created at the first call.
 */
#include "session/mando/ValoresMando.h"

namespace torvex::session {

ValoresMando &mando()
{
    static ValoresMando valores;
    return valores;
}

} // namespace torvex::session
