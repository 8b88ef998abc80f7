/*
 * Keeps a non-owning pointer to the current main object, null while there is none.
 */
#include "session/inicio/OperacionesPrincipal.h"

namespace torvex::session {

namespace {
OperacionesPrincipal *actual = nullptr;
}

OperacionesPrincipal::~OperacionesPrincipal()
{
    // Destroying another object leaves the current one in place.
    if (actual == this)
        actual = nullptr;
}

OperacionesPrincipal *principal()
{
    return actual;
}

void FijaPrincipal(OperacionesPrincipal *p)
{
    actual = p;
}

} // namespace torvex::session
