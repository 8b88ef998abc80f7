/*
 * Measures and paints the rows of a side bar list in a full or a compact form. The form comes from
 * a property on the list, read afresh at each call, so whoever changes it must lay the list out
 * again. sizeHint and paint use the same margins and icon sizes; a change in one needs its match
 * in the other, or captions get cut.
 */
#include "platform/ui/SideBarDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace torvex::ui {

namespace {
constexpr int margen = 4;

// Read from the view, so that a new icon size reaches both measuring and painting.
QSize tamanoIcono(const QStyleOptionViewItem &option)
{
    if (auto *v = qobject_cast<const QAbstractItemView *>(option.widget))
        return v->iconSize();
    return QSize(32, 32);
}

// For an item 100 px wide and 74 high at the origin, with the text starting at 38, this gives x 4,
// width 92 and height 73 - 38 - 4 = 31.
QRect rectTexto(const QStyleOptionViewItem &option, int arriba)
{
    return QRect(option.rect.left() + margen, arriba, option.rect.width() - 2 * margen,
                 option.rect.bottom() - arriba - margen);
}

bool compacta(const QStyleOptionViewItem &option)
{
    return option.widget && option.widget->property(SideBarDelegate::Compacta).toBool();
}

// A square no taller than the line of text plus 2: with 32 px icons and a 15 px font, 17 px.
QSize iconoCompacto(const QStyleOptionViewItem &option)
{
    const int lado = std::min(tamanoIcono(option).height(), option.fontMetrics.height() + 2);
    return QSize(lado, lado);
}

} // namespace

// Rows take the viewport's width, and the full form wraps the caption to it less the margins, at
// least 10 px. A 32 px icon over a caption 28 high gives 4 + 32 + 2 + 28 + 8 = 74; compact, with a
// 15 px font, the row is 17 + 8 = 25.
QSize SideBarDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (compacta(option)) {
        const int alto = std::max(iconoCompacto(option).height(), option.fontMetrics.height());
        int ancho = option.rect.width();
        if (auto *v = qobject_cast<const QAbstractItemView *>(option.widget))
            ancho = v->viewport()->width();
        return QSize(ancho, alto + 2 * margen);
    }
    const QSize icono = tamanoIcono(option);
    int ancho = option.rect.width();
    if (auto *v = qobject_cast<const QAbstractItemView *>(option.widget))
        ancho = v->viewport()->width();
    const QString texto = index.data(Qt::DisplayRole).toString();
    const QRect caja = option.fontMetrics.boundingRect(QRect(0, 0, qMax(ancho - 2 * margen, 10), 1000),
                                                       Qt::AlignHCenter | Qt::TextWordWrap, texto);
    return QSize(qMax(ancho, icono.width()), margen + icono.height() + 2 + caja.height() + 2 * margen);
}

// Draws everything itself without calling the base paint, so a selected row looks like the others.
// An item is faded when either it or its list is disabled.
void SideBarDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    painter->save();
    const bool activo = opt.state.testFlag(QStyle::State_Enabled) && index.flags().testFlag(Qt::ItemIsEnabled);
    if (activo && opt.state.testFlag(QStyle::State_MouseOver))
        painter->fillRect(opt.rect.adjusted(2, 1, -2, -1), QColor(255, 255, 255, 60));

    // The style sheet fixes the text colour for every state: fade instead.
    if (!activo)
        painter->setOpacity(0.4);

    if (compacta(option)) {
        const QSize icono = iconoCompacto(option);
        const QRect rIcono(opt.rect.left() + margen, opt.rect.center().y() - icono.height() / 2, icono.width(),
                           icono.height());
        opt.icon.paint(painter, rIcono, Qt::AlignCenter, activo ? QIcon::Normal : QIcon::Disabled);
        painter->setPen(opt.palette.color(QPalette::Text));
        painter->setFont(opt.font);
        // With the row from 0 to 99 and a 17 px icon, the icon ends at 20 and the text starts at
        // 24, 71 px wide; a longer caption ends in an ellipsis.
        const QRect rTexto(rIcono.right() + margen, opt.rect.top(), opt.rect.right() - rIcono.right() - 2 * margen,
                           opt.rect.height());
        painter->drawText(rTexto, Qt::AlignLeft | Qt::AlignVCenter,
                          opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, rTexto.width()));
        // Needed before this early exit too, or the fading would carry over to the rows painted
        // next.
        painter->restore();
        return;
    }
    const QSize icono = tamanoIcono(option);
    const QRect rIcono(opt.rect.center().x() - icono.width() / 2, opt.rect.top() + margen, icono.width(),
                       icono.height());
    opt.icon.paint(painter, rIcono, Qt::AlignCenter, activo ? QIcon::Normal : QIcon::Disabled);

    painter->setPen(opt.palette.color(QPalette::Text));
    painter->setFont(opt.font);
    // bottom() is the icon's last row of pixels, so + 3 leaves the gap of 2 that sizeHint counts.
    painter->drawText(rectTexto(opt, rIcono.bottom() + 3), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                      opt.text);
    painter->restore();
}

} // namespace torvex::ui
