#pragma once

#include <QString>

#include <optional>

namespace torvex::tools {

// The leading number of a text as the old desk tools read it: blanks, tabs
// and line feeds skipped wherever they stand, an optional sign, digits, a
// point as the decimal separator (whatever the system's), an exponent ("E"
// or "D"), or "&H" / "&O" before hexadecimal or octal digits. Reading stops
// at the first character that cannot continue the number; a text that does
// not begin with one is 0.
double NumeroInicial(const QString &texto);

// The check letter of a national identity number: the number modulo 23
// (floored, so a negative number too) picks one of TRWAGMYFPDXBNJZSQVHLCKE.
// Nothing for 0 or for a number with a fractional part.
std::optional<QChar> LetraNif(double numero);

// What the box shows after Enter: its first eight characters as typed
// followed by their letter, or by nothing when they have none. A text whose
// number is 0 (empty, letters first, zeros) stays exactly as it was.
QString CalculaLetraNIF(const QString &texto);

} // namespace torvex::tools
