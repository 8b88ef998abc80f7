#pragma once

#include "documents/ciclo/SeleccionCiclo.h"

#include <utility>
#include <vector>

class QWidget;

namespace torvex::documents {

// The numbers of a run as ranges of consecutive numbers: each range holds
// only documents the run made, whatever other workstations drew meanwhile.
std::vector<std::pair<double, double>> TramosNumeros(std::vector<double> numeros);

// The print step of a run, which the sales-cycle window calls after
// refreshing its pending list when "Imprimir documento" is ticked: the
// report dialog opens with the template and printer that the sales-cycle
// settings give the kind made, proposing the run's numbers, once for each
// range of them (a run with nothing made proposes 0 to 0). The window sets
// its pointer back to the default afterwards, in every case.
void ImprimeDocumentosCiclo(const ResultadoCiclo &r, QWidget *padre = nullptr);

} // namespace torvex::documents
