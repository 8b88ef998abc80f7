#include "programs/TORVEX/ArranqueTorvex.h"

#include "documents/ventana/IMFAC.h"
#include "masters/almacenes/Almacenes.h"
#include "masters/carteras/TIPCARTERA.h"
#include "masters/fabricantes/FABRICANTES.h"
#include "masters/familias/FAMILIAS.h"
#include "masters/tiposcliente/TIPCLIENT.h"
#include "platform/core/ProgramFolder.h"
#include "platform/ui/SideBar.h"
#include "session/inicio/ABRIRBAS.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/ValoresMando.h"
#include "session/principal/DerechosMenu.h"
#include "session/principal/gesMain.h"

#include <QApplication>
#include <QPointer>

namespace torvex::programa {

void ConectaVentanas()
{
    // The small maintenance windows of the masters.
    session::CatalogoVentanas &catalogo = session::CatalogoVentanas::instancia();
    catalogo.Registra(QStringLiteral("FAMILIAS"), [](QWidget *) { return new masters::FAMILIAS; });
    catalogo.Registra(QStringLiteral("TIPCLIENT"), [](QWidget *) { return new masters::TIPCLIENT; });
    catalogo.Registra(QStringLiteral("Almacenes"), [](QWidget *) { return new masters::Almacenes; });
    catalogo.Registra(QStringLiteral("FABRICANTES"), [](QWidget *) { return new masters::FABRICANTES; });
    catalogo.Registra(QStringLiteral("TIPCARTERA"), [](QWidget *) { return new masters::TIPCARTERA; });

    // The session cannot see the document windows; the program hands them in.
    session::CatalogoVentanas::instancia().Registra(QStringLiteral("IMFAC"), [](QWidget *padre) {
        auto *ventana = new documents::IMFAC;
        ventana->Carga(session::mando().TipoDocumento);
        // A change of company, year or series in the main bar renumbers the open document.
        QPointer<documents::IMFAC> abierta(ventana);
        session::gesMain::LeerNumeracion = [abierta] {
            if (abierta)
                abierta->LeerNumeracion();
        };
        // Unloaded: the main window gets its side bar and its main bar back.
        if (auto *principal = qobject_cast<session::gesMain *>(padre)) {
            QPointer<session::gesMain> vivo(principal);
            QObject::connect(ventana, &documents::IMFAC::Descargada, principal, [vivo] {
                if (!vivo)
                    return;
                vivo->SSListBar1()->setVisible(true);
                session::HabilitaMenuPrincipal();
            });
        }
        return ventana;
    });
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
