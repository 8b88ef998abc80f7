/*
 * Offers connecting or disconnecting according to the status bar indicator, whose caption serves
 * as the state. PulsaEstado reads that caption and Desconecta writes it, so both have to use the
 * same two words.
 */
#include "session/mando/MenuTienda.h"

#include "platform/ui/CommandBar.h"

#include <QCursor>

namespace torvex::session {

namespace {

// Null when the bar, the band or the tool is absent.
ui::CommandBarTool *indicador(ui::CommandBar *barra)
{
    ui::CommandBarBand *sb = barra ? barra->Bands(QStringLiteral("sb")) : nullptr;
    return sb ? sb->Tool(QStringLiteral("Nemu")) : nullptr;
}

} // namespace

MenuTienda::MenuTienda(ui::CommandBar *barra, Enlaces enlaces) : barra_(barra), enlaces_(std::move(enlaces)) {}

void MenuTienda::PulsaEstado(const QString &clave)
{
    if (clave != QStringLiteral("Nemu"))
        return;
    ui::CommandBarTool *t = indicador(barra_);
    if (!t)
        return;
    const QString caption = t->Caption();
    const bool online = caption == QStringLiteral("Online");
    // Any other caption says nothing about the connection, so no menu is shown.
    if (!online && caption != QStringLiteral("Offline"))
        return;
    // The bar cannot be null here, since the indicator was found in it.
    if (ui::CommandBarTool *c = barra_->Tools(QStringLiteral("menuconec")))
        c->setEnabled(!online);
    if (ui::CommandBarTool *d = barra_->Tools(QStringLiteral("menudescon")))
        d->setEnabled(online);
    if (enlaces_.muestraMenu)
        enlaces_.muestraMenu();
    else if (ui::CommandBarBand *m = barra_->Bands(QStringLiteral("mcomer")))
        m->PopupMenu(QCursor::pos());
}

void MenuTienda::Desconecta()
{
    // A missing link counts as a closed connection.
    if (!enlaces_.abierta || !enlaces_.abierta())
        return;
    // The indicator changes before the connection is closed, so it already reads "Offline" while
    // cierra runs.
    if (ui::CommandBarTool *t = indicador(barra_))
        t->setCaption(QStringLiteral("Offline"));
    if (enlaces_.imagen)
        enlaces_.imagen(false);
    if (enlaces_.cierra)
        enlaces_.cierra();
}

} // namespace torvex::session
