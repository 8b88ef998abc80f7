#pragma once

#include "documents/motor/DesgloseIva.h"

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

// What a ticket's line collected, VAT included, and the VAT it is charged
// at: its type, or its rate for an article without one.
struct Cobro {
    std::optional<double> tipo;
    double porIva = 0;
    documents::Importe importe;
};

// The till's VAT split, made once, as its ticket is stored: each class's
// base is rounded once from what the class collected and its VAT is the
// rest, never the other way round; the lines share them out.
documents::DesgloseIva RepartoDeLoCobrado(const std::vector<Cobro> &lineas);

// A ticket's line as its delivery note stored it: what it collected, and
// its share of its class's base and VAT with the price without VAT that
// gives that base. `bruto` is nothing for a line the till did not store.
struct LineaDeNota {
    std::optional<double> bruto;
    double base = 0, cuota = 0, precio = 0;
};
LineaDeNota LeeLineaDeNota(const QVariant &importeTpv, const QVariant &importe, const QVariant &cuotaIva,
                           const QVariant &precio);

// The invoice in the document, made from ticket lines, given each document
// line (by row, from 1) as its note stored it. Each invoice line is its
// ticket's line: its price, base and VAT as the note has them, so that the
// note, the ticket's paper and the invoice show one price and the tickets'
// VAT adds up to the invoice's. Each class then totals what its lines
// collected, its VAT what is left once its base is taken, and the totals
// follow, so that the entry balances. Notes whose shares do not add up to
// what their lines collected (stored otherwise) are split again, the
// invoice's lines together. Left as the engine computed it when a line has
// no such amount (a delivery note entered at the desk).
//
// With `recargo`, a customer in the surcharge regime pays the equivalence
// surcharge on top of what was collected: each line takes its VAT type's
// surcharge rate and its share on its base, and the engine's split rounds
// each class's surcharge once, as on the office's invoices. What it adds
// is the invoice's total less what its tickets collected.
void AjustaFacturaDeTickets(documents::Documento &d, const std::vector<LineaDeNota> &lineas, bool recargo = false);

} // namespace torvex::pos
