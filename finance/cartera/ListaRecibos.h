#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace torvex::finance {

// One open receipt of a portfolio as the receipts list shows it.
struct ReciboPendiente {
    enum class Pago { Ninguno, Talon, Pagare }; // how a payable is paid
    QString ejercicio;      // the fiscal year it belongs to, part of its key
    QString serie;          // its invoice's series
    QString numero;
    QVariant fechaRecibo;   // dates: QDateTime, or null
    double factura = 0;
    QVariant fechaFactura;
    QVariant vencimiento;
    QString cliente;
    QString nombre;
    double importe = 0;
    double pagado = 0;
    double pendiente = 0;
    Pago pago = Pago::Ninguno;
};

// The receipts of a portfolio that are in no remittance, by customer name
// and due date. Only rows the system wrote as receipts are listed. For the
// suppliers' portfolio each receipt's purchase invoice of the series (in the
// open year's file) tells, through its payment method, whether it is paid
// by cheque or by promissory note (the latter wins). Nothing when the
// receipts cannot be read.
std::vector<ReciboPendiente> LeeRecibosPendientes(const QString &codigoCartera, bool proveedores,
                                                  const QString &serie);

// Deletes the receipt of that fiscal year, portfolio, invoice, number and
// invoice series. False when there is none; a failure to delete is told to
// the user and gives false too.
bool BorraRecibo(const QString &ejercicio, const QString &codigoCartera, double factura, const QString &numero,
                 const QString &serie);

} // namespace torvex::finance
