#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace torvex::produccion {

// The production options: whether an order is processed into a document and
// which, and the raw-material and labour articles. Read from the registry
// when it opens, written back on "&Aceptar".
class FOpciones : public QDialog
{
    Q_OBJECT
public:
    explicit FOpciones(QWidget *padre = nullptr);

    void Aceptar();

    QCheckBox *Check1() const { return check1_; }
    QCheckBox *Check2() const { return check2_; }
    QCheckBox *Check3() const { return check3_; }
    QComboBox *Combo1() const { return combo1_; }
    QLineEdit *Text1() const { return text1_; }
    QLineEdit *Text2() const { return text2_; }

    static const QString Clave; // "Software\Kestrelon\Torvex\Produccion"

private:
    void habilita();

    QCheckBox *check1_, *check2_, *check3_;
    QComboBox *combo1_;
    QLineEdit *text1_, *text2_;
    QPushButton *picture10_, *picture11_;
};

} // namespace torvex::produccion
