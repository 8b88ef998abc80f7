#pragma once

#include <QString>

namespace torvex {

// A code typed as digits only becomes its numeric value left-padded with "0"
// to the width ("7" and "007" with width 4 give "0007"); any other code is
// only trimmed. A digits-only code longer than the width keeps its digits.
QString RELLENACODIGO(const QString &codigo, int anchura = 10);

} // namespace torvex
