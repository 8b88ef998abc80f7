#pragma once

#include <QDialog>

class QComboBox;

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::zunt {

class FImp;

// "Propiedades": one layout object's values; its index and its alignment
// can be changed here, each as soon as the cell is left.
class Fprop : public QDialog
{
    Q_OBJECT
public:
    explicit Fprop(FImp &editor, QWidget *padre = nullptr);

    void CargaObjetos();
    void MuestraPropiedades(int indice);

    QComboBox *Combo1;
    // Caption and value, one row each; row 1 (the index) is typed, row 4
    // (the alignment) chosen from its list, the rest only shown.
    ui::FlexGrid *Prop;

private:
    void elige();
    // A committed edit of the value in `fila`: 1 the index, 4 the alignment.
    void Edita(int fila);
    FImp &editor_;
    bool cargando_ = false;
};

} // namespace torvex::zunt
