#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace torvex::finance {

// A receipt of a remittance that the bank credits on its own.
struct PeticionDescuento {
    QString remesa;  // the remittance that holds it: number and bank
    QString bancoRemesa;
    QString recibo;  // receipt and invoice numbers
    double factura = 0;
    QDate fecha;     // the date chosen for the entry
    QString banco;   // the bank chosen for the entry
    QString serie;   // the main bar's series, for a receipt without one of its own
};

// Posts the receipt's credit (the chosen bank's account debited; the risk
// account its remittance's entry debited, of the remittance's bank and
// kind, credited with what that entry posted: the receipt's pending
// amount), takes that amount off the remittance's pending total and marks
// the receipt credited with nothing pending, in one unit of work: the mark
// is made only with the entry, and a receipt that is gone, unpaid or
// credited already, a missing remittance, bank or counter, a refused entry
// or a database failure writes nothing and is told to the user.
bool DescuentaRecibo(const PeticionDescuento &p);

// The risk account a remittance's entry put its receipts on (its bank's, of
// the remittance's kind), which a receipt the bank credits on its own
// leaves; none when the remittance or its bank is not there.
std::optional<QString> RiesgoDeLaRemesa(const QString &remesa, const QString &banco);

// A receipt the bank credited on its own leaves what its remittance still
// waits for, inside the caller's unit of work. Throws when the remittance
// is not there.
void SacaDeLaRemesa(const QString &remesa, const QString &banco, double importe);

} // namespace torvex::finance
