#include "platform/core/Codigos.h"

namespace torvex {

QString RELLENACODIGO(const QString &codigo, int anchura)
{
    const QString code = codigo.trimmed();
    if (code.isEmpty())
        return code;
    for (QChar c : code) {
        if (c < u'0' || c > u'9')
            return code;
    }
    // The numeric value: leading zeros dropped, kept as text so that no
    // width of code overflows a number.
    qsizetype first = 0;
    while (first < code.size() - 1 && code[first] == u'0')
        ++first;
    const QString digits = code.mid(first);
    return digits.rightJustified(anchura, u'0');
}

} // namespace torvex
