#pragma once

#include <QStyledItemDelegate>

namespace torvex::ui {

// Draws a side bar item as the list bar does: the picture centred, its
// caption centred below it, wrapped over two lines when it is long. On a
// list whose Compacta property is set: a small picture with the caption
// beside it, one line.
class SideBarDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr const char *Compacta = "compacta";

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace torvex::ui
