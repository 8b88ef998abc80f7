#include "programs/LOFTERIN/ArranqueLofterin.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LOFTERIN"));
    return torvex::lofterin::ArrancaLofterin(QApplication::arguments().mid(1));
}
