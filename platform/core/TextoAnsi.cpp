/*
 * Converts text to Windows-1252 and back through one table of the 32 positions where the page
 * departs from Latin-1; both directions read it, so they agree.
 */
#include "platform/core/TextoAnsi.h"

namespace torvex {

namespace {

// The characters 0x80 to 0x9F of Windows-1252; 0 where the page has none.
constexpr char16_t Especiales[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

// On false, `byte` keeps what the caller put there.
bool ByteCp1252(QChar c, char &byte)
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

QByteArray ACp1252(const QString &texto)
{
    QByteArray out;
    out.reserve(texto.size());
    for (const QChar c : texto) {
        // Set before the call, because a failed lookup leaves it alone and "?" is then what gets
        // appended.
        char b = '?';
        ByteCp1252(c, b);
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
        // Here the byte less 0x80 is the table position: 0x80 gives entry 0, the euro sign.
        if (u >= 0x80 && u < 0xA0)
            out.append(Especiales[u - 0x80] ? QChar(Especiales[u - 0x80]) : QChar(u'?'));
        else
            out.append(QChar(u));
    }
    return out;
}

} // namespace torvex
