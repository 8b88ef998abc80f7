#include "programs/Produccion/Mouse.h"

#include <QCursor>
#include <QWidget>

namespace torvex::produccion {

bool EstaRatonSobreControl(const QWidget *ventana, const QWidget *control)
{
    return EstaRatonSobreControl(ventana, control, QCursor::pos());
}

bool EstaRatonSobreControl(const QWidget *ventana, const QWidget *control, QPoint puntero)
{
    if (!ventana || !control || (control != ventana && !ventana->isAncestorOf(control)))
        return false;
    // Measured where the control really is, so the window's frame and title
    // bar need no allowance.
    const QPoint arribaIzquierda = control->mapToGlobal(QPoint(0, 0));
    const int izquierda = arribaIzquierda.x(), arriba = arribaIzquierda.y();
    const int derecha = izquierda + control->width(), abajo = arriba + control->height();
    return izquierda <= puntero.x() && puntero.x() <= derecha && arriba <= puntero.y() && puntero.y() <= abajo;
}

} // namespace torvex::produccion
