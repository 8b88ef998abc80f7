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
    QStringList elementos;
    if (data::EstaAbierto(data::RsENTIDAD)) {
        dao::Recordset &bancos = *data::RsENTIDAD.get();
        try {
            bancos.setIndex(QStringLiteral("ENTIDADINDICE"));
            for (bancos.MoveFirst(); !bancos.eof(); bancos.MoveNext())
                elementos << bancos.value(QStringLiteral("ENTCODIGO")).toString() + u'-'
                                 + bancos.value(QStringLiteral("ENTDESCRI")).toString().trimmed().left(20) + u'-'
                                 + bancos.value(QStringLiteral("ENTCUENTA")).toString();
        } catch (const dao::Error &) {
        }
    }
    for (const QString &e : elementos)
        d.c.AnadeElemento(combo, e);
    if (elementos.isEmpty())
        return;
    // A bank that is no longer there leaves the first one chosen.
    int elegido = 0;
    const QString preasignado = BancoPreasignado().trimmed();
    if (!preasignado.isEmpty())
        for (int i = 0; i < elementos.size(); ++i)
            if (elementos[i].left(4) == preasignado) {
                elegido = i;
                break;
            }
    d.c.SeleccionaElemento(combo, elegido);
}

} // namespace torvex::documents
