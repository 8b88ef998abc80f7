#include "programs/Rezize/ArranqueRezize.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rezize"));
    QApplication::setQuitOnLastWindowClosed(false);
    return torvex::rezize::ArrancaRezize(QApplication::arguments().mid(1));
}
