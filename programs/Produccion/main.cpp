#include "platform/core/CarpetaEjecucion.h"
#include "programs/Produccion/ArranqueProduccion.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Qt looks for the runtime folder while it builds the application object.
    torvex::PreparaCarpetaEjecucion();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Produccion"));
    return torvex::programa::ArrancaProduccion(QApplication::arguments().mid(1));
}
