#pragma once

// The roads a step took, to measure how often the random runs reach what
// the written cases reach: its operation alone, and its operation with each
// choice it made that names a way rather than a figure ("cambio=precio",
// "cliente=0000000043"; a figure by its sign only, "cantidad=-#"), and with
// each question it was asked and its answer.
//
// And the roads of the draw CI's seeded runs are held to: every operation a
// run draws, and the ways through one that a slip of the engine may hide in
// (a receipt of a remittance credited, a transfer left standing), each
// named once below and noted by the step that takes it (Contexto::Camino).
// Each is taken by two of CI's seeded runs at least: scripts/semillas
// chooses them, and tandas-de-ci.txt says which run takes which road.

#include "secuencia/Secuencia.h"

#include <QStringList>

#include <map>
#include <set>
#include <vector>

namespace torvex::secuencia {

QStringList Caminos(const QString &operacion, const Elecciones &hechas, const QStringList &vistos = {});

// TORVEX_SECUENCIA_CAMINOS names a file that gets, a line each, how every
// step run in the process ended and each road it took ("hecho\t<road>"),
// the roads of the draw's list among them.
void AnotaCaminos(const QString &operacion, Resultado r, const Elecciones &hechas, const QStringList &vistos,
                  const QStringList &delSorteo = {});

// The ways through an operation the draw names, in no order.
const QStringList &CaminosDelSorteo();
// The roads of steps only their written cases run: noted, never asked of CI's runs.
const QStringList &CaminosDeCasosEscritos();
// Every road CI's seeded runs must take: each operation the runs draw or
// bring (New Year's, the backup's, the run's last day), and each way of
// the list above.
QStringList CaminosQueTomar();

// One of CI's seeded runs: the full mix (no area) or an area's, its seed
// and steps, and the roads it is held to take.
struct TandaDeCi {
    QString area; // empty: the full mix
    quint64 semilla = 0;
    int pasos = 0;
    QStringList caminos;
    QString Nombre() const; // "mezcla 22", "caja 1"
};
// The runs as tandas-de-ci.txt lists them: "tanda<TAB>area or mezcla<TAB>seed<TAB>steps",
// then a line "<TAB>road" for each road it is held to.
std::vector<TandaDeCi> LeeTandas(const QString &texto);
QString TextoDeTandas(const std::vector<TandaDeCi> &tandas);
// The file in the tree (empty when it cannot be read).
std::vector<TandaDeCi> TandasDeCi();

// A run the search tried: what it is, how long it took, and the roads it took.
struct TandaProbada {
    TandaDeCi tanda;
    double segundos = 0;
    std::set<QString> caminos;
};
// The search's choice: the first `fijas` of the runs tried are kept (CI's
// runs as they stand, each chosen once for a slip), then, while a road is
// taken by fewer than `veces` of those chosen, the run that gives most
// roads their missing takes for its time, the first of equals. Each road
// is then given to the first `veces` runs chosen that take it. Roads no
// set of runs tried gives `veces` takes are named in `sinCubrir`.
struct Eleccion {
    std::vector<TandaDeCi> tandas;
    QStringList sinCubrir;
};
Eleccion EligeTandas(const std::vector<TandaProbada> &probadas, size_t fijas, const QStringList &caminos, int veces = 2);

} // namespace torvex::secuencia
