#include "documents/compras/InstalacionCompras.h"

#include "documents/compras/EscrituraCompras.h"
#include "documents/compras/LecturaCompras.h"

namespace torvex::documents {

void DocumentosCompra::LeerPedidosCompras(Documento &d) { documents::LeerPedidosCompras(d); }
void DocumentosCompra::LeerAlbaranesCompras(Documento &d) { documents::LeerAlbaranesCompras(d); }
void DocumentosCompra::LeerFacturasCompras(Documento &d) { documents::LeerFacturasCompras(d); }

std::vector<dao::DatabaseRef> DocumentosCompra::Bases(const Documento &d) { return BasesCompras(d); }
double DocumentosCompra::GuardaPedidosCompras(Documento &d) { return documents::GuardaPedidosCompras(d); }
double DocumentosCompra::GuardaAlbaranesCompras(Documento &d) { return documents::GuardaAlbaranesCompras(d); }
double DocumentosCompra::GuardaFacturasCompras(Documento &d) { return documents::GuardaFacturasCompras(d); }

void InstalaCompras()
{
    static DocumentosCompra compras;
    FijaCargaCompras(&compras);
    FijaGrabacionCompras(&compras);
}

} // namespace torvex::documents
