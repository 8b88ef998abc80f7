#pragma once

#include <QString>

namespace torvex::teldrovan {

// The active company as the main program leaves it in the registry: the
// whole value, which must be five digits other than "00000" and name a
// company folder holding files. Empty when it does not.
QString EmpresaDelRegistro();

// The sales monitor: its window over the active company, until it is closed.
// Without a usable company it says so and ends.
int ArrancaTeldrovan();

} // namespace torvex::teldrovan
