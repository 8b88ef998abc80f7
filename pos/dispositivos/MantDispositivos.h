#pragma once

#include "pos/dispositivos/TablaDispositivo.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace torvex::ui {
class FlexGrid;
class SideBar;
} // namespace torvex::ui

namespace torvex::pos {

// A click on a device grid's cell that offers a list opens the list, as its
// arrow would; the choice then ends the edit as a typed one does.
void AbreListaDeLaCelda(ui::FlexGrid &grid);

// The maintenance of the point-of-sale devices: customer displays, ticket
// printers and barcode readers, one tab each, every device a property grid.
// The tabs for cash drawers and scales are there but cannot be chosen.
class MantDispositivos : public QWidget
{
    Q_OBJECT
public:
    explicit MantDispositivos(QWidget *padre = nullptr);
    ~MantDispositivos() override;

    QTabWidget *SSTab1() const { return tab_; }
    ui::SideBar *SSListBar1() const { return barra_; }
    ui::FlexGrid *Grid(TipoDispositivo tipo) const;
    QLineEdit *Codigo(TipoDispositivo tipo) const;
    QLineEdit *Nombre(TipoDispositivo tipo) const;
    QToolButton *Lupa(TipoDispositivo tipo) const;
    QComboBox *Combo1() const { return combo1_; }
    QRadioButton *Option1(int indice) const { return opcion_[size_t(indice)]; }

    // The commands, as their buttons, access keys and side bar items run them.
    void Nuevo();
    void Grabar();
    void Borrar();
    // Reads the device whose code stands in the kind's code box; the keys
    // go on to its name unless told.
    void Leer(TipoDispositivo tipo, bool alNombre = true);
    // Empties a tab.
    void Limpia(TipoDispositivo tipo);

protected:
    bool event(QEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Pestana {
        QLineEdit *codigo = nullptr;
        QLineEdit *nombre = nullptr;
        QToolButton *lupa = nullptr;
        ui::FlexGrid *grid = nullptr;
        bool nuevo = true; // begun for a device not stored yet
    };

    void construye();
    QWidget *panelDatos(int n, Pestana &p, const QString &nombreGrid, int anchoNombre);
    void titulosRejas();
    void alCambiarCelda(TipoDispositivo tipo);
    void trasEditar(TipoDispositivo tipo);
    void alPulsarLateral(const QString &clave);
    void busca(TipoDispositivo tipo);
    void enterEnCodigo(TipoDispositivo tipo);
    bool graba(TipoDispositivo tipo);
    PestanaDispositivo pestana(TipoDispositivo tipo) const;
    void muestra(TipoDispositivo tipo, const PestanaDispositivo &p);
    static int indiceTab(TipoDispositivo tipo);
    bool tipoDeTab(int indice, TipoDispositivo *tipo) const;
    Pestana &p(TipoDispositivo tipo) { return pestanas_[size_t(tipo)]; }
    const Pestana &p(TipoDispositivo tipo) const { return pestanas_[size_t(tipo)]; }

    QTabWidget *tab_ = nullptr;
    ui::SideBar *barra_ = nullptr;
    QLabel *imgob_ = nullptr;
    QComboBox *combo1_ = nullptr;
    std::array<QRadioButton *, 2> opcion_{};
    std::array<Pestana, 3> pestanas_;
    ui::FlexGrid *gridCajones_ = nullptr;
    ui::FlexGrid *gridBasculas_ = nullptr;
};

} // namespace torvex::pos
