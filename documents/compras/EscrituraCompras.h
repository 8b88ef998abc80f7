#pragma once

#include "platform/dao/Database.h"

#include <vector>

namespace torvex::documents {

class Documento;
struct RegistroDocumento;

// The writers of the purchase kinds, run by the save dispatcher inside its
// unit of work; each returns the number the document was stored under and
// fails with the engine's error, so that the whole save is undone.
//
// A new document takes the number a conversion reserved for it, else the
// next of its kind in the series' counter, drawn past numbers the series
// already holds (the user is told when it is not the number shown); a
// reserved number another document holds is refused, never written over,
// and so is a series without a counter row. A stored one is rewritten under
// its number (stored again when another workstation removed it). The header
// from the boxes, the VAT summary and totals, the bank details of the
// supplier's chosen account and, in a conversion, the document it came
// from; then one line per row with an article, keyed by its row. `r` is
// the save's record of the document.
double GuardaPedidosCompras(Documento &d, RegistroDocumento &r);
// Each line, once stored, brings its article's costs and sale prices up to
// date as the company's option says.
double GuardaAlbaranesCompras(Documento &d, RegistroDocumento &r);
// The journal entry the posting left, and on each line the first receipt
// of the instalments; each line, once stored, brings the supplier's price
// of its article up to date when the supplier asks for it.
double GuardaFacturasCompras(Documento &d, RegistroDocumento &r);

// The files a save of the purchase document shown writes through these
// writers (its kind's file, the articles or the suppliers when their prices
// follow), and no others.
std::vector<dao::DatabaseRef> BasesCompras(const Documento &d);

} // namespace torvex::documents
