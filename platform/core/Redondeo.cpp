#include "platform/core/Redondeo.h"

#include "platform/core/Sesion.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace torvex {

double NumeroDeValor(const QVariant &valor, bool *ok)
{
    if (ok)
        *ok = false;
    if (!valor.isValid() || valor.isNull())
        return 0;
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Bool: {
        const double d = valor.toDouble();
        if (ok)
            *ok = std::isfinite(d);
        return std::isfinite(d) ? d : 0;
    }
    default:
        break;
    }
    QString text = valor.toString().trimmed();
    if (text.isEmpty())
        return 0;
    const QString dec = sesion().DecimalDelSistema.isEmpty() ? QStringLiteral(",") : sesion().DecimalDelSistema;
    const QString miles = sesion().MilesDelSistema;
    if (!miles.isEmpty() && miles != dec)
        text.remove(miles);
    if (dec != QStringLiteral("."))
        text.replace(dec, QStringLiteral("."));
    bool converted = false;
    const double d = text.toDouble(&converted);
    if (!converted || !std::isfinite(d))
        return 0;
    if (ok)
        *ok = true;
    return d;
}

double RedondeaDecimal(double valor, int decimales)
{
    if (!std::isfinite(valor) || valor == 0)
        return 0;
    // 15 significant digits: "d.dddddddddddddde+XX", as printf's "%.14e"
    // gives them.
    char buf[40];
    const auto written = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(valor), std::chars_format::scientific, 14);
    *written.ptr = '\0';
    char digits[16];
    int n = 0;
    for (const char *p = buf; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            digits[n++] = *p;
    }
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    // How many of the digits stand before the rounding place.
    const int keep = exponent + 1 + decimales;
    if (keep >= n) {
        double parsed = 0;
        std::from_chars(buf, written.ptr, parsed);
        return std::copysign(parsed, valor);
    }
    if (keep < 0)
        return 0;
    long long whole = 0;
    for (int i = 0; i < keep; ++i)
        whole = whole * 10 + (digits[i] - '0');
    if (digits[keep] >= '5')
        ++whole;
    if (whole == 0)
        return 0;
    const double result = double(whole) / std::pow(10.0, decimales);
    return valor < 0 ? -result : result;
}

double RedondeaImporte(const QVariant &valor)
{
    return RedondeaDecimal(NumeroDeValor(valor), 2);
}

double RedondeaCentimos(const QVariant &valor)
{
    return RedondeaImporte(valor);
}

} // namespace torvex
