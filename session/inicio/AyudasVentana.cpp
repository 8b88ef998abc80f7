/*
 * Small helpers for the session's windows: padding codes with zeros, starting a window drag and
 * centring a window by measures kept in twips.
 */
#include "session/inicio/AyudasVentana.h"

#include "platform/ui/Formats.h"
#include "session/inicio/EstadoSesion.h"

#include <QWidget>
#include <QWindow>

namespace torvex::session {

// With "47" and a width of 5, modes 0 and 1 give "00047" and mode 2 gives "47000".
QString RellenaConCeros(const QString &texto, int anchura, int modo)
{
    // Longer text is never cut, and the count of zeros below stays positive.
    if (texto.size() >= anchura)
        return texto;
    const QString ceros(anchura - texto.size(), u'0');
    switch (modo) {
    case 0:
    case 1:
        return ceros + texto;
    case 2:
        return texto + ceros;
    default:
        return texto;
    }
}

void ArrastraVentana(QWidget *ventana)
{
    if (!ventana)
        return;
    // A child widget may be passed, since its top-level window is the one moved. The handle is
    // null until the native window exists.
    if (QWindow *w = ventana->window()->windowHandle())
        w->startSystemMove();
}

void CentraEnEspacioTrabajo(QWidget *ventana, int subeTwips)
{
    const EstadoSesion &e = estado();
    if (e.EspacioTrabajoAncho <= 0 || e.EspacioTrabajoAlto <= 0)
        return;
    // The sum is done in twips and turned into pixels at the end: a space 12000 wide and a window
    // 4000 wide leave 4000 on the left. A window wider than the space gets a negative share and
    // starts before its left edge.
    const double izquierda = e.EspacioTrabajoIzquierda + (e.EspacioTrabajoAncho - ui::PixelesATwips(ventana->width())) / 2;
    const double arriba =
        e.EspacioTrabajoArriba + (e.EspacioTrabajoAlto - ui::PixelesATwips(ventana->height(), Qt::Vertical)) / 2
        - subeTwips;
    ventana->move(ui::TwipsAPixeles(int(izquierda)), ui::TwipsAPixeles(int(arriba), Qt::Vertical));
}

} // namespace torvex::session
