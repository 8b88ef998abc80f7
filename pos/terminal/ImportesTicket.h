#pragma once

#include <QVariant>

#include <optional>
#include <vector>

namespace torvex::documents {
class Documento;
}

namespace torvex::pos {

// A stored line's amount with VAT as its ticket collected it, from its
// ImporteTPV and Importe fields; nothing for a line the till did not store
// (no ImporteTPV, or none beside an amount).
std::optional<double> BrutoDeLinea(const QVariant &importeTpv, const QVariant &importe);

// The invoice in the document, made from ticket lines: each document line's
// amount with VAT (by row, from 1), as its ticket collected it. What a
// ticket collected is the sum of its lines with VAT, and its invoice must
// add up to the same cents however and wherever it is made: each VAT
// class's base is rounded once from the class's amount with VAT and its VAT
// is what is left, never the other way round; the lines' amounts and VAT
// are their shares of those, and the totals follow, so that the entry
// balances. Left as the engine computed it when a line has no such amount
// (a delivery note entered at the desk).
void AjustaFacturaDeTickets(documents::Documento &d, const std::vector<std::optional<double>> &brutos);

} // namespace torvex::pos
