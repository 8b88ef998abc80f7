#pragma once

#include <QDialog>

class QLineEdit;
class QProgressBar;
class QRadioButton;
class QToolButton;

namespace torvex::ui {
class SideBar;
}

namespace torvex::tools {

// Raises or lowers in one run the price of one article's periodic billing
// items for a range of customers, by a percentage or by an amount.
class ACTUPERIODO : public QDialog
{
    Q_OBJECT
public:
    explicit ACTUPERIODO(QWidget *padre = nullptr);

    // Runs the update with what the boxes hold; false when nothing was
    // written (a refused increase, or a run that failed and was reported).
    bool ACTULIZAPRECIOS();
    void Comando(const QString &clave);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The article's or a customer's code looked up, its name shown.
    void codigoArticulo();
    void codigoCliente(QLineEdit *codigo, QLineEdit *nombre);
    void busca(QToolButton *boton);

    QLineEdit *ICCODIGO_ = nullptr;
    QLineEdit *ICDESCRIPCION_ = nullptr;
    QLineEdit *Text49_ = nullptr;
    QLineEdit *Text51_ = nullptr;
    QLineEdit *Text2_ = nullptr;
    QLineEdit *Text1_ = nullptr;
    QLineEdit *Text3_ = nullptr;
    QRadioButton *porcentaje_ = nullptr;
    QRadioButton *importe_ = nullptr;
    QToolButton *Picture1_ = nullptr;
    QToolButton *Picture2_ = nullptr;
    QToolButton *Picture3_ = nullptr;
    QProgressBar *progreso_ = nullptr;
    ui::SideBar *barra_ = nullptr;
};

} // namespace torvex::tools
