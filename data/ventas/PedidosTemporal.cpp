/*
 * Describes, locates, creates and opens the print copy of customer orders, with handles separate
 * from those of the yearly file.
 */
#include "data/ventas/PedidosTemporal.h"

#include "data/ModuloFichero.h"
#include "data/ventas/DocumentoVentas.h"
#include "data/ventas/RutasVentas.h"

namespace torvex::data {

dao::DatabaseRef BasePedidosTemporal;
dao::RecordsetRef TablaPedidosTemporal;
dao::RecordsetRef LineasPedidosTemporal;

const EsquemaFichero &EsquemaPedidosTemporal()
{
    static const EsquemaFichero esquema{CabeceraVentasSinCaja(DocumentoPedidos()), LineasVentasSinTpv(DocumentoPedidos())};
    return esquema;
}

std::optional<QString> RutaBDPedidosTemporal()
{
    return RutaFicheroUsuario("PedidosTemporal");
}

void CreaBDPedidosTemporal()
{
    if (const auto ruta = RutaBDPedidosTemporal())
        CreaFichero(*ruta, EsquemaPedidosTemporal());
}

void AbreBDPedidosTemporal()
{
    if (const auto ruta = RutaBDPedidosTemporal())
        AbreFichero(*ruta, BasePedidosTemporal, {{"PedidosTabla", &TablaPedidosTemporal}, {"PEDIDOSLineas", &LineasPedidosTemporal}});
}

} // namespace torvex::data
