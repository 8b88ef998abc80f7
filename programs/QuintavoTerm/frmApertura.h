#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace torvex::quintavo {

// "Apertura de Caja": the cash in the drawer when a till session opens,
// proposed from the till's remaining cash.
class frmApertura : public QDialog
{
    Q_OBJECT
public:
    explicit frmApertura(QWidget *padre = nullptr);

    // Shown modally: the balance accepted, or nothing when the user left
    // the terminal (which has then ended).
    static std::optional<double> PideSaldo(QWidget *padre = nullptr);

    QLineEdit *txtCantidad() const { return cantidad_; }
    QLabel *Label18() const { return aceptar_; }
    QLabel *Label22() const { return salir_; }
    void Aceptar();
    void Salir();
    std::optional<double> Saldo() const { return saldo_; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void reject() override {} // no way out but its two commands

private:
    QLineEdit *cantidad_ = nullptr;
    QLabel *aceptar_ = nullptr;
    QLabel *salir_ = nullptr;
    std::optional<double> saldo_;
};

} // namespace torvex::quintavo
