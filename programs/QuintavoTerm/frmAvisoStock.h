#pragma once

#include "pos/terminal/AvisoStock.h"

#include <QDialog>

class QLabel;

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::quintavo {

// "Aviso de Stock Insuficiente": informs only; the line stays as typed.
class frmAvisoStock : public QDialog
{
    Q_OBJECT
public:
    frmAvisoStock(const pos::AvisoStock &aviso, QWidget *padre = nullptr);

    QLabel *lblArticulo() const { return articulo_; }
    ui::FlexGrid *vsFlexGrid1() const { return cifras_; }
    void Salir() { accept(); }

private:
    QLabel *articulo_ = nullptr;
    ui::FlexGrid *cifras_ = nullptr;
};

} // namespace torvex::quintavo
