#pragma once

// The roads a step took, to measure how often the random runs reach what
// the written cases reach: its operation alone, and its operation with each
// choice it made that names a way rather than a figure ("cambio=precio",
// "cliente=0000000043"; a figure by its sign only, "cantidad=-#"), and with
// each question it was asked and its answer.

#include "secuencia/Secuencia.h"

#include <QStringList>

namespace torvex::secuencia {

QStringList Caminos(const QString &operacion, const Elecciones &hechas, const QStringList &vistos = {});

// TORVEX_SECUENCIA_CAMINOS names a file that gets, a line each, how every
// step run in the process ended and each road it took ("hecho\t<road>").
void AnotaCaminos(const QString &operacion, Resultado r, const Elecciones &hechas, const QStringList &vistos);

} // namespace torvex::secuencia
