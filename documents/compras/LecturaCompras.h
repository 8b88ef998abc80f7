#pragma once

namespace torvex::documents {

class Documento;

// The loaders of stored purchase documents: the document numbered as
// cText61 says, in the series of the main toolbar, into the document as it
// was stored; nothing is recomputed. The supplier's record is read first
// (its VAT position, withholding and accounts, for lines typed afterwards)
// and the stored header goes over it: boxes, VAT summary, totals, delivery
// address, terms, and the stored bank as the choice of the supplier's
// accounts (joining the list when the supplier no longer has it). Line n
// goes back to row n, so gaps in the line numbers stay where they were and
// a re-save writes the same keys; the grid grows to hold the highest line.
// Each row remembers its stored line for the next save. A number the series
// does not have changes nothing.
void LeerPedidosCompras(Documento &d);
// Delivery notes: also the user's stock-variation file, renewed, with each
// line's units.
void LeerAlbaranesCompras(Documento &d);
// Invoices and returns to suppliers (one table).
void LeerFacturasCompras(Documento &d);

} // namespace torvex::documents
