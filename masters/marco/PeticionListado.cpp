#include "masters/marco/PeticionListado.h"

namespace torvex::masters {

namespace {
ImpresorListados &impresor()
{
    static ImpresorListados i;
    return i;
}
} // namespace

void FijaImpresorListados(ImpresorListados i) { impresor() = std::move(i); }

bool HayImpresorListados() { return bool(impresor()); }

void ImprimeListado(const PeticionListado &peticion, QWidget *padre)
{
    if (impresor())
        impresor()(peticion, padre);
}

} // namespace torvex::masters
