#pragma once

#include "pos/terminal/CierreCaja.h"

#include <QString>

#include <functional>

namespace torvex::quintavo {

// What the closing takes from the cash count window that runs it.
struct AccionesCierre {
    double saldo = 0;              // the count's real total, as the grid shows it
    double efectivo = 0;           // the cash it counted: what the drawer holds
    double arqueo = 0;             // the number of that count; 0 for none
    std::function<void()> imprime; // prints the closing on the till's printer kind
    std::function<QString()> sinImpresion; // why it cannot print it; empty when it can
    std::function<void()> termina; // ends the terminal; does not come back in the program
    std::function<void()> recuenta; // the count's figures loaded again, for a new count
};

// The till's closing command: asked for, the session's paid tickets
// invoiced, the session closed, the closing printed when the seller wants
// it (not asked when it cannot be printed: the seller is told why), the
// seller told and the terminal ended. What keeps it from closing is said
// before it is asked for. When an invoice fails the
// session stays open, the seller is told what was and was not done and
// the window stays, so the closing can be run again for what is left.
// When the till sold, moved cash or counted after the count the closing
// follows, nothing is closed and the seller is sent back to counting.
// False when nothing was closed.
bool RealizaCierre(const AccionesCierre &acciones);

// Puts the closing behind the cash count window's "Cierre de Caja" tool:
// the count's real total as the balance, the window's closing print, and
// the terminal's end.
void InstalaCierreTerminal();

// What the seller reads of the invoicing: the invoices written and their
// numbers, the refused tickets, the failures.
QString TextoResultadoCierre(const pos::ResultadoCierre &r, const QString &serie);

// What the seller reads of invoices paid by a method whose receipts are not
// made: the invoices, the method, where their amount stays (`queda`), and
// where the method is ticked to make them.
QString TextoSinRecibos(const pos::FormaSinRecibos &forma, const std::vector<double> &facturas, const QString &queda);

// What the seller leaves in the drawer for the next opening, which
// proposes the till's remaining cash: what to take out of the cash counted
// (or what it lacks); nothing for an empty drawer and no remaining cash.
QString TextoRemanente(double efectivo, double remanente);

} // namespace torvex::quintavo
