#pragma once

// The conversion runs the sales-cycle window hands its selection to: the
// sales cycle's own runs unless another set is put in their place (a run
// left empty converts nothing).

#include "documents/ciclo/CicloVentas.h"

#include <functional>

class QWidget;

namespace torvex::documents {

struct MotorCiclo {
    using Paso = std::function<ResultadoCiclo(const SeleccionCiclo &, const AjustesCiclo &)>;
    Paso GenerarPedidosDePresupuestos;
    Paso GenerarAlbaranesDePresupuestos;
    Paso GenerarAlbaranesDePedidos;
    Paso FacturarPresupuestos;
    Paso FacturarPedidos;
    Paso FacturarAlbaranes;
    // Prints what a run made, when the selection asked for it.
    std::function<void(const SeleccionCiclo &, const ResultadoCiclo &, QWidget *padre)> Imprimir;

    static MotorCiclo Propio();
};

MotorCiclo &motorCiclo();

} // namespace torvex::documents
