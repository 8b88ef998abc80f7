#include "programs/Produccion/IMFACProduccion.h"

#include "programs/Produccion/AlbaranOrden.h"

#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QEvent>
#include <QFrame>

namespace torvex::produccion {

IMFACProduccion::IMFACProduccion(const QString &numeroOrden, QWidget *padre)
    : documents::IMFAC(padre), numeroOrden_(numeroOrden)
{
    setObjectName(QStringLiteral("IMFAC"));
    // The note is filled before it is shown, the stock panel with it: the
    // panel follows the summary it lies over once the window is laid out.
    Picture3->installEventFilter(this);
}

void IMFACProduccion::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    CUERPOFA->setFocus();
}

bool IMFACProduccion::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Picture3 && (evento->type() == QEvent::Move || evento->type() == QEvent::Resize)
        && !PICTURESTOCK->isHidden())
        ColocaPanelStock();
    return IMFAC::eventFilter(objeto, evento);
}

bool IMFACProduccion::GrabarDocumento()
{
    setCursor(Qt::BusyCursor);
    bool guardado = false;
    try {
        guardado = GrabaAlbaranDeOrden(Doc(), numeroOrden_);
    } catch (const dao::Error &e) {
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido grabar el albarán de la orden %1: %2")
                                  .arg(numeroOrden_, e.description()),
                              ui::vbInformation, QStringLiteral("Produccion"));
    }
    unsetCursor();
    return guardado;
}

} // namespace torvex::produccion
