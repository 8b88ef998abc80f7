#include "secuencia/Cobertura.h"

#ifdef TORVEX_COBERTURA
// gcc's header declares them without C linkage.
extern "C" {
#include <gcov.h>
}

#include <cstdlib>
#endif

namespace torvex::secuencia {

#ifdef TORVEX_COBERTURA
namespace {

// libgcov writes its counters once more when the process ends, after every
// atexit handler: what ran since the last done step (the books' reading,
// the teardown, a second workstation's whole process) must not be in it.
const bool olvidaAlSalir = [] {
    std::atexit([] { __gcov_reset(); });
    return true;
}();

} // namespace

ContadoresDelPaso::ContadoresDelPaso()
{
    (void)olvidaAlSalir;
    __gcov_reset();
}

void ContadoresDelPaso::Guarda(bool hecho, bool rehusado)
{
    // The dump adds to what the files hold, under libgcov's lock, so that
    // test processes run in parallel add up. libgcov reads GCOV_PREFIX at
    // each dump: a refused step's counters go under the tree named for them.
    if (hecho) {
        __gcov_dump();
    } else if (const char *rehusados = std::getenv("TORVEX_COBERTURA_REHUSADOS"); rehusado && rehusados && *rehusados) {
        ::setenv("GCOV_PREFIX", rehusados, 1);
        __gcov_dump();
        ::unsetenv("GCOV_PREFIX");
    }
    __gcov_reset();
}
#else
ContadoresDelPaso::ContadoresDelPaso() = default;
void ContadoresDelPaso::Guarda(bool, bool) {}
#endif

} // namespace torvex::secuencia
