#pragma once

#include <QString>

namespace torvex::session {

// The lookups' queries are kept as the system writes them and run in
// SQLite's dialect; this is the one place that turns one into the other:
// int(x) and Val(x) become numbers through VAL, ISNULL(x) becomes a test for
// NULL, [name] and an alias written 'like this' become quoted names. Text
// in quotes elsewhere is left as it is.
QString TraduceConsulta(const QString &consulta);

// The escape character of the LIKE patterns that PatronLike makes.
inline constexpr char16_t EscapeLike = u'\\';

// A pattern in the system's notation ("*" any run of characters, "?" one,
// "[x]" the character x itself) as a LIKE pattern that escapes with
// EscapeLike, so that "%" and "_" typed in it stay themselves.
QString PatronLike(const QString &patron);

// A text as a pattern that matches only itself: every wildcard of the
// system's notation goes between brackets.
QString LiteralPatron(const QString &texto);

} // namespace torvex::session
