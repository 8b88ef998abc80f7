#pragma once

#include <QVariant>

namespace torvex {

// Reads a number from a value of any kind: numbers as they are, text with the
// session's decimal and thousands separators. Anything else is 0; ok, when
// given, says whether it was a number.
double NumeroDeValor(const QVariant &valor, bool *ok = nullptr);

// Rounds an amount to two decimals, half away from zero, judged on its decimal
// form with 15 significant digits (1.005 gives 1.01). Never fails: anything
// that is not a number gives 0.
double RedondeaImporte(const QVariant &valor);
double RedondeaCentimos(const QVariant &valor);

// The same rule for any count of decimals.
double RedondeaDecimal(double valor, int decimales);

} // namespace torvex
