#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace torvex::tools {

// A pending receipt as the receipt payment wizard lists it: the texts of its
// grid row (dates and amount as the locale writes them).
struct ReciboAbono {
    QString factura;      // invoice number
    QString fechaFactura;
    QString numero;       // receipt number
    QString vencimiento;
    QString pendiente;    // pending amount
    QString remesa;       // remittance number, blank when none
    QString cliente;
    QString cartera;      // portfolio code
    // Its invoice's series: invoice numbers start again in each series, so
    // a receipt is its key and this.
    QString serie = {};
    // The pending amount as read, which `pendiente` shows.
    double importe = 0;
    bool enRemesa() const { return !remesa.trimmed().isEmpty(); }
};

// The receipts of the active year still to be credited (not credited, not
// returned unpaid, some amount pending) of the customers given, by due date and receipt number.
// False when they could not be read.
bool RecibosPendientes(const QStringList &clientes, std::vector<ReciboAbono> &recibos);

struct PeticionAbono {
    std::vector<ReciboAbono> recibos; // the ticked rows, in grid order
    QString banco;                    // bank entity code
    QDate fecha;                      // entry date
    QString serie;                    // the main bar's series
    bool eliminar = false;            // delete the credited receipts outside a remittance
};

struct ResultadoAbono {
    bool abonado = false;
    QString asiento; // the entry number written, 7 digits
    QString motivo;  // why nothing was written (told to the user by the caller)
    // The receipts that another workstation changed since they were listed
    // (deleted, credited, collected in part or in full, moved into or out of
    // a remittance), each named with what it is now; the run was refused.
    QStringList cambiados;
};

// A bank line's concept: "Abono Fras." and ", " with each invoice number.
// Past what the journal's concept holds, the numbers that fit are followed
// by " y N más".
QString ConceptoAbono(const QStringList &facturas, int anchura = 255);

// Posts the run's journal entry (the bank debited with what each invoice's
// receipts come to, one line per invoice, then each receipt credited to its
// customer's account; every line under its receipts' invoice, number and
// series, as the remittance's lines of those receipts are), marks the receipts credited
// (paid grows by the amount credited, nothing stays pending) and records
// each collection beside the entry, as "Pagado" records it
// (data::AnotaCobroDeRecibo), then, when asked, deletes those receipts. A
// receipt in a remittance is credited as "Recibo Abonado" credits it: its
// line credits the risk account its remittance's entry debited (of the
// remittance's bank and kind), its amount leaves the remittance's pending
// total, it stays there credited with nothing pending and what was paid
// before, and no collection is recorded nor is it deleted. One unit of
// work, with the entry number drawn inside it. An invoice whose
// receipts went so counts their money when it is saved again or deleted.
// Each receipt is read again inside the unit and the amounts come from what
// is stored, never from the list's text; when any differs from what was
// listed the whole run is refused and those receipts are named. Nothing is
// written when no receipt is ticked, the bank or an account is missing, a
// line is refused or the engine fails.
ResultadoAbono AbonaRecibos(const PeticionAbono &peticion);

} // namespace torvex::tools
