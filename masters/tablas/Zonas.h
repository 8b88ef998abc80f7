#pragma once

#include "masters/tablas/VentanaConNotas.h"

namespace torvex::masters {

// The company's sales zones (ZONATAB): a code of up to ten characters, a
// name no other zone has, and free notes.
class Zonas : public VentanaConNotas
{
    Q_OBJECT
public:
    explicit Zonas(QWidget *padre = nullptr);

    static const TablaMaestra &Tabla();

    // LEERZONAS, ESCRIBEZONAS, BORRAZONAS and LIMPIAZONAS are the frame's
    // Lee, Escribe, Borra and Limpia.

protected:
    void AlEntrarCodigo() override;
    bool PuedeGrabar(const QString &codigo) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void busca();
};

} // namespace torvex::masters
