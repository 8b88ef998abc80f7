#pragma once

#include <QString>

namespace torvex::masters {

// Numbers as the supplier window shows them.

// A number as plain text in the system's notation: 2.5 is "2,5" with a
// decimal comma; no grouping, no fixed decimals.
QString TextoNumero(double valor);

// Whether a stored text fits a date box's "##/##/####" mask: digits, or the
// mask's placeholders, in their places.
bool EsTextoDeFecha(const QString &texto);

} // namespace torvex::masters
