/*
 * Keeps one installed lookup function and passes each code request to it, giving an empty string
 * while none is installed.
 */
#include "session/empresa/Busquedas.h"

namespace torvex::session {

namespace {
Buscador &buscador()
{
    static Buscador b;
    return b;
}
} // namespace

void FijaBuscador(Buscador b)
{
    buscador() = std::move(b);
}

bool HayBuscador()
{
    return bool(buscador());
}

QString BuscaCodigo(int tipo, QWidget *padre)
{
    return buscador() ? buscador()(tipo, padre) : QString();
}

} // namespace torvex::session
