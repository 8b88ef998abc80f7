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
// and documents copy, and the portfolio kind its receipts go into, one for
// the sales' and one for the purchases'. Opened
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
    // Shows the name of each portfolio kind typed, or none.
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
    // A portfolio kind's boxes: the sales side's (Text5, Text4) and the
    // purchases' (Text6, Text7).
    struct Cartera {
        QLineEdit *codigo;
        QLineEdit *nombre;
        const char *campo;
        bool compras;
    };
    void leeCartera(const Cartera &c);
    void salCartera(const Cartera &c);
    void buscaCartera(const Cartera &c);
    // The refusal of a kind of the other side, or empty.
    QString carteraDeOtroLado(const Cartera &c) const;

    QLineEdit *Text1_;
    QLineEdit *Text2_;
    QLineEdit *Text5_; // the sales side's kind
    QLineEdit *Text6_; // the purchases'
    QList<Cartera> carteras_;
    QTabWidget *SSTab1_;
    QCheckBox *Check3_; // Incluir en remesas
    QCheckBox *Check1_; // Imprimir Talón
    QCheckBox *Check2_; // Imprimir Pagaré
    QList<Marca> marcas_;
    QList<Plazo> plazos_;
    // The portfolio kind's box read as the user left it, typed into, and
    // what it held then: leaving it so reads nothing again.
    QLineEdit *leidaAlSalir_ = nullptr;
    QString leidoAlSalir_;
    bool leidaAlSalir(QLineEdit *caja);
};

} // namespace torvex::masters
