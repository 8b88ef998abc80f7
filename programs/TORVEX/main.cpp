#include "platform/core/ProgramFolder.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("TORVEX");
    torvex::CarpetaPrograma(); // creates the program folder on first start

    QMainWindow main;
    main.setObjectName("gesMain");
    main.setWindowTitle("TorVex");
    main.resize(1024, 700);
    main.show();
    return app.exec();
}
