#pragma once

#include <QString>

#include <optional>

namespace torvex::masters {

// Numbers as the supplier window shows and reads them.

// A number as plain text in the system's notation: 2.5 is "2,5" with a
// decimal comma; no grouping, no fixed decimals.
QString TextoNumero(double valor);

// A text that is a number as a whole: in the system's notation, thousands
// grouped or not ("1.234,50"), or with a point for the decimals when the
// text has no decimal separator ("2.5"). Nothing for anything else, the
// empty text included.
std::optional<double> NumeroEntero(const QString &texto);

// A number read from the start of a box: the whole text when it is one,
// else its leading number (a point or a comma for the decimals, "12abc"
// gives 12); 0 when it begins with none.
double NumeroDeCaja(const QString &texto);

// Whether a stored text fits a date box's "##/##/####" mask: digits, or the
// mask's placeholders, in their places.
bool EsTextoDeFecha(const QString &texto);

} // namespace torvex::masters
