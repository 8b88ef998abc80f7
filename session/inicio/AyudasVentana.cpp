#include "session/inicio/AyudasVentana.h"

#include <QWidget>
#include <QWindow>

namespace torvex::session {

QString RellenaConCeros(const QString &texto, int anchura, int modo)
{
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
    if (QWindow *w = ventana->window()->windowHandle())
        w->startSystemMove();
}

} // namespace torvex::session
