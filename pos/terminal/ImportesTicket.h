#pragma once

#include <QVariant>

#include <optional>
#include <vector>

namespace torvex::documents {
class Documento;
}

namespace torvex::pos {

// What a ticket collected is the sum of its lines with VAT. Its invoice,
// however and wherever it is made, must add up to the same cents: each VAT
// class's base is rounded once from the class's amount with VAT and its VAT
// is what is left, never the other way round.
struct DesgloseClase {
    double bruto = 0; // with VAT
    double base = 0;
    double cuota = 0; // bruto - base
};
DesgloseClase DesglosaBruto(double bruto, double porcentaje);

// The class's base spread over its lines: each line's base from its own
// amount with VAT, the line of largest amount taking the cents rounding
// leaves, so that the lines add up to the class's base.
std::vector<double> BasesDeLineas(const std::vector<double> &brutos, double porcentaje);

// The invoice in the document, made from ticket lines: each document line's
// amount with VAT (by row, from 1), as its ticket collected it. The lines'
// amounts and VAT and the totals are set from them by the rule above, so
// that the invoice totals what the tickets collected and its entry
// balances. Left as the engine computed it when a line has no such amount
// (a delivery note entered at the desk).
// A stored line's amount with VAT as its ticket collected it, from its
// ImporteTPV and Importe fields; nothing for a line the till did not store
// (no ImporteTPV, or none beside an amount).
std::optional<double> BrutoDeLinea(const QVariant &importeTpv, const QVariant &importe);

void AjustaFacturaDeTickets(documents::Documento &d, const std::vector<std::optional<double>> &brutos);

} // namespace torvex::pos
