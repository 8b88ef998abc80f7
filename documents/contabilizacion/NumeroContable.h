#pragma once

namespace torvex::documents {

class Documento;
struct RegistroDocumento;

// The number a document is stored under by the save that posts it: a stored
// document's own; a pre-assigned one; for a new document the number its
// writer will draw (the counter of its kind and series plus 1, past numbers
// the series already holds), which the save's unit of work keeps for it.
// Under the journal preview, the number the window shows.
double NumeroEnGrabacion(const Documento &d, const RegistroDocumento &r);

} // namespace torvex::documents
