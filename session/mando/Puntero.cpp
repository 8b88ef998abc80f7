/*
 * Keeps the busy state in the window's own cursor, so PunteroEstaOcupado reads back what
 * PunteroOcupado set and no separate flag exists.
 */
#include "session/mando/Puntero.h"

#include <QWidget>

namespace torvex::session {

void PunteroOcupado(QWidget *ventana)
{
    if (ventana)
        ventana->setCursor(Qt::BusyCursor);
}

void PunteroNormal(QWidget *ventana)
{
    if (ventana)
        ventana->unsetCursor();
}

bool PunteroEstaOcupado(const QWidget *ventana)
{
    return ventana && ventana->testAttribute(Qt::WA_SetCursor) && ventana->cursor().shape() == Qt::BusyCursor;
}

} // namespace torvex::session
