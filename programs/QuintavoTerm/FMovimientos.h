#pragma once

#include "programs/QuintavoTerm/DialogoSinMarco.h"


class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::quintavo {

// "Movimientos de Caja": money put into or taken out of the till outside a
// sale, and the movements of the open session.
class FMovimientos : public DialogoSinMarco
{
    Q_OBJECT
public:
    explicit FMovimientos(QWidget *padre = nullptr);

    QLineEdit *Text3() const { return grupo_; }
    QLineEdit *Text4() const { return descripcionGrupo_; }
    QLineEdit *Text1() const { return concepto_; }
    QLineEdit *Text2() const { return importe_; }
    QComboBox *FPago() const { return formasPago_; }
    ui::FlexGrid *T() const { return reja_; }

    // Stores the entry; false when nothing was stored (no amount, or the
    // store failed, which is reported and keeps the entry).
    bool Guardar();
    void LeeGrupoMovimiento(const QString &codigo);
    // The group of the code the box was left with, shown; false (said) for
    // a code that names none. An empty box passes: Enter opens the list.
    bool TomaGrupo(const QString &codigo);
    void BuscaGrupo();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CargaFormasPagoTPV();
    void MuestraMovimientos();
    void LimpiaMovimiento();

    QLineEdit *grupo_ = nullptr;
    QLineEdit *descripcionGrupo_ = nullptr;
    QLineEdit *concepto_ = nullptr;
    QLineEdit *importe_ = nullptr;
    QComboBox *formasPago_ = nullptr;
    ui::FlexGrid *reja_ = nullptr;
    int tipoBusqueda_ = 0;
};

} // namespace torvex::quintavo
