#pragma once

#include "documents/carga/CamposCarga.h"

#include <vector>

namespace torvex::documents {

class Documento;

// The loaders of stored sales documents: the document numbered as cText61
// says, in the series of the main toolbar, into the document. The header
// goes into the header boxes (over what the customer's record gives), the
// VAT summary, totals, terms, delivery box and bank; the k-th stored line,
// in line order, into row k, with its extended data and commission, so a
// stored document with gaps in its line numbers comes back closed up. The
// grid grows to hold every line. Each row remembers its stored line number
// for the next save. A number the series does not have changes nothing.
// The same with or without a window: nothing here relies on grid events.
//
// Invoices, returns and proformas (one table; a proforma never shows
// commissions).
void LeerFacturas(Documento &d);
// An invoice not stored yet, its header and lines gathered in memory as they
// would be stored, into the cleared document as LeerFacturas shows a stored
// one; it stays a new document (its lines' commissions are the caller's).
void CargaFacturaNueva(Documento &d, const FilaLeida &cabecera, const std::vector<FilaLeida::Valores> &lineas);
// Delivery notes: also the user's stock-variation file, renewed, with each
// line's units; lines carried into another document in red.
void LeerAlbaranes(Documento &d);
// Customer orders and quotations: lines carried on in red; the stored bank
// joins the customer's accounts.
void LeerPedidos(Documento &d);
void LeerPresupuesto(Documento &d);

} // namespace torvex::documents
