#include "data/maestros/PresupuestosTemporal.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Ejercicio.h"
#include "data/maestros/Presupuestos.h"
#include "platform/core/PathParts.h"
#include "platform/core/Sesion.h"

#include <optional>

namespace torvex::data {

dao::DatabaseRef BasePresupuestosTemporal;
dao::RecordsetRef RsPresupuestoTablaTemporal;
dao::RecordsetRef RsPresupuestoLineasTemporal;

// The user code goes in unchanged, the year trimmed.
std::optional<QString> RutaBDPresupuestosTemporal()
{
    const QString &usuario = sesion().UsuarioActivo;
    const QString ejercicio = sesion().EjercicioActivo.trimmed();
    if (!EsParteDeRutaSegura(usuario) || !EsEjercicioValido(ejercicio))
        return std::nullopt;
    return RutaEmpresa("PresupuestosTemporal " + usuario + " " + ejercicio + ".MDB");
}

const EsquemaFichero &EsquemaPresupuestosTemporal()
{
    // The till and offer fields that close each table of the year's file are left out.
    static const EsquemaFichero esquema = [] {
        EsquemaFichero e = EsquemaPresupuestos();
        e[0].campos.resize(81); // up to PRECOMCampoLibreMemo5
        e[1].campos.resize(42); // up to PRECOM2UnidadesReales
        return e;
    }();
    return esquema;
}

void CreaBDPresupuestosTemporal()
{
    if (const auto r = RutaBDPresupuestosTemporal())
        CreaFichero(*r, EsquemaPresupuestosTemporal());
}

void AbreBDPresupuestosTemporal()
{
    if (const auto r = RutaBDPresupuestosTemporal())
        AbreFichero(*r, BasePresupuestosTemporal,
                    {{"PresupuestoTabla", &RsPresupuestoTablaTemporal},
                     {"PresupuestoLineas", &RsPresupuestoLineasTemporal}});
}

} // namespace torvex::data
