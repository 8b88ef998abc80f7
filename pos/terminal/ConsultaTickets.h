#pragma once

#include "pos/terminal/TicketPantalla.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace torvex::pos {

struct TicketListado {
    double numero = 0;
    double total = 0;
    int estado = 0; // 1 paid, 2 pending, 5 invoiced from the till
    QString fecha;
    QString hora;
};

// The invoice a stored ticket went into, and whom it was made out to.
struct FacturaDelTicket {
    QString serie;
    double numero = 0;
    ClienteTicket cliente; // its Codigo, the invoice's customer
    double recargo = 0;    // the equivalence surcharge it billed, all classes
};

// The stored tickets of the till as the enquiry and the loading read them.
class ConsultaTickets
{
public:
    // The till's paid, pending and invoiced tickets of the year, of every
    // session, newest first: a return is chosen by its ticket, whatever
    // day it was sold.
    static QList<TicketListado> ListaTickets();

    // The invoice a stored ticket of the till's series is in; nothing when
    // it is in none (yet).
    static std::optional<FacturaDelTicket> FacturaDe(double ticket);
    // The number of the invoice a stored line of the ticket is in; 0 when
    // none is. Throws the engine's error when the lines cannot be read.
    static double NumeroFactura(double ticket, const QString &serie);

    // A stored ticket of this till with its lines in line order; nothing
    // when the till has no ticket of that number. A pending ticket's lines
    // are priced again; a paid or invoiced one keeps what was stored, so
    // that it is paid, printed or invoiced for what the customer was charged.
    // A return credited to a named customer comes with that customer and
    // the invoice it credits.
    static std::optional<TicketPantalla> LeerTicket(double numero);

    // The units the stored returns of the till's series gave back of each
    // line of a ticket, by line number, pending ones among them; nothing
    // when they cannot be read.
    static std::optional<QHash<int, double>> DevueltoDe(double ticket);
};

} // namespace torvex::pos
