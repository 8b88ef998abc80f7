/*
 * Ties a document's record to the controls that show it, if there are any. With controls, each
 * change they report is gathered into the record through the binding functions; without them the
 * record stands alone with a given number of rows. Extended line descriptions are kept beside it,
 * by row.
 */
#include "documents/motor/Documento.h"

#include "documents/motor/EnlaceDocumento.h"

#include "documents/motor/Conversiones.h"
#include "session/inicio/EstadoSesion.h"

namespace torvex::documents {

ControlesDocumento::~ControlesDocumento() = default;

void ControlesDocumento::PideFoco(const QString &) {}

void ControlesDocumento::MuestraStock(const QString &) {}

namespace {

// The summary starts with every caption empty.
void resumenVacio(RegistroDocumento &r)
{
    for (ResumenClase &k : r.resumen)
        k.vacias = k.enBlanco = ResumenClase::Todas;
}

} // namespace

MascarasDocumento MascarasDeLaEmpresa()
{
    const session::EstadoSesion &e = session::estado();
    // The amounts mask decides for all three: when it is empty, the other two are ignored as well.
    if (e.MascaraImportes.isEmpty())
        return {};
    return {e.MascaraCantidades, e.MascaraPrecios, e.MascaraImportes};
}

Documento::Documento(ControlesDocumento &controles) : vista(&controles)
{
    resumenVacio(registro);
    controles.AvisaCambios({
        [this](const QString &control) { RecogeCaja(*this, control); },
        [this](int f1, int c1, int f2, int c2) { RecogeCeldas(*this, f1, c1, f2, c2); },
        [this](int fila, int n) { RecogeFilasPuestas(*this, fila, n); },
        [this](int fila, int n) { RecogeFilasQuitadas(*this, fila, n); },
        [this](int columna) { RecogeEnvio(*this, columna); },
    });
    // Picks up what the controls already hold, as the callbacks report only later changes.
    RecogeControles(*this);
}

Documento::~Documento()
{
    // The callbacks capture this, so they are withdrawn before the document goes; the controls
    // must therefore outlive it.
    if (vista)
        vista->AvisaCambios({});
}

Documento::Documento(int filas) : vista(nullptr)
{
    resumenVacio(registro);
    FijaFilas(*this, filas);
}

QString Documento::DetalleLinea(int fila) const
{
    const auto it = detalles_.find(fila);
    return it == detalles_.end() ? QString() : it->second;
}

void Documento::FijaDetalleLinea(int fila, const QString &texto)
{
    // An empty text erases the entry, so reading that row gives an empty string again.
    if (fila < 0)
        return;
    if (texto.isEmpty())
        detalles_.erase(fila);
    else
        detalles_[fila] = texto;
}

} // namespace torvex::documents
