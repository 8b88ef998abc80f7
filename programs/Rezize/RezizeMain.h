#pragma once

#include <QMainWindow>

class QLabel;

namespace torvex::ui {
class SideBar;
}

namespace torvex::rezize {

class FRezize;

// The program's main window: its menus, top bar and side bar open the
// article, warehouse, family, colours, about and hot-line windows over the
// article generator, and return to the main program. Closing it closes the
// databases and ends the program.
class RezizeMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit RezizeMain(QWidget *padre = nullptr);

    // The start-up that follows a granted start: the databases, the top
    // bar's company and year, the caption; then the window is shown.
    void Carga();
    // Runs the command of a menu item, top-bar tool or side-bar item by its name.
    void Comando(const QString &nombre);
    // Shows a window of the program modally with the generator put away,
    // and brings the generator back when it closes.
    void MuestraModal(const QString &nombre);
    // Writes the session into the main program's dialogue values, starts it and ends.
    void GESTION();

    FRezize *Generador() const { return FRezize_; }
    QLabel *Estado() const { return estado_; }

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    FRezize *FRezize_;
    ui::SideBar *SSListBar1_;
    QLabel *estado_;
    QLabel *empresa_;
    QLabel *ejercicio_;
    bool cerrada_ = false;
};

} // namespace torvex::rezize
