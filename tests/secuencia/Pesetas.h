#pragma once

// The company's currency changed from the utilities menu, as the office
// changes it, and what an amount in euros comes to in pesetas.

#include "secuencia/Secuencia.h"

namespace torvex::secuencia {

// Cents in whole pesetas at 166,386: to the peseta's cent, halves away from
// zero, then to the peseta, halves to even.
qint64 Pesetas(qint64 centimos);

// Utilidades → Conversión de Monedas, to euros or to pesetas: its questions
// answered yes and no backup made, the converter's pause before it starts
// let go at once.
void ConvierteLaMoneda(Contexto &c, bool aEuros);

// The conversion waits for every line of the accounting export: the
// journal's sent through its own step, the other tabs (Todos, Comenzar) to a
// folder thrown away. False when the journal's did not go.
bool ExportaLoPendiente(Contexto &c);

} // namespace torvex::secuencia
