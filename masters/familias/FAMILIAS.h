#pragma once

#include "masters/marco/TablaMaestra.h"
#include "masters/marco/VentanaMaestro.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace torvex::masters {

class ImagenMaestro;
class TablaMaestra;

// The article families of the open company (table FAMI): code, description,
// notes, picture, the mark of publication on the online shop and the
// online-shop family it is published under, which the window can add or
// rename. It also prints the sales by family.
class FAMILIAS : public VentanaMaestro
{
    Q_OBJECT
public:
    explicit FAMILIAS(QWidget *padre = nullptr);

    static const TablaMaestra &Tabla();
    static const TablaMaestra &TablaEcommerce();

    bool Lee() override;            // LEERFAMILIAS
    // Stores the family and leaves it on screen.
    Grabacion Escribe() override;   // ESCRIBEFAMILIAS
    void Borra() override;          // BORRAFAMILIAS
    void Limpia() override;         // LIMPIAFAMILIAS
    void LEERFAMILIASECOMERCE();
    void venfami();

    ImagenMaestro *Imagen() const { return imagen_; }

protected:
    void Orden(Comando c, Origen o) override;
    void OrdenPropia(const QString &clave) override;

private:
    // The side bar's save: the family and its online-shop family together.
    void grabaConEcommerce();
    TablaMaestra::Registro registro() const;
    void buscaEcommerce();

    QLineEdit *Text1_, *Text2_, *Text5_, *Text4_;
    QPlainTextEdit *Text3_;
    QCheckBox *Check1_;
    ImagenMaestro *imagen_;
    QPushButton *Command6_;
};

} // namespace torvex::masters
