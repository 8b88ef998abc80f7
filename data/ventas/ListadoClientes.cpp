/*
 * Manages the per-user scratch file behind the customer listing: one table of contact data, a path
 * made from company folder and user code, and create, open and close steps on one shared pair of
 * handles. The path is worked out again on each create and open, so both follow the session's
 * current user.
 */
#include "data/ventas/ListadoClientes.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/ventas/RutasVentas.h"
#include "platform/core/Sesion.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseListadoClientes;
dao::RecordsetRef RsListadoCliTabla;

const EsquemaFichero &EsquemaListadoClientes()
{
    // The customer code alone is the primary key, so a customer has one row at most and adding a
    // code already present breaks the key.
    static const EsquemaFichero esquema{
        {"ListadoCliTabla",
         {Texto("ListCliCodigo", 10), Texto("ListCliNombre", 35), Texto("ListCliDomici", 35), Texto("ListCliCposta", 5),
          Texto("ListCliLocali", 35), Texto("ListCliProvin", 35), Texto("ListCliFax", 15), Texto("ListCliTelefono", 15),
          Texto("ListCliTelefono2", 15), Texto("ListCliTelefono3", 15), Texto("ListCliTelefono4", 15),
          Texto("ListPersonConta", 35), Texto("ListCliPais", 35), Texto("ListCliCif", 15)},
         {Primario("ListIndex", {"ListCliCodigo"})}},
    };
    return esquema;
}

std::optional<QString> RutaBDListadoClientes()
{
    const Sesion &s = sesion();
    if (s.CarpetaEmpresa.isEmpty() || !EsCodigoUsuarioParaFichero(s.UsuarioActivo))
        return std::nullopt;
    return RutaEmpresa(QStringLiteral("Listado de Clientes ") + s.UsuarioActivo + QStringLiteral(".MDB"));
}

void CreaBDListadoClientes()
{
    if (const auto ruta = RutaBDListadoClientes())
        CreaFichero(*ruta, EsquemaListadoClientes());
}

void AbreBDListadoClientes()
{
    if (const auto ruta = RutaBDListadoClientes())
        AbreFichero(*ruta, BaseListadoClientes, {{"ListadoCliTabla", &RsListadoCliTabla}});
}

void CierraBDListadoClientes()
{
    CierraFichero(BaseListadoClientes, {&RsListadoCliTabla});
}

} // namespace torvex::data
