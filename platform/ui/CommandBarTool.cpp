/*
 * Wraps one QAction, plus an optional embedded widget, as a tool known by its key, whose setters
 * pass changes on to the action and, where needed, to the widget. The constructor picks the action
 * class by kind and turns the user's clicks and list choices into signals emitted on the owning
 * bar with that key. The list methods go through combo(), so on a tool without a combo box they do
 * nothing or return a neutral value, while Text and setText fall back to the caption.
 */
#include "platform/ui/CommandBarTool.h"

#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

namespace torvex::ui {

CommandBarTool::CommandBarTool(CommandBar *barra, const QString &clave, Tipo tipo, QWidget *control)
    : QObject(barra), barra_(barra), clave_(clave), tipo_(tipo), control_(control)
{
    setObjectName(clave);
    if (tipo == Tipo::Combo || tipo == Tipo::Control || tipo == Tipo::Etiqueta) {
        auto *wa = new QWidgetAction(this);
        // A widget handed in by the caller is kept; one is made here just for a Combo or Etiqueta
        // that came without.
        if (tipo == Tipo::Combo && !control_) {
            auto *cb = new QComboBox;
            cb->setObjectName(clave);
            cb->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            cb->setMinimumContentsLength(6);
            control_ = cb;
        } else if (tipo == Tipo::Etiqueta && !control_) {
            auto *l = new QLabel;
            l->setObjectName(clave);
            l->setContentsMargins(4, 0, 4, 0);
            control_ = l;
        }
        // The QWidgetAction takes ownership of the widget. control_ is a QPointer and turns null
        // when the widget is destroyed, hence the tests before it is used.
        wa->setDefaultWidget(control_);
        accion_ = wa;
    } else {
        accion_ = new QAction(this);
    }
    accion_->setObjectName(clave);
    if (tipo == Tipo::Separador)
        accion_->setSeparator(true);
    // activated is raised by the user's choice and not by a change made in code, so setListIndex
    // and setText do not cause ComboSelChange. A combo box handed in for a Control tool is wired
    // too.
    if (auto *cb = qobject_cast<QComboBox *>(control_.data())) {
        connect(cb, &QComboBox::activated, this, [this] { emit barra_->ComboSelChange(clave_); });
    }
    connect(accion_, &QAction::triggered, this, [this] {
        if (tipo_ == Tipo::Boton)
            emit barra_->ToolClick(clave_);
    });
}

CommandBarTool::~CommandBarTool() = default;

QString CommandBarTool::Caption() const { return accion_->text(); }

void CommandBarTool::setCaption(const QString &caption)
{
    accion_->setText(caption);
    // A plain label would show the access key mark, so "&Buscar" is put on it as "Buscar".
    if (auto *l = qobject_cast<QLabel *>(control_.data()); l && tipo_ == Tipo::Etiqueta)
        l->setText(QString(caption).remove(u'&'));
    if (!subBanda_.isEmpty()) {
        if (CommandBarBand *b = barra_->Bands(subBanda_); b && b->menu())
            b->menu()->setTitle(caption);
    }
}

bool CommandBarTool::Enabled() const { return accion_->isEnabled(); }

void CommandBarTool::setEnabled(bool on)
{
    accion_->setEnabled(on);
    if (control_)
        control_->setEnabled(on);
}

bool CommandBarTool::Visible() const { return accion_->isVisible(); }
void CommandBarTool::setVisible(bool on) { accion_->setVisible(on); }
bool CommandBarTool::Checked() const { return accion_->isChecked(); }

void CommandBarTool::setChecked(bool on)
{
    // A check mark needs a checkable action, so this goes first; even setChecked(false) leaves the
    // tool checkable.
    accion_->setCheckable(true);
    accion_->setChecked(on);
}

QString CommandBarTool::ToolTipText() const { return accion_->toolTip(); }

void CommandBarTool::setToolTipText(const QString &texto)
{
    accion_->setToolTip(texto);
    accion_->setStatusTip(texto);
    if (control_)
        control_->setToolTip(texto);
}

QIcon CommandBarTool::Icon() const { return accion_->icon(); }
void CommandBarTool::setIcon(const QIcon &icono) { accion_->setIcon(icono); }

void CommandBarTool::setSubBand(const QString &banda)
{
    subBanda_ = banda;
    barra_->enlazaSubBanda(this);
}

QComboBox *CommandBarTool::combo() const { return qobject_cast<QComboBox *>(control_.data()); }

void CommandBarTool::AddItem(const QString &texto)
{
    if (auto *cb = combo())
        cb->addItem(texto);
}

void CommandBarTool::ClearItems()
{
    if (auto *cb = combo())
        cb->clear();
}

int CommandBarTool::ListCount() const { return combo() ? combo()->count() : 0; }

QString CommandBarTool::List(int indice) const { return combo() ? combo()->itemText(indice) : QString(); }

int CommandBarTool::ListIndex() const { return combo() ? combo()->currentIndex() : -1; }

void CommandBarTool::setListIndex(int indice)
{
    // An index outside the list clears the selection: with 3 entries, 2 picks the last one and 3
    // gives -1.
    if (auto *cb = combo())
        cb->setCurrentIndex(indice >= 0 && indice < cb->count() ? indice : -1);
}

QString CommandBarTool::Text() const
{
    if (auto *cb = combo())
        return cb->currentText();
    return Caption();
}

void CommandBarTool::setText(const QString &texto)
{
    auto *cb = combo();
    if (!cb) {
        setCaption(texto);
        return;
    }
    // On a list without typing, findText gives -1 for an unknown text, which leaves nothing
    // selected.
    if (cb->isEditable())
        cb->setEditText(texto);
    else
        cb->setCurrentIndex(cb->findText(texto));
}

void CommandBarTool::setEditable(bool on)
{
    if (auto *cb = combo())
        cb->setEditable(on);
}

} // namespace torvex::ui
