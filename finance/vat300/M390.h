#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace torvex::ui {
class CommandBar;
}

namespace torvex::finance {

// The first page of an assistant for the annual VAT summary (form 390):
// only its frame, with the printer list and the fiscal year. It computes,
// stores and prints nothing; its button "Command1" closes it.
class M390 : public QWidget
{
    Q_OBJECT
public:
    explicit M390(QWidget *padre = nullptr);

    ui::CommandBar *Barra() const { return barra_; }
    QPushButton *Command1() const { return command1_; }
    QLabel *Encabezado() const { return encabezado_; }

private:
    ui::CommandBar *barra_ = nullptr;
    QPushButton *command1_ = nullptr;
    QLabel *encabezado_ = nullptr;
};

} // namespace torvex::finance
