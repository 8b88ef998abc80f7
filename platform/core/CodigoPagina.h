#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include <optional>

namespace torvex {

// Single-byte code pages: Windows-1252 (the system's ANSI page) for the files
// peers read and for what the till's devices print and show; 850 only for the
// tax forms printed on pre-printed sheets. One byte per character; a
// character the page lacks becomes "?".

// The Windows-1252 byte of a character, nothing when the page lacks it.
std::optional<char> ByteCp1252(QChar c);
QByteArray ACp1252(const QString &texto);
QString DeCp1252(const QByteArray &bytes);

// Text for a device's line (ticket printer, customer display): Windows-1252,
// with NUL and the other control characters as blanks, so that no stored
// description sends the device a command.
QByteArray ACp1252Impreso(const QString &texto);

// A control sequence as a device's settings store it (a drawer pulse, a paper
// cut): one byte per stored character, untranslated. A character above 0xFF
// can only have come from a Windows-1252 byte, and goes back to it.
QByteArray BytesGuardados(const QString &texto);

// Code page 850, every letter it has (ñ is 164, Ñ 165, É 144). NUL and the
// other control characters become blanks: a printed line never carries a
// code the printer would act on.
QByteArray ACp850(const QString &texto);

} // namespace torvex
