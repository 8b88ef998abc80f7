#pragma once

#include "documents/motor/Importe.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace torvex::quintavo {

class PosAb;

// "Cobro de tickets": the amount tendered, the change, and the choice of
// payment method, layout, copies and seller; accepting hands them back to
// the sales screen, which stores the ticket.
class FCobrar : public QDialog
{
    Q_OBJECT
public:
    explicit FCobrar(PosAb *pantalla);

    QLineEdit *Text4() const { return entrega_; }
    QLabel *Label3() const { return total_; }
    QLabel *Text3() const { return pendiente_; }
    QLabel *Label9() const { return devolver_; }
    QComboBox *Combo1() const { return formasPago_; }
    QComboBox *cmbFormatosTicket() const { return formatos_; }
    QComboBox *ComboCopias() const { return copias_; }
    QComboBox *cmbVendedores() const { return vendedores_; }
    // What a return pays back, said as such; hidden for a sale.
    QLabel *Devolucion() const { return devolucion_; }

    void Aceptar();
    void Cancelar();
    void PasoImporte();
    void MostrarTotalVisor(const QString &total);
    void MostrarCambioVisor();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    // A ticket whose total is negative: a return.
    bool EsDevolucion() const { return importeTotal_ < documents::Importe(); }
    // The payment method chosen, the till's own when the list has none.
    QString FormaElegida() const;
    bool EnEfectivo() const;
    void muestraEnVisor(const QString &rotulo, const QString &importe);
    // The amount tendered as the method chosen takes it: one not paid on the
    // spot gives no change, so more than the total becomes the total, in the
    // box too (said with `avisa`). Nothing when the box holds no amount.
    std::optional<documents::Importe> entrega(bool avisa);
    // The amount, what is still owed and the change, in their boxes.
    void muestraEntrega(documents::Importe entregado);
    // The amount typed, taken: shown with what is owed and the change, the
    // change on the display. False when the box holds no amount.
    bool tomaEntrega();
    // What the display shows once an amount is in: the change, or the total
    // for a method that gives none.
    void muestraResultadoVisor();
    void cargaListas();

    PosAb *pantalla_;
    QLineEdit *entrega_ = nullptr;
    QLabel *total_ = nullptr;
    documents::Importe importeTotal_; // the ticket's total as the sales screen has it
    bool conEntrega_ = false;         // an amount was stepped through
    QLabel *pendiente_ = nullptr;
    QLabel *devolver_ = nullptr;
    QLabel *devolucion_ = nullptr;
    QComboBox *formasPago_ = nullptr;
    QComboBox *formatos_ = nullptr;
    QComboBox *copias_ = nullptr;
    QComboBox *vendedores_ = nullptr;
    QLabel *aceptar_ = nullptr;
    QLabel *cancelar_ = nullptr;
};

} // namespace torvex::quintavo
