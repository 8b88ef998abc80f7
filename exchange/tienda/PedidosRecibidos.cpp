/*
 * Lists the shop's pending orders for display, reading orders, customers and lines over the
 * caller's connection. PedidosDeTienda walks the orders and, for each one, reruns two queries
 * prepared beforehand. Amounts pass through numero, and article codes through articulo, which
 * looks them up in the shared RsArticulosTabla.
 */
#include "exchange/tienda/PedidosRecibidos.h"

#include "data/maestros/Articulos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"

#include <QSqlQuery>

#include <exception>

namespace torvex::exchange {

namespace {

// An amount as the grid's number format reads it: the session's decimal sign.
QString numero(const QVariant &v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    // A null or non-numeric value comes back as its own text, so it never turns into 0.00.
    if (!ok || v.isNull())
        return v.toString();
    // Two fixed decimals and no grouping: 1234.5 gives "1234.50", then "1234,50" with a comma as
    // the sign.
    QString t = QString::number(d, 'f', 2);
    t.replace(u'.', sesion().DecimalDelSistema.isEmpty() ? QStringLiteral(",") : sesion().DecimalDelSistema);
    return t;
}

QString articulo(const QString &codigo)
{
    try {
        // The index is chosen before Seek, which searches by it. Both act on the shared table, so
        // its current index and position change for its other users.
        data::RsArticulosTabla->setIndex(QStringLiteral("ARTCODIGOINDICE"));
        data::RsArticulosTabla->Seek(QStringLiteral("="), {codigo});
        if (!data::RsArticulosTabla->noMatch())
            return codigo + u' ' + data::RsArticulosTabla->value(QStringLiteral("Descripcion")).toString();
    } catch (const std::exception &) {
    }
    return codigo + QStringLiteral(" Artículo Inexistente en TorVex");
}

} // namespace

QList<PedidoTienda> PedidosDeTienda(QSqlDatabase base)
{
    QList<PedidoTienda> pedidos;
    if (!base.isValid() || !base.isOpen())
        return pedidos;
    QSqlQuery q(base);
    if (!q.exec(QStringLiteral("SELECT * FROM PEDCLICA WHERE ESTADO = '0' ORDER BY NUMPED")))
        return pedidos;
    QSqlQuery cliente(base), lineas(base);
    // If this fails, orders are still listed, with cliente empty.
    const bool hayClientes = cliente.prepare(QStringLiteral("SELECT CODCLI, NOM FROM CLIENTES WHERE CODCLI = ?"));
    const bool hayLineas = lineas.prepare(QStringLiteral("SELECT * FROM PEDCLILI WHERE NUMPED = ?"));
    while (q.next()) {
        PedidoTienda p;
        p.numero = q.value(QStringLiteral("NUMPED")).toString();
        p.fecha = q.value(QStringLiteral("FECENT")).toString();
        p.importe = numero(q.value(QStringLiteral("TOTPED")));
        if (hayClientes) {
            cliente.bindValue(0, q.value(QStringLiteral("CODCLI")).toString());
            if (cliente.exec() && cliente.next())
                p.cliente = cliente.value(0).toString() + u' ' + cliente.value(1).toString();
            cliente.finish();
        }
        lineas.bindValue(0, p.numero);
        // False tells an order whose lines could not be read from one that has none.
        p.lineasLeidas = hayLineas && lineas.exec();
        while (p.lineasLeidas && lineas.next())
            p.lineas.push_back({lineas.value(QStringLiteral("NUMLIN")).toString(),
                                articulo(lineas.value(QStringLiteral("CODART")).toString().trimmed()),
                                lineas.value(QStringLiteral("CANPED")).toString(),
                                numero(lineas.value(QStringLiteral("SUBTOT")))});
        lineas.finish();
        pedidos.push_back(p);
    }
    return pedidos;
}

} // namespace torvex::exchange
