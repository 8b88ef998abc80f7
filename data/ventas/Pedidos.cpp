/*
 * Handles the customer order file of the session's company and fiscal year: schema, path,
 * creation, opening and closing, with one database handle and two recordsets shared by all
 * callers.
 */
#include "data/ventas/Pedidos.h"

#include "data/ModuloFichero.h"
#include "data/RastroDocumentos.h"
#include "data/ventas/DocumentoVentas.h"
#include "data/ventas/RutasVentas.h"

namespace torvex::data {

dao::DatabaseRef BasePedidos;
dao::RecordsetRef TablaPedidos;
dao::RecordsetRef LineasPedidos;

const EsquemaFichero &EsquemaPedidos()
{
    static const EsquemaFichero esquema = ConRastro({CabeceraVentas(DocumentoPedidos()), LineasVentas(DocumentoPedidos())});
    return esquema;
}

std::optional<QString> RutaBDPedidos()
{
    return RutaFicheroEjercicio("Pedidos");
}

void CreaBDPedidos()
{
    if (const auto ruta = RutaBDPedidos())
        CreaFichero(*ruta, EsquemaPedidos());
}

void AbreBDPedidos()
{
    if (const auto ruta = RutaBDPedidos())
        AbreFichero(*ruta, BasePedidos, {{"PedidosTabla", &TablaPedidos}, {"PEDIDOSLineas", &LineasPedidos}});
}

void CierraBDPedidos()
{
    // Names the same handles that AbreBDPedidos fills; a table added there has to be added here
    // too.
    CierraFichero(BasePedidos, {&TablaPedidos, &LineasPedidos});
}

} // namespace torvex::data
