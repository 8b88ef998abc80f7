/*
 * Maps a purchase document kind to its tables, field prefixes, indexes and recordsets by searching
 * a fixed table.
 */
#include "documents/grabacion/TablasCompras.h"

#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/compras/ComprasPedidos.h"

namespace torvex::documents {

// A return finds the CFAC entry, so the tipo of the result does not tell it from an invoice; a
// caller that must know keeps its own kind.
const ClaseCompras *ClaseComprasDe(const QString &tipoDocumento)
{
    // Built on the first call and kept, so the pointers handed out stay valid. The last three
    // members are addresses of the global references, not copies of them, so a file opened later
    // is seen through the same entry.
    static const ClaseCompras clases[] = {
        {"CPED", "ComprasPedidosTabla", "ComprasPedidos", "ComprasPedidosNumIndice", "ComprasPedidosLineas",
         "ComprasPedidos2", "ComprasPedidosLineaIndice", &data::BaseComprasPedidos, &data::RsComprasPedidosTabla,
         &data::RsComprasPedidosLineas},
        {"CALB", "ComprasAlbaranesTabla", "COMPRASALBARAN", "ComprasAlbaranesNumIndice", "COMPRASALBARANESLineas",
         "COMPRASALBARAN2", "COMPRASALBARANESLineaIndice", &data::BaseComprasAlbaranes, &data::RsComprasAlbaranesTabla,
         &data::RsCOMPRASALBARANESLineas},
        {"CFAC", "ComprasFacturaTabla", "ComprasFactura", "ComprasFacturaNumIndice", "ComprasFacturaSLineas",
         "ComprasFacturaS2", "ComprasFacturaSLineaIndice", &data::BaseComprasFacturas, &data::RsComprasFacturaTabla,
         &data::RsComprasFacturaSLineas},
    };
    // Returns to suppliers are kept with the invoices.
    const QString tipo = tipoDocumento.trimmed() == QLatin1String("CDEV") ? QStringLiteral("CFAC") : tipoDocumento.trimmed();
    for (const ClaseCompras &k : clases)
        if (k.tipo == tipo)
            return &k;
    return nullptr;
}

} // namespace torvex::documents
