#pragma once

#include <QDialog>

class QComboBox;
class QTableWidget;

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
    // A committed edit of the value in `fila`: 1 the index, 4 the alignment.
    void Edita(int fila, const QString &texto);

    QComboBox *Combo1;
    QTableWidget *Prop;

private:
    void elige();
    FImp &editor_;
    bool cargando_ = false;
};

} // namespace torvex::zunt
