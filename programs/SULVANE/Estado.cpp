#include "programs/SULVANE/Estado.h"

namespace torvex::sulvane {

EstadoPrograma &estado()
{
    static EstadoPrograma e;
    return e;
}

QString NombreLista(const QString &nombre)
{
    return nombre.trimmed().left(100);
}

} // namespace torvex::sulvane
