#pragma once

#include "platform/core/CodigoPagina.h"

#include <QByteArray>
#include <QString>

namespace torvex::finance {

// The bank files and the cheque layouts hold Windows-1252 text
// (torvex::ACp1252 and DeCp1252).

// One line of a bank remittance file as its bytes: the lower-case accented
// letters, ñ, Ñ, ª and º go to their DOS code page bytes, everything else in
// capitals (Windows-1252); NUL and control characters become blanks, so a
// name holding a line break cannot split a record.
QByteArray LineaBanco(const QString &linea);

} // namespace torvex::finance
