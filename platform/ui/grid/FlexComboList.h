#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace torvex::ui {

// One choice of a combo list: its columns and, for "#n;" items, its value.
struct FlexComboItem {
    QString value; // empty when the item gives none
    bool hasValue = false;
    QStringList columns;
};

// A grid combo list read from the control's notation (see FlexGrid.h).
class FlexComboList {
public:
    static FlexComboList parse(const QString &list);

    bool isEmpty() const { return !m_button && m_items.isEmpty(); }
    bool isButton() const { return m_button; }
    bool freeText() const { return m_freeText; }
    int shownColumn() const { return m_shownColumn; }
    int columnCount() const;
    const QList<FlexComboItem> &items() const { return m_items; }
    // The text an item puts into the cell.
    QString shownText(int item) const;
    // The first item whose shown text is text (-1: none).
    int indexOfText(const QString &text) const;
    int indexOfValue(const QString &value) const;

private:
    QList<FlexComboItem> m_items;
    bool m_button = false;
    bool m_freeText = false;
    int m_shownColumn = 0;
};

} // namespace torvex::ui
