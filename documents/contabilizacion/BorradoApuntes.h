#pragma once

#include <QString>

namespace torvex::documents {

class Documento;
struct RegistroDocumento;

// Before a stored document is posted again, its earlier entries leave the
// journal, with their lines still waiting for the accounting export, and
// Documento::AsientoDocumento takes the number stored with the document
// (Documento::AsientoPagoDocumento its payment entry's), so that the new
// entries keep them and a re-save leaves no gap in the year's numbers. When a line to remove lies in a locked period
// or entry nothing is removed, the user is told and AsientoRechazado is
// thrown: the save that ran it keeps nothing.

// A sales invoice or return: its own entry and its payment entry, the lines
// of its number and series posted by a sales invoice or a return (other
// documents' lines with the same number stay), and its VAT-book record.
void BorraApuntes(Documento &d, const RegistroDocumento &r);

// A purchase invoice: the entry whose number it stores, and its payment
// entry (on the supplier's account, with its document and series).
void BorraApuntesCompras(Documento &d, const RegistroDocumento &r);

// The lines of entry `asiento` still waiting for the accounting export, taken
// out before the entry leaves the journal to be posted again in place.
void QuitaExportacionDeAsiento(const QString &asiento);

// The lines of entry `asiento` that carry the document, series and concept
// given (a posting of its own that a caller made for a document, such as an
// import's payment entry). Returns the entry's number when no other line
// stands under it, so that posting it again keeps it; else 0.
double BorraApuntesDeConcepto(const QString &asiento, const QString &documento, const QString &canal,
                              const QString &concepto);

} // namespace torvex::documents
