#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

namespace torvex::finance {

// A receipt row of the credited remittance as the list holds it.
struct ReciboParaAbono {
    QString factura;     // the invoice number as the list shows it
    QVariant vencimiento; // QDateTime or null
    QString cliente;
    double pendiente = 0;
    bool marcado = false; // ticked: its line goes to the accounting export
    QString serie = {};   // its invoice's series, as its row read it; empty: found by invoice and customer
};

struct PeticionAbono {
    QString numero;     // remittance number and bank
    QString banco;
    QString referencia; // the bank's reference, typed in the list
    QDate hoy;          // credit and journal date
    QString serie;      // the main bar's series, when its receipts share none
    std::vector<ReciboParaAbono> recibos; // the rows of this remittance only
};

enum class ResultadoAbono {
    Abonada,
    NoPendiente, // gone, without its file, or credited already: nothing done
    Fallida,     // refused or failed: nothing written
};

// The bank has credited a remittance whose file was sent: marks it credited
// today with the reference, posts the credit (bank account debited, the
// bank's collection-risk account credited with the remittance's amount),
// queues the export lines of the bank and of each ticked receipt (dated as
// the remittance; a discount remittance carries the invoice in six digits)
// and marks every receipt of the remittance credited. One unit of work: a
// refused entry, a missing bank or counter or a database failure writes
// nothing and is told to the user.
ResultadoAbono AbonaRemesa(const PeticionAbono &p);

} // namespace torvex::finance
