#pragma once

#include <QDialog>
#include <QIcon>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;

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
    QPushButton *Picture10() const { return picture10_; }
    QPushButton *Picture11() const { return picture11_; }
    QToolButton *NO() const { return no_; }
    QTabWidget *SSTab1() const { return ssTab1_; }
    QTimer *Timer1() const { return timer1_; }
    // The close picture's two pictures: 0 its own, 1 lit while the pointer is over it.
    const QIcon &ImageList1(int i) const { return imagenes_[i]; }

    static const QString Clave; // "Software\Kestrelon\Torvex\Produccion"

private:
    // Each box's rule, run when it changes and once as the window loads.
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Timer1_Timer();

    QCheckBox *check1_, *check2_, *check3_;
    QComboBox *combo1_;
    QLineEdit *text1_, *text2_;
    QPushButton *picture10_, *picture11_;
    QToolButton *no_;
    QTabWidget *ssTab1_;
    QTimer *timer1_;
    QIcon imagenes_[2];
    int imagenNO_ = 0;
};

} // namespace torvex::produccion
