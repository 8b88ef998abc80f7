#pragma once

#include "documents/motor/MientrasGraba.h"

#include <QDate>
#include <QString>

#include <map>
#include <optional>
#include <utility>

namespace torvex::dao {
class Database;
}

namespace torvex::documents {

// The purchases an article's cost is worked out from: every line of the
// fiscal year that brings the article in, dated up to the day (no date: the
// whole year). The delivery notes' lines, and the purchase invoices' own
// lines; an invoice's line carried from its delivery note is that note's
// purchase, and an invoice whose road buys nothing into the stock (an
// expense) is none. A line of negative units is a return to the supplier.

// An article's unit cost on a date, the one figure every reader of a cost
// takes (a sale's margin, its commission row, the commissions, the customer
// and article statistics, a purchase line's proposed price, the inventory
// listing, the bills of materials), by the company's cost option: "01" the
// average of its purchases (their amounts over their units, returns taken
// off, to the cent), or the article's own average cost when they give none;
// "02" its last purchase price, or the article's own when it has no
// purchase; any other option 0. An article not on file, and never bought,
// costs 0. Fails with the engine's error.
double CosteArticulo(const QString &articulo, const QDate &fecha = {});

// The average of the article's purchases, to the cent; nothing when they
// come to no units. Fails with the engine's error.
std::optional<double> CosteMedioCompras(const QString &articulo, const QDate &fecha = {});

// The unit price of the article's last purchase (by date, then number and
// line; a return, or a line without a price, is no purchase price); nothing
// when it has none. Fails with the engine's error.
std::optional<double> UltimaCompra(const QString &articulo, const QDate &fecha = {});

// While one lives on this thread, a purchases file found without a single
// line is not asked again for each line's cost: a save holds the files it
// only reads for its whole length, so no line can appear there meanwhile.
// A file in the running unit of work (the save may write it) is asked every
// time.
class CostesDeUnaGrabacion : public MientrasGraba<CostesDeUnaGrabacion> {
public:
    // Whether the file of purchase lines `tabla` of `base` holds none, asked once.
    static bool SinLineas(dao::Database &base, const QString &tabla);

private:
    std::map<std::pair<const dao::Database *, QString>, bool> sinLineas_;
};

// Whether the company values its articles at their average cost ("01").
bool CosteEsPrecioMedio();

// The field of the article's record that holds its cost by the company's
// option: "MedioCoste" ("01"), "UltCompra" ("02"); empty for any other.
QString CampoCosteArticulo();

// The article's record brought to its purchases as they stand now, after
// a purchase was stored, changed or deleted: its average cost and its last
// purchase price, whatever the option that updates sale prices; a figure
// its purchases no longer give stays as it was. An article not on file
// changes nothing. Runs inside the caller's unit of work and fails with the
// engine's error.
void GuardaCostesArticulo(const QString &articulo);

} // namespace torvex::documents
