#include "documents/contabilizacion/BancosDocumento.h"

#include "data/Filas.h"
#include "data/companias/EntidadesBancarias.h"
#include "documents/motor/Documento.h"
#include "platform/dao/Error.h"

#include <algorithm>

namespace torvex::documents {

QString &BancoPreasignado()
{
    static QString banco;
    return banco;
}

void PorqueBancoVoy(Documento &d)
{
    const QString combo = QStringLiteral("Combo2");
    d.c.VaciaElementos(combo);
    if (data::EstaAbierto(data::RsENTIDAD)) {
        dao::Recordset &bancos = *data::RsENTIDAD.get();
        try {
            bancos.setIndex(QStringLiteral("ENTIDADINDICE"));
            for (bancos.MoveFirst(); !bancos.eof(); bancos.MoveNext()) {
                const QVariant nombre = bancos.value("ENTDESCRI");
                // A bank without a name is not offered.
                if (nombre.isNull())
                    continue;
                d.c.AnadeElemento(combo, bancos.value("ENTCODIGO").toString() + u'-' +
                                             nombre.toString().trimmed().left(20) + u'-' +
                                             bancos.value("ENTCUENTA").toString());
            }
        } catch (const dao::Error &) {
        }
    }
    const QStringList elementos = d.c.Elementos(combo);
    if (elementos.isEmpty())
        return;
    const auto posicion = [&elementos](const QString &codigo) -> int {
        for (int i = 0; i < elementos.size(); ++i)
            if (elementos[i].trimmed().left(4) == codigo)
                return i;
        return -1;
    };
    int elegido = BancoPreasignado().isEmpty() ? -1 : posicion(BancoPreasignado());
    // What is paid on the spot goes to the cash until the user picks a bank,
    // in the office as at the till.
    if (elegido < 0)
        elegido = posicion(EntidadCaja);
    d.c.SeleccionaElemento(combo, std::max(elegido, 0));
}

} // namespace torvex::documents
