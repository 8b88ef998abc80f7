#include "documents/motor/Documento.h"

#include "documents/motor/Conversiones.h"

namespace torvex::documents {

Documento::Documento(ControlesDocumento &controles) : c(controles)
{
    // The summary starts with every caption empty.
    for (ResumenClase &k : registro.resumen)
        k.vacias = k.enBlanco = ResumenClase::Todas;
}

QString Documento::DetalleLinea(int fila) const
{
    const auto it = detalles_.find(fila);
    return it == detalles_.end() ? QString() : it->second;
}

void Documento::FijaDetalleLinea(int fila, const QString &texto)
{
    if (fila < 0)
        return;
    if (texto.isEmpty())
        detalles_.erase(fila);
    else
        detalles_[fila] = texto;
}

} // namespace torvex::documents
