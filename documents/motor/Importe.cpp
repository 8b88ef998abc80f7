#include "documents/motor/Importe.h"

#include "platform/core/Redondeo.h"

#include <cmath>

namespace torvex::documents {

Importe Importe::Redondea(double valor)
{
    // RedondeaDecimal gives the double nearest to a whole count of cents;
    // scaling it back lands within far less than half a cent of that count.
    return DeCentimos(std::llround(RedondeaDecimal(valor, 2) * 100.0));
}

Importe Importe::RedondeaUnidadesAlPar(double valor)
{
    if (!std::isfinite(valor))
        return {};
    return DeCentimos(qint64(std::nearbyint(valor)) * 100);
}

} // namespace torvex::documents
