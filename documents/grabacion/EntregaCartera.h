#pragma once

namespace torvex::documents {

class Documento;

// What the document's payment method (cText8) asks of a save.
struct OpcionesPago {
    bool cartera = false; // its receipts go into the receivables portfolio
    bool prepago = false; // paid at once
};

// An invoice saved with an empty payment box is paid by the company's first
// method, "0001": the box (and its name, cText5) take it before the header
// is written, so the stored invoice says how it was paid.
void CompletaFormaPago(Documento &d);

// The payment method of the document, as its invoice is stored (after
// CompletaFormaPago); a code the methods do not hold asks for nothing.
OpcionesPago OpcionesFormaPago(Documento &d);

// A stored invoice saved again with a payment method that no longer goes
// through the portfolio: its pending receipts go; one already collected or
// remitted refuses the save (GrabacionRechazada), as deletion does.
void QuitaRecibosSinCartera(Documento &d);

// Hands a stored invoice or return to the receivables side, after its
// header and before its lines: its receipts into the portfolio when its
// payment method sends them there, then, for an invoice paid at once (never
// a return), the payment posted in cash (a "999" entity in Combo2) or
// through the bank chosen. The receipts step may leave
// Documento::NumeroReciboCartera for the lines.
void EntregaCartera(Documento &d);

} // namespace torvex::documents
