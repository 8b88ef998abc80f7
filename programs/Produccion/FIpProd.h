#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace torvex::produccion {

// Which production orders the order listing prints: by state (or one
// order) and by customer (one, or a range).
class FIpProd : public QDialog
{
    Q_OBJECT
public:
    explicit FIpProd(QWidget *padre = nullptr);

    // The report parameters, then the report dialog.
    void Imprime();
    void FijaParametros();
    // The selection the report dialog applies; typed codes enter it as data.
    QString Seleccion() const;

    QRadioButton *Option(int n) const { return opcion_[n]; }
    QLineEdit *Text(int n) const { return texto_[n]; }

    // The open window, read by the report dialog; nullptr when none.
    static FIpProd *Abierto();

private:
    void disposicion();

    QRadioButton *opcion_[9] = {};
    QLineEdit *texto_[5] = {};
};

} // namespace torvex::produccion
