#pragma once

#include "masters/marco/VentanaMaestro.h"

class QCheckBox;
class QTabWidget;
class QToolButton;

namespace torvex::masters {

class TablaMaestra;

// The company's payment methods (FORMASPAGO): code and description, the
// seven flags that say what saving an invoice with the method does and
// where it is offered, the five instalment rules that customers, suppliers
// and documents copy, and the portfolio kind its receipts go into. Opened
// by another window on a code it lacks, it starts on that code.
class FPAGO : public VentanaMaestro
{
    Q_OBJECT
public:
    explicit FPAGO(QWidget *padre = nullptr);

    static const TablaMaestra &Tabla();

    bool Lee() override;          // LeerFormasDePago
    Grabacion Escribe() override; // EscribeFormasDePago
    void Borra() override;        // BorraFormasDePago
    void Limpia() override;       // LimpiaFormasDePago
    // Shows the name of the portfolio kind typed, or none.
    void LeerCartera();

protected:
    void Orden(Comando c, Origen o) override;
    void AlEntrarCodigo() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Marca {
        QCheckBox *caja;
        const char *campo;
    };
    struct Plazo {
        QLineEdit *caja;
        const char *campo;
        const char *etiqueta;
    };
    void salCartera();
    void buscaCartera();

    QLineEdit *Text1_;
    QLineEdit *Text2_;
    QLineEdit *Text5_;
    QLineEdit *Text4_;
    QToolButton *Picture2_;
    QTabWidget *SSTab1_;
    QCheckBox *Check3_; // Incluir en remesas
    QCheckBox *Check1_; // Imprimir Talón
    QCheckBox *Check2_; // Imprimir Pagaré
    QList<Marca> marcas_;
    QList<Plazo> plazos_;
};

} // namespace torvex::masters
