#pragma once

#include <QString>

namespace torvex::data {

// A fiscal year that may go into a file name: exactly four digits.
inline bool EsEjercicioValido(const QString &ejercicio)
{
    if (ejercicio.size() != 4)
        return false;
    for (QChar c : ejercicio) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace torvex::data
