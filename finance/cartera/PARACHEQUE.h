#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace torvex::finance {

// The print layouts of cheques and promissory notes: the built-in
// "General" one beside the two the user fills in, and which is active. They
// are read when the window opens and written whenever it closes.
class PARACHEQUE : public QWidget
{
    Q_OBJECT
public:
    explicit PARACHEQUE(QWidget *padre = nullptr);
    ~PARACHEQUE() override;

    // "Text1" to "Text20".
    QLineEdit *Text(int n) const;
    // 0 "Cheque", 1 "Pagaré", 2 "Adicional".
    QRadioButton *Option1(int n) const;

    void LEEMODELOSCHEQUE();
    // False when the file could not be written (the user is told).
    bool GRABAMODELOSCHEQUE();

protected:
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QLineEdit *textos_[20] = {};
    QRadioButton *opciones_[3] = {};
};

} // namespace torvex::finance
