#pragma once

#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QWidget;

namespace torvex::ui {

// A window's command bar: named bands holding tools keyed by name. Every
// click on any of its tools raises ToolClick once with the tool's key; the
// window dispatches on the key. In a QMainWindow the menu bar, the toolbars
// and the status bar take their places at once; in any other window the
// caller lays out each band's widget().
class CommandBar : public QObject
{
    Q_OBJECT
public:
    explicit CommandBar(QWidget *ventana, const QString &nombre = QString());
    ~CommandBar() override;

    // A band with a name already used returns that band.
    CommandBarBand *AddBand(const QString &nombre, CommandBarBand::Tipo tipo, const QString &caption = QString());
    CommandBarBand *Bands(const QString &nombre) const;
    QList<CommandBarBand *> BandList() const;
    bool RemoveBand(const QString &nombre);

    // The tool with the key, in whichever band it sits; nullptr when none.
    CommandBarTool *Tools(const QString &clave) const;
    QList<CommandBarTool *> ToolList() const;

    QWidget *ventana() const { return ventana_; }

signals:
    void ToolClick(const QString &clave);
    // A user's choice in a combo tool.
    void ComboSelChange(const QString &clave);

private:
    friend class CommandBarBand;
    friend class CommandBarTool;
    CommandBarTool *herramienta(const QString &clave, CommandBarTool::Tipo tipo, QWidget *control);
    void liberaSiHuerfana(CommandBarTool *t);
    void enlazaSubBanda(CommandBarTool *t);

    QPointer<QWidget> ventana_;
    QList<CommandBarBand *> bandas_;
    QHash<QString, CommandBarTool *> herramientas_;
};

} // namespace torvex::ui
