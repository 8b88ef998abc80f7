#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace torvex::finance {

// A ticked receipt of the receipts list: its key within the portfolio.
struct ReciboParaRemesa {
    QString numero;
    double factura = 0;
    // The receipt's own year (the portfolio lists every year's); empty: the request's.
    QString ejercicio{};
    // Its invoice's series: the key alone may be another invoice's now.
    QString serie{};
};

struct PeticionRemesa {
    QString banco;         // code of the bank entity
    bool descuento = true; // "Recibos al Descuento"; otherwise "Recibos al Cobro"
    QString cartera;       // portfolio code of the listed receipts
    QString ejercicio;     // fiscal year of the receipts
    QString serie;         // the main bar's series, for a receipt without one of its own
    QDate fecha;           // remittance and posting date
    std::vector<ReciboParaRemesa> recibos; // in list order
};

struct ResultadoRemesa {
    enum class Estado {
        SinRecibos,     // nothing ticked, or nothing ticked is still open
        RiesgoSuperado, // refused: over the bank's risk
        Generada,
        Fallida,        // refused or failed: nothing was written
    };
    Estado estado = Estado::SinRecibos;
    QString numero;      // the remittance's number within its bank
    double importe = 0;
    int recibos = 0;     // receipts that went in
    QDate fechaCargo;    // the charge date its receipts' due dates propose
    QStringList omitidos; // ticked receipts no longer open in the portfolio
    QStringList abonos;   // ticked credits to the customer: left open, out of it
    QStringList deAbonos; // ticked receipts of an invoice that comes to nothing or less: left open, out of it
    QStringList pagados;  // ticked receipts kept in the portfolio fully paid: out of it
    QStringList deProveedores; // ticked receipts of purchases: out of it
};

// Turns the ticked receipts into one new remittance of the bank: checks the
// bank's risk for a discount, numbers it after the bank's highest one, gives
// each receipt the remittance's number and bank, posts one entry per receipt
// (bank risk account debited, customer credited with its pending amount) and
// stores the remittance row. All of it is one unit of work: a refused entry,
// a missing bank or counter, or a database failure writes nothing and is
// told to the user. Receipts deleted or put into a remittance elsewhere in
// the meantime are left out and named; so are credits (a pending amount of
// zero or less, or a receipt of an invoice that comes to nothing or less),
// which stay open in the portfolio: a direct debit has no negative amount,
// and each debit is one receipt, so nothing is set off; and so are a
// purchase's receipts, which are paid, never collected.
ResultadoRemesa GeneraRemesa(const PeticionRemesa &p);

inline const QString TextoRiesgoSuperado = QStringLiteral(
    "El importe de sus remesas pendientes de abono más el importe de esta superan el riesgo concedido por el "
    "banco. Deberá de aumentar este riesgo o girar los recibos AL COBRO");

inline const QString TextoRecibosOmitidos = QStringLiteral(
    "Los recibos siguientes ya no están pendientes en esta cartera y no se incluyen en la remesa: ");
inline const QString TextoPagadosOmitidos =
    QStringLiteral("Los recibos siguientes ya están pagados y no se incluyen en la remesa: ");
inline const QString TextoProveedoresOmitidos = QStringLiteral(
    "Los recibos siguientes son de facturas de compra: se pagan al proveedor desde la cartera de proveedores, el banco "
    "no los cobra y no se incluyen en la remesa: ");
inline const QString TextoDeAbonosOmitidos = QStringLiteral(
    "Los recibos siguientes son de facturas que suman cero o menos, abonos al cliente: el banco no los cobra, siguen "
    "pendientes en la cartera y no se incluyen en la remesa: ");
inline const QString TextoAbonosOmitidos = QStringLiteral(
    "Los recibos siguientes son abonos al cliente (importe negativo): el banco no los cobra, siguen pendientes en "
    "la cartera y no se incluyen en la remesa: ");

} // namespace torvex::finance
