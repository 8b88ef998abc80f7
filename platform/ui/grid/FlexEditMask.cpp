#include "platform/ui/grid/FlexEditMask.h"

namespace torvex::ui {

namespace {

// Characters that QLineEdit reads as mask codes: a literal among them needs "\".
bool specialToQt(QChar c)
{
    return QStringLiteral("AaNnXx90Dd#HhBb><!;[]{}\\").contains(c);
}

QChar placeholder(QChar c)
{
    switch (c.unicode()) {
    case '0': return u'9'; // digit, required
    case '9': return u'0'; // digit or blank
    case '#': return u'#'; // digit or sign
    case 'L': return u'A'; // letter, required
    case '?': return u'a'; // letter or blank
    case 'A': return u'N'; // letter or digit, required
    case 'a': return u'n';
    case '&': return u'X'; // any character, required
    case 'C': return u'x';
    default: return QChar();
    }
}

} // namespace

QString FlexEditMask::toInputMask(const QString &mask)
{
    QString out;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'\\' && i + 1 < mask.size()) {
            out += u'\\';
            out += mask[++i];
            continue;
        }
        if (c == u'>' || c == u'<') {
            out += c;
            continue;
        }
        const QChar p = placeholder(c);
        if (!p.isNull()) {
            out += p;
            continue;
        }
        if (specialToQt(c))
            out += u'\\';
        out += c;
    }
    return out;
}

QString FlexEditMask::cellText(const QString &displayText, const QString &mask)
{
    if (mask.isEmpty())
        return displayText;
    // Positions of the mask that take input; anything typed there counts.
    bool typed = false;
    qsizetype pos = 0;
    for (qsizetype i = 0; i < mask.size() && pos < displayText.size(); ++i) {
        QChar c = mask[i];
        if (c == u'>' || c == u'<')
            continue;
        if (c == u'\\') {
            ++i;
            ++pos;
            continue;
        }
        if (!placeholder(c).isNull() && displayText[pos] != u' ')
            typed = true;
        ++pos;
    }
    if (!typed)
        return QString();
    QString t = displayText;
    while (t.endsWith(u' '))
        t.chop(1);
    return t;
}

} // namespace torvex::ui
