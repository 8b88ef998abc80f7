/*
 * Gives callers one shared, mutable parameter set, built on first call.
 */
#include "platform/report/ParametrosInforme.h"

namespace torvex::report {

ParametrosInforme &parametrosInforme()
{
    static ParametrosInforme p;
    return p;
}

} // namespace torvex::report
