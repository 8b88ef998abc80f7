#pragma once

// The operations of the runs, by area; each area adds its own.

#include "secuencia/Secuencia.h"

namespace torvex::secuencia {

// The series a kind is stored in: returns in "AB", the rest in "00".
QString SerieDe(const QString &tipo);

// A code box left with what the user typed short ("42") filled out to the
// whole code, as every box of the suite does; else the step's own rule
// "codigo-corto" says what it was left with. `que` names the box.
void CodigoCompleto(Contexto &c, const QString &que, const QString &tecleado, const QString &queda,
                    const QString &entero);

void AnadeDocumentos(std::vector<Operacion> &ops);
void AnadeCartera(std::vector<Operacion> &ops);
void AnadeEjercicio(std::vector<Operacion> &ops);
void AnadeVarias(std::vector<Operacion> &ops);
void AnadeCaja(std::vector<Operacion> &ops);
void AnadeOtroPuesto(std::vector<Operacion> &ops);
void AnadeLecturas(std::vector<Operacion> &ops);

} // namespace torvex::secuencia
