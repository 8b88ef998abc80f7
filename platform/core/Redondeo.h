#pragma once

#include <QStringView>
#include <QVariant>

namespace torvex {

// Whether a value of this kind (a QMetaType id) holds a number, which reads
// as it is and always writes digits.
bool TipoNumerico(int tipo);

// Reads a number from a value of any kind: numbers as they are, text with the
// session's decimal and thousands separators. Anything else is 0; ok, when
// given, says whether it was a number.
double NumeroDeValor(const QVariant &valor, bool *ok = nullptr);

// A number in the C form ("-12.5", "1e3"), read as QString::toDouble reads
// it; the plain forms (digits, a point, more digits) without its cost, which
// every save pays on account codes and counters.
double TextoADoble(QStringView texto, bool *ok = nullptr);

// A blank as the C locale has it (space, tab, line ends): what the hand
// readers of numbers, dates and hours skip around a figure.
inline bool BlancoAscii(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Rounds an amount to two decimals, half away from zero, judged on its decimal
// form with 15 significant digits (1.005 gives 1.01). Never fails: anything
// that is not a number gives 0.
double RedondeaImporte(const QVariant &valor);
double RedondeaCentimos(const QVariant &valor);

// The same rule for any count of decimals.
double RedondeaDecimal(double valor, int decimales);

// A sum of figures of a few decimals each, as those figures add up: without
// what adding doubles leaves below them (129,0099999999999 for 70,51 +
// 58,50), so that an exact half cent rounds as it should.
inline double SumaExacta(double suma) { return RedondeaDecimal(suma, 6); }

// What that rule gives, as an exact decimal: digitos x 10^-escala, at most
// 15 digits, escala at most `decimales` (fewer when the 15 digits end before
// the rounding place; negative from 10^15 up). No number, or one rounded
// away, gives 0 at escala 0.
struct DecimalRedondeado {
    long long digitos = 0;
    int escala = 0;
};
DecimalRedondeado RedondeoDecimal(double valor, int decimales);

} // namespace torvex
