#include "secuencia/Operaciones.h"

namespace torvex::secuencia {

const std::vector<Operacion> &Operaciones()
{
    static const std::vector<Operacion> ops = [] {
        std::vector<Operacion> v;
        AnadeDocumentos(v);
        AnadeCartera(v);
        AnadeEjercicio(v);
        AnadeVarias(v);
        AnadeCaja(v);
        AnadeOtroPuesto(v);
        AnadeLecturas(v);
        AnadeComisiones(v);
        AnadeSalidas(v);
        return v;
    }();
    return ops;
}

} // namespace torvex::secuencia
