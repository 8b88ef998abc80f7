#include "platform/core/CarpetaEjecucion.h"
#include "programs/Update_Torvex_3/ArranqueUpdate.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Qt looks for the runtime folder while it builds the application object.
    torvex::PreparaCarpetaEjecucion();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Update_Torvex_3"));
    return torvex::actualizacion::ArrancaUpdateTorvex3();
}
