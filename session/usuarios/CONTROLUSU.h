#pragma once

#include "platform/ui/MarcoMantenimiento.h"
#include "session/usuarios/ArbolDerechos.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace torvex::session {

// The users and rights window: accounts of the users database and, for each
// ordinary user, which commands of the main bar that user may use.
class CONTROLUSU : public ui::MarcoMantenimiento
{
    Q_OBJECT
public:
    // The main bar whose menus the rights tree shows (read at each user read);
    // without one, the bar the main window has handed over.
    explicit CONTROLUSU(const ui::CommandBar *barrasup = nullptr, QWidget *padre = nullptr);
    ~CONTROLUSU() override;

    void muestrausuarios();
    void leeusuarios();
    void limpiausuarios();
    void guardausuario();
    void borrausuario();

    // Runs a side-bar command by its key, as a click on it would.
    void Comando(const QString &clave);

    const ArbolDerechos &Arbol() const { return arbol_; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void grabar();
    void borrar();
    void alPulsarUsuario(const QString &codigo);
    void alPulsarNodo(QTreeWidgetItem *item);
    void muestraArbol();
    void fijaIconos(bool grandes);

    LectorBandas lector_;
    ArbolDerechos arbol_;

    QLineEdit *Text1_;
    QLineEdit *Text2_;
    QLineEdit *Text3_;
    QLineEdit *Text4_;
    QCheckBox *Check1_;
    QTreeWidget *TreeView1_;
    QFrame *SSPanel1_;
    QListWidget *ListView1_;
    QRadioButton *Grandes_;
    QRadioButton *Pequenos_;
    QFrame *SSPanel2_;
    QCheckBox *Check2_;
    QLineEdit *Text14_;
    QToolButton *Picture1_;
    QLabel *imgob_;
};

} // namespace torvex::session
