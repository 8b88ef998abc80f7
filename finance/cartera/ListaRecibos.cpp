/*
 * Reads a portfolio's open receipts for the list, rereads one of them, and deletes one. The
 * readers share reciboDe, which copies a row into a ReciboPendiente, whether it comes from a query
 * or from the shared RsACUCARTERATABLA. Rereading and deleting go through ReleeRecibo, whose empty
 * answer means the receipt can be used and leaves that recordset on its row. The readers report a
 * database error only as an empty result, while the deletion tells the user.
 */
#include "finance/cartera/ListaRecibos.h"

#include "data/Filas.h"
#include "data/companias/FormasPago.h"
#include "data/companias/RecibosCartera.h"
#include "data/compras/ComprasFacturas.h"
#include "finance/cartera/AccionesRecibo.h"
#include "finance/cartera/ReciboListado.h"
#include "finance/cartera/ReglasCartera.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Dialogos.h"

namespace torvex::finance {

namespace {

// Goes from the purchase invoice to its payment form, and from the form's flags to the kind of
// payment. A closed database, a missing invoice or an unknown form gives Ninguno, so the list is
// still shown.
ReciboPendiente::Pago pagoDeFactura(double factura, const QString &serie)
{
    try {
        if (!data::BaseComprasFacturas.isSet() || !data::BaseComprasFacturas->isOpen())
            return ReciboPendiente::Pago::Ninguno;
        dao::RecordsetRef q = data::BaseComprasFacturas->OpenRecordset(
            QStringLiteral("SELECT ComprasFacturaNumFPAGO FROM ComprasFacturaTabla WHERE ComprasFacturaNumero = ? "
                           "AND ComprasFacturaCanal = ?"),
            dao::RecordsetType::Snapshot, {factura, serie});
        if (q->eof())
            return ReciboPendiente::Pago::Ninguno;
        const QString forma = q->value(0).toString().trimmed();
        q->Close();
        if (!data::BuscaFila(data::RsFORMASPAGO, QStringLiteral("FORMASPAGOINDICE"), {forma}))
            return ReciboPendiente::Pago::Ninguno;
        const dao::Recordset &f = *data::RsFORMASPAGO;
        // The promissory note is tested first, so a form with both flags at 1 counts as Pagare.
        if (ValorDeTexto(f.value("FORMIMPRIPAGARE").toString()) == 1)
            return ReciboPendiente::Pago::Pagare;
        if (ValorDeTexto(f.value("FORMIMPRITALON").toString()) == 1)
            return ReciboPendiente::Pago::Talon;
    } catch (const dao::Error &) {
        // a purchase invoice that cannot be read shows the number alone
    }
    return ReciboPendiente::Pago::Ninguno;
}

// Copies the current row and does not move the recordset, so the caller must have it on a valid
// row. huella is taken from the same row as the other fields and so matches them.
ReciboPendiente reciboDe(const dao::Recordset &q)
{
    ReciboPendiente r;
    r.ejercicio = q.value("ACUCARTERAEJERCICIO").toString().trimmed();
    r.serie = q.value("ACUCARTERACANAL").toString().trimmed();
    r.numero = q.value("ACUCARTERANUMRECIBO").toString();
    r.fechaRecibo = q.value("ACUCARTERAFECHARECIBO");
    r.factura = q.value("ACUCARTERAFACTURA").toDouble();
    r.fechaFactura = q.value("ACUCARTERAFECHAFACTURA");
    r.vencimiento = q.value("ACUCARTERAVENCIMIENTO");
    r.cliente = q.value("ACUCARTERACODIGOCLIENTE").toString();
    r.nombre = q.value("ACUCARTERADESCRICLIENTE").toString();
    r.importe = q.value("ACUCARTERAIMPORTE").toDouble();
    r.pagado = q.value("ACUCARTERAIMPPAGADO").toDouble();
    r.pendiente = q.value("ACUCARTERAIMPPENDIENTE").toDouble();
    r.huella = HuellaRecibo(q);
    return r;
}

} // namespace

std::vector<ReciboPendiente> LeeRecibosPendientes(const QString &codigoCartera, bool proveedores,
                                                  const QString &serie)
{
    std::vector<ReciboPendiente> out;
    try {
        // The year is not filtered, so receipts of every year come back, sorted by customer name
        // and then by due date.
        dao::RecordsetRef q = data::BaseRecibosCartera->OpenRecordset(
            QStringLiteral("SELECT * FROM ACUCARTERATABLA WHERE ACUCARTERACODIGO = ? AND ACUCARTERARNUMREMESAS IS "
                           "NULL ORDER BY ACUCARTERADESCRICLIENTE, ACUCARTERAVENCIMIENTO"),
            dao::RecordsetType::Snapshot, {codigoCartera});
        for (; !q->eof(); q->MoveNext()) {
            if (q->value("ACUCARTERAESRECIBO").toString() != QStringLiteral("1"))
                continue;
            out.push_back(reciboDe(*q));
        }
        q->Close();
    } catch (const dao::Error &) {
        // Rows already read are dropped too, so a partial list is not passed off as the whole one.
        return {};
    }
    // Done once the query is closed, with one invoice lookup per receipt. Customers' receipts skip
    // it and keep the default pago.
    if (proveedores)
        for (ReciboPendiente &r : out)
            r.pago = pagoDeFactura(r.factura, serie.trimmed());
    return out;
}

std::optional<ReciboPendiente> LeeReciboPendiente(const QString &ejercicio, const QString &codigoCartera,
                                                  double factura, const QString &numero, const QString &serie)
{
    try {
        // reciboDe must follow at once, before anything else moves the shared recordset.
        if (ReleeRecibo({ejercicio, codigoCartera, factura, numero, serie}).isEmpty())
            return reciboDe(*data::RsACUCARTERATABLA);
    } catch (const dao::Error &) {
        // unreadable: as if gone
    }
    return std::nullopt;
}

bool BorraRecibo(const QString &ejercicio, const QString &codigoCartera, double factura, const QString &numero,
                 const QString &serie, const QStringList &listado)
{
    try {
        // Opened before the reread, so that the check and the deletion belong to the same unit of
        // work.
        dao::UnitOfWork trabajo(data::BaseRecibosCartera);
        const QString cambio = ReleeRecibo({ejercicio, codigoCartera, factura, numero, serie, listado});
        if (!cambio.isEmpty()) {
            // Rolled back before the message, so that the unit does not stay open while the user
            // reads it.
            trabajo.rollback();
            AvisaReciboCambiado(NombreRecibo(numero, factura, serie), cambio, QStringLiteral("eliminado"));
            return false;
        }
        // Deletes the current row, which is the receipt only because ReleeRecibo has just placed
        // the recordset there; nothing may move it in between.
        data::RsACUCARTERATABLA->Delete();
        trabajo.commit();
    } catch (const dao::Error &e) {
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido eliminar el recibo %1: %2")
                                  .arg(numero.trimmed(), e.description()),
                              ui::vbOKOnly | ui::vbCritical, QStringLiteral("TorVex.- Cartera"));
        return false;
    }
    return true;
}

} // namespace torvex::finance
