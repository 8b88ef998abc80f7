#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace torvex::finance {

// A receipt as its row of the receipts list names it.
struct ClaveRecibo {
    QString ejercicio;
    QString cartera; // portfolio code
    double factura = 0;
    QString numero;
    // Its invoice's series, as the row read it: another invoice's receipt
    // that took the same key since (the listed one deleted and its number
    // drawn again in another series) is not this one.
    QString serie = {};
    // Its stored values as its row was listed (HuellaRecibo): a receipt
    // another workstation changed since is not acted on. Empty: taken as it is.
    QStringList listado = {};
};

// The listed receipt read again (inside the caller's unit of work, when
// there is one) and positioned on: empty when it is there as listed; else
// what happened to it ("ya no existe", or what changed), which the caller
// tells, acting on nothing.
QString ReleeRecibo(const ClaveRecibo &clave);

// A receipts-list row as the user left it, read by its columns (0 to 10).
struct FilaRecibo {
    QString numero;  // column 0
    double factura = 0; // column 2
    // Columns 1, 3 and 4; none leaves its field as it was.
    std::optional<QDate> fechaRecibo, fechaFactura, vencimiento;
    QString cliente, nombre; // columns 6 and 7
    // Columns 8 to 10, as they read; none leaves its field as it was.
    std::optional<double> importe, pagado, pendiente;
};

// Writes a list row back into the receipt it names (year, portfolio, the
// invoice's number, column 0, its invoice's series): dates, customer,
// amounts, and an emptied bank. The receipt is read again in the
// write's unit of work: one gone, or changed by another workstation since
// it was listed with `*listado`, is named to the user and left as it is, and
// false; written, `*listado` becomes what is stored now. Throws the engine's
// error.
bool EscribeFilaRecibo(const QString &ejercicio, const QString &cartera, const QString &serie, const FilaRecibo &fila,
                       QStringList *listado = nullptr);

// The collection (customer, or cash) or the payment (supplier) of a receipt.
struct PeticionLiquidacion {
    ClaveRecibo clave;
    bool pago = false;  // a supplier's receipt paid
    bool caja = false;  // the cash portfolio: its own concept
    // What the entry is posted with: LiquidaRecibo takes both from the
    // receipt as stored when it settles it.
    QString cliente;    // customer or supplier code
    double importe = 0; // what is still owed on it, as the user was asked to settle it
    QString banco;      // the bank chosen in the options; cash when none or unknown
    QString serie;      // the main bar's series: a receipt's own goes first
    QDate fecha;
};

enum class ResultadoLiquidacion {
    Liquidado,
    SinRecibo, // no such receipt: nothing posted (told)
    Cambiado,  // changed since it was listed or asked about: nothing posted (told)
    Fallida,   // entry refused or database failure: nothing written (told)
    Rechazado, // a figure the receipt cannot be paid: nothing written (told)
};

// The two-line entry of a collection (bank or cash debited, customer
// credited) or a payment (supplier debited, bank or cash credited), with the
// next entry number.
bool ContabilizaLiquidacion(const PeticionLiquidacion &p);

// What "Pagado" asks before it settles a receipt: what is posted, and what
// each answer does with the receipt.
QString PreguntaQuitarRecibo(const QString &numero, double factura, bool pago, double importe);

// Posts the receipt's collection or payment and, in the same unit of work,
// deletes the receipt (eliminar) or leaves it fully paid, nothing pending.
// The receipt is read again inside that unit and the entry and the
// collection recorded are its stored pending amount, to its stored party:
// a receipt gone, changed since it was listed, or whose pending amount is
// no longer the one asked about, is named to the user and nothing is posted.
ResultadoLiquidacion LiquidaRecibo(const PeticionLiquidacion &p, bool eliminar);

// An amount typed into a receipt's «Pagado» cell: the receipt paid that much
// in all. What it adds to what the receipt has paid is posted as LiquidaRecibo
// posts a collection or payment, and the receipt keeps the rest pending, in
// one unit of work; the receipt is read again inside it. A figure below what
// it has paid (the posting is not undone so), or beyond what it still owes,
// is refused naming it; the figure it has paid already changes nothing.
ResultadoLiquidacion PagaHastaRecibo(const PeticionLiquidacion &p, double pagado);

// Moves a receipt to another portfolio, read again in the move's unit of
// work; false when it is gone or changed since it was listed, the
// destination already holds a receipt of that key, or the destination is
// of the other side (a purchase's receipt among those collected, a sale's
// among those paid), told.
bool MueveRecibo(const ClaveRecibo &clave, const QString &destino);

// A receipt of a remittance returned unpaid: a copy of it, with the next
// receipt number of its series, opens in the unpaid portfolio "0004"
// outside any remittance; the receipt itself stays in its remittance marked
// unpaid and leaves the remittance's open total. Its entry puts the debt
// back on the customer (debited) against what the remittance's entry or
// credit charged: the bank's account once the bank has credited it, its
// risk account before. One unit of work. Empty when nothing was done.
// `ejercicio` is the receipt's own year; empty when the remittance holds one
// receipt of that number and invoice. Its entry and number go under the
// receipt's own series; `serie`, the main bar's, only for a receipt
// without one. The receipt (`recibo`: its year, empty when the remittance
// holds one receipt of that number and invoice; its invoice's series, none
// named: any) is read in that unit: one gone or changed since it was listed
// is named to the user and nothing is done; one listed as unpaid already is
// left as it is.
QString MarcaImpagado(const QString &remesa, const QString &banco, const ClaveRecibo &recibo, const QString &serie,
                      const QDate &fecha);

enum class ResultadoDeshacer {
    Deshecha,
    Abonada, // the bank has credited it, or some of its receipts: refused
    ConImpagados, // returned receipts have their successors open: refused
    Fallida,
};

// Releases a remittance's receipts (no remittance, credited or unpaid mark)
// and deletes it, with entries that undo those its generation posted, in one
// unit of work, each under its receipt's series (`serie`, the main bar's,
// for one without). A remittance the bank has credited, or with credited or
// unpaid receipts, is refused with a message.
ResultadoDeshacer DeshazRemesa(const QString &remesa, const QString &banco, const QString &serie, const QDate &fecha);

// Inside the caller's unit of work (FicherosDeCartera()): takes the receipts
// named (each by its year, invoice, number, series and what its row was
// listed with) out of the remittance, open again in their portfolio, each
// with the entry that undoes what the remittance's entry posted for it (its
// customer debited, the bank's risk account of the remittance's kind
// credited, with its stored pending amount), and lowers the remittance's
// amount and pending by what they leave. False, told to the user, when one
// is gone or changed since it was listed, the remittance or its bank is not
// there, or an entry is refused: the caller gives up its unit.
bool SacaRecibosDeRemesa(const QString &remesa, const QString &banco, const std::vector<ClaveRecibo> &recibos,
                         const QString &serie, const QDate &fecha);

} // namespace torvex::finance
