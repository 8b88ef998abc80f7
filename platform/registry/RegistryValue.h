#pragma once

#include <QByteArray>
#include <QString>

namespace torvex {

// Value types, numbered as the registry numbers them. The store keeps any type;
// the program's own operations write only text and 32-bit numbers.
enum RegistryType : int {
    RegNone = 0,
    RegSz = 1,
    RegExpandSz = 2,
    RegBinary = 3,
    RegDword = 4,
    RegMultiSz = 7,
};

// One stored value: text for the two text types, a number for RegDword, raw
// bytes for any other type.
struct RegistryValue {
    int type = RegNone;
    QString text;
    qint32 number = 0;
    QByteArray bytes;

    static RegistryValue fromText(const QString &text, int type = RegSz);
    static RegistryValue fromNumber(qint32 number);
    static RegistryValue fromBytes(const QByteArray &bytes, int type = RegBinary);

    bool holdsText() const { return type == RegSz || type == RegExpandSz; }

    bool operator==(const RegistryValue &) const = default;
};

} // namespace torvex
