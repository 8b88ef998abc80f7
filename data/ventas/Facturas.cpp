/*
 * Defines the invoice file's schema, locates it by company and fiscal year, and creates, opens and
 * closes it through one database handle and two recordsets shared by all callers.
 */
#include "data/ventas/Facturas.h"

#include "data/ModuloFichero.h"
#include "data/RastroDocumentos.h"
#include "data/ventas/DocumentoVentas.h"
#include "data/ventas/RutasVentas.h"

namespace torvex::data {

dao::DatabaseRef BaseFacturas;
dao::RecordsetRef TablaFacturas;
dao::RecordsetRef LineasFacturas;

const EsquemaFichero &EsquemaFacturas()
{
    static const EsquemaFichero esquema = ConRastro({CabeceraVentas(DocumentoFacturas()), LineasVentas(DocumentoFacturas())});
    return esquema;
}

std::optional<QString> RutaBDFacturas()
{
    return RutaFicheroEjercicio("Facturas");
}

void CreaBDFacturas()
{
    if (const auto ruta = RutaBDFacturas())
        CreaFichero(*ruta, EsquemaFacturas());
}

void AbreBDFacturas()
{
    // Without a path the three handles stay as they were, so a caller has to check them before
    // use.
    if (const auto ruta = RutaBDFacturas())
        AbreFichero(*ruta, BaseFacturas, {{"FacturaTabla", &TablaFacturas}, {"FACTURASLineas", &LineasFacturas}});
}

void CierraBDFacturas()
{
    CierraFichero(BaseFacturas, {&TablaFacturas, &LineasFacturas});
}

} // namespace torvex::data
