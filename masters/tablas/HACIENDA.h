#pragma once

#include "masters/tablas/VentanaConLista.h"

class QComboBox;

namespace torvex::masters {

// The offices of the tax agency (DELEG of the program folder's auxiliary
// data), shared by every company: a code, the office and its
// administration. The office list, in administration order, is read again
// each time it drops down.
class HACIENDA : public VentanaConLista
{
    Q_OBJECT
public:
    explicit HACIENDA(QWidget *padre = nullptr);

    static const TablaMaestra &Tabla();

    QComboBox *Combo1() const { return Combo1_; }

protected:
    void MuestraLista(const Elementos &elementos) override;
    void OlvidaEleccion() override;
    void AlEntrarCodigo() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QComboBox *Combo1_;
};

} // namespace torvex::masters
