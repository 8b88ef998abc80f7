#pragma once

#include "masters/tablas/VentanaConLista.h"

class QListWidget;

namespace torvex::masters {

// The postal codes of the program folder (POSTA), shared by every company:
// a code, its town and its province. The list of stored codes, in town
// order, stands where other windows have their lookup.
class POSTAL : public VentanaConLista
{
    Q_OBJECT
public:
    explicit POSTAL(QWidget *padre = nullptr);

    static const TablaMaestra &Tabla();

    // The save: a blank town is refused.
    void ga() { Escribe(); }

protected:
    void MuestraLista(const Elementos &elementos) override;
    void OlvidaEleccion() override;
    void AlEntrarCodigo() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QListWidget *List1_;
};

} // namespace torvex::masters
