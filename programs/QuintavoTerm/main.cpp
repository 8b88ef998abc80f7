#include "programs/QuintavoTerm/ArranqueQuintavoTerm.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QuintavoTerm"));
    QApplication::setApplicationVersion(QStringLiteral("3.0.0"));
    return torvex::quintavo::ArrancaQuintavoTerm();
}
