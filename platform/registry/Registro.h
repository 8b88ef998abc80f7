#pragma once

#include "platform/registry/RegistryKey.h"

#include <QStringList>
#include <QVariant>

namespace torvex {

// The program's options and the dialog state shared between the suite's
// programs. Every caller sets RaizRegistro right before each write or read
// (0 current user, 1 machine, 2 classes; any other number opens nothing) and
// finds the text of the last read in ValorRegistro. Each program has its own.
extern qint16 RaizRegistro;
extern QVariant ValorRegistro;

// The program's key tree below the current user, in creation order.
QStringList ClavesDelPrograma();

// Creates the key tree under the current user whatever RaizRegistro says;
// existing keys keep their values. A key that fails does not stop the others.
void CREACLAVES();

// Writes one value, type 1 (text) or 4 (32-bit number, rounded to the nearest
// whole number), into an existing key of the hive RaizRegistro names. A
// missing key, another type or a number that is not one stores nothing. The
// main program ignores the result; the other programs' copies that must not
// skip errors check it (RegOk or a RegistryResult).
int ESCRIBEREGISTRO(const QString &clave, const QString &nombre, const QVariant &valor, int tipo);

// Reads one value of the hive RaizRegistro names into ValorRegistro, and
// returns it too: a text as written, without blanks at either end; a number
// as its decimal text; "" for a missing key or value or any other type.
QString LEEREGISTRO(const QString &clave, const QString &nombre);

// Creates (or just opens) one key below a hive and closes it again.
int CreaClaveRegistro(const QString &clave, Hive raiz);

// Stores one value in an open key: type 1 as text, type 4 as a 32-bit number.
// Another type stores nothing and gives RegOk; a value that is not a number,
// or is out of range, for type 4 gives RegInvalidData.
int EscribeValorRegistro(const RegistryKey &clave, const QString &nombre, int tipo, const QVariant &valor);

// Reads one value of an open key: a text as a QString exactly as stored, a
// number as qint32. For a value of any other type `valor` stays empty and the
// result is RegUnsupportedType; for a missing value it stays empty too.
int LeeValorRegistro(const RegistryKey &clave, const QString &nombre, QVariant &valor);

} // namespace torvex
