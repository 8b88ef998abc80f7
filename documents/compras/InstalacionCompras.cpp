/*
 * Passes the load and save calls of the purchase kinds on to the namespace's free functions,
 * through one object registered for both roles.
 */
#include "documents/compras/InstalacionCompras.h"

#include "documents/compras/EscrituraCompras.h"
#include "documents/compras/LecturaCompras.h"

namespace torvex::documents {

// The documents:: prefix is needed: without it the name would find this member first, and the call
// would recurse without end.
void DocumentosCompra::LeerPedidosCompras(Documento &d) { documents::LeerPedidosCompras(d); }
void DocumentosCompra::LeerAlbaranesCompras(Documento &d) { documents::LeerAlbaranesCompras(d); }
void DocumentosCompra::LeerFacturasCompras(Documento &d) { documents::LeerFacturasCompras(d); }

std::vector<dao::DatabaseRef> DocumentosCompra::Bases(const Documento &d) { return BasesCompras(d); }
double DocumentosCompra::GuardaPedidosCompras(Documento &d, RegistroDocumento &r)
{
    return documents::GuardaPedidosCompras(d, r);
}
double DocumentosCompra::GuardaAlbaranesCompras(Documento &d, RegistroDocumento &r)
{
    return documents::GuardaAlbaranesCompras(d, r);
}
double DocumentosCompra::GuardaFacturasCompras(Documento &d, RegistroDocumento &r)
{
    return documents::GuardaFacturasCompras(d, r);
}

void InstalaCompras()
{
    // Static, because both hooks receive its address and go on using it after this function
    // returns.
    static DocumentosCompra compras;
    FijaCargaCompras(&compras);
    FijaGrabacionCompras(&compras);
}

} // namespace torvex::documents
