#include "documents/grabacion/PasosDocumento.h"

namespace torvex::documents {

PasosStock::~PasosStock() = default;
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
