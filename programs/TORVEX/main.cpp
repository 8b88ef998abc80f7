/*
 * Starts Qt, keeps the application running when its last window closes, and returns
 * ArrancaTorvex's result.
 */
#include "programs/TORVEX/ArranqueTorvex.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TORVEX"));
    QApplication::setQuitOnLastWindowClosed(false);
    return torvex::programa::ArrancaTorvex();
}
