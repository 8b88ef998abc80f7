#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace torvex::documents {

// An article's unit cost on a date, the one figure every reader of a cost
// takes (a sale's margin, its commission row, the commissions, the customer
// and article statistics, a purchase line's proposed price), by the company's
// cost option: "01" the average of the fiscal year's purchase delivery-note
// lines dated up to that day (their amounts over their units, to the cent),
// or the article's own average cost when it has none; "02" its last purchase
// price; any other option 0. An article not on file, and never bought,
// costs 0. Fails with the engine's error.
double CosteArticulo(const QString &articulo, const QDate &fecha);

// The average of the fiscal year's purchase delivery-note lines of the
// article dated up to that day, to the cent; nothing when they come to no
// units. Fails with the engine's error.
std::optional<double> CosteMedioCompras(const QString &articulo, const QDate &fecha);

// Whether the company values its articles at their average cost ("01").
bool CosteEsPrecioMedio();

// The field of the article's record that holds its cost by the company's
// option: "MedioCoste" ("01": the purchases keep it at the average of the
// year's delivery notes), "UltCompra" ("02"); empty for any other option.
QString CampoCosteArticulo();

} // namespace torvex::documents
