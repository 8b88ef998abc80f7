#pragma once

#include "platform/ui/CommandBarTool.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QWidget;

namespace torvex::ui {

class CommandBar;

// A named band of a command bar: the menu bar, a toolbar, a pop-up menu (a
// drop-down opened by a tool, or shown on its own) or the status bar. Its
// tools keep the order they were added in.
class CommandBarBand : public QObject
{
    Q_OBJECT
public:
    enum class Tipo { Menu, Toolbar, Popup, Status };

    QString Name() const { return nombre_; }
    Tipo tipo() const { return tipo_; }
    QString Caption() const { return caption_; }
    void setCaption(const QString &caption);
    bool Visible() const;
    void setVisible(bool on);

    // Adds a tool at the position (0 first; -1 or past the end: last). A key
    // that the bar already knows adds that same tool here as well; a tool
    // already in this band is returned as it is.
    CommandBarTool *Add(const QString &clave, const QString &caption = QString(),
                        CommandBarTool::Tipo tipo = CommandBarTool::Tipo::Boton, int posicion = -1);
    CommandBarTool *AddSeparator(int posicion = -1);
    CommandBarTool *AddCombo(const QString &clave, int posicion = -1);
    // A widget of the window shown as a tool (toolbars only).
    CommandBarTool *AddControl(const QString &clave, QWidget *control, int posicion = -1);
    // Takes the tool out of this band; a tool left in no band is deleted.
    bool Remove(const QString &clave);
    void Clear();

    int Count() const { return int(herramientas_.size()); }
    CommandBarTool *Tool(int posicion) const;
    CommandBarTool *Tool(const QString &clave) const;
    const QList<QPointer<CommandBarTool>> &ToolList() const { return herramientas_; }

    // Shows a pop-up band as a context menu at a screen position; returns the menu.
    QMenu *PopupMenu(const QPoint &posicionGlobal);

    ~CommandBarBand() override;

    QWidget *widget() const { return widget_; }
    QMenu *menu() const;
    QMenuBar *menuBar() const;
    QToolBar *toolBar() const;
    QStatusBar *statusBar() const;

private:
    friend class CommandBar;
    CommandBarBand(CommandBar *barra, const QString &nombre, Tipo tipo, QWidget *padre);
    CommandBarTool *inserta(CommandBarTool *t, int posicion);
    void quita(CommandBarTool *t);

    CommandBar *barra_;
    QString nombre_;
    Tipo tipo_;
    QString caption_;
    QPointer<QWidget> widget_;
    QList<QPointer<CommandBarTool>> herramientas_;
    QHash<CommandBarTool *, QPointer<QWidget>> etiquetas_; // status bar panels
};

} // namespace torvex::ui
