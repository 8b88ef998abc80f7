/*
 * Turns a pop-up menu key into a value in the shared ValoresMando, where the window that showed
 * the menu picks it up. The filter entry is the exception that may also act on the portfolio
 * window directly.
 */
#include "session/mando/MenusEmergentes.h"

#include "platform/ui/CommandBar.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/ValoresMando.h"

#include <QRegularExpression>

namespace torvex::session {

bool MenusEmergentes::Elige(const QString &clave)
{
    ValoresMando &v = mando();
    if (clave == QStringLiteral("borrar")) {
        v.MenuEliminarLinea = 1;
    } else if (clave == QStringLiteral("añadedoc")) {
        v.MenuAnadirLinea = 1;
    } else if (clave == QStringLiteral("careliminar")) {
        v.MenuCarteraEliminar = 1;
    } else if (clave == QStringLiteral("carpagada")) {
        v.MenuCarteraPagada = 1;
    } else if (clave == QStringLiteral("carfiltro")) {
        carfiltro();
    } else {
        // Matches car1libre to car15libre; car0libre and car16libre are refused.
        static const QRegularExpression destino(QStringLiteral("^car([1-9]|1[0-5])libre$"));
        if (!destino.match(clave).hasMatch())
            return false;
        const ui::CommandBarTool *t = barra_ ? barra_->Tools(clave) : nullptr;
        // The destination is the tool's tag, not its caption. Without a bar or tool it is left
        // empty, yet the key still counts as handled.
        v.MenuCarteraDestino = t ? t->Tag().toString() : QString();
    }
    return true;
}

void MenusEmergentes::carfiltro()
{
    QWidget *cartera = CatalogoVentanas::instancia().Abierta(QStringLiteral("cartera"));
    // Stays empty when the portfolio is not open, which leads to the plain filter branch.
    QString vista;
    if (cartera) {
        if (auto *lateral = cartera->findChild<ui::SideBar *>(QStringLiteral("SSListBar1")))
            if (ui::SideBarGroup *g = lateral->CurrentGroup())
                vista = g->Caption();
    }
    if (vista == QStringLiteral("Remesas")) {
        mando().MenuCarteraFiltro = 1;
        return;
    }
    // Clears a request that may remain from an earlier choice.
    mando().MenuCarteraFiltro = 0;
    if (cartera)
        if (auto *panel = cartera->findChild<QWidget *>(QStringLiteral("SSPanel2")))
            panel->setVisible(true);
}

} // namespace torvex::session
