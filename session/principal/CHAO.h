#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace torvex::session {

// The exit dialog: leave, close the session or hibernate, or cancel. Only its
// two buttons write the answer (estado().RespuestaSalida); closing it with the
// close box leaves the previous answer in place.
class CHAO : public QDialog
{
    Q_OBJECT
public:
    explicit CHAO(QWidget *padre = nullptr);

    QComboBox *Combo1() const { return combo_; }
    QPushButton *Command1() const { return aceptar_; }
    QPushButton *Command2() const { return cancelar_; }

    static QString TextoSalir();

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    QLabel *picture_;
    QComboBox *combo_;
    QPushButton *aceptar_;
    QPushButton *cancelar_;
};

} // namespace torvex::session
