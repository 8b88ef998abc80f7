#include "data/empresa/RutaEjercicio.h"

#include "data/ModuloFichero.h"
#include "platform/core/PathParts.h"
#include "platform/core/Sesion.h"

namespace torvex::data {

namespace {
bool esAnio(const QString &ejercicio)
{
    if (ejercicio.size() != 4 || !EsParteDeRutaSegura(ejercicio))
        return false;
    for (QChar c : ejercicio) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}
} // namespace

std::optional<QString> RutaAnual(const QString &nombre, const QString &ejercicio, const QString &extension)
{
    if (sesion().CarpetaEmpresa.isEmpty() || !esAnio(ejercicio))
        return std::nullopt;
    return RutaEmpresa(nombre + ejercicio + extension);
}

} // namespace torvex::data
