#pragma once

#include "pos/terminal/TicketPantalla.h"

#include <QList>
#include <QString>

#include <optional>

namespace torvex::pos {

struct TicketListado {
    double numero = 0;
    double total = 0;
    int estado = 0; // 1 paid, 2 pending
    QString fecha;
    QString hora;
};

// The stored tickets of the till as the enquiry and the loading read them.
class ConsultaTickets
{
public:
    // The paid and pending tickets of the till's open session, newest first.
    static QList<TicketListado> ListaTickets();

    // A stored ticket of this till with its lines in line order; nothing
    // when the till has no ticket of that number. A pending ticket's lines
    // are priced again; a paid or invoiced one keeps what was stored, so
    // that it is paid, printed or invoiced for what the customer was charged.
    static std::optional<TicketPantalla> LeerTicket(double numero);
};

} // namespace torvex::pos
