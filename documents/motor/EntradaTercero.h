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

// The payment method of its box: its code, description and transfer option,
// the bank it is paid through and, when it is another than the one the
// header's terms were given for, its terms (the party's own method brings
// back the terms of the party's card).
void LeerFormasDePago(Documento &d);

// A stored document's header just loaded over what its party's card gave:
// its own method's transfer option and bank, and its stored terms as that
// method's.
void FormaPagoGuardada(Documento &d);

} // namespace torvex::documents
