/*
 * Reads a number from the start of a loosely typed text and derives the identity letter from it.
 * CalculaLetraNIF joins the two steps for the dialog, while NumeroInicial also serves the
 * calculator's additions and the tip counter.
 */
#include "tools/calculadoras/LetraNif.h"

#include <cmath>

namespace torvex::tools {

double NumeroInicial(const QString &texto)
{
    QString limpio;
    for (QChar c : texto)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            limpio += c;
    // "&HFF" gives 255 and "&O17" gives 15. Reading ends at the first character outside the base,
    // and a prefix with no digits gives 0.
    if (limpio.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) ||
        limpio.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        const bool hex = limpio.at(1).toUpper() == QLatin1Char('H');
        double v = 0;
        for (QChar c : limpio.mid(2)) {
            const char16_t u = c.toUpper().unicode();
            const int d = (u >= '0' && u <= '9') ? u - '0' : (hex && u >= 'A' && u <= 'F') ? u - 'A' + 10 : -1;
            if (d < 0 || (!hex && d > 7))
                break;
            v = v * (hex ? 16 : 8) + d;
        }
        return v;
    }
    QString n;
    int i = 0;
    const int largo = int(limpio.size());
    if (i < largo && (limpio[i] == QLatin1Char('+') || limpio[i] == QLatin1Char('-')))
        n += limpio[i++];
    bool cifras = false;
    // isDigit also accepts the digits of other scripts; the bound of 128 keeps to 0 to 9.
    while (i < largo && limpio[i].isDigit() && limpio[i].unicode() < 128) {
        n += limpio[i++];
        cifras = true;
    }
    if (i < largo && limpio[i] == QLatin1Char('.')) {
        n += limpio[i++];
        while (i < largo && limpio[i].isDigit() && limpio[i].unicode() < 128) {
            n += limpio[i++];
            cifras = true;
        }
    }
    if (!cifras)
        return 0;
    // The exponent counts only when digits follow it: "1.5D2" is 150, while "1234567D" stays
    // 1234567.
    if (i < largo && (limpio[i].toUpper() == QLatin1Char('E') || limpio[i].toUpper() == QLatin1Char('D'))) {
        QString e = QStringLiteral("e");
        int j = i + 1;
        if (j < largo && (limpio[j] == QLatin1Char('+') || limpio[j] == QLatin1Char('-')))
            e += limpio[j++];
        bool exponente = false;
        while (j < largo && limpio[j].isDigit() && limpio[j].unicode() < 128) {
            e += limpio[j++];
            exponente = true;
        }
        if (exponente)
            n += e;
    }
    bool ok = false;
    const double v = n.toDouble(&ok);
    // Beyond the range of a double the number cannot be read at all.
    return ok && std::isfinite(v) ? v : 0;
}

std::optional<QChar> LetraNif(double numero)
{
    static const char letras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    if (numero == 0 || !std::isfinite(numero))
        return std::nullopt;
    // 12345678 leaves 14, the letter Z; -1 leaves 22, the letter E.
    const double resto = numero - std::floor(numero / 23) * 23;
    // Guards the index below: a fraction, or rounding in a very large number, can leave a
    // remainder that is no place among the 23 letters.
    if (resto != std::floor(resto) || resto < 0 || resto > 22)
        return std::nullopt;
    return QChar::fromLatin1(letras[int(resto)]);
}

QString CalculaLetraNIF(const QString &texto)
{
    // Cutting to eight characters drops a letter added earlier, so a second Enter on 12345678Z
    // gives 12345678Z again.
    const QString ocho = texto.left(8);
    const double numero = NumeroInicial(ocho);
    if (numero == 0)
        return texto;
    const std::optional<QChar> letra = LetraNif(numero);
    return letra ? ocho + *letra : ocho;
}

} // namespace torvex::tools
