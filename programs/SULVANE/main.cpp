#include "platform/core/CarpetaEjecucion.h"
#include "programs/SULVANE/ArranqueSulvane.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Qt looks for the runtime folder while it builds the application object.
    torvex::PreparaCarpetaEjecucion();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("SULVANE"));
    // The whole command line is one archive path, blanks included.
    QStringList argumentos = QApplication::arguments();
    argumentos.removeFirst();
    return torvex::sulvane::ArrancaSulvane(argumentos.join(u' '));
}
