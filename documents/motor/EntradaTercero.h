#pragma once

#include "documents/motor/EnlaceDocumento.h"

namespace torvex::documents {

class Documento;

// Fills the header of a sales document from the customer whose code is in
// the party's box: identity and address, representative, payment method and terms,
// discounts, the voice phone, delivery addresses and carrier, bank accounts,
// and the header state that pricing, totals and saving read. Unlocks the
// panels and the lines. An unknown code offers to create the customer, as
// often as the user answers Yes.
void LeerCliente(Documento &d);

// The same for a purchase document from the supplier in the party's box.
void LeerProveedores(Documento &d);

// The payment method of its box: its code, description and transfer option.
void LeerFormasDePago(Documento &d);

} // namespace torvex::documents
