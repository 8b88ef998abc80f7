#include "programs/TELDROVAN/ArranqueTeldrovan.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TELDROVAN"));
    return torvex::teldrovan::ArrancaTeldrovan();
}
