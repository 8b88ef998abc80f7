/*
 * Creates the Qt application, names it, and returns ArrancaDrummetrix's result as the exit code.
 */
#include "programs/DRUMMETRIX/ArranqueDrummetrix.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DRUMMETRIX"));
    return torvex::drummetrix::ArrancaDrummetrix();
}
