#pragma once

#include <QString>

namespace torvex::documents {

class Documento;

// The bank a batch run chose for the documents it builds; empty when none.
// One for the whole program; periodic invoicing sets it.
QString &BancoPreasignado();

// The cash entity: a payment on the spot through it posts to the cash account.
inline const QString EntidadCaja = QStringLiteral("9999");

// Fills the document's list of the company's banks (Combo2), one item per
// bank in code order, "code-name-account" with the name's first 20
// characters, and selects the bank BancoPreasignado names, else the cash
// entity, else the first. The list is filled afresh each time.
void PorqueBancoVoy(Documento &d);

} // namespace torvex::documents
