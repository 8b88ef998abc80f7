#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QString>
#include <QVariant>

class QAction;
class QComboBox;
class QWidget;

namespace torvex::ui {

class CommandBar;

// One command of a command bar, known by its key (the tool's name). A tool may
// sit in several bands (a menu entry and its toolbar button); it is one
// QAction, so its caption, enabled, visible and checked states are shared.
class CommandBarTool : public QObject
{
    Q_OBJECT
public:
    enum class Tipo {
        Boton,     // menu entry or toolbar button
        Separador, // divider between groups
        Etiqueta,  // text only, not clickable
        Combo,     // drop-down list in a toolbar
        Control,   // any widget placed in a toolbar (a password box)
    };

    QString Name() const { return clave_; }
    Tipo tipo() const { return tipo_; }
    int Id() const { return id_; }
    void setId(int id) { id_ = id; }

    // The caption; "&" marks the access key.
    QString Caption() const;
    void setCaption(const QString &caption);
    bool Enabled() const;
    void setEnabled(bool on);
    bool Visible() const;
    void setVisible(bool on);
    bool Checked() const;
    void setChecked(bool on); // makes the tool checkable
    QString ToolTipText() const;
    void setToolTipText(const QString &texto);
    QIcon Icon() const;
    void setIcon(const QIcon &icono);
    QVariant Tag() const { return tag_; }
    void setTag(const QVariant &tag) { tag_ = tag; }

    // The band that this tool opens as a drop-down; empty when none.
    QString SubBand() const { return subBanda_; }
    void setSubBand(const QString &banda);

    // Combo tools. Text of a list without typing selects the matching entry.
    void AddItem(const QString &texto);
    void ClearItems();
    int ListCount() const;
    QString List(int indice) const;
    int ListIndex() const; // -1 when nothing is selected
    void setListIndex(int indice);
    QString Text() const;
    void setText(const QString &texto);
    void setEditable(bool on);

    ~CommandBarTool() override;

    QAction *action() const { return accion_; }
    QComboBox *combo() const;
    QWidget *control() const { return control_; }

private:
    friend class CommandBar;
    CommandBarTool(CommandBar *barra, const QString &clave, Tipo tipo, QWidget *control);


    CommandBar *barra_;
    QString clave_;
    Tipo tipo_;
    int id_ = 0;
    QAction *accion_ = nullptr;
    QPointer<QWidget> control_;
    QString subBanda_;
    QVariant tag_;
};

} // namespace torvex::ui
