#pragma once

#include "masters/marco/VentanaMaestro.h"

class QCheckBox;

namespace torvex::masters {

class TablaMaestra;

// The warehouses of the open company (table ALMACEN): code, description,
// address, phone, fax, e-mail and the mark of material that is not
// perishable. The postal code fills the town from the shared postal codes,
// and a town typed for an unknown postal code adds it to them.
class Almacenes : public VentanaMaestro
{
    Q_OBJECT
public:
    explicit Almacenes(QWidget *padre = nullptr);

    static const TablaMaestra &Tabla();

    bool Lee() override;            // LeerAlmacen
    Grabacion Escribe() override;   // ESCRIBEALMACEN
    void Borra() override;          // BORRAALMACEN
    void Limpia() override;         // LIMPIAALMACEN

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void salCodigoPostal();
    void salPoblacion();
    void buscaCodigoPostal();

    QLineEdit *Text6_, *Text5_, *Text3_, *Text4_, *Text1_, *Text2_, *Text8_, *Text7_;
    QCheckBox *Check1_;
    QToolButton *Picture1_, *Picture2_;
    QList<QWidget *> exigenDescripcion_;
};

} // namespace torvex::masters
