#pragma once

#include <QString>
#include <QStringList>

namespace torvex::rezize {

// Registers the windows the program shows: the generator's own and those it
// shares with the main program, with their lookups and listings.
void ConectaVentanas();

// The program's start: its arguments after the program name. Returns the
// event loop's result, or 1 when the start was refused.
int ArrancaRezize(const QStringList &argumentos);

} // namespace torvex::rezize
