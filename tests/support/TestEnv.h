#pragma once

#include <QDateTime>
#include <QString>

namespace torvex::test {

// The moment every test starts at: production reads it through torvex::Hoy()
// and torvex::Ahora(), so no test depends on the day it runs. Tests that
// compare against today write this date out ("15/06/2026").
QDateTime ahoraDePrueba();

// The temporary folder this test process works in; TORVEX_DIR and
// TORVEX_REGISTRY_DIR point below it. Removed when the process ends.
QString workDir();

// The program folder (TORVEX_DIR) of this test process.
QString programDir();

// The registry folder (TORVEX_REGISTRY_DIR) of this test process.
QString registryDir();

// A fresh empty folder below workDir(), named after the hint.
QString freshDir(const QString &hint);

// Folder under the build tree where tests leave pictures for people to look at.
QString artifactDir();

// Leaves a copy of a file the test made (a printed PDF) in artifactDir() under the name given.
void guardaArtefacto(const QString &fichero, const QString &nombre);

} // namespace torvex::test
