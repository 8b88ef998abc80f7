#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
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
    // Its stored values as read (HuellaRecibo): what an action on its row
    // holds it to.
    QStringList huella;
};

// The receipts of a portfolio that are in no remittance, by customer name
// and due date. Only rows the system wrote as receipts are listed. For the
// suppliers' portfolio each receipt's purchase invoice of the series (in the
// open year's file) tells, through its payment method, whether it is paid
// by cheque or by promissory note (the latter wins). Nothing when the
// receipts cannot be read.
std::vector<ReciboPendiente> LeeRecibosPendientes(const QString &codigoCartera, bool proveedores,
                                                  const QString &serie);

// The receipt of that fiscal year, portfolio, invoice, number and invoice
// series, read as the list reads one: nothing when there is none or it
// cannot be read.
std::optional<ReciboPendiente> LeeReciboPendiente(const QString &ejercicio, const QString &codigoCartera,
                                                  double factura, const QString &numero, const QString &serie);

// Deletes the receipt of that fiscal year, portfolio, invoice, number and
// invoice series, read again in the deletion's unit of work: one that is
// gone, or that another workstation changed since it was listed with
// `listado` (HuellaRecibo; empty: taken as it is), is named to the user and
// stays as it is. False then, or when the deletion fails (told too).
bool BorraRecibo(const QString &ejercicio, const QString &codigoCartera, double factura, const QString &numero,
                 const QString &serie, const QStringList &listado = {});

} // namespace torvex::finance
