#pragma once

#include <QString>

namespace torvex::quintavo {

// An amount as the till's windows show it: the company's amount mask (two
// decimals until the company's are read).
QString ImporteTerminal(double valor);

} // namespace torvex::quintavo
