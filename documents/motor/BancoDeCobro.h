#pragma once

#include <QString>

namespace torvex::documents {

class Documento;

// The bank a batch run chose for the documents it builds; empty when none.
// One for the whole program; periodic invoicing sets it.
QString &BancoPreasignado();

// The cash entity: a payment on the spot through it posts to the cash account.
inline const QString EntidadCaja = QStringLiteral("9999");

// Whether the document's payment method is paid on the spot, not by transfer.
bool PagoAlContado(Documento &d);

// Selects, in the document's list of the company's banks, the one
// it is paid through: the bank BancoPreasignado names; else, for a payment
// method paid on the spot that is no transfer ("Contado"), the cash entity,
// as at the till; else the first bank, whose account a transfer prints.
// A document with no payment method yet counts as the company's first,
// "0001", which its save gives it.
void EligeBancoDeCobro(Documento &d);
// Fills the document's list of the company's banks, one item per
// bank in code order, "code-name-account" with the name's first 20
// characters, and selects the bank the document is paid through
// (EligeBancoDeCobro). The list is filled afresh each time. The window does
// it when it loads; a run that builds a document without one does the same.
void PorqueBancoVoy(Documento &d);

// The same when the payment method differs from the one the bank was chosen
// for: a bank the user picked stays while the method does.
void EligeBancoSiCambiaFormaPago(Documento &d);

} // namespace torvex::documents
