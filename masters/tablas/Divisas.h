#pragma once

#include "masters/marco/VentanaMaestro.h"

namespace torvex::masters {

class TablaMaestra;

// The currencies of the program folder (MONEDATAB), shared by every
// company: code, name, the date the exchange value was last set and the
// exchange value, kept to its full precision. New proposes the next free
// code; a window that finds a currency missing opens this one on its code.
class Divisas : public VentanaMaestro
{
    Q_OBJECT
public:
    explicit Divisas(QWidget *padre = nullptr);

    static const TablaMaestra &Tabla();

    bool Lee() override;          // LEERDIVISAS
    Grabacion Escribe() override; // ESCRIBEDIVISAS
    void Borra() override;        // BORRADIVISAS
    void Limpia() override;       // LIMPIADIVISAS

protected:
    void AlEntrarCodigo() override;
    QString FormatoNumero(const QLineEdit *caja) const override;

private:
    QLineEdit *Text1_;
    QLineEdit *Text2_;
    QLineEdit *MaskEdBox1_;
    QLineEdit *Text4_;
};

} // namespace torvex::masters
