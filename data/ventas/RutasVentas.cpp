/*
 * Builds the paths of the yearly and per-user sales files from the session, and gives none when a
 * part that goes into the name fails its check.
 */
#include "data/ventas/RutasVentas.h"

#include "data/ModuloFichero.h"
#include "platform/core/PathParts.h"
#include "platform/core/Sesion.h"

namespace torvex::data {

namespace {

bool esEjercicio(const QString &anio)
{
    if (anio.size() != 4)
        return false;
    for (QChar c : anio) {
        // Compares with ASCII digits because QChar::isDigit would also accept the digits of other
        // scripts.
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

bool EsCodigoUsuarioParaFichero(const QString &codigo)
{
    if (codigo.isEmpty())
        return true;
    if (!EsParteDeRutaSegura(codigo))
        return false;
    // The company folder may live on a shared Windows folder.
    for (QChar c : codigo) {
        if (QStringView(u"<>:\"|?*").contains(c))
            return false;
    }
    return true;
}

std::optional<QString> RutaFicheroEjercicio(const QString &palabra)
{
    const Sesion &s = sesion();
    if (s.CarpetaEmpresa.isEmpty() || !esEjercicio(s.EjercicioActivo))
        return std::nullopt;
    return RutaEmpresa(palabra + s.EjercicioActivo + ".MDB");
}

std::optional<QString> RutaFicheroUsuario(const QString &palabra)
{
    const Sesion &s = sesion();
    // Trimmed once and used for both the check and the name: " 2026 " gives 2026 here, while
    // RutaFicheroEjercicio returns nothing for it.
    const QString anio = s.EjercicioActivo.trimmed();
    if (s.CarpetaEmpresa.isEmpty() || !esEjercicio(anio) || !EsCodigoUsuarioParaFichero(s.UsuarioActivo))
        return std::nullopt;
    return RutaEmpresa(palabra + " " + s.UsuarioActivo + " " + anio + ".MDB");
}

} // namespace torvex::data
