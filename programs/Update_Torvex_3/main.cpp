#include "programs/Update_Torvex_3/ArranqueUpdate.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Update_Torvex_3"));
    return torvex::actualizacion::ArrancaUpdateTorvex3();
}
