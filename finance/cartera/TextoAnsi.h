#pragma once

#include <QByteArray>
#include <QString>

namespace torvex::finance {

// Single-byte text as the bank files and the cheque layouts hold it: the
// Windows-1252 code page, one byte per character; a character the page lacks
// becomes "?".
QByteArray ACp1252(const QString &texto);
QString DeCp1252(const QByteArray &bytes);

// One line of a bank remittance file as its bytes: the lower-case accented
// letters, ñ, Ñ, ª and º go to their DOS code page bytes, everything else in
// capitals (Windows-1252); NUL and control characters become blanks, so a
// name holding a line break cannot split a record.
QByteArray LineaBanco(const QString &linea);

} // namespace torvex::finance
