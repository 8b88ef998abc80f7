#pragma once

#include "tools/calculadoras/Calculadora.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace torvex::tools {

// The small four-function desk calculator, by its keys and the keypad.
class CALC : public QDialog
{
    Q_OBJECT
public:
    explicit CALC(QWidget *padre = nullptr);

    const Calculadora &Motor() const { return motor_; }

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    void refresca();

    Calculadora motor_;
    QLabel *Readout_ = nullptr;
    QPushButton *igual_ = nullptr;
    bool avisando_ = false;
};

} // namespace torvex::tools
