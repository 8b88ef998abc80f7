/*
 * Turns amounts, whole numbers and texts into fields of an exact width. Both kinds of number are
 * first reduced to plain digits without sign, zero being the empty text, and rellena then adds the
 * sign and the zeros or refuses what does not fit. A number given as text is read first and goes
 * on through the numeric overload. Nothing is kept between calls.
 */
#include "finance/fiscal/ImpresionPDF.h"

#include "platform/core/Redondeo.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace torvex::finance {

namespace {

// "999" + 1 in decimal text.
QString masUno(QString digitos)
{
    // Nines turn to 0 and carry to the left: "199" gives "200". When the carry runs off the front,
    // or the text is empty, a 1 is put before: "" gives "1".
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        if (digitos[i] != u'9') {
            digitos[i] = QChar(digitos[i].unicode() + 1);
            return digitos;
        }
        digitos[i] = u'0';
    }
    return QStringLiteral("1") + digitos;
}

// The value (not negative) in units of 10^-decimales as plain digits without
// leading zeros, "" for zero: its 15 significant digits decide, not the
// binary value (1.005 is 101 hundredths).
QString escalado(double valor, int decimales, bool redondea)
{
    if (!std::isfinite(valor) || valor == 0)
        return QString();
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", valor);
    QString digitos;
    // Only digits are taken, so the decimal sign of the current locale does not matter.
    for (const char *p = buf; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digitos += QLatin1Char(*p);
    const int exponente = std::atoi(std::strchr(buf, 'e') + 1);
    // For 1.005 with 2 decimals the exponent is 0 and 3 digits stay: "100", and the next digit, 5,
    // makes it "101". For 0.005 none stays, yet the 5 still rounds up to "1"; for 0.0005 the count
    // is negative and the result is zero.
    const int guarda = exponente + 1 + decimales; // digits before the cut
    if (guarda < 0)
        return QString();
    QString entero;
    bool sube = false;
    if (guarda >= digitos.size()) {
        entero = digitos + QString(guarda - digitos.size(), u'0');
    } else {
        entero = digitos.left(guarda);
        sube = redondea && digitos[guarda] >= u'5';
    }
    if (sube)
        entero = masUno(entero);
    while (entero.startsWith(u'0'))
        entero.remove(0, 1);
    return entero;
}

std::optional<QString> rellena(const QString &digitos, bool negativo, int anchura)
{
    // The "N" takes one place of the field: in 5 characters "500" gives "00500", or "N0500" when
    // negative.
    const int sitio = anchura - (negativo ? 1 : 0);
    if (sitio < 0 || digitos.size() > sitio)
        return std::nullopt;
    return (negativo ? QStringLiteral("N") : QString()) + QString(sitio - digitos.size(), u'0') + digitos;
}

} // namespace

std::optional<QString> FormateaImporteFijo(double importe, int enteros, int decimales)
{
    if (!std::isfinite(importe) || enteros < 0 || decimales < 0 || decimales > 4)
        return std::nullopt;
    return rellena(escalado(std::fabs(importe), decimales, decimales == 2), importe < 0, enteros + decimales);
}

std::optional<QString> FormateaEnteroFijo(const QString &numero, int anchura)
{
    bool ok = false;
    const double leido = NumeroDeValor(numero, &ok);
    return FormateaEnteroFijo(ok ? leido : 0.0, anchura);
}

std::optional<QString> FormateaEnteroFijo(double numero, int anchura)
{
    const double n = std::isfinite(numero) ? std::nearbyint(numero) : 0.0; // the default rounding: half to even
    long long valor = 0;
    if (n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max())
        valor = static_cast<long long>(n);
    const QString digitos = valor == 0 ? QString() : QString::number(std::llabs(valor));
    return rellena(digitos, valor < 0, anchura);
}

QString FormateaTextoFijo(const QString &texto, int anchura)
{
    if (anchura <= 0)
        return QString();
    // Letter by letter, so that no capital is longer than its letter.
    QString t = texto.left(anchura);
    for (QChar &c : t)
        c = c.toUpper();
    return t + QString(anchura - t.size(), u' ');
}

} // namespace torvex::finance
