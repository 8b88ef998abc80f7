#pragma once

// The operations of the runs, by area; each area adds its own.

#include "secuencia/Secuencia.h"

namespace torvex::secuencia {

// The series a kind is stored in: returns in "AB", the rest in "00".
QString SerieDe(const QString &tipo);

void AnadeDocumentos(std::vector<Operacion> &ops);
void AnadeCartera(std::vector<Operacion> &ops);
void AnadeEjercicio(std::vector<Operacion> &ops);
void AnadeVarias(std::vector<Operacion> &ops);
void AnadeCaja(std::vector<Operacion> &ops);
void AnadeOtroPuesto(std::vector<Operacion> &ops);
void AnadeLecturas(std::vector<Operacion> &ops);

} // namespace torvex::secuencia
