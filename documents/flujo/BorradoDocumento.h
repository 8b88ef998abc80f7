#pragma once

namespace torvex::documents {

class Documento;

// How a deletion ended.
enum class Borrado {
    Hecho,      // the document is gone, with what it did undone
    Rechazado,  // its kind's rule keeps it; the user has been told
    Nada,       // nothing stored to delete (a new document, or one gone already)
    Fallo,      // the files refused it: nothing changed, and the user has been told
};

// Deletes the stored document shown (its number, in its own series) and
// undoes what it did, all in one unit of work, so that a deletion repeated
// or cut short never undoes anything twice. The stock each line gives back
// is what the document's trace says its own saves moved, whichever road
// stored it (nothing for a document whose road moves no stock), and each
// line frees the line it came from:
// - a quotation only while none of its lines was carried on;
// - an order only while all its lines are pending, releasing their
//   reservations and the quotation lines they came from;
// - a delivery note while a line of it is pending: its pending lines give
//   their stock back and release the order lines they came from (reserved
//   again) or the quotation lines; a line carried into an invoice hands what
//   it moved over to its invoice line, which gives it back in turn;
// - an invoice, under the company's lock of posted invoices: its journal
//   entry and receipts go, its lines not taken from a delivery note give
//   their stock back, and the delivery-note, order (reserved again) or
//   quotation lines they came from are pending again;
// - a return: its journal entry and receipts go and the stock it put in
//   goes out again;
// - a purchase order releases its pending receipt while it was not carried
//   on; a purchase delivery note not yet invoiced takes out the stock it put
//   in and frees its purchase order (an invoiced one is refused, as a sales
//   note is); a purchase invoice, under the company's lock, loses its
//   journal entry and payables, takes out the stock its lines not taken from
//   a delivery note put in, and frees its delivery notes.
// A source line is released only from the document the deleted line says
// it came from, in the series it lies in. What hangs on the document and
// goes with it (AnexosDocumento: its trace, its commission rows, its
// receipts and their collections) goes in the same unit.
// The refusals are told in a message box; the caller then clears the window.
Borrado BorrarDocumento(Documento &d);

// Whether the deletion of the document shown would be refused, by the
// company's lock or its kind's rule, as the files stand now: then the user
// is told why (and what to do), and true. Asked before the deletion is
// asked about, so that nothing refused is asked first; the deletion checks
// again in its own unit.
bool BorradoRechazado(Documento &d);

} // namespace torvex::documents
