/*
 * Reads the sales documents that still have unconverted lines, straight from the sales databases,
 * and answers two small questions for code that works with them. A type code picks a table
 * description, from which one SQL text is built for quotations, orders and delivery notes alike.
 * The joined rows come back one per line and are folded into documents, whose amounts are then
 * worked out from those lines. Database errors are caught here and turned into fallback results,
 * so callers see no dao::Error.
 */
#include "documents/ciclo/ventana/PendientesCiclo.h"

#include "data/maestros/Clientes.h"
#include "data/maestros/Presupuestos.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Pedidos.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QVariantList>

namespace torvex::documents {

namespace {

struct Fuente {
    // Address of the shared handle, not a copy, so each read sees the database as it is at that
    // moment, even though the descriptions are built once.
    dao::DatabaseRef *base;
    const char *cabecera, *lineas; // tables
    const char *c, *l;             // field prefixes
    bool filtra;                   // quotations take no filter
    bool recortaFormaPago;         // orders trim the code, delivery notes take it as typed
    bool sinTickets = false;       // a till's tickets are its own to invoice
};

const Fuente *fuente(const QString &tipo)
{
    static const Fuente presupuestos{&data::BasePresupuestos, "PresupuestoTabla", "PresupuestoLineas", "PRECOM",
                                     "PRECOM2", false, false};
    static const Fuente pedidos{&data::BasePedidos, "PedidosTabla", "PEDIDOSLineas", "PEDIDOS", "PEDIDOS2", true, true};
    static const Fuente albaranes{&data::BaseAlbaranes, "AlbaranesTabla", "ALBARANESLineas", "ALBARAN", "ALBARAN2",
                                  true, false, true};
    if (tipo == QLatin1String("PRES"))
        return &presupuestos;
    if (tipo == QLatin1String("PEDI"))
        return &pedidos;
    if (tipo == QLatin1String("ALBA"))
        return &albaranes;
    return nullptr;
}

} // namespace

// Pads the whole part of the number with zeros to ten digits: 123 gives "0000000123". Longer
// numbers are not cut.
QString ClaveDocumento(double numero)
{
    return QString::number(qint64(numero)).rightJustified(10, QLatin1Char('0'));
}

// Returns an empty list for an unknown type, a database that is not open or a failed read. The
// inner join leaves out documents with no pending line, and a null DocuVa counts as pending.
std::vector<DocumentoPendiente> LeePendientes(const QString &tipo, const QString &serie,
                                              const FiltroPendientes &filtro)
{
    std::vector<DocumentoPendiente> out;
    const Fuente *f = fuente(tipo);
    if (!f || !*f->base)
        return out;
    const QString c = QString::fromLatin1(f->c), l = QString::fromLatin1(f->l);
    QString sql = QStringLiteral("SELECT c.%1Numero AS numero, c.%1Fecha AS fecha, c.%1Nombrecli AS cliente, "
                                 "c.%1Total AS total, l.%2Linea AS linea, l.%2DesArticulo AS articulo, "
                                 "l.%2Cantidad AS cantidad, l.%2Importe AS importe FROM %3 AS c INNER JOIN %4 AS l "
                                 "ON c.%1Canal = l.%2Canal AND c.%1Numero = l.%2Numero "
                                 "WHERE c.%1Canal = ? AND COALESCE(l.%2DocuVa, 0) = 0")
                      .arg(c, l, QString::fromLatin1(f->cabecera), QString::fromLatin1(f->lineas));
    if (f->sinTickets)
        sql += QStringLiteral(" AND TRIM(COALESCE(c.%1CodigoCaja, '')) = ''").arg(c);
    // Values are bound by position, so each condition added below must append its values in the
    // order of its question marks.
    QVariantList p{serie};
    if (f->filtra) {
        // The payment method brings the date and customer ranges with it.
        const bool fecha = filtro.porFecha || filtro.porFormaPago;
        const bool cliente = filtro.porCliente || filtro.porFormaPago;
        if (fecha) {
            sql += QStringLiteral(" AND DATEVALUE(c.%1Fecha) BETWEEN DATEVALUE(?) AND DATEVALUE(?)").arg(c);
            p << filtro.desde.toString(QStringLiteral("dd/MM/yyyy")) << filtro.hasta.toString(QStringLiteral("dd/MM/yyyy"));
        }
        if (cliente) {
            sql += QStringLiteral(" AND c.%1Numcli BETWEEN ? AND ?").arg(c);
            p << filtro.clienteDesde << filtro.clienteHasta;
        }
        if (filtro.porFormaPago) {
            sql += QStringLiteral(" AND c.%1NumFPAGO = ?").arg(c);
            p << (f->recortaFormaPago ? filtro.formaPago.trimmed() : filtro.formaPago);
        }
    }
    sql += QStringLiteral(" ORDER BY c.%1Nombrecli, c.%1Numero, l.%2Linea").arg(c, l);
    try {
        dao::RecordsetRef q = (*f->base)->OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
        for (; !q->eof(); q->MoveNext()) {
            const double numero = q->value("numero").toDouble();
            // A change of number starts a new document. This relies on the ORDER BY keeping the
            // lines of one document together.
            if (out.empty() || out.back().numero != numero) {
                DocumentoPendiente d;
                d.numero = numero;
                d.cliente = q->value("cliente").toString();
                d.fecha = q->value("fecha").toString();
                d.importe = q->value("total").toDouble();
                out.push_back(std::move(d));
            }
            LineaPendiente linea;
            linea.linea = q->value("linea").toDouble();
            linea.articulo = q->value("articulo").toString();
            linea.cantidad = q->value("cantidad").toDouble();
            linea.importe = q->value("importe").toDouble();
            out.back().lineas.push_back(std::move(linea));
        }
        q->Close();
    } catch (const dao::Error &) {
        // Drops whatever was gathered before the error, so a half-read list is never returned.
        return {};
    }
    for (DocumentoPendiente &d : out) {
        double suma = 0;
        for (const LineaPendiente &linea : d.lineas)
            suma += linea.importe;
        // The pending lines replace the header total: with a total of 150 and pending lines of 40
        // and 60, the amount becomes 100. A sum of zero keeps the header total.
        if (suma != 0)
            d.importe = suma;
    }
    return out;
}

// Looks the customer up by exact name. Grouping is the default when the database is closed, the
// field is null or the read fails; a name not found gives false, and otherwise only the value 1
// gives true.
bool LeerAgruparAlbaranes(const QString &nombre)
{
    if (!data::BaseClientes)
        return true;
    try {
        dao::RecordsetRef q = data::BaseClientes->OpenRecordset(
            QStringLiteral("SELECT AgruparAlbaranes FROM ClientesTabla WHERE CliNombre = ?"),
            dao::RecordsetType::Snapshot, {nombre});
        if (q->eof())
            return false;
        const QVariant v = q->value("AgruparAlbaranes");
        q->Close();
        if (v.isNull())
            return true;
        return v.toString().trimmed().toDouble() == 1;
    } catch (const dao::Error &) {
        return true;
    }
}

} // namespace torvex::documents
