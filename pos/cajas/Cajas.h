#pragma once

#include "pos/comun/VentanaTPV.h"

#include <QVariantMap>

#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::pos {

// The tills of the point of sale (CAJASTABLA of the program folder): each
// till's defaults, customer display, print formats and printers, and how
// the terminal behaves when it charges. The controls are the edit buffer of
// the till shown.
class Cajas : public VentanaTPV
{
    Q_OBJECT
public:
    explicit Cajas(QWidget *padre = nullptr);

    // The till of that code into the controls; a code not stored yet is a
    // new till, which starts with the first till's settings and no name.
    void LeerCaja(const QString &codigo);
    void LimpiaCaja();
    // Nuevo: the next code proposed (the highest plus one), the first
    // till's settings, and the keys in the name.
    void NuevaCaja();
    void GrabarCaja();
    void BorraCaja();
    void PreparaVisor();
    void CargaFormatosFactura();
    // The device group of the code in its box, named; false (both emptied) when none.
    bool LeerGrupoDispositivos();
    void RellenaCanalesCaja();
    // Each shows the code as stored with its names; false (the boxes
    // emptied) for a code not there.
    bool MuestraAlmacenCaja(const QString &codigo);
    bool MuestraFormaPagoCaja(const QString &codigo);
    bool MuestraGrupoMovimientosCaja(const QString &codigo);
    bool MuestraClienteCaja(const QString &codigo);

protected:
    void Orden(Comando c) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    QWidget *CampoInicial() const override;

private:
    void construye();
    QWidget *paginaConfiguracion();
    QWidget *paginaVisor();
    QWidget *paginaImpresion();
    QWidget *paginaVarios();
    // Every control of the till emptied, the code box too unless told.
    void vaciaDatos(bool codigo);
    // What each control takes, said once.
    void declaraTomas();
    // The code a box was left with, shown with what it names; empty, its
    // names emptied. False (said) for a code that names nothing.
    bool muestraCodigoDe(QLineEdit *caja, const QString &codigo);
    // Says there is no `que` of the code; false.
    static bool noExiste(const QString &que, const QString &codigo);
    void buscaCaja();
    void busca(int tipo, QLineEdit *caja);
    // The values of the controls by field; nothing, after telling the user,
    // when a number box holds what is not a number.
    std::optional<QVariantMap> valores();

public:
    QLineEdit *Text1, *Text2;
    QToolButton *Picture4;
    QTabWidget *SSTab1;
    QLineEdit *Text6, *Text7, *Text8, *Text9, *Text10, *Text11, *Text29, *Text28, *Text49, *Text51, *Text27;
    QToolButton *Picture2, *Picture3, *Picture5, *Picture19, *Picture17;
    QToolButton *Picture6, *Picture7, *Picture8, *Picture18, *Picture11;
    QCheckBox *Check5;
    QFrame *SSPanel10;
    QLineEdit *Text13, *Text14, *Text15, *Text16, *Text17, *Text18;
    ui::FlexGrid *VSVISOR;
    QComboBox *Combo4, *Combo5, *ComboCopias;
    QRadioButton *Option1[2], *Option2[2], *OptionFactura[2];
    QCheckBox *Check2, *Check3, *Check6;
    QComboBox *Combo1, *Combo3;
    QLineEdit *Text12;

private:
    // What the till shown held when it was read: a save is refused when
    // another workstation has changed it since. Nothing: the code was new.
    QString leida_;
    std::optional<QVariantList> cargada_;
};

} // namespace torvex::pos
