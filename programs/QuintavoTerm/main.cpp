#include "platform/core/CarpetaEjecucion.h"
#include "programs/QuintavoTerm/ArranqueQuintavoTerm.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Qt looks for the runtime folder while it builds the application object.
    torvex::PreparaCarpetaEjecucion();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QuintavoTerm"));
    QApplication::setApplicationVersion(QStringLiteral("3.0.0"));
    return torvex::quintavo::ArrancaQuintavoTerm();
}
