#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace torvex::test {

// The moment every test starts at: production reads it through torvex::Hoy()
// and torvex::Ahora(), so no test depends on the day it runs. Tests that
// compare against today write this date out ("15/06/2026").
QDateTime ahoraDePrueba();

// The temporary folder this test process works in. Removed when the process ends.
QString workDir();

// Writes into `carpeta` a file `.origen` naming the processes this one runs
// under, itself first ("<pid> <start time>" a line, as /proc gives them): a
// folder made in a temporary folder others share tells which run made it,
// also once its process was killed (scripts/check-leftovers reads it).
void MarcaOrigen(const QString &carpeta);

// The program folder (TORVEX_DIR) of the running test: each test has its own.
QString programDir();

// The registry folder (TORVEX_REGISTRY_DIR) of the running test.
QString registryDir();

// A fresh empty folder below the running test's folder, named after the hint.
QString freshDir(const QString &hint);

// Runs when the running test ends, last registered first: a test that
// registers something process-wide undoes it here.
void alTerminar(std::function<void()> deshacer);

// Another user may pass through (not list) every folder above `carpeta`
// until the running test ends: the test's folders belong to its owner alone.
void DejaPasarHasta(const QString &carpeta);

// Called around each test by the test main: a fresh program folder and
// registry, the clock at ahoraDePrueba(), a clean session; at the end, the
// undo steps run, the environment comes back and the folder goes.
void empiezaPrueba();
void terminaPrueba();

// Folder under the build tree where tests leave pictures for people to look at.
QString artifactDir();

// Leaves a copy of a file the test made (a printed PDF) in artifactDir() under the name given.
void guardaArtefacto(const QString &fichero, const QString &nombre);

} // namespace torvex::test
