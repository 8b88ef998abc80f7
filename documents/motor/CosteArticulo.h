#pragma once

#include "data/companias/CostesCompras.h"
#include "documents/motor/MientrasGraba.h"

#include <QDate>
#include <QString>

#include <map>
#include <utility>

namespace torvex::dao {
class Database;
}

namespace torvex::documents {

// An article's unit cost on a date, the one figure every reader of a cost
// takes (a sale's margin, its commission row, the commissions, the customer
// and article statistics, a purchase line's proposed price, the inventory
// listing, the bills of materials), by the company's cost option over the
// open year's purchases up to the day, as the one rule works them out
// (data::AplicaCompras): "01" their average, with the stock carried into the
// year at the cost carried; "02" the last purchase's net unit price, or the
// cost carried. Where the rule gives none (nothing bought by then, nothing
// carried), the article's own card; any other option 0. An article not on
// file, and never bought, costs 0. Fails with the engine's error.
double CosteArticulo(const QString &articulo, const QDate &fecha = {});

// What the open year's purchases of the article come to by the date (no
// date: the whole year), both options side by side. Fails with the
// engine's error.
data::EstadoCoste EstadoCosteArticulo(const QString &articulo, const QDate &fecha = {});

// While one lives on this thread, a purchases file found without a single
// line is not asked again for each line's cost: a save holds the files it
// only reads for its whole length, so no line can appear there meanwhile.
// A file in the running unit of work (the save may write it) is asked every
// time. The costs the open year carried in are written only when the year
// opens or by the year before it, never by a save of this year: asked once.
class CostesDeUnaGrabacion : public MientrasGraba<CostesDeUnaGrabacion> {
public:
    // Whether the file of purchase lines `tabla` of `base` holds none, asked once.
    static bool SinLineas(dao::Database &base, const QString &tabla);
    // Whether the open year carried no cost in, asked once.
    static bool SinArrastre(dao::Database &stocks);

private:
    std::map<std::pair<const dao::Database *, QString>, bool> sinLineas_;
    std::map<const dao::Database *, bool> sinArrastre_;
};

// Whether the company values its articles at their average cost ("01").
bool CosteEsPrecioMedio();

// The field of the article's record that holds its cost by the company's
// option: "MedioCoste" ("01"), "UltCompra" ("02"); empty for any other.
QString CampoCosteArticulo();

// The costs brought to the article's purchases as they stand now, after a
// purchase was stored, changed or deleted: the cost each later year carries
// in, and the article's card (its average cost and its last purchase price,
// whatever the option that updates sale prices) with what the company's
// latest year ends with; a figure the rule no longer gives stays as it was.
// An article not on file keeps its card. Runs inside the caller's unit of
// work and fails with the engine's error.
void GuardaCostesArticulo(const QString &articulo);

} // namespace torvex::documents
