/*
 * Keeps one barcode control and paints it across the widget's whole current rectangle at every
 * repaint.
 */
#include "reports/etiquetas/MuestraEtiqueta.h"

#include <QPainter>

namespace torvex::reports {

MuestraEtiqueta::MuestraEtiqueta(QWidget *padre) : QWidget(padre)
{
    control_.Inicia(0);
}

void MuestraEtiqueta::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    control_.Pinta(p, QRectF(rect()));
}

} // namespace torvex::reports
