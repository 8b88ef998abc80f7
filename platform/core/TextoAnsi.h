#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

namespace torvex {

// Text for the files other programs read (bank files, tax forms, cheque
// layouts): the Windows-1252 code page, one byte per character.

// The byte of one character; false when the code page lacks it.
bool ByteCp1252(QChar c, char &byte);

// A character the page lacks becomes "?".
QByteArray ACp1252(const QString &texto);
QString DeCp1252(const QByteArray &bytes);

} // namespace torvex
