#include "programs/Produccion/IMFACProduccion.h"

#include "programs/Produccion/AlbaranOrden.h"

namespace torvex::produccion {

IMFACProduccion::IMFACProduccion(const QString &numeroOrden, QWidget *padre)
    : documents::IMFAC(padre), numeroOrden_(numeroOrden)
{
    setObjectName(QStringLiteral("IMFAC"));
}

bool IMFACProduccion::GrabarDocumento()
{
    setCursor(Qt::BusyCursor);
    bool guardado = false;
    try {
        guardado = GrabaAlbaranDeOrden(Doc(), numeroOrden_);
    } catch (...) {
        // the save told the user what went wrong
    }
    unsetCursor();
    return guardado;
}

} // namespace torvex::produccion
