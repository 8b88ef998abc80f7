#pragma once

#include <QWidget>

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::pos {

// The wizard that makes or changes a device group in three steps: the group's
// code and name, the kinds of device it holds, and one device of each kind.
class AsisGrupos : public QWidget
{
    Q_OBJECT
public:
    explicit AsisGrupos(QWidget *padre = nullptr);
    ~AsisGrupos() override;

    int PasoActual() const { return paso_; }
    QLineEdit *Text9() const { return codigo_; }
    QLineEdit *Text10() const { return nombre_; }
    QCheckBox *Casilla(int tipo) const { return casillas_[size_t(tipo)]; }
    ui::FlexGrid *Grid1() const { return grid_; }
    QPushButton *cmdSiguiente() const { return siguiente_; }
    QPushButton *cmdAtras() const { return atras_; }
    QToolButton *PictureNuevo() const { return nuevo_; }
    QToolButton *Picture2() const { return lupa_; }

    // The list a kind's drop-down offers (code, tab, name; "|" between).
    QString Lista(int tipo) const { return listas_[size_t(tipo)]; }

    void MuestraPaso();
    void LeerGrupo();
    void LimpiaGrupo();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construye();
    // The group of the code in its box, shown; false when there is none.
    bool leeGrupo();
    bool guardaGrupo();
    void nuevoGrupo();
    void buscaGrupo();
    void alCambiarCelda();
    // A kind's device: its code, and its name beside it.
    void ponDispositivo(int fila, const QString &codigo);

    int paso_ = 1;
    QString codigoLeido_; // the stored group being changed; "" for a new one
    std::array<QString, 5> listas_;
    QLabel *mensaje_ = nullptr;
    std::array<QFrame *, 3> pasos_{};
    QLineEdit *codigo_ = nullptr;
    QLineEdit *nombre_ = nullptr;
    QToolButton *nuevo_ = nullptr;
    QToolButton *lupa_ = nullptr;
    std::array<QCheckBox *, 5> casillas_{};
    ui::FlexGrid *grid_ = nullptr;
    QPushButton *atras_ = nullptr;
    QPushButton *siguiente_ = nullptr;
};

} // namespace torvex::pos
