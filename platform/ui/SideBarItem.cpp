/*
 * Wraps a row of the list widget, which holds the caption, icon, enabled and hidden states, while
 * the key, icon key and tag stay here.
 */
#include "platform/ui/SideBarItem.h"

#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"

#include <QListWidget>

namespace torvex::ui {

SideBarItem::SideBarItem(SideBarGroup *grupo, const QString &clave, QListWidgetItem *item)
    : QObject(grupo), grupo_(grupo), clave_(clave), item_(item)
{
    setObjectName(clave);
}

QString SideBarItem::Text() const { return item_->data(Qt::UserRole + 1).toString(); }

void SideBarItem::setText(const QString &texto)
{
    // The caption is kept as given; the "&" of an access key is not shown.
    item_->setData(Qt::UserRole + 1, texto);
    QString visible = texto;
    // "A && &B" first hides the double mark, then loses the single one, and ends as "A & B".
    visible.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    item_->setText(visible);
    item_->setToolTip(visible);
}

// An unknown key leaves the item without a picture but is remembered for AddImage.
void SideBarItem::setIconKey(const QString &clave)
{
    claveIcono_ = clave;
    item_->setIcon(grupo_->sideBar()->Image(clave));
}

void SideBarItem::setIcon(const QIcon &icono)
{
    // Without a key, a later AddImage for the old one leaves this icon alone.
    claveIcono_.clear();
    item_->setIcon(icono);
}

bool SideBarItem::Enabled() const { return item_->flags().testFlag(Qt::ItemIsEnabled); }

// Changes this flag alone; ClickItem and the delegate read it.
void SideBarItem::setEnabled(bool on)
{
    item_->setFlags(on ? (item_->flags() | Qt::ItemIsEnabled) : (item_->flags() & ~Qt::ItemIsEnabled));
}

bool SideBarItem::Visible() const { return !item_->isHidden(); }
void SideBarItem::setVisible(bool on) { item_->setHidden(!on); }

} // namespace torvex::ui
