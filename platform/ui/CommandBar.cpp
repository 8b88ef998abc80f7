/*
 * Keeps a window's bands in a list and its keyed tools in a hash, so that one tool can sit in
 * several bands and is freed when the last of them lets it go. Bands ask herramienta for a tool,
 * place it themselves, and call liberaSiHuerfana after taking it out. Tools name their drop-down
 * band, and enlazaSubBanda joins the two whichever was made first.
 */
#include "platform/ui/CommandBar.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace torvex::ui {

CommandBar::CommandBar(QWidget *ventana, const QString &nombre) : QObject(ventana), ventana_(ventana)
{
    setObjectName(nombre);
}

CommandBar::~CommandBar()
{
    // Tools first: their actions leave the band widgets before those go.
    const auto todas = herramientas_.values();
    herramientas_.clear();
    for (CommandBarBand *b : bandas_) {
        // Separators are not in the hash, so they are reached through the bands that hold them.
        for (const auto &t : b->herramientas_) {
            if (t && t->tipo() == CommandBarTool::Tipo::Separador)
                delete t.data();
        }
        b->herramientas_.clear();
    }
    qDeleteAll(todas);
    qDeleteAll(bandas_);
}

CommandBarBand *CommandBar::AddBand(const QString &nombre, CommandBarBand::Tipo tipo, const QString &caption)
{
    // For a name already used, the type and caption passed are ignored.
    if (CommandBarBand *ya = Bands(nombre))
        return ya;
    auto *b = new CommandBarBand(this, nombre, tipo, ventana_);
    bandas_ << b;
    if (!caption.isEmpty())
        b->setCaption(caption);
    if (auto *mw = qobject_cast<QMainWindow *>(ventana_.data())) {
        switch (tipo) {
        case CommandBarBand::Tipo::Menu:
            mw->setMenuBar(b->menuBar());
            break;
        case CommandBarBand::Tipo::Toolbar:
            mw->addToolBar(b->toolBar());
            break;
        case CommandBarBand::Tipo::Status:
            mw->setStatusBar(b->statusBar());
            break;
        case CommandBarBand::Tipo::Popup:
            break;
        }
    }
    // Tools already waiting for this band as their drop-down.
    if (tipo == CommandBarBand::Tipo::Popup) {
        // A tool may name its drop-down before that band exists. The new band is already in
        // bandas_, where enlazaSubBanda looks it up.
        for (CommandBarTool *t : std::as_const(herramientas_)) {
            if (t->SubBand() == nombre)
                enlazaSubBanda(t);
        }
    }
    return b;
}

CommandBarBand *CommandBar::Bands(const QString &nombre) const
{
    for (CommandBarBand *b : bandas_) {
        if (b->Name() == nombre)
            return b;
    }
    return nullptr;
}

QList<CommandBarBand *> CommandBar::BandList() const { return bandas_; }

bool CommandBar::RemoveBand(const QString &nombre)
{
    CommandBarBand *b = Bands(nombre);
    if (!b)
        return false;
    // Clear needs the band's widget to take the actions out, so it goes before anything is
    // deleted.
    b->Clear();
    bandas_.removeAll(b);
    for (CommandBarTool *t : std::as_const(herramientas_)) {
        // The menu is about to be deleted, so the action lets go of it; the tool is still matched
        // by name if a pop-up band so called is added again.
        if (t->SubBand() == nombre)
            t->action()->setMenu(nullptr);
    }
    // The band's destructor deletes a pop-up menu itself. Other widgets go later, from the event
    // loop, so one still handling an event can finish.
    if (b->tipo() != CommandBarBand::Tipo::Popup && b->widget())
        b->widget()->deleteLater();
    delete b;
    return true;
}

CommandBarTool *CommandBar::Tools(const QString &clave) const { return herramientas_.value(clave, nullptr); }

QList<CommandBarTool *> CommandBar::ToolList() const
{
    QList<CommandBarTool *> out;
    for (CommandBarBand *b : bandas_) {
        for (const auto &t : b->ToolList()) {
            // A tool in both the menu and a toolbar is listed once, at its first place in band
            // order.
            if (t && t->tipo() != CommandBarTool::Tipo::Separador && !out.contains(t.data()))
                out << t.data();
        }
    }
    return out;
}

CommandBarTool *CommandBar::herramienta(const QString &clave, CommandBarTool::Tipo tipo, QWidget *control)
{
    // A known key gives back the existing tool, whatever type or control is passed. Separators and
    // tools without a key are made anew at each call.
    if (tipo != CommandBarTool::Tipo::Separador && !clave.isEmpty()) {
        if (CommandBarTool *ya = herramientas_.value(clave))
            return ya;
    }
    auto *t = new CommandBarTool(this, clave, tipo, control);
    if (tipo != CommandBarTool::Tipo::Separador && !clave.isEmpty())
        herramientas_.insert(clave, t);
    return t;
}

void CommandBar::liberaSiHuerfana(CommandBarTool *t)
{
    // The band letting go must have dropped the tool from its list already, or it would count as
    // still in use here.
    for (CommandBarBand *b : bandas_) {
        if (b->herramientas_.contains(t))
            return;
    }
    // The pointer is compared because a tool outside the hash may share its name with one inside,
    // which must stay.
    if (herramientas_.value(t->Name()) == t)
        herramientas_.remove(t->Name());
    delete t;
}

void CommandBar::enlazaSubBanda(CommandBarTool *t)
{
    CommandBarBand *b = Bands(t->SubBand());
    QMenu *m = b ? b->menu() : nullptr;
    // With no such band, or one that is no pop-up, m is null and this undoes an earlier link.
    t->action()->setMenu(m);
    if (!m)
        return;
    m->setTitle(t->Caption());
    // A toolbar button that opens a band drops it down at once.
    for (CommandBarBand *banda : bandas_) {
        if (auto *tb = banda->toolBar()) {
            if (auto *boton = qobject_cast<QToolButton *>(tb->widgetForAction(t->action())))
                boton->setPopupMode(QToolButton::InstantPopup);
        }
    }
}

} // namespace torvex::ui
