/*
 * Wraps one Qt widget, a menu bar, toolbar, pop-up menu or status bar, and keeps the ordered list
 * of tools shown in it. Adding gets the tool from the command bar, which may already hold it for
 * another band, and inserta then places it. Menus and toolbars show the tool's action, while a
 * status bar needs a panel widget, remembered in etiquetas_. quita undoes either placing, and the
 * command bar then frees the tool if no band holds it.
 */
#include "platform/ui/CommandBarBand.h"

#include "platform/ui/CommandBar.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace torvex::ui {

CommandBarBand::CommandBarBand(CommandBar *barra, const QString &nombre, Tipo tipo, QWidget *padre)
    : QObject(barra), barra_(barra), nombre_(nombre), tipo_(tipo)
{
    setObjectName(nombre);
    switch (tipo) {
    case Tipo::Menu:
        widget_ = new QMenuBar(padre);
        break;
    case Tipo::Toolbar: {
        auto *tb = new QToolBar(padre);
        tb->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        tb->setMovable(false);
        widget_ = tb;
        break;
    }
    case Tipo::Popup:
        widget_ = new QMenu(padre);
        break;
    case Tipo::Status:
        widget_ = new QStatusBar(padre);
        break;
    }
    widget_->setObjectName(nombre);
}

CommandBarBand::~CommandBarBand()
{
    // Widgets placed in a window belong to it; a pop-up menu is ours.
    if (tipo_ == Tipo::Popup)
        delete widget_.data();
}

void CommandBarBand::setCaption(const QString &caption)
{
    caption_ = caption;
    // A menu title keeps its "&" as the mnemonic mark; a window title would show it, so "&Ver"
    // becomes "Ver".
    if (auto *m = menu())
        m->setTitle(caption);
    else if (widget_)
        widget_->setWindowTitle(QString(caption).remove(u'&'));
}

// isHidden() tells of the band itself; isVisible() would also be false while the window around it
// is not yet shown.
bool CommandBarBand::Visible() const { return widget_ && !widget_->isHidden(); }

void CommandBarBand::setVisible(bool on)
{
    // Showing a menu this way would open it as a window; PopupMenu is the way to show one.
    if (widget_ && tipo_ != Tipo::Popup)
        widget_->setVisible(on);
}

// These four casts give null for a band of another kind, and also once the widget has been
// deleted; callers use them to tell the kinds apart.
QMenu *CommandBarBand::menu() const { return qobject_cast<QMenu *>(widget_.data()); }
QMenuBar *CommandBarBand::menuBar() const { return qobject_cast<QMenuBar *>(widget_.data()); }
QToolBar *CommandBarBand::toolBar() const { return qobject_cast<QToolBar *>(widget_.data()); }
QStatusBar *CommandBarBand::statusBar() const { return qobject_cast<QStatusBar *>(widget_.data()); }

CommandBarTool *CommandBarBand::Tool(int posicion) const
{
    return posicion >= 0 && posicion < herramientas_.size() ? herramientas_[posicion].data() : nullptr;
}

CommandBarTool *CommandBarBand::Tool(const QString &clave) const
{
    for (const auto &t : herramientas_) {
        // Separators usually have an empty key, so a search for an empty key would otherwise find
        // one.
        if (t && t->Name() == clave && t->tipo() != CommandBarTool::Tipo::Separador)
            return t;
    }
    return nullptr;
}

CommandBarTool *CommandBarBand::Add(const QString &clave, const QString &caption, CommandBarTool::Tipo tipo,
                                    int posicion)
{
    // A plain button with neither key nor caption would show nothing, so it becomes a separator.
    if (clave.isEmpty() && caption.isEmpty() && tipo == CommandBarTool::Tipo::Boton)
        tipo = CommandBarTool::Tipo::Separador;
    if (tipo != CommandBarTool::Tipo::Separador) {
        if (CommandBarTool *ya = Tool(clave))
            return ya;
    }
    CommandBarTool *t = barra_->herramienta(clave, tipo, nullptr);
    // The tool may be shared with other bands, and a caption given here replaces the one it had.
    // An empty caption leaves it as it was.
    if (!caption.isEmpty())
        t->setCaption(caption);
    return inserta(t, posicion);
}

CommandBarTool *CommandBarBand::AddSeparator(int posicion)
{
    return Add(QString(), QString(), CommandBarTool::Tipo::Separador, posicion);
}

CommandBarTool *CommandBarBand::AddCombo(const QString &clave, int posicion)
{
    return Add(clave, QString(), CommandBarTool::Tipo::Combo, posicion);
}

CommandBarTool *CommandBarBand::AddControl(const QString &clave, QWidget *control, int posicion)
{
    // A key already in this band returns its tool and the control passed is not used.
    if (CommandBarTool *ya = Tool(clave))
        return ya;
    return inserta(barra_->herramienta(clave, CommandBarTool::Tipo::Control, control), posicion);
}

CommandBarTool *CommandBarBand::inserta(CommandBarTool *t, int posicion)
{
    if (posicion < 0 || posicion > herramientas_.size())
        posicion = int(herramientas_.size());
    // Qt inserts before a given action, so the first live tool from the position on is sought:
    // with three tools, position 1 finds the second, and position 3 finds none, which appends.
    // This goes before the list insertion, or the search would find the new tool itself.
    QAction *antes = nullptr;
    for (int i = posicion; i < herramientas_.size() && !antes; ++i) {
        if (herramientas_[i])
            antes = herramientas_[i]->action();
    }
    herramientas_.insert(posicion, t);

    if (auto *sb = statusBar()) {
        QWidget *panel = t->control();
        if (!panel || t->tipo() == CommandBarTool::Tipo::Etiqueta) {
            auto *l = new QLabel(QString(t->Caption()).remove(u'&'));
            l->setObjectName(t->Name());
            l->setContentsMargins(4, 0, 4, 0);
            // The label follows the tool through its action. With the label as context the
            // connection ends when quita deletes it, before the tool can be freed.
            connect(t->action(), &QAction::changed, l, [l, t] {
                l->setText(QString(t->Caption()).remove(u'&'));
                l->setVisible(t->Visible());
                l->setEnabled(t->Enabled());
                l->setToolTip(t->ToolTipText());
            });
            panel = l;
        }
        if (t->tipo() != CommandBarTool::Tipo::Separador) {
            // The list already counts the new tool, so size 1 means it is the first: it gets
            // stretch 1 and takes the spare width, and later ones get 0.
            sb->insertWidget(posicion, panel, herramientas_.size() == 1 ? 1 : 0);
            etiquetas_.insert(t, panel);
        }
        return t;
    }
    widget_->insertAction(antes, t->action());
    // The toolbar makes its button in insertAction, so the mode is set afterwards. A menu linked
    // later is handled by enlazaSubBanda.
    if (auto *tb = toolBar(); tb && t->action()->menu()) {
        if (auto *b = qobject_cast<QToolButton *>(tb->widgetForAction(t->action())))
            b->setPopupMode(QToolButton::InstantPopup);
    }
    return t;
}

void CommandBarBand::quita(CommandBarTool *t)
{
    if (QPointer<QWidget> panel = etiquetas_.take(t); panel) {
        // A label made by inserta is deleted, but a control passed in by the caller is just taken
        // out of the bar.
        if (panel != t->control())
            delete panel.data();
        else if (auto *sb = statusBar())
            sb->removeWidget(panel);
    } else if (widget_) {
        widget_->removeAction(t->action());
    }
    herramientas_.removeAll(t);
}

bool CommandBarBand::Remove(const QString &clave)
{
    CommandBarTool *t = Tool(clave);
    if (!t)
        return false;
    // In this order, since liberaSiHuerfana looks for the tool in the bands' lists and may delete
    // it.
    quita(t);
    barra_->liberaSiHuerfana(t);
    return true;
}

void CommandBarBand::Clear()
{
    // A copy is walked because quita shortens the list itself.
    const auto todas = herramientas_;
    for (const auto &t : todas) {
        if (t) {
            quita(t);
            barra_->liberaSiHuerfana(t);
        }
    }
    // Entries whose tool was deleted elsewhere are null and were skipped above; they go here.
    herramientas_.clear();
}

QMenu *CommandBarBand::PopupMenu(const QPoint &posicionGlobal)
{
    QMenu *m = menu();
    // popup() returns at once without waiting for a choice. Other kinds of band have no menu and
    // give null.
    if (m)
        m->popup(posicionGlobal);
    return m;
}

} // namespace torvex::ui
