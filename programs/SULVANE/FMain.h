#pragma once

#include <QMainWindow>

class QLabel;

namespace torvex::ui {
class CommandBar;
class SideBar;
} // namespace torvex::ui

namespace torvex::sulvane {

// The backup program's main window: menu, command bar and list bar that open
// the backup, restore and options windows, and start the suite's programs.
class FMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit FMain(QWidget *padre = nullptr);
    ~FMain() override;

    ui::CommandBar *ActiveBar1() const { return barra_; }
    ui::SideBar *SSListBar1() const { return lista_; }
    QWidget *Fondo;
    QLabel *Info;

    // One command by its tool name or list key ("COPIAR", "RESTAURAR",
    // "OPCIONES", "SALIR", "TORVEX", ...); other names do nothing.
    void Ejecuta(const QString &clave);
    void AbreCopia();
    void AbreRestauracion();
    void AbreOpciones();
    // Starts a program of the suite; true when it was started.
    bool ArrancaAplicacion(const QString &clave);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    template <class Ventana> void abreModal();
    ui::CommandBar *barra_;
    ui::SideBar *lista_;
};

// The main window, while it exists.
FMain *ventanaPrincipal();

// Places a window of the program in the middle of the main window's work
// area, or lays it over that area.
void CentraFormulario(QWidget *w);
void AjustaFormulario(QWidget *w);
// Shrinks and moves a shown window, its frame included, into the screen's
// free area.
void EncajaEnPantalla(QWidget *w);

} // namespace torvex::sulvane
