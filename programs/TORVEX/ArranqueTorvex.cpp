#include "programs/TORVEX/ArranqueTorvex.h"

#include "platform/core/ProgramFolder.h"
#include "session/empresa/EMPRESA.h"
#include "session/inicio/ABRIRBAS.h"
#include "session/principal/gesMain.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>

namespace torvex::programa {

void ConectaVentanas()
{
    session::gesMain::AbreVentanaEmpresa = [](QWidget *padre) {
        auto *ventana = new session::EMPRESA(nullptr);
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        ventana->setWindowModality(Qt::ApplicationModal);
        if (padre)
            ventana->setWindowIcon(padre->windowIcon());
        QEventLoop bucle;
        QObject::connect(ventana, &QObject::destroyed, &bucle, &QEventLoop::quit);
        ventana->show();
        bucle.exec();
    };
}

int ArrancaTorvex()
{
    CarpetaPrograma(); // creates the program folder on the first start
    ConectaVentanas();
    auto *login = new session::ABRIRBAS;
    login->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<session::gesMain> principal;
    QObject::connect(login, &session::ABRIRBAS::Aceptado, [&principal] {
        principal = new session::gesMain;
        principal->setAttribute(Qt::WA_DeleteOnClose);
        principal->Carga();
    });
    if (!login->Carga())
        return 0;
    return QApplication::exec();
}

} // namespace torvex::programa
