#pragma once

// The conversion runs the sales-cycle window hands its selection to. The
// program fills them in at start-up; a run left empty converts nothing.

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
};

MotorCiclo &motorCiclo();

} // namespace torvex::documents
