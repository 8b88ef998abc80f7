#pragma once

#include <QDialog>

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::tools {

// "¿Que Hacer ...?": one decision per document line shown in its grid
// (remove the article, change the units, order it from a supplier, or
// replace it). Its opener fills the rows and reads the ticks; loading it
// makes sure the company's variations file exists and is open.
class QUEHACER : public QDialog
{
    Q_OBJECT
public:
    // The decision columns of the grid.
    enum Columna { Eliminar = 6, Modificar = 7, Pedido = 8, Sustituir = 9 };

    explicit QUEHACER(QWidget *padre = nullptr);

    void dibujareja();
    ui::FlexGrid *Reja() const { return reja_; }

    // The tooltip of a column: the decision it stands for, "" for the others.
    static QString PistaColumna(int columna);

private:
    void decide(int fila, int columna);

    ui::FlexGrid *reja_ = nullptr;
};

} // namespace torvex::tools
