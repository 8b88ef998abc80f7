#include "platform/core/Redondeo.h"

#include "platform/core/Sesion.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>

namespace torvex {

double TextoADoble(QStringView texto, bool *ok)
{
    // Up to 15 digits the digits are an exact double, and so is the power of
    // ten: one division rounds as reading the whole text would.
    static constexpr double potencias[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char16_t *u = texto.utf16();
    const qsizetype n = texto.size();
    qsizetype i = 0;
    const bool negativo = n > 0 && u[0] == u'-';
    if (negativo)
        ++i;
    long long digitos = 0;
    int cuantos = 0, decimales = -1;
    for (; i < n; ++i) {
        const char16_t c = u[i];
        if (c >= u'0' && c <= u'9') {
            digitos = digitos * 10 + (c - u'0');
            ++cuantos;
            if (decimales >= 0)
                ++decimales;
        } else if (c == u'.' && decimales < 0) {
            decimales = 0;
        } else {
            break;
        }
    }
    if (i < n || cuantos == 0 || cuantos > 15 || decimales == 0 || (decimales > 0 && cuantos == decimales))
        return texto.toDouble(ok);
    if (ok)
        *ok = true;
    const double v = decimales > 0 ? double(digitos) / potencias[decimales] : double(digitos);
    return negativo ? -v : v;
}

bool TipoNumerico(int tipo)
{
    switch (tipo) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

double NumeroDeValor(const QVariant &valor, bool *ok)
{
    if (ok)
        *ok = false;
    if (!valor.isValid() || valor.isNull())
        return 0;
    if (TipoNumerico(valor.typeId())) {
        const double d = valor.toDouble();
        if (ok)
            *ok = std::isfinite(d);
        return std::isfinite(d) ? d : 0;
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

namespace {

// The rule itself: the value's 15 significant digits, cut at the rounding
// place and rounded half away from zero there. `cortado` says whether the
// cut fell within the digits (otherwise every digit stays).
struct Redondeo {
    DecimalRedondeado decimal;
    bool cortado = false;
    char texto[40]; // the 15 digits as written, for the exact double
    const char *fin = texto;
};

Redondeo redondeo(double valor, int decimales)
{
    Redondeo r;
    if (!std::isfinite(valor) || valor == 0)
        return r;
    // 15 significant digits: "d.dddddddddddddde+XX", as printf's "%.14e"
    // gives them.
    const auto written =
        std::to_chars(r.texto, r.texto + sizeof r.texto - 1, std::fabs(valor), std::chars_format::scientific, 14);
    *written.ptr = '\0';
    r.fin = written.ptr;
    char digits[16];
    int n = 0;
    for (const char *p = r.texto; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            digits[n++] = *p;
    }
    const int exponent = std::atoi(std::strchr(r.texto, 'e') + 1);
    const long long signo = valor < 0 ? -1 : 1;
    // How many of the digits stand before the rounding place.
    const int keep = exponent + 1 + decimales;
    if (keep >= n) {
        long long todos = 0;
        for (int i = 0; i < n; ++i)
            todos = todos * 10 + (digits[i] - '0');
        r.decimal = {signo * todos, n - 1 - exponent};
        return r;
    }
    r.cortado = true;
    if (keep < 0)
        return r;
    long long whole = 0;
    for (int i = 0; i < keep; ++i)
        whole = whole * 10 + (digits[i] - '0');
    if (digits[keep] >= '5')
        ++whole;
    if (whole != 0)
        r.decimal = {signo * whole, decimales};
    return r;
}

// A value already at its decimals, the nearest double to a whole count of
// its units (under 10^14 of them), rounds to itself: its 15 digits are that
// count's, and those past the rounding place all zeros. Most figures a save
// rounds are such, and are known without writing their digits.
std::optional<long long> yaRedondeado(double valor, int decimales)
{
    static constexpr double potencias[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
    if (decimales < 0 || decimales >= int(std::size(potencias)) || valor == 0 || !std::isfinite(valor))
        return std::nullopt;
    const double escala = potencias[decimales];
    const double unidades = std::round(valor * escala);
    if (!(std::fabs(unidades) < 1e14) || unidades / escala != valor)
        return std::nullopt;
    return static_cast<long long>(unidades);
}

} // namespace

DecimalRedondeado RedondeoDecimal(double valor, int decimales)
{
    if (const std::optional<long long> unidades = yaRedondeado(valor, decimales))
        return {*unidades, decimales};
    return redondeo(valor, decimales).decimal;
}

double RedondeaDecimal(double valor, int decimales)
{
    if (yaRedondeado(valor, decimales))
        return valor;
    const Redondeo r = redondeo(valor, decimales);
    if (r.decimal.digitos == 0)
        return 0;
    if (!r.cortado) {
        double parsed = 0;
        std::from_chars(r.texto, r.fin, parsed);
        return std::copysign(parsed, valor);
    }
    const double result = double(std::llabs(r.decimal.digitos)) / std::pow(10.0, decimales);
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
