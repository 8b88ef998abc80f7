#include "platform/core/CarpetaEjecucion.h"
#include "programs/Rezize/ArranqueRezize.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Qt looks for the runtime folder while it builds the application object.
    torvex::PreparaCarpetaEjecucion();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rezize"));
    QApplication::setQuitOnLastWindowClosed(false);
    return torvex::rezize::ArrancaRezize(QApplication::arguments().mid(1));
}
