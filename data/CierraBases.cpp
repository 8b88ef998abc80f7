#include "data/CierraBases.h"

#include "data/ModuloFichero.h"

namespace torvex::data {

void CIERRABASES()
{
    EspacioTrabajo().closeAll();
}

} // namespace torvex::data
