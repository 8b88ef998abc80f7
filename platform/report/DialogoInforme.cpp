#include "platform/report/DialogoInforme.h"

namespace torvex::report {

namespace {
MuestraInforme &registrado()
{
    static MuestraInforme m;
    return m;
}
} // namespace

void FijaDialogoInforme(MuestraInforme muestra)
{
    registrado() = std::move(muestra);
}

bool HayDialogoInforme()
{
    return bool(registrado());
}

bool MuestraDialogoInforme(QWidget *padre)
{
    if (!registrado())
        return false;
    // A copy: the dialog may register another while it runs.
    const MuestraInforme m = registrado();
    m(padre);
    return true;
}

} // namespace torvex::report
