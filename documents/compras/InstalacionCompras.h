#pragma once

#include "documents/carga/AperturaDocumento.h"
#include "documents/grabacion/PasosDocumento.h"

namespace torvex::documents {

// The purchase loaders and writers as the document window's load and save
// dispatchers call them.
class DocumentosCompra : public CargaCompras, public GrabacionCompras
{
public:
    void LeerPedidosCompras(Documento &d) override;
    void LeerAlbaranesCompras(Documento &d) override;
    void LeerFacturasCompras(Documento &d) override;

    bool Instalada() const override { return true; }
    std::vector<dao::DatabaseRef> Bases(const Documento &d) override;
    double GuardaPedidosCompras(Documento &d, RegistroDocumento &r) override;
    double GuardaAlbaranesCompras(Documento &d, RegistroDocumento &r) override;
    double GuardaFacturasCompras(Documento &d, RegistroDocumento &r) override;
};

// Puts them in place of the empty hooks; the program does it once at start-up.
void InstalaCompras();

} // namespace torvex::documents
