/*
 * Turns doubles into exact decimals and back again. Rounding to decimals builds on
 * RedondeoDecimal, while DeCifra and RedondeaCifras write the double as scientific text that
 * deCientifico reads into digits and a scale. Centimos and Double lead back out to plain numbers.
 */
#include "documents/motor/Importe.h"

#include "platform/core/Redondeo.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace torvex::documents {

namespace {

constexpr int kMaxDecimales = 30;
constexpr int kMaxEnteros = 36;

__int128 potencia(int n)
{
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

} // namespace

Importe Importe::Redondea(double valor, int decimales)
{
    decimales = qBound(0, decimales, 15);
    const DecimalRedondeado r = RedondeoDecimal(valor, decimales);
    // Fifteen digits times 10^23 stay below 10^38, which __int128 can hold; a larger shift could
    // overflow it.
    if (decimales - r.escala > 23)
        return {}; // past 10^38 units
    // At the decimals asked for: 15 digits that end before the rounding
    // place, or a value from 10^15 up, take zeros after them.
    return Importe(__int128(r.digitos) * potencia(decimales - r.escala), decimales);
}

Importe Importe::RedondeaUnidadesAlPar(double valor)
{
    if (!std::isfinite(valor))
        return {};
    return DeCentimos(qint64(std::nearbyint(valor)) * 100);
}

Importe Importe::deCientifico(const char *texto, double valor)
{
    __int128 digitos = 0;
    int n = 0;
    for (const char *p = texto; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') {
            digitos = digitos * 10 + (*p - '0');
            ++n;
        }
    const int exponente = std::atoi(std::strchr(texto, 'e') + 1);
    // For 10.555 the text is "1.0555e+01": five digits and exponent 1 give scale 3, so 10555 units
    // of 10^-3.
    const int escala = n - 1 - exponente;
    if (escala > kMaxDecimales || exponente >= kMaxEnteros)
        return {};
    // A negative scale means zeros missing at the end: "5e+03" has scale -3 and becomes 5000 with
    // no decimals.
    if (escala < 0)
        digitos *= potencia(-escala);
    return Importe(valor < 0 ? -digitos : digitos, std::max(escala, 0));
}

Importe Importe::DeCifra(double valor)
{
    if (!std::isfinite(valor) || valor == 0)
        return {};
    // The shortest digits that read back as this double.
    char texto[40];
    // One byte of the buffer is held back for the terminator, which strchr and atoi need and
    // to_chars does not write.
    const auto escrito =
        std::to_chars(texto, texto + sizeof texto - 1, std::fabs(valor), std::chars_format::scientific);
    *escrito.ptr = '\0';
    return deCientifico(texto, valor);
}

Importe Importe::RedondeaCifras(double valor, int cifras)
{
    if (!std::isfinite(valor) || valor == 0)
        return {};
    char texto[48];
    // The precision counts digits after the point, hence one fewer than the significant digits.
    const auto escrito = std::to_chars(texto, texto + sizeof texto - 1, std::fabs(valor),
                                       std::chars_format::scientific, qBound(1, cifras, 17) - 1);
    *escrito.ptr = '\0';
    return deCientifico(texto, valor);
}

qint64 Importe::Centimos() const
{
    if (e_ <= 2)
        return qint64(u_ * potencia(2 - e_));
    const __int128 divisor = potencia(e_ - 2);
    const __int128 q = u_ / divisor, resto = u_ % divisor;
    // The remainder has the amount's sign, so its size is compared: 2675 units at 3 decimals leave
    // 267 and 5, twice 5 reaches 10, and the result is 268; -2675 gives -268.
    const __int128 doble = (resto < 0 ? -resto : resto) * 2;
    return qint64(doble >= divisor ? q + (u_ < 0 ? -1 : 1) : q);
}

double Importe::Double() const
{
    if (u_ == 0)
        return 0;
    constexpr __int128 exacto = __int128(1) << 53;
    // Both exact as doubles: their quotient is the double nearest the
    // amount, as RedondeaDecimal works it out.
    if (u_ < exacto && -u_ < exacto && e_ <= 22)
        return double(qint64(u_)) / std::pow(10.0, e_);
    // Otherwise through its digits, read as the double nearest them.
    char texto[96];
    char *p = texto + sizeof texto;
    __int128 resto = u_ < 0 ? -u_ : u_;
    int cifras = 0;
    // Digits are written from the right, and going on until cifras passes e_ supplies the zeros in
    // front: 5 units at 2 decimals give "0.05".
    while (resto > 0 || cifras <= e_) {
        if (cifras == e_ && e_ > 0)
            *--p = '.';
        *--p = char('0' + int(resto % 10));
        resto /= 10;
        ++cifras;
    }
    if (u_ < 0)
        *--p = '-';
    double valor = 0;
    std::from_chars(p, texto + sizeof texto, valor);
    return valor;
}

} // namespace torvex::documents
