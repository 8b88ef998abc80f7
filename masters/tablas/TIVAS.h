#pragma once

#include "masters/marco/VentanaMaestro.h"

#include <array>

class QFrame;
class QLabel;

namespace torvex::masters {

// The tax rates of the program folder (IVATAB), shared by every company,
// all ten rows of a mode at once: the VAT/IGIC rows "1" to "10" with their
// surcharge, or the withholding rows "11" to "20". The mode is the main
// window's TablaDeTipos (ModoTiposImpuesto). Leaving the window writes the
// ten rows of its mode together.
class TIVAS : public VentanaMaestro
{
    Q_OBJECT
public:
    explicit TIVAS(QWidget *padre = nullptr);

    // 1 VAT/IGIC, 2 withholding, anything else neither.
    int Modo() const { return modo_; }

    // The record frame's operations have no use here: every row is on screen.
    bool Lee() override;
    Grabacion Escribe() override;
    void Borra() override {}
    void Limpia() override {}

    struct Fila {
        QLineEdit *descripcion, *tipo, *recargo, *clave;
    };
    const Fila &Filas(int r) const { return filas_[size_t(r)]; }

protected:
    void Orden(Comando c, Origen o) override;
    bool event(QEvent *evento) override;

private:
    int modo_;
    std::array<Fila, 10> filas_;
    QLabel *lblRecargo_;
    QFrame *Panel3D11_;
    QFrame *SSPanel1_;
};

} // namespace torvex::masters
