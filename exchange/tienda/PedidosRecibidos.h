#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace torvex::exchange {

struct LineaPedidoTienda {
    QString linea;
    QString articulo; // code and description, or code and " Artículo Inexistente en TorVex"
    QString unidades;
    QString importe;
};

// One pending order of the shop, its cells as the orders page shows them.
struct PedidoTienda {
    QString numero;
    QString cliente; // the shop's code and name of the customer, or empty
    QString fecha;
    QString importe;
    bool lineasLeidas = true; // false when the lines query failed
    QList<LineaPedidoTienda> lineas;
};

// The shop's orders still pending (state "0"), by number, with their
// customer and lines; each line's article looked up among the company's.
// A query that fails ends what it was reading; nothing is retried.
QList<PedidoTienda> PedidosDeTienda(QSqlDatabase base);

} // namespace torvex::exchange
