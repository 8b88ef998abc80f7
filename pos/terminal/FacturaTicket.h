#pragma once

#include <QString>

namespace torvex::documents {
class Documento;
}

namespace torvex::pos {

struct FacturaHecha {
    double numero = 0; // the invoice stored, 0 when none
    QString motivo;    // why none, when the user has not been told yet
};

// Turns the ticket the document holds (a delivery note of the till's
// series, as read from storage) into a sales invoice of the same series,
// dated today, with the ticket's customer, lines and amounts. One unit of
// work: the invoice number drawn, the invoice, its journal entry and the
// ticket lines' links to it land together or not at all, so two tills never
// store one number and a failure leaves no gap. The invoice moves no stock
// (the ticket did) and each of its lines names the ticket. A ticket that
// was not read, a series without counters or a ticket invoiced already
// draws nothing and stores nothing.
//
// Afterwards the document shows the new invoice, stored.
FacturaHecha FacturaDeTicket(documents::Documento &d);

} // namespace torvex::pos
