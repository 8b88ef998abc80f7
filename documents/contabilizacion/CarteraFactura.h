#pragma once

#include <QDate>

#include <vector>

namespace torvex::documents {

class Documento;
struct RegistroDocumento;

// One instalment of an invoice: its due date and amount.
struct Plazo {
    QDate vencimiento;
    double importe = 0;
};

// The due date of instalment `plazo` (1 first) of an invoice dated `fecha`:
// the first `hastaPrimero` days after it (`entrePagos` days when that is 0),
// each next one `entrePagos` days after the one before, then moved to the
// payment days of the month. With one payment day, to that day of the month
// (the first instalment never before the invoice: a month later then); with
// two, to the second when the date falls after the first and up to the
// second, else to the first, in the next month when it has passed. A day
// the month lacks is its last day.
QDate VencimientoPlazo(const QDate &fecha, int plazo, int entrePagos, int hastaPrimero, int dia1, int dia2);

// The instalments of a total: none for a negative count; with 0 one receipt
// due on the invoice date; else `plazos` receipts rounded to cents, the last
// taking the remainder, so that they add up to the total.
std::vector<Plazo> PlazosFactura(double total, const QDate &fecha, int plazos, int entrePagos, int hastaPrimero,
                                 int dia1, int dia2);

// The most instalments a payment method may ask of one invoice.
constexpr int kMaximoPlazos = 99;

// The invoice's instalments into the portfolio of receipts, as its payment
// method and the collection panel say: one receipt per instalment, numbered
// from the receipt counter of its series (sales or purchases), with the
// party's bank account. The invoice's receipts are those of its year, side,
// number and series (data::RecibosDelDocumento). Saved again, its pending
// receipts are replaced whole and keep their numbers; receipts already
// collected or remitted are left as they are, and the user is told. A
// return's receivable is a credit: negative amounts. An instalment count
// outside 0 to 99 refuses the save (GrabacionRechazada).
// Documento::NumeroReciboCartera takes the first receipt's number.
void GuardoCartera(Documento &d, const RegistroDocumento &r);

} // namespace torvex::documents
