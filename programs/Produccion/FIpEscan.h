#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace torvex::produccion {

// The bills-of-materials listing: all bills, one, or a range of codes,
// printed through the program's report dialog. It stays open for more
// listings until cancelled.
class FIpEscan : public QDialog
{
    Q_OBJECT
public:
    explicit FIpEscan(QWidget *padre = nullptr);

    // The report parameters for the listing, then the report dialog.
    void Imprime();
    // The report parameters alone (an open range end takes its start).
    void FijaParametros();
    // The selection the report dialog applies for this listing.
    QString Seleccion() const;

    QRadioButton *Option1() const { return option1_; }
    QRadioButton *Option2() const { return option2_; }
    QRadioButton *Option3() const { return option3_; }
    QLineEdit *Text1() const { return text1_; }
    QLineEdit *Text2() const { return text2_; }
    QLineEdit *Text3() const { return text3_; }

    // The open listing dialog, read by the report dialog; nullptr when none.
    static FIpEscan *Abierto();

private:
    void disposicion();
    void busca(QLineEdit *caja);

    QRadioButton *option1_, *option2_, *option3_;
    QLineEdit *text1_, *text2_, *text3_;
    QList<QWidget *> uno_, rango_;
};

} // namespace torvex::produccion
