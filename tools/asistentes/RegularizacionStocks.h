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

// Recomputes the stock of the chosen articles from the active year's
// documents, counting every one that moved stock once: initial stock (the
// year's opening stock per warehouse where it was carried from the year
// before, else the article's own initial stock), plus
// purchases, minus sales, plus customer returns, from the chosen kind of
// document (delivery notes or invoices) and, of the other kind, what moved
// stock without a document of the chosen kind standing for it (over delivery
// notes, the invoices made without one; over invoices, the delivery notes
// not yet invoiced); a delivery note and the invoice made from it count
// once, with the chosen kind's units. A purchase invoice's lines not taken
// from a purchase delivery note count over either kind, as their save moved
// them in; returns to suppliers, which move no stock when saved, count only
// over invoices (going out).
// Besides the documents, the till's sales (tickets that are not pending) and
// the finished production orders closed in the year (materials out, the
// article made in). Each warehouse's stock row gets what that warehouse adds
// up to (an article's own initial stock counts in "0001", where lines that name no
// warehouse go; codes compare without regard to case, as the stock index
// does), rows are added for warehouses that have moves but no row yet, and
// the article's Stock is the sum of them all. One unit of work: a failure
// leaves every article and stock row as it was. `progreso` sees 0..100.
ResultadoRegularizacion RegularizaStocks(const SeleccionRegularizacion &seleccion, bool sobreFacturas,
                                         const std::function<void(int)> &progreso = {});

} // namespace torvex::tools
