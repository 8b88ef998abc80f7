#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace torvex::finance {

// A receipt of a remittance as the remittance list shows it.
struct ReciboDeRemesa {
    enum class Estado { Normal, Impagado, Abonado };
    QString ejercicio; // the receipt's own year: numbers repeat across years
    QString serie;     // and its invoice's series
    QString numero;
    double factura = 0;
    QVariant vencimiento; // QDateTime or null
    QString cliente;
    QString nombre;
    double importe = 0;
    double gastos = 0; // the amount paid, shown as charges
    double pendiente = 0;
    Estado estado = Estado::Normal;
    // The debtor's bank account and tax number, carried into the bank file.
    QString entidad, sucursal, digito, cuenta, nif;
    // Its stored values as read (HuellaRecibo): what an action on its row
    // holds it to.
    QStringList huella;
};

// A bank remittance of the fiscal year with its receipts.
struct RemesaDelEjercicio {
    enum class Estado {
        PendienteFichero, // no bank file yet
        PendienteAbono,   // bank file written, waiting for the bank's credit
        Abonada,          // credited by the bank
    };
    QString numero;
    QString banco;
    QString cartera;
    QVariant fecha; // QDateTime or null
    QString referencia;
    double importe = 0;
    double pendiente = 0;
    QVariant fechaCargo; // the day set for the bank to charge, or null
    Estado estado = Estado::PendienteFichero;
    std::vector<ReciboDeRemesa> recibos; // by customer name
};

// The day proposed for the bank to charge a remittance's receipts: the
// latest of their due dates, so that none is charged before it falls due,
// and never before the day after the remittance. Every receipt the
// remittance holds counts, one returned unpaid or credited since too: it
// was charged with the others.
QDate FechaCargoPropuesta(const QDate &fechaRemesa, const std::vector<QDate> &vencimientos);
QDate FechaCargoPropuesta(const RemesaDelEjercicio &r);

// Whether the office set the remittance's charge date.
bool FechaCargoPuesta(const RemesaDelEjercicio &r);
// The remittance's charge date: the one set for it, or else the proposal.
QDate FechaCargo(const RemesaDelEjercicio &r);

// Keeps the day set for the bank to charge the remittance (none: the
// proposal again), in a unit of work of its own. Fails with the engine's
// error, storing nothing.
void GuardaFechaCargo(const QString &numero, const QString &banco, const QDate &cargo);

// The receipts of a remittance still to collect that fall due after the
// charge date, as "number (dd/mm/yyyy)".
QStringList RecibosQueVencenDespues(const RemesaDelEjercicio &r, const QDate &cargo);

// The remittances whose date falls in the fiscal year, every bank, in the
// order of their key (number as text, then bank), each with the receipts
// that carry its number and bank. Nothing when they cannot be read.
std::vector<RemesaDelEjercicio> LeeRemesasDelEjercicio(const QString &ejercicio);

} // namespace torvex::finance
