#pragma once

#include "documents/motor/Importe.h"

#include <QString>

#include <optional>

namespace torvex::documents {
class Documento;
}

namespace torvex::pos {

// A payment method of instalments whose invoices leave no receipts: not
// ticked «Incluir en remesas», their receipts are not made, as for an
// office invoice paid by it, and not paid on the spot either, their amount
// stays owed on the customer's account.
struct FormaSinRecibos {
    QString codigo, nombre;
    double plazos = 0;
};
// The method of that code, when it is such a one ("" is "0001", as a save takes it).
std::optional<FormaSinRecibos> PlazosSinRecibos(const QString &formaPago);

struct FacturaHecha {
    double numero = 0; // the invoice stored, 0 when none
    QString motivo;    // why none, when the user has not been told yet
    // The invoice's method when it leaves no receipts, for the user to hear.
    std::optional<FormaSinRecibos> sinRecibos;
    // The equivalence surcharge the invoice adds to what the ticket
    // collected (a customer in the surcharge regime), taken at the till:
    // the invoice's payment takes its whole total.
    documents::Importe recargo;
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
// A customer in the surcharge regime is billed the surcharge on what the
// ticket collected, and the till takes it: it is stored in the same unit as
// money the open session took in the ticket's method (so the count expects
// it), posted by the invoice's payment, never again.
//
// Afterwards the document shows the new invoice, stored.
FacturaHecha FacturaDeTicket(documents::Documento &d);

// Why no ticket of the series can be invoiced today, as FacturaDeTicket
// would find it, said with what to do: the series has no invoice counter,
// or its last invoice is dated after today. Nothing when one can be, so
// that F12 says it before it asks, takes a payment or marks the ticket.
std::optional<QString> RechazoDeFacturaHoy(const QString &serie);

// What a ticket charged, besides its lines, that its invoice keeps whoever
// it is made out to: the seller, the payment method, its terms and the bank
// it was paid through, no document discount, financial expenses or
// withholding, and the VAT as the till charged it. The customer's VAT regime
// is his: one in the surcharge regime pays the surcharge on top.
struct CobroDelTicket {
    QString representante, nombreRepresentante, formaPago, nombreFormaPago, bancoCobro;
    QString plazos, diasEntrePagos, diasDesdeFactura, diaPrimerPago, diaSegundoPago;
    double dtoDocumento = 0, porGastos = 0;
    double dtoProntoPago = 0, dtoComercial1 = 0, dtoComercial2 = 0, aplicarPuntoVerde = 0, opcionTransferencia = 0;
    double exentoIva = 0, porcentajeIrpf = 0, adonIrpf = 0;
};
CobroDelTicket LoCobrado(const documents::Documento &d);
// Puts it back into the document after another customer was read into it.
void ConservaLoCobrado(documents::Documento &d, const CobroDelTicket &c);

// The ticket loaded in the document made out to the customer of that code,
// before FacturaDeTicket: the customer's name, tax code, address, telephone
// and ledger account, and what the ticket charged as it was, so that the
// invoice totals what was collected. False, the ticket's own customer kept,
// when there is no such customer.
bool ClienteDeFactura(documents::Documento &d, const QString &codigo);

} // namespace torvex::pos
