#include "platform/core/CarpetaEjecucion.h"
#include "programs/KOVEL/ArranqueKovel.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Qt looks for the runtime folder while it builds the application object.
    torvex::PreparaCarpetaEjecucion();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KOVEL"));
    return torvex::kovel::ArrancaKovel(app.arguments().mid(1));
}
