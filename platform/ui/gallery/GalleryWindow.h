#pragma once

#include <QMainWindow>

namespace torvex::ui {

class CommandBar;
class MarcoMantenimiento;
class SideBar;

// A window that shows every control of this layer with sample contents, for
// people to look at (the tests save a picture of it).
class GalleryWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit GalleryWindow(QWidget *padre = nullptr);

    CommandBar *barra() const { return barra_; }
    SideBar *lateral() const { return lateral_; }
    MarcoMantenimiento *marco() const { return marco_; }
    // The grid, when the grid is built in; nullptr otherwise.
    QWidget *rejilla() const { return rejilla_; }

private:
    void construyeBarra();
    void construyeLateral();
    QWidget *construyeMarco();
    QWidget *construyeFormatos();
    QWidget *construyeRejilla();

    CommandBar *barra_ = nullptr;
    SideBar *lateral_ = nullptr;
    MarcoMantenimiento *marco_ = nullptr;
    QWidget *rejilla_ = nullptr;
};

} // namespace torvex::ui
