#include "session/inicio/FinPrograma.h"

#include <cstdlib>

namespace torvex::session {

namespace {
std::function<void(int)> &terminador()
{
    static std::function<void(int)> t;
    return t;
}
} // namespace

void TerminaPrograma(int codigo)
{
    if (terminador()) {
        terminador()(codigo);
        return;
    }
    std::exit(codigo);
}

void FijaTerminador(std::function<void(int)> t)
{
    terminador() = std::move(t);
}

} // namespace torvex::session
