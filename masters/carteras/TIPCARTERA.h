#pragma once

#include "masters/marco/VentanaMaestro.h"

class QComboBox;
class QPlainTextEdit;

namespace torvex::masters {

class TablaMaestra;

// The portfolio kinds of the open company (CarteraTabla): code, name, notes
// and whether the portfolio collects ("C") or pays ("P"). New only clears:
// the user types the new code.
class TIPCARTERA : public VentanaMaestro
{
    Q_OBJECT
public:
    explicit TIPCARTERA(QWidget *padre = nullptr);

    static const TablaMaestra &Tabla();

    bool Lee() override;            // LeerCartera
    Grabacion Escribe() override;   // EscribeCartera
    void Borra() override;          // BorraCartera
    void Limpia() override;         // LimpiaCartera

protected:
    void Orden(Comando c, Origen o) override;

private:
    QLineEdit *ICARCODIGO_;
    QLineEdit *CARDESCRI_;
    QPlainTextEdit *CARNOTAS_;
    QComboBox *CARCOBROPAGO_;
};

} // namespace torvex::masters
