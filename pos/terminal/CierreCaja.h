#pragma once

#include "documents/ciclo/CopiaCiclo.h"
#include "pos/terminal/FacturaTicket.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace torvex::pos {

// A paid ticket of the session still to be invoiced: its lines not yet
// carried into an invoice.
struct TicketCierre {
    double numero = 0;
    QString cliente;
    double total = 0;
    std::vector<double> lineas;
    QString formaPago; // what it was paid with: the invoice is paid the same way
    QDate fecha;       // the day it was sold: its invoice is dated that day
    QString referencia; // a return credited to a named customer: the invoice it credits
};

// What the closing's invoicing did.
struct ResultadoCierre {
    std::vector<double> facturas;   // the invoices written, in number order
    std::vector<double> rechazados; // tickets above their customer's maximum, left as they were
    std::vector<double> deOtroAnio; // tickets dated outside the till's year, left as they were
    // Invoices after one of the series with a later date than their tickets'
    // day: dated as that one, so that the series' numbers follow its dates,
    // when that date is in the same quarter (the VAT return declares the
    // sale in the quarter it was made); else kept on their tickets' day.
    struct FechaMovida {
        double factura = 0;
        QDate dia, fecha; // the tickets' day, the date it has
        double anterior = 0; // the invoice of the later date
        QDate posterior;     // that invoice's date
    };
    std::vector<FechaMovida> fechasMovidas;
    int fallidos = 0;               // tickets whose invoice failed: nothing of it was stored
    int pasados = 0;                // tickets another workstation invoiced meanwhile
    QString error;                  // the first failure's description
    // What the company lacks that the invoices need, each saying where it
    // is set: then no invoice was made.
    std::vector<QString> falta;
    // Invoices paid by a method of instalments that leaves no receipts.
    std::vector<std::pair<double, FormaSinRecibos>> sinRecibos;
    bool Completo() const { return fallidos == 0 && error.isEmpty() && falta.empty(); }
};

// The till's closing: the session's paid tickets into sales invoices, then
// the session's closing record. Each invoice (number, header, lines, the
// tickets' links, commissions, posting, receipts) is one unit of work,
// recomputed, posted and saved through the document engine as one entered
// by hand; the session is closed only once every ticket that could be
// invoiced was.
class CierreCaja
{
public:
    // Which invoices the tickets make, in the order given (customer,
    // payment method, day, number). A customer who groups gets one invoice
    // for a run of his tickets paid the same way on the same day (a session
    // past midnight makes one invoice per day), up to his maximum (0 or less:
    // none); a ticket above the maximum is refused and ends the invoice
    // being filled. A customer who does not group gets one invoice per
    // ticket. An invoice has one payment method, so each ticket's money is
    // posted where its own method sends it. A return that credits an invoice
    // is a credit invoice of its own, naming that invoice.
    struct Plan {
        std::vector<std::vector<const TicketCierre *>> facturas;
        std::vector<const TicketCierre *> rechazados;
    };
    static Plan PlaneaFacturas(const std::vector<TicketCierre> &tickets,
                               const std::function<bool(const QString &cliente)> &agrupa,
                               const std::function<double(const QString &cliente)> &maximo);

    // What the company lacks that the plan's invoices need to be stored
    // and posted (the series' counter, the account each is paid into, its
    // VAT, sales and customer accounts), each said with where it is set.
    // Nothing when they have all they need.
    static std::vector<QString> LoQueFalta(const Plan &plan);
    // The same for the invoices the closing would make now of the session's
    // paid tickets (those of another year and those above their customer's
    // maximum left out, as the closing leaves them), told to nobody: so that
    // the closing says it before it is asked for.
    static std::vector<QString> LoQueFaltaAlCierre();

    // The open session's paid tickets (state 1) of the till's series that
    // still have lines to invoice, by customer, payment method, day and
    // number; with estado 5,
    // those F12 stored as invoiced whose invoice is not made (yet).
    static std::vector<TicketCierre> TicketsCobrados(double estado = 1);

    // Invoices the session's paid tickets, each invoice dated the day its
    // tickets were sold, so that a session closed after midnight declares
    // its sales in their own quarter and year, and made in the order of
    // those days, so that within the series the numbers follow the dates.
    // An invoice whose day is earlier than the series' last invoice takes
    // that invoice's date (said in the result): a higher number never
    // carries an earlier date. A refused ticket (above the maximum, or
    // dated outside the year whose files the till keeps) is told to the
    // seller as it is met and draws no number.
    static ResultadoCierre FacturaTicketsCierre();

    // The series' invoice of the highest number below `antesDe`, and its
    // date; nothing when there is none.
    static std::optional<std::pair<double, QDate>> UltimaFactura(const QString &serie, double antesDe);

    // What keeps the open session from being closed.
    struct Pendiente {
        // Sold, moved or counted on the till since the count the closing
        // follows: its balance would not cover them.
        bool sinContar = false;
        std::vector<double> porFacturar;  // paid tickets in no invoice, those refused apart
        std::vector<double> facturandose; // stored as invoiced by F12, their invoice not made
        bool Nada() const { return !sinContar && porFacturar.empty() && facturandose.empty(); }
    };

    // Whether the session's counts cover all it took: nothing left
    // uncounted, and `arqueo` (0 for none) its latest count.
    static bool Contada(double arqueo);

    // Closes the open session with today's date and time, the seller and
    // the counted balance of the count `arqueo`, once that count covers all
    // the session took and every ticket of it is invoiced but those refused.
    // False when the session was not open any more, the record could not
    // be written, or something was left (said in `queda`).
    static bool GrabaCierre(double saldo, double arqueo, const std::vector<double> &rechazados = {},
                            Pendiente *queda = nullptr);

    // Lets tests act as another terminal between the invoicing and the
    // closing record.
    static void FijaAntesDeCerrar(std::function<void()> f);

    // The closing's invoice made from its tickets, computed, before it is
    // saved: paid by the bank F12's window would take, and totalling to
    // the cent what its tickets collected.
    static void AjustaFactura(documents::Documento &d, const documents::FacturaReunida &f);

    // Whether the customer's tickets go into one invoice: "1", or no value
    // (a record the customer window never saved). False without a record.
    static bool LeeAgruparAlbaranes(const QString &cliente);
    // The customer's highest amount of one invoice; 0 for none.
    static double LeeMaximoFactura(const QString &cliente);

    // The next invoice number of the till's series, drawn inside the
    // caller's unit of work so that a refused or failed invoice gives it
    // back. Throws documents::SinContador when the series has no counter.
    static double AsignaNumeroFactura();

    // The ticket's header into the invoice's, dated `fecha`: the first
    // ticket gives it, each later one adds its amounts and its non-zero
    // rates take over. False when the ticket has no header.
    static bool GrabaCabeceraFactura(documents::FacturaReunida &f, double ticket, const QDate &fecha);
    // The ticket's lines still pending appended to the invoice, each ticket
    // line then naming the invoice, its commission carried with it.
    static void GrabaLineasFactura(documents::FacturaReunida &f, const TicketCierre &t);

    // The refusal the seller reads for a ticket above the maximum.
    static QString TextoRechazo(double ticket, double total, double maximo);
    // The refusal the seller reads for a ticket dated outside the till's year.
    static QString TextoOtroEjercicio(double ticket, const QDate &fecha);
};

} // namespace torvex::pos
