#pragma once

#include <QString>

namespace torvex::documents {

// A delivery note that carries a till's code is that till's ticket: the
// till collects it, invoices it (F12, the closing) and deletes it. The
// other roads show it and nothing more: their save, deletion, conversion
// and invoicing runs refuse it or leave it out.

// The till code of the stored delivery note of that number and series;
// empty when it is no till's ticket (or is not stored).
QString CajaDelTicket(double numero, const QString &serie);

// What the user is told when another road would touch a ticket of the till.
QString AvisoTicketDeCaja(const QString &caja);

// Whether the save under way is the till's own, whose windows save its
// tickets.
bool &EsLaCaja();

// While one lives, saves are the till's own (its terminal window's).
class ComoLaCaja
{
public:
    ComoLaCaja() : antes_(EsLaCaja()) { EsLaCaja() = true; }
    ~ComoLaCaja() { EsLaCaja() = antes_; }
    ComoLaCaja(const ComoLaCaja &) = delete;
    ComoLaCaja &operator=(const ComoLaCaja &) = delete;

private:
    bool antes_;
};

// For a road other than the till: the refusal for the stored document of the
// kind, number and series when it is a till's ticket; empty otherwise.
QString RechazoDeTicket(const QString &tipo, double numero, const QString &serie);

// For a road that takes a ticket away from its till's series (the series
// transfer): why the stored delivery note of that number and series must
// stay, while it is a ticket that its session has not closed and invoiced
// whole, naming its till and session; empty otherwise. The till's closing
// invoices the session's tickets by their series.
QString TicketSinCerrar(double numero, const QString &serie);

} // namespace torvex::documents
