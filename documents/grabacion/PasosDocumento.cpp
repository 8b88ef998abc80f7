#include "documents/grabacion/PasosDocumento.h"

#include "documents/stock/MovimientosStock.h"
#include "documents/stock/Reservas.h"

namespace torvex::documents {

PasosStock::~PasosStock() = default;

std::vector<dao::DatabaseRef> PasosStock::Bases(const Documento &d)
{
    return BasesStock(d);
}

void PasosStock::DescontarStock(Documento &d, int origen)
{
    documents::DescontarStock(d, origen);
}

void PasosStock::AumentaStock(Documento &d)
{
    documents::AumentaStock(d);
}

void PasosStock::CalculaPendienteRecibirLineas(Documento &d, int tipo)
{
    ActualizaPendientesPedido(d, tipo);
}

void PasosStock::DevuelveStockLinea(Documento &d, const QString &articulo, const QString &almacen, double cantidad)
{
    documents::DevuelveStockLinea(d, articulo, almacen, cantidad);
}
PasosContables::~PasosContables() = default;
GrabacionCompras::~GrabacionCompras() = default;

namespace {

template <typename T>
struct Instalado {
    T vacio;
    T *actual = nullptr;
    T &get() { return actual ? *actual : vacio; }
};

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
