/*
 * Reads the company's banks into the document's collection bank list and then has one selected;
 * with the table closed, the list is shown empty.
 */
#include "documents/contabilizacion/BancosDocumento.h"

#include "data/Filas.h"
#include "data/companias/EntidadesBancarias.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "platform/dao/Error.h"

namespace torvex::documents {

void PorqueBancoVoy(Documento &d)
{
    QStringList lista;
    if (data::EstaAbierto(data::RsENTIDAD)) {
        dao::Recordset &bancos = *data::RsENTIDAD.get();
        // A read error isn't reported: the banks gathered before it are still offered.
        try {
            bancos.setIndex(QStringLiteral("ENTIDADINDICE"));
            for (bancos.MoveFirst(); !bancos.eof(); bancos.MoveNext()) {
                const QVariant nombre = bancos.value("ENTDESCRI");
                // A bank without a name is not offered.
                if (nombre.isNull())
                    continue;
                lista << bancos.value("ENTCODIGO").toString() + u'-' + nombre.toString().trimmed().left(20) + u'-' +
                             bancos.value("ENTCUENTA").toString();
            }
        } catch (const dao::Error &) {
        }
    }
    MuestraElementos(d, &CabeceraRegistro::bancoCobro, lista);
    // Comes after the list is filled, since the choice is made among its items.
    EligeBancoDeCobro(d);
}

} // namespace torvex::documents
