#include "programs/Produccion/IMFACProduccion.h"

#include "programs/Produccion/AlbaranOrden.h"

#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/grid/FlexGrid.h"

namespace torvex::produccion {

IMFACProduccion::IMFACProduccion(const QString &numeroOrden, QWidget *padre)
    : documents::IMFAC(padre), numeroOrden_(numeroOrden)
{
    setObjectName(QStringLiteral("IMFAC"));
}

void IMFACProduccion::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    CUERPOFA->setFocus();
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
