/*
 * Supplies the default stock steps, which forward to the stock functions, and keeps the
 * implementation in use for three interfaces. Each interface has a slot with a built-in default
 * and a pointer to a replacement; the accessors return the replacement while one is set, and the
 * Fija functions change it.
 */
#include "documents/grabacion/PasosDocumento.h"

#include "documents/stock/MovimientosStock.h"
#include "documents/stock/Reservas.h"

namespace torvex::documents {

PasosStock::~PasosStock() = default;

std::vector<dao::DatabaseRef> PasosStock::Bases(const Documento &d)
{
    return BasesStock(d);
}

void PasosStock::DescontarStock(const Documento &d, const RegistroDocumento &r, int origen)
{
    // The namespace is spelled out because the bare name would find this member first and call
    // itself without end.
    documents::DescontarStock(d, r, origen);
}

void PasosStock::AumentaStock(const Documento &d, const RegistroDocumento &r)
{
    documents::AumentaStock(d, r);
}

void PasosStock::CalculaPendienteRecibirLineas(const Documento &d, const RegistroDocumento &r, int tipo)
{
    ActualizaPendientesPedido(d, r, tipo);
}

void PasosStock::DevuelveStockLinea(const Documento &d, const RegistroDocumento &r, double linea, const QString &articulo,
                                    const QString &almacen, double cantidad)
{
    documents::DevuelveStockLinea(d, r, linea, articulo, almacen, cantidad);
}

PasosContables::~PasosContables() = default;
GrabacionCompras::~GrabacionCompras() = default;

namespace {

// The pointer is borrowed: an installed object must live until it is replaced or set back to
// nullptr. A reference taken earlier from an accessor does not follow the change.
template <typename T>
struct Instalado {
    T vacio;
    T *actual = nullptr;
    T &get() { return actual ? *actual : vacio; }
};

// A local static is built on first use, so a step can be installed even while other globals are
// being initialised.
Instalado<PasosStock> &stock()
{
    static Instalado<PasosStock> i;
    return i;
}
Instalado<PasosContables> &contables()
{
    static Instalado<PasosContables> i;
    return i;
}
Instalado<GrabacionCompras> &compras()
{
    static Instalado<GrabacionCompras> i;
    return i;
}

} // namespace

PasosStock &pasosStock() { return stock().get(); }
PasosContables &pasosContables() { return contables().get(); }
GrabacionCompras &grabacionCompras() { return compras().get(); }
void FijaPasosStock(PasosStock *p) { stock().actual = p; }
void FijaPasosContables(PasosContables *p) { contables().actual = p; }
void FijaGrabacionCompras(GrabacionCompras *p) { compras().actual = p; }

} // namespace torvex::documents
