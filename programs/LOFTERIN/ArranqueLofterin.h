#pragma once

#include <QStringList>

namespace torvex::lofterin {

// The live update, started with the product's name as its one argument.
int ArrancaLofterin(const QStringList &argumentos);

} // namespace torvex::lofterin
