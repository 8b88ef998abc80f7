/*
 * Sets up Qt, names the application and returns ArrancaZunt's exit code.
 */
#include "programs/Zunt/ArranqueZunt.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zunt"));
    return torvex::zunt::ArrancaZunt();
}
