/*
 * Keeps the per-user file that holds delivery notes for a report. Its layout comes from the same
 * builders as the year's file, in their shortened forms, and opening sets handles separate from
 * those of that file.
 */
#include "data/ventas/AlbaranesTemporal.h"

#include "data/ModuloFichero.h"
#include "data/ventas/DocumentoVentas.h"
#include "data/ventas/RutasVentas.h"

namespace torvex::data {

dao::DatabaseRef BaseAlbaranesTemporal;
dao::RecordsetRef TablaAlbaranesTemporal;
dao::RecordsetRef LineasAlbaranesTemporal;

const EsquemaFichero &EsquemaAlbaranesTemporal()
{
    // Lacks the index by till that the year's file adds, since its fields are cut here.
    static const EsquemaFichero esquema{CabeceraVentasSinCaja(DocumentoAlbaranes()), LineasVentasSinTpv(DocumentoAlbaranes())};
    return esquema;
}

std::optional<QString> RutaBDAlbaranesTemporal()
{
    return RutaFicheroUsuario("AlbaranesTemporal");
}

void CreaBDAlbaranesTemporal()
{
    if (const auto ruta = RutaBDAlbaranesTemporal())
        CreaFichero(*ruta, EsquemaAlbaranesTemporal());
}

void AbreBDAlbaranesTemporal()
{
    if (const auto ruta = RutaBDAlbaranesTemporal())
        AbreFichero(*ruta, BaseAlbaranesTemporal, {{"AlbaranesTabla", &TablaAlbaranesTemporal}, {"ALBARANESLineas", &LineasAlbaranesTemporal}});
}

} // namespace torvex::data
