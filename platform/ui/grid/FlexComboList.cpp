/*
 * Turns the text of a combo list into items, each with its columns and perhaps a value, and
 * answers lookups by shown text or by value. parse settles all the fields; the other methods only
 * read them, and both searches give the first match or -1.
 */
#include "platform/ui/grid/FlexComboList.h"

namespace torvex::ui {

FlexComboList FlexComboList::parse(const QString &list)
{
    FlexComboList out;
    if (list.isEmpty())
        return out;
    if (list == QLatin1String("...")) {
        out.m_button = true;
        return out;
    }
    QString body = list;
    if (body.startsWith(u'|')) {
        out.m_freeText = true;
        body.remove(0, 1);
        if (body.isEmpty())
            return out;
    }
    bool shownSet = false;
    for (const QString &part : body.split(u'|')) {
        FlexComboItem item;
        QString rest = part;
        const qsizetype semi = part.indexOf(u';');
        // "#5*1;Ana\tMadrid|#7;Luis" gives value "5" with columns "Ana" and "Madrid" and shown
        // column 1, then value "7" with the one column "Luis". A part with "#" but no ";" stays
        // plain text, "#" included.
        if (part.startsWith(u'#') && semi > 0) {
            QString head = part.mid(1, semi - 1);
            const qsizetype star = head.indexOf(u'*');
            if (star >= 0) {
                bool ok = false;
                const int n = head.mid(star + 1).toInt(&ok);
                // Only the first "*n" counts; it names the column for all items.
                if (ok && n >= 0 && !shownSet) {
                    out.m_shownColumn = n;
                    shownSet = true;
                }
                head = head.left(star);
            }
            item.value = head;
            item.hasValue = true;
            rest = part.mid(semi + 1);
        }
        item.columns = rest.split(u'\t');
        out.m_items.append(item);
    }
    return out;
}

int FlexComboList::columnCount() const
{
    qsizetype n = 0;
    for (const FlexComboItem &i : m_items)
        n = std::max(n, i.columns.size());
    return int(n);
}

QString FlexComboList::shownText(int item) const
{
    if (item < 0 || item >= m_items.size())
        return QString();
    const QStringList &cols = m_items[item].columns;
    // An item with too few columns falls back to its first: with shown column 1, "Luis" alone is
    // still shown.
    return cols.value(m_shownColumn, cols.value(0));
}

int FlexComboList::indexOfText(const QString &text) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (shownText(i) == text)
            return i;
    }
    return -1;
}

int FlexComboList::indexOfValue(const QString &value) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i].hasValue && m_items[i].value == value)
            return i;
    }
    return -1;
}

} // namespace torvex::ui
