#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace torvex::session {

// The exit dialog: leave, close the session or hibernate, or cancel. Its
// answer goes to estado().RespuestaSalida. Only what the closing needs.
class CHAO : public QDialog
{
    Q_OBJECT
public:
    explicit CHAO(QWidget *padre = nullptr);

    QListWidget *List1() const { return lista_; }
    QPushButton *Aceptar() const { return aceptar_; }
    QPushButton *Cancelar() const { return cancelar_; }

    static QString TextoSalir();

protected:
    void reject() override;

private:
    QListWidget *lista_;
    QPushButton *aceptar_;
    QPushButton *cancelar_;
};

} // namespace torvex::session
