/*
 * Builds registry values by setting the type and one payload field; the other fields keep their
 * defaults, which operator== compares as well.
 */
#include "platform/registry/RegistryValue.h"

namespace torvex {

RegistryValue RegistryValue::fromText(const QString &text, int type)
{
    RegistryValue v;
    v.type = type;
    v.text = text;
    return v;
}

RegistryValue RegistryValue::fromNumber(qint32 number)
{
    RegistryValue v;
    v.type = RegDword;
    v.number = number;
    return v;
}

RegistryValue RegistryValue::fromBytes(const QByteArray &bytes, int type)
{
    RegistryValue v;
    v.type = type;
    v.bytes = bytes;
    return v;
}

} // namespace torvex
