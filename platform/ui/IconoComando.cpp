/*
 * Draws a square icon with a vertical gradient and a centred white sign.
 */
#include "platform/ui/IconoComando.h"

#include <QApplication>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QPixmap>

namespace torvex::ui {

QIcon IconoComando(const QString &signo, const QColor &color, int lado)
{
    QPixmap pm(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, lado);
    g.setColorAt(0, color.lighter(140));
    g.setColorAt(1, color);
    p.setBrush(g);
    p.setPen(QPen(color.darker(150), 1));
    const qreal radio = lado / 5.0;
    // The half-pixel inset puts the one-pixel outline on whole pixels: at 24 it covers 1 to 2 and
    // 22 to 23, leaving a clear pixel around the tile.
    p.drawRoundedRect(QRectF(1.5, 1.5, lado - 3, lado - 3), radio, radio);
    QFont f = QApplication::font();
    f.setBold(true);
    f.setPixelSize(lado / 2 + 1);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, signo);
    return QIcon(pm);
}

} // namespace torvex::ui
