#include "programs/KOVEL/ArranqueKovel.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KOVEL"));
    return torvex::kovel::ArrancaKovel(app.arguments().mid(1));
}
