#pragma once

namespace torvex::documents {

class Documento;
struct RegistroDocumento;

// What the document's payment method asks of a save.
struct OpcionesPago {
    bool cartera = false; // its receipts go into the receivables portfolio
    bool prepago = false; // paid at once
};

// A new invoice saved with an empty payment method is paid by the company's
// first method, "0001": the document (its code and name) and the record
// take it before the header is written, so the stored invoice says how it
// was paid. A stored one empty keeps the method it was stored with, none
// included (an expense still owed).
void CompletaFormaPago(Documento &d, RegistroDocumento &r);

// The payment method of the document, as its invoice is stored (after
// CompletaFormaPago); a code the methods do not hold asks for nothing.
OpcionesPago OpcionesFormaPago(Documento &d, RegistroDocumento &r);

// A stored invoice saved again with a payment method that no longer goes
// through the portfolio: its pending receipts go; one already collected or
// remitted refuses the save (GrabacionRechazada), as deletion does.
void QuitaRecibosSinCartera(Documento &d, const RegistroDocumento &r);

// The payment of an invoice paid at once: posted in cash when the bank it
// is paid through is a "999" entity, else through that bank.
void PagaAlContado(Documento &d, const RegistroDocumento &r);

// Hands a stored invoice or return to the receivables side, after its
// header and before its lines: its receipts into the portfolio when its
// payment method sends them there, then, for an invoice paid at once, its
// payment (PagaAlContado), and for a return of such a method its refund
// (unless the method also leaves its credit in the portfolio). The receipts step may leave
// Documento::NumeroReciboCartera for the lines. The record is the save's,
// showing the number the document is stored under.
void EntregaCartera(Documento &d, RegistroDocumento &r);

} // namespace torvex::documents
