#pragma once

#include <QString>

#include <optional>

namespace torvex::documents {

class Documento;

// The loaders of the purchase kinds; none loads anything until installed.
class CargaCompras
{
public:
    virtual ~CargaCompras();
    virtual void LeerPedidosCompras(Documento &) {}
    virtual void LeerAlbaranesCompras(Documento &) {}
    virtual void LeerFacturasCompras(Documento &) {}
};

// The loaders in use (not owned; nullptr puts the empty one back).
CargaCompras &cargaCompras();
void FijaCargaCompras(CargaCompras *c);

// How a stored document of a kind is opened: the list of the lookup dialog
// that offers the stored documents of the kind in the current series, and
// its loader. Nothing for a kind that is not opened this way.
struct AperturaDocumento {
    int tipoBusqueda = 0;
    void (*cargador)(Documento &) = nullptr;
};
std::optional<AperturaDocumento> AperturaDe(const QString &tipoDocumento);

// Loads the document chosen in the lookup, its number as the list gave it:
// the number box takes it unchanged, the kind's loader runs, and the panels
// and the lines are unlocked (also when the loader found nothing).
void CargaDocumentoElegido(Documento &d, const AperturaDocumento &apertura, const QString &numero);

// A stored document of the kind opened by its number as the window opens
// it, for a driver without one: every file the load reads held first (a
// save another workstation is making there waited for, at most
// EsperaMaximaCarga), then the document cleared and loaded. When the wait
// runs out, the engine's 3218 naming the busy file, and the document as it
// was. Nothing for a kind not opened this way; DocumentoCargado says
// whether the number was there.
void AbreDocumentoGuardado(Documento &d, const QString &tipo, const QString &numero);

} // namespace torvex::documents
