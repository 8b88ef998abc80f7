#include "finance/cartera/TextoAnsi.h"

#include <QHash>

namespace torvex::finance {

namespace {

// The characters 0x80 to 0x9F of Windows-1252; 0 where the page has none.
constexpr char16_t Especiales[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

bool byteDe(QChar c, char &byte)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        byte = char(u);
        return true;
    }
    for (int i = 0; i < 32; ++i)
        if (Especiales[i] && Especiales[i] == u) {
            byte = char(0x80 + i);
            return true;
        }
    return false;
}

} // namespace

QByteArray ACp1252(const QString &texto)
{
    QByteArray out;
    out.reserve(texto.size());
    for (const QChar c : texto) {
        char b = '?';
        byteDe(c, b);
        out.append(b);
    }
    return out;
}

QString DeCp1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = uchar(b);
        if (u >= 0x80 && u < 0xA0)
            out.append(Especiales[u - 0x80] ? QChar(Especiales[u - 0x80]) : QChar(u'?'));
        else
            out.append(QChar(u));
    }
    return out;
}

QByteArray LineaBanco(const QString &linea)
{
    // The DOS bytes the banks read for these letters (437 and 850 agree).
    static const QHash<char16_t, uchar> dos = {
        {u'ª', 166}, {u'º', 167}, {u'Ñ', 165}, {u'à', 133}, {u'á', 160}, {u'è', 138}, {u'é', 130}, {u'ì', 141},
        {u'í', 161}, {u'ñ', 164}, {u'ò', 149}, {u'ó', 162}, {u'ù', 151}, {u'ú', 163}, {u'ü', 129},
    };
    QByteArray out;
    out.reserve(linea.size());
    for (const QChar c : linea) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            out.append(' ');
            continue;
        }
        if (const auto d = dos.constFind(c.unicode()); d != dos.constEnd()) {
            out.append(char(*d));
            continue;
        }
        // Capitals only where the code page has the capital (µ and ß have none).
        char b = '?';
        const QChar mayuscula = c.toUpper();
        if (!byteDe(mayuscula, b))
            byteDe(c, b);
        out.append(b);
    }
    return out;
}

} // namespace torvex::finance
