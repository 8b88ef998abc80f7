#include "platform/core/Codigos.h"

namespace torvex {

namespace {

bool soloCifras(const QString &code)
{
    for (QChar c : code) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// The numeric value written without leading zeros, kept as text so that no
// width of code overflows a number.
QString valor(const QString &code)
{
    qsizetype first = 0;
    while (first < code.size() - 1 && code[first] == u'0')
        ++first;
    return code.mid(first);
}

} // namespace

QString RELLENACODIGO(const QString &codigo, int anchura)
{
    const QString code = codigo.trimmed();
    if (code.isEmpty() || !soloCifras(code))
        return code;
    return valor(code).rightJustified(anchura, u'0');
}

bool CodigoCabe(const QString &codigo, int anchura)
{
    const QString code = codigo.trimmed();
    if (code.isEmpty() || !soloCifras(code))
        return true;
    return valor(code).size() <= anchura;
}

QString AvisoCodigoLargo(const QString &codigo, int anchura)
{
    return QStringLiteral("El código %1 tiene más de %2 cifras y no cabe en su campo. Escriba un código más corto.")
        .arg(codigo.trimmed())
        .arg(anchura);
}

} // namespace torvex
