#pragma once

#include "pos/terminal/TicketPantalla.h"

#include <QString>

#include <optional>

namespace torvex::pos {

// When a ticket stored on the day it was sold was paid on another, "dd/mm/yyyy
// HH:MM:SS" (a pending ticket of the year before paid after midnight); unset
// for one paid as it was sold.
inline const QString CampoCobroTicket = QStringLiteral("ALBARANCampoLibreTexto4");

// A return's line names the ticket line it gives back, "number/line", in a
// line field nothing else gives a meaning to, so that a ticket's later
// returns give back only what its earlier ones left.
inline const QString CampoLineaDevuelta = QStringLiteral("ALBARAN2LibreTexto1");

struct ResultadoGuardado {
    bool guardado = false;
    double numero = 0;       // the number the ticket was stored under
    bool renumerado = false; // another till took the number proposed
    QString error;           // why nothing was stored
};

// Tickets kept as sales delivery notes of the till's series in the year's
// delivery-note file. Every store is one unit of work: header, lines, the
// stock it takes out and the series' counter land together or not at all.
class AlmacenTickets
{
public:
    // A stored line's till price keeps the decimals it was charged at, a
    // promotion's five among them.
    static inline const QString kFormatoPrecioCobrado = QStringLiteral("##,#0.00###");

    // The next ticket number of the till's series: its delivery-note
    // counter plus 1, or 1 when the series has no counter row yet.
    static double SigNumTic();

    // Stores the ticket with the state (1 paid, 2 pending, 5 invoiced),
    // seller and payment method the command chose. A new ticket takes its
    // number here, inside the unit, skipping numbers already stored: the
    // one the screen proposed was nobody's choice, and another till may
    // have taken it meanwhile without anyone being stopped for it. A
    // failure is reported and leaves everything as it was.
    static ResultadoGuardado GuardarTicket(const TicketPantalla &ticket, int estado, const QString &vendedor,
                                           const QString &formaPago);

    // Why the ticket on screen would not be stored with that state today:
    // the day it would be stored on lies outside the year the till works
    // in (a new sale past New Year's midnight). Asked before the payment, so
    // that a sale the till will not store takes no money and opens no
    // drawer. Nothing when it would be stored.
    static std::optional<QString> RechazoDeFecha(const TicketPantalla &ticket, int estado);

    // A ticket stored as invoiced whose invoice was not made goes back to
    // what it was: a paid one (1) to paid, any other to pending with the
    // units it took back in stock, so that it is neither lost nor left
    // "invoiced" without an invoice. A ticket whose lines name an invoice
    // stays as it is. One unit; false when it fails.
    static bool DeshaceFacturado(double numero, int estadoAnterior);

    // Deletes a stored pending ticket's header and lines in one unit; false
    // (and the ticket kept) when that fails.
    static bool BorraTicketGuardado(double numero);

    // The seller and payment method a stored ticket of the till's series
    // was stored with; nothing when the series has no such ticket.
    struct CobroGuardado {
        QString vendedor;
        QString formaPago;
    };
    static std::optional<CobroGuardado> LeeCobroGuardado(double numero);

    static QString LeeNombreVendedor(const QString &vendedor);
    static QString LeeNombreFormaPago(const QString &formaPago);
};

} // namespace torvex::pos
