#pragma once

#include "masters/clientes/FichaCliente.h"

#include <QString>

#include <optional>

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::masters {

// The grid of a customer's periodic billing items, as the customer window and
// the technical-service card lay it out: one item on the row of its line,
// article, description, three dates, kind, period, month, units, price, the
// two tax classes, reason of the cancellation and serial number.
// What each column of that grid takes: the article's code, filled out; the
// dates; units and price of either sign; the two classes by their number;
// text. ConceptoDeFila reads the figures by these kinds.
void DeclaraConceptos(ui::FlexGrid &g);
ConceptoPeriodico ConceptoDeFila(const ui::FlexGrid &g, int fila);
void PonConceptoEnFila(ui::FlexGrid &g, const ConceptoPeriodico &p);

// A number as the customer windows show it: the system's decimal sign, no grouping.
QString TextoNumeroCliente(double d);
// A grid cell's number: the system's notation, or a point for the decimals
// when the cell has no decimal sign of the system's.
std::optional<double> NumeroDeCelda(const QString &celda);

} // namespace torvex::masters
