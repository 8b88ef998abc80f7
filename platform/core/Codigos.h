#pragma once

#include <QString>

namespace torvex {

// A code typed as digits only becomes its numeric value left-padded with "0"
// to the width ("7" and "007" with width 4 give "0007"); any other code is
// only trimmed. A digits-only code longer than the width keeps its digits:
// callers ask CodigoCabe first and refuse it, so it is never cut.
QString RELLENACODIGO(const QString &codigo, int anchura = 10);

// Whether the code fits its field once filled: false only for a digits-only
// code whose value needs more digits than the width ("12345" in 4; "00012"
// fits). Codes with other characters are the field's own affair.
bool CodigoCabe(const QString &codigo, int anchura);

// What the user is told when a code does not fit.
QString AvisoCodigoLargo(const QString &codigo, int anchura);

} // namespace torvex
