#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include <optional>

namespace torvex {

// Single-byte code pages: Windows-1252 for the files peers read, 850 for the
// text printers take on their ports. One byte per character; a character the
// page lacks becomes "?".

// The Windows-1252 byte of a character, nothing when the page lacks it.
std::optional<char> ByteCp1252(QChar c);
QByteArray ACp1252(const QString &texto);
QString DeCp1252(const QByteArray &bytes);

// Code page 850, every letter it has (ñ is 164, Ñ 165, É 144). NUL and the
// other control characters become blanks: a printed line never carries a
// code the printer would act on.
QByteArray ACp850(const QString &texto);

} // namespace torvex
