/*
 * Keeps the session user's shipping-label file: describes its single table, works out its path,
 * and creates, opens and closes it through one shared database handle and recordset. Creating does
 * not touch those handles, so a caller creates first and then opens.
 */
#include "data/ventas/EtiquetasEnvio.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/ventas/RutasVentas.h"
#include "platform/core/Sesion.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseEtiquetasEnvio;
dao::RecordsetRef RsETIENVIOALBTAB;

const EsquemaFichero &EsquemaEtiquetasEnvio()
{
    // The key joins the delivery note's number, date and series with the parcel number, so a note
    // of three parcels takes three rows that differ in ETIENVIOALBNUMBULTO.
    static const EsquemaFichero esquema{
        {"ETIENVIOALBTAB",
         {NumeroDeDocumento("ETIENVIOALBNUMALB"), Fecha("ETIENVIOALBFECHA"), SerieDeDocumento("ETIENVIOALBCANAL"), Recuento("ETIENVIOALBBULTO"),
          Numero("ETIENVIOALBNUMBULTO"), Texto("ETIENVIOALBCODCLI", 10), Texto("ETIENVIOALBNOMCLI", 35),
          Texto("ETIENVIOALBDIRENVIO", 35), Texto("ETIENVIOALBCODPOSTAL", 5), Texto("ETIENVIOALBLOCALIDAD", 35),
          Texto("ETIENVIOALBPROVINCIA", 35), Texto("ETIENVIOALBTELEFONO", 9)},
         {Primario("ETIENVIOALBINDICE",
                   {"ETIENVIOALBNUMALB", "ETIENVIOALBFECHA", "ETIENVIOALBCANAL", "ETIENVIOALBNUMBULTO"})}},
    };
    return esquema;
}

std::optional<QString> RutaBDEtiquetasEnvio()
{
    const Sesion &s = sesion();
    // An empty user code passes this check, and the name is then "ETIQUETAS_ENVIO .MDB".
    if (s.CarpetaEmpresa.isEmpty() || !EsCodigoUsuarioParaFichero(s.UsuarioActivo))
        return std::nullopt;
    return RutaEmpresa(QStringLiteral("ETIQUETAS_ENVIO ") + s.UsuarioActivo + QStringLiteral(".MDB"));
}

void CreaBDEtiquetasEnvio()
{
    if (const auto ruta = RutaBDEtiquetasEnvio())
        CreaFichero(*ruta, EsquemaEtiquetasEnvio());
}

void AbreBDEtiquetasEnvio()
{
    if (const auto ruta = RutaBDEtiquetasEnvio())
        AbreFichero(*ruta, BaseEtiquetasEnvio, {{"ETIENVIOALBTAB", &RsETIENVIOALBTAB}});
}

void CierraBDEtiquetasEnvio()
{
    CierraFichero(BaseEtiquetasEnvio, {&RsETIENVIOALBTAB});
}

} // namespace torvex::data
