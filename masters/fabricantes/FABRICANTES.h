#pragma once

#include "masters/marco/VentanaMaestro.h"

class QPlainTextEdit;

namespace torvex::masters {

class ImagenMaestro;
class TablaMaestra;

// The manufacturers of the open company (table FABRICA): code, name, notes
// and the picture of the brand, kept as the path of its file. A right click
// on the title panel offers to add the window to the main side bar.
class FABRICANTES : public VentanaMaestro
{
    Q_OBJECT
public:
    explicit FABRICANTES(QWidget *padre = nullptr);

    static const TablaMaestra &Tabla();

    bool Lee() override;            // LEERFABRICANTES
    Grabacion Escribe() override;   // ESCRIBEFABRICANTES
    void Borra() override;          // BORRAFABRICANTES
    void Limpia() override;         // LIMPIAFABRICANTES

    ImagenMaestro *Imagen() const { return imagen_; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QLineEdit *Text1_;
    QLineEdit *Text2_;
    QPlainTextEdit *Text3_;
    ImagenMaestro *imagen_;
};

} // namespace torvex::masters
