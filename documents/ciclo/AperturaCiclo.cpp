/*
 * Passes a document's path to the launcher and returns its result.
 */
#include "documents/ciclo/AperturaCiclo.h"

namespace torvex::documents {

devices::ResultadoLanzamiento StartDoc(const QString &ruta)
{
    return devices::lanzador().AbreDocumento(ruta);
}

} // namespace torvex::documents
