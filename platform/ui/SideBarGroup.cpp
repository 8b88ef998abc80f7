/*
 * Keeps a group's items in step with the rows of its list widget: entry i of items_ stands for row
 * i, so both change together. The list widget owns the rows, while the SideBarItems are children
 * of the group.
 */
#include "platform/ui/SideBarGroup.h"

#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarItem.h"

#include <QListWidget>
#include <QToolBox>

namespace torvex::ui {

SideBarGroup::SideBarGroup(SideBar *barra, const QString &clave, QListWidget *lista)
    : QObject(barra), barra_(barra), clave_(clave), lista_(lista)
{
    setObjectName(clave);
}

// Looked up at each call, so it follows removals: once group 1 goes, group 2 answers 1. A group
// not in the bar answers 0.
int SideBarGroup::Index() const { return int(barra_->grupos_.indexOf(const_cast<SideBarGroup *>(this))) + 1; }

void SideBarGroup::setCaption(const QString &caption)
{
    caption_ = caption;
    const int i = Index() - 1;
    if (i >= 0) {
        barra_->caja_->setItemText(i, caption);
        barra_->ajustaTitulos();
    }
}

// The key is kept even if the bar has no such picture yet; AddImage fills it in later.
SideBarItem *SideBarGroup::Add(const QString &clave, const QString &texto, const QString &icono, int posicion)
{
    SideBarItem *it = Add(clave, texto, QIcon(), posicion);
    if (it && !icono.isEmpty())
        it->setIconKey(icono);
    return it;
}

// Empty keys may repeat. With three items, position 2 goes to row 1, while 0 or 9 becomes 4 and
// goes to row 3.
SideBarItem *SideBarGroup::Add(const QString &clave, const QString &texto, const QIcon &icono, int posicion)
{
    if (!clave.isEmpty() && Item(clave))
        return nullptr;
    if (posicion < 1 || posicion > items_.size())
        posicion = int(items_.size()) + 1;
    auto *qt = new QListWidgetItem;
    qt->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    qt->setData(Qt::UserRole, clave);
    lista_->insertItem(posicion - 1, qt);
    auto *it = new SideBarItem(this, clave, qt);
    it->setText(texto);
    if (!icono.isNull())
        it->setIcon(icono);
    items_.insert(posicion - 1, it);
    barra_->updateGeometry();
    return it;
}

bool SideBarGroup::Remove(const QString &clave)
{
    SideBarItem *it = Item(clave);
    if (!it)
        return false;
    items_.removeAll(it);
    // Deleting the row also takes it out of the list widget; it must go before the SideBarItem
    // that holds its address.
    delete it->item();
    delete it;
    return true;
}

void SideBarGroup::Clear()
{
    while (!items_.isEmpty()) {
        SideBarItem *it = items_.takeLast();
        delete it->item();
        delete it;
    }
}

SideBarItem *SideBarGroup::Item(int posicion) const
{
    return posicion >= 1 && posicion <= items_.size() ? items_[posicion - 1] : nullptr;
}

SideBarItem *SideBarGroup::Item(const QString &clave) const
{
    for (SideBarItem *it : items_) {
        if (it->Key() == clave)
            return it;
    }
    return nullptr;
}

} // namespace torvex::ui
