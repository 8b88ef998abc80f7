#include "documents/grabacion/HistoricoTarifa.h"

#include "data/maestros/Clientes.h"
#include "documents/grabacion/CamposGrabacion.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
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

void guarda(const Documento &d, const QString &cliente, const LineaRegistro &l)
{
    if (d.TarifaPropiaCliente != 1)
        return;
    dao::Recordset *t = Tabla(data::RsTarifasCliente);
    if (!t)
        throw dao::Error(dao::err::ObjectClosed, QStringLiteral("TarifasCliente"));
    const QString articulo = l.articulo.trimmed();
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
    AsignaCampo(*t, QStringLiteral("TariDesArticul"), l.descripcion.trimmed());
    if (!SinNumero(l, &LineaRegistro::precio))
        AsignaCampo(*t, columnaTarifa(d.TarifaCliente), l.precio);
    // The row was read in the save's unit of work: a line that gives the
    // price and description it already has writes nothing, and a card of
    // the customer open elsewhere is not told its prices changed.
    if (!t->EditChangesRow()) {
        t->CancelUpdate();
        return;
    }
    t->Update();
}

} // namespace

void HistoricoTarifa(const Documento &d, const RegistroDocumento &r, int fila)
{
    guarda(d, r.cabecera.tercero.trimmed(), r.lineas[size_t(fila - 1)]);
}

} // namespace torvex::documents
