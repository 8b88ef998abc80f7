#pragma once

// What the stock rows of the open year and the articles' own figures say of
// each other, read from the open files.

#include "data/companias/Stocks.h"
#include "data/maestros/Articulos.h"
#include "platform/dao/Recordset.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace torvex::test {

// The articles (services apart) whose Stock is not the sum of their rows'
// units, or whose StockVenta is not that less StockMin (an empty figure
// counting 0): "code: Stock s, filas r, StockVenta v" each, in code order. Empty when
// every article agrees with its rows.
inline QStringList StockDescuadrado()
{
    std::map<QString, double> filas;
    dao::RecordsetRef s = data::BaseStocks->OpenRecordset(
        QStringLiteral("SELECT CSTOCKARTICULO, CSTOCKSTOCK FROM CSTOCK"), dao::RecordsetType::Snapshot);
    for (; !s->eof(); s->MoveNext())
        filas[s->value(0).toString().trimmed().toUpper()] += s->value(1).toDouble();
    s->Close();
    QStringList descuadrados;
    dao::RecordsetRef a = data::BaseArticulos->OpenRecordset(
        QStringLiteral("SELECT ArtCodigo, Stock, StockVenta, StockMin, TipoEsServicio FROM ArticulosTabla "
                       "ORDER BY ArtCodigo"),
        dao::RecordsetType::Snapshot);
    for (; !a->eof(); a->MoveNext()) {
        const QString servicio = a->value(4).toString().trimmed();
        if (!servicio.isEmpty() && servicio != QLatin1String("0"))
            continue;
        const QString codigo = a->value(0).toString();
        const double suma = filas[codigo.trimmed().toUpper()];
        const double stock = a->value(1).toDouble();
        const double venta = a->value(2).toDouble();
        if (std::abs(stock - suma) > 1e-9 || std::abs(venta - (stock - a->value(3).toDouble())) > 1e-9)
            descuadrados << QStringLiteral("%1: Stock %2, filas %3, StockVenta %4").arg(codigo).arg(stock).arg(suma).arg(venta);
    }
    a->Close();
    return descuadrados;
}

// The rows with units still booked into or out of production: "code
// warehouse: ent.prod e, sal.prod s" each.
inline QStringList PendienteDeProduccion()
{
    QStringList pendientes;
    dao::RecordsetRef s = data::BaseStocks->OpenRecordset(
        QStringLiteral("SELECT CSTOCKARTICULO, CSTOCKALMACEN, CSTOCKENTPRODUC, CSTOCKSALIRPRODUC FROM CSTOCK "
                       "WHERE IFNULL(CSTOCKENTPRODUC, 0) <> 0 OR IFNULL(CSTOCKSALIRPRODUC, 0) <> 0 "
                       "ORDER BY CSTOCKARTICULO, CSTOCKALMACEN"),
        dao::RecordsetType::Snapshot);
    for (; !s->eof(); s->MoveNext())
        pendientes << QStringLiteral("%1 %2: ent.prod %3, sal.prod %4")
                          .arg(s->value(0).toString(), s->value(1).toString())
                          .arg(s->value(2).toDouble())
                          .arg(s->value(3).toDouble());
    s->Close();
    return pendientes;
}

// For EXPECT_TRUE: every article agrees with its rows, or which do not.
inline ::testing::AssertionResult StockCuadrado()
{
    const QStringList d = StockDescuadrado();
    if (d.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << d.join(u'\n').toStdString();
}

// For EXPECT_TRUE: no row has units booked into or out of production.
inline ::testing::AssertionResult NadaPendienteDeProduccion()
{
    const QStringList p = PendienteDeProduccion();
    if (p.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << p.join(u'\n').toStdString();
}

} // namespace torvex::test
