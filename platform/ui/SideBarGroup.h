#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>

class QListWidget;

namespace torvex::ui {

class SideBar;
class SideBarItem;

// A group of a side bar: a caption over a list of items. Item positions count
// from 1, as the windows count them.
class SideBarGroup : public QObject
{
    Q_OBJECT
public:
    QString Key() const { return clave_; }
    QString Caption() const { return caption_; }
    void setCaption(const QString &caption);
    int Index() const; // 1 for the first group

    // Adds an item at the position (1 first; 0, or past the end: last). A key
    // already in the group is refused (nullptr). The icon is a key of the
    // side bar's image list.
    SideBarItem *Add(const QString &clave, const QString &texto, const QString &icono = QString(), int posicion = 0);
    SideBarItem *Add(const QString &clave, const QString &texto, const QIcon &icono, int posicion = 0);
    bool Remove(const QString &clave);
    void Clear();
    int Count() const { return int(items_.size()); }
    SideBarItem *Item(int posicion) const; // 1 first
    SideBarItem *Item(const QString &clave) const;
    const QList<SideBarItem *> &Items() const { return items_; }

    SideBar *sideBar() const { return barra_; }
    QListWidget *lista() const { return lista_; }

private:
    friend class SideBar;
    SideBarGroup(SideBar *barra, const QString &clave, QListWidget *lista);

    SideBar *barra_;
    QString clave_;
    QString caption_;
    QListWidget *lista_;
    QList<SideBarItem *> items_;
};

} // namespace torvex::ui
