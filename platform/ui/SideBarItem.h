#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <QVariant>

class QListWidgetItem;

namespace torvex::ui {

class SideBarGroup;

// One entry of a side bar group: a picture with its caption, known by its key.
class SideBarItem : public QObject
{
    Q_OBJECT
public:
    QString Key() const { return clave_; }
    QString Text() const;
    void setText(const QString &texto);
    // The picture: an icon of the side bar's image list, by its key, or any icon.
    QString IconKey() const { return claveIcono_; }
    void setIconKey(const QString &clave);
    void setIcon(const QIcon &icono);
    bool Enabled() const;
    void setEnabled(bool on);
    bool Visible() const;
    void setVisible(bool on);
    QVariant Tag() const { return tag_; }
    void setTag(const QVariant &tag) { tag_ = tag; }

    SideBarGroup *group() const { return grupo_; }
    QListWidgetItem *item() const { return item_; }

private:
    friend class SideBarGroup;
    SideBarItem(SideBarGroup *grupo, const QString &clave, QListWidgetItem *item);

    SideBarGroup *grupo_;
    QString clave_;
    QString claveIcono_;
    QListWidgetItem *item_;
    QVariant tag_;
};

} // namespace torvex::ui
