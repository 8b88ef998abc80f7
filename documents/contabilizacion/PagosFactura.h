#pragma once

#include "documents/contabilizacion/Asiento.h"

namespace torvex::documents {

class Documento;
struct RegistroDocumento;

// The entry that settles an invoice paid when it is issued or received: the
// party's account for the total on one side, the settling account on the
// other. A sale debits the settling account (line 1) and credits the
// customer (line 2), a return the other way round (its refund); a purchase
// debits the supplier (line 1) and credits the settling account (line 2),
// written first. Its own entry number, never
// exported, no account added to the chart.
enum class Liquidacion {
    Caja,   // the cash group "570"
    Banco,  // the ledger account of the bank the document is paid through
    Efectos // bills of exchange: "431" for a sale, "401" for a purchase
};
Asiento AsientoPago(Documento &d, const RegistroDocumento &r, Liquidacion como);

// The party's account as a payment posts it: the customer's (or supplier's)
// stored account at the company's width, else "430" (or "400") and zeros.
QString CuentaTerceroPago(bool compra, const QString &codigo);

// Write the payment entry; Documento::NumeroAsientoActual keeps the number
// of the invoice's own entry.
void PagoFacturas(Documento &d, const RegistroDocumento &r);
void PagoFacturasCaja(Documento &d, const RegistroDocumento &r);
void PagoFacturasBanco(Documento &d, const RegistroDocumento &r);
// The payment entry a stored sales invoice recorded, whichever road posted
// it, posted again for its total now: on the account it settled the invoice
// through, with its concept, under its number while that is free; the
// invoice records the entry's number again.
void PagoFacturasGuardado(Documento &d, const RegistroDocumento &r);

} // namespace torvex::documents
