#include "documents/grabacion/CamposGrabacion.h"

#include "documents/motor/Conversiones.h"
#include "platform/dao/Error.h"

namespace torvex::documents {

bool AsignaCampo(dao::Recordset &rs, const QString &campo, const QVariant &valor)
{
    try {
        rs.setValue(campo, valor);
        return true;
    } catch (const dao::Error &e) {
        if (e.number() != dao::err::FieldTooSmall && e.number() != dao::err::ConversionError &&
            e.number() != dao::err::ZeroLengthNotAllowed)
            throw;
        return false;
    }
}

bool AsignaNumero(dao::Recordset &rs, const QString &campo, const QString &texto)
{
    const std::optional<double> n = NumeroRegional(texto);
    return n && AsignaCampo(rs, campo, *n);
}

} // namespace torvex::documents
