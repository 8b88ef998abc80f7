#include "platform/core/CarpetaEjecucion.h"
#include "programs/LOFTERIN/ArranqueLofterin.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Qt looks for the runtime folder while it builds the application object.
    torvex::PreparaCarpetaEjecucion();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LOFTERIN"));
    return torvex::lofterin::ArrancaLofterin(QApplication::arguments().mid(1));
}
