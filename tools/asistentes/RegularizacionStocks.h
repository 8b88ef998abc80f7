#pragma once

#include <QString>

#include <functional>

namespace torvex::tools {

// Which articles a regularisation takes: every one, one code, or a range of
// codes in the database's text order. Codes are matched exactly as typed.
struct SeleccionRegularizacion {
    enum class Modo { Todos, Uno, Rango };
    Modo modo = Modo::Todos;
    QString articulo; // Uno
    QString desde;    // Rango
    QString hasta;
};

struct ResultadoRegularizacion {
    bool grabado = false; // false: nothing at all was written
    qint64 articulos = 0; // articles recomputed
    QString error;        // the engine's reason when nothing was written
};

// Recomputes the stock of the chosen articles from the active year's lines:
// initial stock plus purchases minus sales, from delivery notes or invoices,
// and what else moves stock: the till's sales (tickets that are not pending;
// with invoices, those not carried into one) and the finished production
// orders closed in the year (materials out, the article made in). Each
// warehouse's stock row gets what that warehouse adds up to (the initial
// stock counts in "0001", where lines that name no warehouse go; codes
// compare without regard to case, as the stock index does), rows are added
// for warehouses that have moves but no row yet, and the article's Stock is
// the sum of them all. One unit of work: a failure leaves every article and
// stock row as it was. `progreso` sees 0..100.
ResultadoRegularizacion RegularizaStocks(const SeleccionRegularizacion &seleccion, bool sobreFacturas,
                                         const std::function<void(int)> &progreso = {});

} // namespace torvex::tools
