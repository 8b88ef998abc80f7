#pragma once

#include <QWidget>

class QLineEdit;

namespace torvex::ui {
class FlexGrid;
class SideBar;
} // namespace torvex::ui

namespace torvex::produccion {

// The maintenance window of the production operators: code, name, surname
// and price per hour, with the list of every operator.
class FOperarios : public QWidget
{
    Q_OBJECT
public:
    explicit FOperarios(QWidget *padre = nullptr);

    // The side list's commands by key: NUEVO, GUARDAR, BORRAR, LISTADO, SALIR.
    void Comando(const QString &clave);
    // The code box's entry and exit, as focus moves.
    void CODIGO_GotFocus();
    void CODIGO_LostFocus();
    // A double click on the list: the operator of the current row.
    void Op_DblClick();
    // The report parameters of the operators' listing.
    static void FijaParametrosListado();
    // The next free code, five digits; empty when the operators cannot be read.
    static QString CalculaSiguienteOperario();

    QLineEdit *CODIGO() const { return codigo_; }
    QLineEdit *NOMBRE() const { return nombre_; }
    QLineEdit *APELLIDOS() const { return apellidos_; }
    QLineEdit *PHORA() const { return phora_; }
    ui::FlexGrid *Op() const { return op_; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void LimpiaOperario();
    void ConfiguraRejaOperarios();
    void RellenaRejaOperarios();
    void LeeOperario(const QString &codigo);
    bool GuardaOperario();

    QLineEdit *codigo_, *nombre_, *apellidos_, *phora_;
    ui::FlexGrid *op_;
    ui::SideBar *lateral_;
};

} // namespace torvex::produccion
