#pragma once

#include "documents/contabilizacion/Asiento.h"

namespace torvex::documents {

class Documento;
struct RegistroDocumento;

// The journal entries of the documents the window saves. Each builder reads
// the document's record as its totals leave it and gives the entry line by line, in
// the order the preview shows them; the ledger accounts the entry needs and
// the chart lacks (discounts, financial charges, the customer's, a return's
// or a purchase's accounts) are added on the way, also for the preview.

// The concept of a sales document's withholding line, before the document's
// number; the line goes to the customer's borne withholding (a purchase's
// to the company's own, see ColumnaRetencion).
inline constexpr const char *ConceptoRetencionVenta = "Retención fra. ";

// A sales invoice: the customer, discount and withholding to the debit; one
// line per sales account, per VAT and surcharge class, the green-dot levy and
// the financial charges to the credit. With `abono`, a customer return: the
// same on the other side, the sales on "708" return accounts.
Asiento AsientoVenta(Documento &d, const RegistroDocumento &r, bool abono);

// A purchase invoice: runs of lines on one purchase account, VAT and
// surcharge classes and financial charges to the debit; the supplier,
// discount and withholding to the credit.
Asiento AsientoCompra(Documento &d, const RegistroDocumento &r);

// The entry the document would have, for the journal preview: a return's,
// a purchase's, or for a quotation, order, delivery note or invoice the
// invoice's; none for other kinds. Nothing is written.
Asiento AsientoParaVista(Documento &d, const RegistroDocumento &r);

// The postings of a save. Outside the journal preview they write the entry
// (GrabaAsiento) and leave its number in Documento::NumeroAsientoActual,
// "" when there was nothing to write; a stored document keeps the number
// its removal found (Documento::AsientoDocumento). They first fix the number
// the document is stored under (Documento::NumeroContable). A pre-assigned
// document number makes the document a new one.
void contable(Documento &d, const RegistroDocumento &r);
void ContableAbonos(Documento &d, const RegistroDocumento &r);
void ContableCompras(Documento &d, const RegistroDocumento &r);

} // namespace torvex::documents
