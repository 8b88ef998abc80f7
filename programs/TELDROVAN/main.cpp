#include "platform/core/CarpetaEjecucion.h"
#include "programs/TELDROVAN/ArranqueTeldrovan.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Qt looks for the runtime folder while it builds the application object.
    torvex::PreparaCarpetaEjecucion();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TELDROVAN"));
    return torvex::teldrovan::ArrancaTeldrovan();
}
