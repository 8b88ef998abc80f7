#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPoint>
#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QToolBox;

namespace torvex::ui {

class SideBarGroup;
class SideBarItem;

// The side bar of a window: groups, one open at a time, each a column of
// pictures with captions. Groups count from 1. Items and groups are known by
// their keys; a group may have an empty key.
class SideBar : public QWidget
{
    Q_OBJECT
public:
    explicit SideBar(QWidget *padre = nullptr);
    ~SideBar() override;

    SideBarGroup *AddGroup(const QString &clave, const QString &caption);
    bool RemoveGroup(int indice);
    int GroupCount() const { return int(grupos_.size()); }
    SideBarGroup *Groups(int indice) const; // 1 first
    SideBarGroup *Group(const QString &clave) const;
    const QList<SideBarGroup *> &GroupList() const { return grupos_; }

    // The open group. Setting it does not raise GroupClick.
    SideBarGroup *CurrentGroup() const;
    void setCurrentGroup(int indice);
    void setCurrentGroup(SideBarGroup *grupo);

    // Pictures the items name by key.
    void AddImage(const QString &clave, const QIcon &icono);
    QIcon Image(const QString &clave) const { return imagenes_.value(clave); }
    void setIconSize(int pixeles);

    // The item of the open group under a point of this widget; nullptr when none.
    SideBarItem *ItemFromPosition(const QPoint &punto) const;
    // Finds an item by its key in any group.
    SideBarItem *FindItem(const QString &clave) const;

    // Clicks an item as the user would (raises ItemClick when it is enabled).
    void ClickItem(SideBarItem *item);

    // A bar that holds a window's commands asks for the height that shows
    // every item of its open group, so none of them is ever scrolled away.
    void setTodoALaVista(bool on);
    bool TodoALaVista() const { return todoALaVista_; }
    // The height that shows every item of the open group (0 without one).
    // A bar shorter than that draws its items compact, the picture beside
    // the caption, so that its commands stay in sight on a short screen.
    int AltoTodoALaVista() const;
    bool Compacta() const;
    QSize minimumSizeHint() const override;

signals:
    void ItemClick(const QString &claveGrupo, const QString &claveItem);
    void GroupClick(const QString &claveGrupo, const QString &claveGrupoAnterior);
    void MouseDown(Qt::MouseButton boton, const QPoint &punto);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    friend class SideBarGroup;
    int altoGrupo(bool compacta) const;
    void ajustaCompacta();
    void ajustaTitulos();
    void alCambiarGrupo(int indice);
    void alPulsar(QListWidgetItem *item);

    QToolBox *caja_;
    QList<SideBarGroup *> grupos_;
    QHash<QString, QIcon> imagenes_;
    int tamanoIcono_ = 32;
    int grupoAnterior_ = -1;
    bool ajustando_ = false;
    bool todoALaVista_ = false;
};

} // namespace torvex::ui
