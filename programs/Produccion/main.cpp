#include "programs/Produccion/ArranqueProduccion.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Produccion"));
    return torvex::programa::ArrancaProduccion(QApplication::arguments().mid(1));
}
