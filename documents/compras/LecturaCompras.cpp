/*
 * Loads all three purchase kinds through the same CargaDocumento; only the kind code that picks
 * the table description differs.
 */
#include "documents/compras/LecturaCompras.h"

#include "documents/carga/CargaDocumento.h"

namespace torvex::documents {

void LeerPedidosCompras(Documento &d) { CargaDocumento(d, *TablasDe(QStringLiteral("CPED"))); }
void LeerAlbaranesCompras(Documento &d) { CargaDocumento(d, *TablasDe(QStringLiteral("CALB"))); }
void LeerFacturasCompras(Documento &d) { CargaDocumento(d, *TablasDe(QStringLiteral("CFAC"))); }

} // namespace torvex::documents
