#pragma once

#include <QString>

namespace torvex::data {

// Links between articles and the bills that make them, and the stock step of
// the production windows. Codes always reach the queries as values.

// Some bill makes this article.
bool ExisteEscandalloArticulo(const QString &articulo);
// A bill that makes the article (the first the file gives), or empty.
QString LeeEscandalloArticulo(const QString &articulo);
// The article a bill makes, or the bill code itself when it names none.
QString LeeArticuloEscandallo(const QString &escandallo);
// True for a service; throws the engine's 3021 when the article is unknown.
bool EsArticuloServicio(const QString &articulo);

// The next order sequence of the fiscal year's prefix, eight digits; a
// proposal only (empty when the orders cannot be read).
QString CalculaSiguienteOrden();

// Adds `cantidad` into one numeric field of the fiscal year's stock row of an
// article and warehouse, making the row when missing. Services, unknown
// articles, warehouses that read as 0 and (unless `incluyeEscandallos`)
// articles a bill makes are left alone. A non-empty `ultimaEntrada` becomes
// the row's last-entry date. A move of the units in stock leaves the
// article's Stock the sum of its warehouses. Engine failures reach the
// caller, so that the unit of work around it is undone whole.
void SumaCampoStock(const QString &articulo, const QString &almacen, const QString &campo, double cantidad,
                    bool incluyeEscandallos, const QString &ultimaEntrada = QString());

// Whether a warehouse code names a stock row: digits only, not all zeros.
bool AlmacenMueveStock(const QString &almacen);

// The row write of SumaCampoStock alone, for a caller that has made its
// checks: warehouses that read as 0 are still left alone.
void SumaEnFilaStock(const QString &articulo, const QString &almacen, const QString &campo, double cantidad,
                     const QString &ultimaEntrada = QString());

} // namespace torvex::data
