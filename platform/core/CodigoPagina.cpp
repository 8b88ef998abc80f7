#include "platform/core/CodigoPagina.h"

#include <QHash>

namespace torvex {

namespace {

// The characters 0x80 to 0x9F of Windows-1252; 0 where the page has none.
constexpr char16_t Especiales1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The characters 0x80 to 0xFF of code page 850.
constexpr char16_t Alta850[128] = {
    u'Ç', u'ü', u'é', u'â', u'ä', u'à', u'å', u'ç', u'ê', u'ë', u'è', u'ï', u'î', u'ì', u'Ä', u'Å',
    u'É', u'æ', u'Æ', u'ô', u'ö', u'ò', u'û', u'ù', u'ÿ', u'Ö', u'Ü', u'ø', u'£', u'Ø', u'×', u'ƒ',
    u'á', u'í', u'ó', u'ú', u'ñ', u'Ñ', u'ª', u'º', u'¿', u'®', u'¬', u'½', u'¼', u'¡', u'«', u'»',
    u'░', u'▒', u'▓', u'│', u'┤', u'Á', u'Â', u'À', u'©', u'╣', u'║', u'╗', u'╝', u'¢', u'¥', u'┐',
    u'└', u'┴', u'┬', u'├', u'─', u'┼', u'ã', u'Ã', u'╚', u'╔', u'╩', u'╦', u'╠', u'═', u'╬', u'¤',
    u'ð', u'Ð', u'Ê', u'Ë', u'È', u'ı', u'Í', u'Î', u'Ï', u'┘', u'┌', u'█', u'▄', u'¦', u'Ì', u'▀',
    u'Ó', u'ß', u'Ô', u'Ò', u'õ', u'Õ', u'µ', u'þ', u'Þ', u'Ú', u'Û', u'Ù', u'ý', u'Ý', u'¯', u'´',
    u'\u00AD', u'±', u'‗', u'¾', u'¶', u'§', u'÷', u'¸', u'°', u'¨', u'·', u'¹', u'³', u'²', u'■', u'\u00A0',
};

} // namespace

// Below 0x80 and from 0xA0 to 0xFF the page and Unicode agree, so the value is the byte. The rest
// is searched by position: the euro sign, 0x20AC, is entry 0 and gives 0x80. The controls U+0080
// to U+009F give nothing.
std::optional<char> ByteCp1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (int i = 0; i < 32; ++i)
        if (Especiales1252[i] && Especiales1252[i] == u)
            return char(0x80 + i);
    return std::nullopt;
}

QByteArray ACp1252(const QString &texto)
{
    QByteArray out;
    out.reserve(texto.size());
    for (const QChar c : texto)
        out.append(ByteCp1252(c).value_or('?'));
    return out;
}

QByteArray ACp1252Impreso(const QString &texto)
{
    QByteArray out;
    out.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        // Blanked rather than dropped, so the output keeps one byte per unit and columns stay in
        // place.
        out.append(u < 0x20 || u == 0x7F ? ' ' : ByteCp1252(c).value_or('?'));
    }
    return out;
}

QByteArray BytesGuardados(const QString &texto)
{
    QByteArray out;
    out.reserve(texto.size());
    // U+0080 to U+009F pass as raw bytes here, where ByteCp1252 would refuse them.
    for (const QChar c : texto)
        out.append(c.unicode() <= 0xFF ? char(c.unicode()) : ByteCp1252(c).value_or('?'));
    return out;
}

QString DeCp1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = uchar(b);
        // A byte without a character, such as 0x81, reads as "?" and so does not survive a round
        // trip.
        if (u >= 0x80 && u < 0xA0)
            out.append(Especiales1252[u - 0x80] ? QChar(Especiales1252[u - 0x80]) : QChar(u'?'));
        else
            out.append(QChar(u));
    }
    return out;
}

QByteArray ACp850(const QString &texto)
{
    // Built once, on the first call, by turning the byte-to-character table round: Ç at position 0
    // gives 0x80.
    static const QHash<char16_t, uchar> altos = [] {
        QHash<char16_t, uchar> h;
        for (int i = 0; i < 128; ++i)
            h.insert(Alta850[i], uchar(0x80 + i));
        return h;
    }();
    QByteArray out;
    out.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F)
            out.append(' ');
        else if (u < 0x80)
            out.append(char(u));
        else
            out.append(char(altos.value(u, uchar('?'))));
    }
    return out;
}

} // namespace torvex
