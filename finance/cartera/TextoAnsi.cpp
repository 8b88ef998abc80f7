#include "finance/cartera/TextoAnsi.h"

#include <QHash>

namespace torvex::finance {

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
        const std::optional<char> mayuscula = ByteCp1252(c.toUpper());
        out.append(mayuscula ? *mayuscula : ByteCp1252(c).value_or('?'));
    }
    return out;
}

} // namespace torvex::finance
