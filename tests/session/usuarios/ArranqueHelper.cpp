// Starts as a workstation does on the users file of the program folder
// (TORVEX_DIR): creates it when missing and opens it. Prints what the
// prompter was asked, one a line. Run several at once by the users test.
#include "platform/ui/DialogosGuion.h"
#include "session/usuarios/TempPension.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    torvex::ui::DialogosGuion guion;
    torvex::session::CreaBDTempPension();
    torvex::session::AbreBDTempPension();
    torvex::session::CierraBDTempPension();
    for (const QString &m : guion.Mensajes())
        std::printf("%s\n", m.toUtf8().constData());
    return 0;
}
