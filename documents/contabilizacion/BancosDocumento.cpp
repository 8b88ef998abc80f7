#include "documents/contabilizacion/BancosDocumento.h"

#include "data/Filas.h"
#include "data/companias/EntidadesBancarias.h"
#include "documents/motor/Documento.h"
#include "platform/dao/Error.h"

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
    int elegido = 0;
    const QString &preasignado = BancoPreasignado();
    if (!preasignado.isEmpty()) {
        for (int i = 0; i < elementos.size(); ++i)
            if (elementos[i].trimmed().left(4) == preasignado) {
                elegido = i;
                break;
            }
    }
    d.c.SeleccionaElemento(combo, elegido);
}

} // namespace torvex::documents
