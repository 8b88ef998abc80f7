#include "documents/grabacion/HistoricoTarifa.h"

#include "data/maestros/Clientes.h"
#include "documents/grabacion/CamposGrabacion.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Documento.h"
#include "documents/motor/FuentesDocumento.h"
#include "platform/dao/Error.h"

namespace torvex::documents {

namespace {

// The letter is taken as stored: a lower-case one is no letter.
QString columnaTarifa(const QString &letra)
{
    if (letra.size() == 1 && letra[0] >= u'A' && letra[0] <= u'E')
        return QStringLiteral("TariTar%1").arg(letra[0].unicode() - u'A' + 1);
    return QStringLiteral("TariTar1");
}

} // namespace

void HistoricoTarifa(Documento &d, int fila)
{
    using C = ColumnasLinea;
    if (d.TarifaPropiaCliente != 1)
        return;
    dao::Recordset *t = Tabla(data::RsTarifasCliente);
    if (!t)
        throw dao::Error(dao::err::ObjectClosed, QStringLiteral("TarifasCliente"));
    const QString cliente = d.T(QStringLiteral("cText72")).trimmed();
    const QString articulo = d.L(fila, C::Articulo).trimmed();
    t->setIndex(QStringLiteral("TariIndice"));
    t->Seek(QStringLiteral("="), {cliente, articulo});
    if (t->noMatch())
        t->AddNew();
    else
        t->Edit();
    // A code too long for its field cannot key a row: none is kept for it.
    if (!AsignaCampo(*t, QStringLiteral("TariCodCliente"), cliente) ||
        !AsignaCampo(*t, QStringLiteral("TariCodArticul"), articulo)) {
        t->CancelUpdate();
        return;
    }
    AsignaCampo(*t, QStringLiteral("TariDesArticul"), d.L(fila, C::Descripcion).trimmed());
    AsignaNumero(*t, columnaTarifa(d.TarifaCliente), d.L(fila, C::Precio));
    t->Update();
}

} // namespace torvex::documents
