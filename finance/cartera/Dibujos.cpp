/*
 * Draws small pictures in code, so that no image files are needed. Each marker hands a drawing
 * function to pinta, which prepares the 15-pixel canvas and the painter; Comando alone goes to the
 * shared icon maker instead. They are built afresh at each call and need a running QApplication.
 */
#include "finance/cartera/Dibujos.h"

#include "platform/ui/IconoComando.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <functional>

namespace torvex::finance::dibujos {

namespace {

// The function runs before pinta returns, so it may capture the caller's locals by reference.
QPixmap pinta(const std::function<void(QPainter &)> &dibujo, const QColor &fondo = Qt::transparent)
{
    QPixmap pm(15, 15);
    pm.fill(fondo);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    dibujo(p);
    return pm;
}

// Fits the tick to r: for (5, 5, 8, 6) it goes from (5, 8) down to (8.2, 11) and up to (13, 5).
void tick(QPainter &p, const QColor &color, const QRectF &r)
{
    QPainterPath c;
    c.moveTo(r.left(), r.center().y());
    c.lineTo(r.left() + r.width() * 0.4, r.bottom());
    c.lineTo(r.right(), r.top());
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without this the folder's yellow brush would fill the open path.
    p.setBrush(Qt::NoBrush);
    p.drawPath(c);
}

} // namespace

QPixmap Carpeta(const QColor &marca, const QColor &fondo)
{
    return pinta(
        [&](QPainter &p) {
            p.setPen(QPen(QColor(0x8a, 0x6d, 0x1e), 1));
            p.setBrush(QColor(0xf2, 0xc9, 0x4c));
            // The half-pixel offsets centre the one-pixel pen on whole pixels, which keeps edges
            // sharp under antialiasing.
            p.drawRect(QRectF(1.5, 4.5, 12, 8));
            p.drawRect(QRectF(1.5, 2.5, 5, 2));
            if (marca.isValid())
                tick(p, marca, QRectF(5, 5, 8, 6));
        },
        fondo);
}

QPixmap Hoja()
{
    return pinta([](QPainter &p) {
        p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 1.5, 8, 12));
        for (int y : {5, 7, 9, 11})
            p.drawLine(QPointF(5, y), QPointF(10, y));
    });
}

QPixmap Cruz()
{
    return pinta([](QPainter &p) {
        p.setPen(QPen(QColor(0xd0, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 3), QPointF(12, 12));
        p.drawLine(QPointF(12, 3), QPointF(3, 12));
    });
}

QPixmap Abonado()
{
    return pinta([](QPainter &p) { tick(p, QColor(0, 0, 0x80), QRectF(2, 3, 11, 9)); });
}

QPixmap Cabecera()
{
    // Nothing is drawn: the picture is a plain square of the palette's tooltip colour, read at
    // each call.
    return pinta([](QPainter &) {}, QApplication::palette().color(QPalette::ToolTipBase));
}

QPixmap Talon()
{
    return pinta([](QPainter &p) {
        p.setPen(QPen(QColor(0x1b, 0x5e, 0x20), 1));
        p.setBrush(QColor(0xc8, 0xe6, 0xc9));
        p.drawRect(QRectF(0.5, 3.5, 14, 8));
        p.drawLine(QPointF(3, 9), QPointF(12, 9));
    });
}

QPixmap Pagare()
{
    return pinta([](QPainter &p) {
        p.setPen(QPen(QColor(0x0d, 0x47, 0xa1), 1));
        p.setBrush(QColor(0xbb, 0xde, 0xfb));
        p.drawRect(QRectF(0.5, 3.5, 14, 8));
        QFont f = QApplication::font();
        // A size in pixels keeps the letter inside the note whatever the screen's resolution.
        f.setPixelSize(7);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, 3, 15, 9), Qt::AlignCenter, QStringLiteral("P"));
    });
}

QIcon Comando(const QString &signo, const QColor &color)
{
    return ui::IconoComando(signo, color, 32);
}

} // namespace torvex::finance::dibujos
