#include "finance/fiscal/CuentaEntidad.h"

#include "data/Filas.h"
#include "data/companias/EntidadesBancarias.h"
#include "platform/dao/Error.h"

namespace torvex::finance {

CuentaBancaria LeeCuentaEntidad(const QString &codigo)
{
    try {
        const QString c = codigo.trimmed();
        if (c.isEmpty() || !data::BuscaFila(data::RsENTIDAD, QStringLiteral("ENTIDADINDICE"), {c}))
            return {};
        CuentaBancaria b;
        b.entidad = data::TextoDeCampo(data::RsENTIDAD, "ENTENTIDAD").value_or(QString());
        b.sucursal = data::TextoDeCampo(data::RsENTIDAD, "ENTSUCURSAL").value_or(QString());
        b.digitos = data::TextoDeCampo(data::RsENTIDAD, "ENTDIGCONT").value_or(QString());
        b.cuenta = data::TextoDeCampo(data::RsENTIDAD, "ENTCUENTA").value_or(QString());
        return b;
    } catch (const dao::Error &) {
        return {};
    }
}

} // namespace torvex::finance
