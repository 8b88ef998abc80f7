/*
 * Stores blank text, spaces included, as a zero and leaves any other text to AsignaNumero.
 */
#include "documents/compras/CamposCompra.h"

namespace torvex::documents {

void AsignaImporte(dao::Recordset &rs, const QString &campo, const QString &texto)
{
    if (texto.trimmed().isEmpty())
        AsignaCampo(rs, campo, 0.0);
    else
        AsignaNumero(rs, campo, texto);
}

} // namespace torvex::documents
