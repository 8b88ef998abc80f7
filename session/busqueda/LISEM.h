#pragma once

#include "session/busqueda/TiposBusqueda.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace torvex::session {

class ModeloBusqueda;
class RejaBusqueda;

// The lookup dialog: lists the records of the kind in TipoBusqueda, jumps
// to the first row that begins with what is typed, narrows the list with a
// search by description on Enter, and hands the chosen code back in the
// kind's result value (ValoresBusqueda). It never raises an error: a list
// whose database is not open is empty.
class LISEM : public QDialog
{
    Q_OBJECT
public:
    explicit LISEM(QWidget *padre = nullptr);
    ~LISEM() override;

    // Shows the dialog modally for the kind in TipoBusqueda; returns when it
    // has closed.
    static void Muestra(QWidget *padre = nullptr);
    // Kinds whose sort box a program does not offer (the technical-service
    // program lists its customers by name only).
    static void FijaSinOrden(const QList<int> &tipos);

    // Takes the current row: its code into the kind's result value, the
    // kind's index made current on its table, and the dialog closes. Nothing
    // for kind 111 or while no data row is current.
    void SELECCIONA();

    bool BusquedaHecha() const { return busquedaHecha_; }
    int Tipo() const { return tipo_; }
    RejaBusqueda *busi() const { return busi_; }
    ModeloBusqueda *Modelo() const { return modelo_; }

protected:
    void showEvent(QShowEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    OpcionesBusqueda opciones() const;
    void Form_Load();
    void CargaListaBusqueda();
    void CargaFamiliasBusqueda();
    void Text1_Change();
    void buscaDescripcion();
    void escapeEnTexto();
    void Command1_Click();
    void fijaAnchos();
    void alPrimeraFila();

    int tipo_ = 0;
    bool busquedaHecha_ = false;
    bool remoto_ = false;
    bool familiasCargadas_ = false;

    QLabel *BAJO_;
    QLabel *imgob_;
    QFrame *famiart_;
    QComboBox *Combo1_;
    QPushButton *Command2_;
    QCheckBox *Check1_;
    QLabel *Label1_;
    QFrame *SSPanel2_;
    QLineEdit *Text1_;
    ModeloBusqueda *modelo_;
    RejaBusqueda *busi_;
    QPushButton *Command1_;
};

} // namespace torvex::session
