#pragma once

#include "documents/motor/EnlaceDocumento.h"

#include <QString>

#include <array>
#include <optional>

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

// A document's payment terms in the order of the header's boxes: its
// instalments, the days between them, the days to the first, the first and
// the second payment day.
using PlazosDePago = std::array<QString, 5>;

// The terms a sales document of the customer paid by the method falls due
// by, as LeerFormasDePago gives them: the card's when the method is the one
// the customer's card names, else the method's own. Nothing when there is no
// such method.
std::optional<PlazosDePago> PlazosDeLaForma(const QString &forma, const QString &cliente);

// A stored document's header just loaded over what its party's card gave:
// its own method's transfer option and bank, and its stored terms as that
// method's.
void FormaPagoGuardada(Documento &d);

} // namespace torvex::documents
