#pragma once

#include <QString>

namespace torvex::finance {

// A journal entry of two lines of the same amount that the portfolio posts:
// line 1 debits one account, line 2 credits another.
struct AsientoCartera {
    QString fecha;           // "dd/MM/yyyy"
    QString documento;
    QString concepto1;
    QString concepto2;
    QString cuentaDebe;
    QString cuentaHaber;
    double importe = 0;
    QString serie;
};

// Draws the next entry number and writes both lines through the journal
// writer, inside the caller's unit of work. The shared journal record keeps
// line 2 afterwards, with the document as its remittance document. False
// when a line was refused (the writer has told the user why) or the entry
// counter could not be drawn; the caller then gives up its whole unit.
bool GrabaAsientoCartera(const AsientoCartera &a);

} // namespace torvex::finance
