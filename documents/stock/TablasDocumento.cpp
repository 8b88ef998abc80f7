#include "documents/stock/TablasDocumento.h"

#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/compras/ComprasPedidos.h"
#include "data/maestros/Presupuestos.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "platform/dao/Error.h"

namespace torvex::documents {

dao::Database &TablasDocumento::Base() const
{
    if (!base->isSet())
        throw dao::Error(dao::err::ObjectNotSet, Lineas());
    return **base;
}

const TablasDocumento *TablasDe(const QString &tipo)
{
    static const TablasDocumento tablas[] = {
        {"PRES", &data::BasePresupuestos, "PresupuestoTabla", "PRECOM", "PresupuestoLineas", "PRECOM2", nullptr},
        {"PEDI", &data::BasePedidos, "PedidosTabla", "PEDIDOS", "PEDIDOSLineas", "PEDIDOS2", nullptr},
        {"ALBA", &data::BaseAlbaranes, "AlbaranesTabla", "ALBARAN", "ALBARANESLineas", "ALBARAN2", nullptr},
        {"FACT", &data::BaseFacturas, "FacturaTabla", "FACTURA", "FACTURASLineas", "FACTURAS2", nullptr},
        {"DEVO", &data::BaseFacturas, "FacturaTabla", "FACTURA", "FACTURASLineas", "FACTURAS2", nullptr},
        {"PROF", &data::BaseFacturas, "FacturaTabla", "FACTURA", "FACTURASLineas", "FACTURAS2", nullptr},
        {"CPED", &data::BaseComprasPedidos, "ComprasPedidosTabla", "ComprasPedidos", "ComprasPedidosLineas",
         "ComprasPedidos2", "ComprasPedidosNumeroAlbara"},
        {"CALB", &data::BaseComprasAlbaranes, "ComprasAlbaranesTabla", "COMPRASALBARAN", "COMPRASALBARANESLineas",
         "COMPRASALBARAN2", "COMPRASALBARANNumeroFactur"},
        {"CFAC", &data::BaseComprasFacturas, "ComprasFacturaTabla", "ComprasFactura", "ComprasFacturaSLineas",
         "ComprasFacturaS2", nullptr},
        {"CDEV", &data::BaseComprasFacturas, "ComprasFacturaTabla", "ComprasFactura", "ComprasFacturaSLineas",
         "ComprasFacturaS2", nullptr},
    };
    for (const TablasDocumento &t : tablas)
        if (tipo.trimmed() == QLatin1String(t.tipo))
            return &t;
    return nullptr;
}

} // namespace torvex::documents
