/*
 * Switches the commands of the main bar on and off. HabilitaMenuPrincipal enables everything, then
 * the user's rights and the sales cycle take commands away, so the result depends on that order.
 * Each function fetches the bar anew and leaves it alone when none is registered. Errors while
 * reading data end in disabled commands, never in enabled ones.
 */
#include "session/principal/DerechosMenu.h"

#include "data/empresa/BarraPrincipal.h"
#include "data/companias/Ciclos.h"
#include "platform/core/Sesion.h"
#include "platform/ui/CommandBar.h"
#include "session/principal/OpcionesEmpresa.h"
#include "session/usuarios/TempPension.h"

#include <QStringList>

#include <exception>

namespace torvex::session {

namespace {

void todas(bool habilitado, const QString &excepto = QString())
{
    ui::CommandBar *barra = data::BarraPrincipal();
    if (!barra)
        return;
    for (ui::CommandBarTool *t : barra->ToolList()) {
        if (t && t->Name() != excepto)
            t->setEnabled(habilitado);
    }
}

// The menu heading that opens the band holding a tool, so the exit stays reachable.
void habilitaCamino(const QString &clave)
{
    ui::CommandBar *barra = data::BarraPrincipal();
    if (!barra)
        return;
    QString buscada = clave;
    // Climbs from the tool's band to the heading that opens it, then to the band holding that
    // heading, enabling each heading met. It ends when a band has no heading, and after four
    // rounds in any case, so bands that open each other cannot loop forever.
    for (int vuelta = 0; vuelta < 4 && !buscada.isEmpty(); ++vuelta) {
        QString banda;
        for (ui::CommandBarBand *b : barra->BandList()) {
            if (b->Tool(buscada))
                banda = b->Name();
        }
        if (banda.isEmpty())
            return;
        QString siguiente;
        for (ui::CommandBarTool *t : barra->ToolList()) {
            if (t && t->SubBand() == banda) {
                t->setEnabled(true);
                siguiente = t->Name();
            }
        }
        buscada = siguiente;
    }
}

} // namespace

void HabilitaMenuPrincipal()
{
    todas(true);
    AplicaDerechosUsuario();
    AjustaMenuCicloVentas();
}

void DeshabilitaMenuPrincipal()
{
    todas(false, QStringLiteral("CANAL"));
}

bool AplicaDerechosUsuario()
{
    DerechosMenu derechos;
    try {
        derechos = DerechosDeUsuario(sesion().UsuarioActivo);
    } catch (const std::exception &) {
        // A read that throws counts as rights not read, so the branch below closes the menu.
        derechos.leidos = false;
    }
    if (!derechos.leidos) {
        todas(false);
        if (ui::CommandBar *barra = data::BarraPrincipal(); barra && barra->Tools(ComandoSalir)) {
            barra->Tools(ComandoSalir)->setEnabled(true);
            // An enabled exit under a disabled heading could not be reached, so its headings are
            // enabled too.
            habilitaCamino(ComandoSalir);
        }
        return false;
    }
    ui::CommandBar *barra = data::BarraPrincipal();
    if (!barra)
        return true;
    // The dispatcher's rule, so both agree on every key: an administrator
    // may use everything, anyone else all but what the last row denies.
    QStringList claves;
    for (ui::CommandBarTool *t : barra->ToolList())
        if (t && t->Visible() && !t->Name().isEmpty())
            claves << t->Name();
    QStringList permitidas;
    try {
        // If this throws, permitidas stays empty and the loop below disables every collected
        // command but the exit.
        permitidas = FuncionesPermitidas(sesion().UsuarioActivo, claves);
    } catch (const std::exception &) {
    }
    for (const QString &clave : claves)
        if (clave != ComandoSalir && !permitidas.contains(clave))
            AplicaDerechoMenu(clave, false);
    return true;
}

void AplicaDerechoMenu(const QString &clave, bool habilitado)
{
    ui::CommandBar *barra = data::BarraPrincipal();
    if (!barra)
        return;
    ui::CommandBarTool *t = barra->Tools(clave);
    if (t && t->Visible())
        t->setEnabled(habilitado);
}

void AjustaMenuCicloVentas()
{
    ui::CommandBar *barra = data::BarraPrincipal();
    if (!barra)
        return;
    // Each pair joins a field of the sales cycle record with the tool it governs in MENUVENTAS.
    const char *const pares[][2] = {{"CICDOCU1", "M4020"}, {"CICDOCU2", "M4030"}, {"CICDOCU3", "M4040"}};
    bool fila = false;
    try {
        data::RsCICLOTAB->setIndex(QStringLiteral("CICLOSINDICE"));
        data::RsCICLOTAB->Seek(QStringLiteral("="), {QStringLiteral("I")});
        // Without a row "I", or after an error, fila stays false and the three tools are disabled.
        fila = !data::RsCICLOTAB->noMatch();
    } catch (const std::exception &) {
    }
    for (const auto &par : pares) {
        bool usa = false;
        if (fila) {
            try {
                usa = ValorNumerico(data::RsCICLOTAB->value(QString::fromLatin1(par[0])).toString()) == 1;
            } catch (const std::exception &) {
            }
        }
        ui::CommandBarBand *ventas = barra->Bands(QStringLiteral("MENUVENTAS"));
        ui::CommandBarTool *t = ventas ? ventas->Tool(QString::fromLatin1(par[1])) : nullptr;
        // The step disables and never enables: a field at 1 leaves the tool as the rights left it,
        // so a denied command does not come back here.
        if (t && !usa)
            t->setEnabled(false);
    }
}

} // namespace torvex::session
