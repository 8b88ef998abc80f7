#pragma once

#include <QString>
#include <QStringList>

namespace torvex::archive {

// The folder a program update installs into: the installation setting
// "CarpetaProgramas", else the folder of the running program.
QString CarpetaProgramas();

// What every program of the suite runs at its start, before it reads a file
// of the suite: an update of the program folder and a restore of the data
// folder `carpetaDatos`, cut short by a crash or a kill, are finished or
// undone, so no program runs over a half-installed folder. Work another
// program is doing right now is left to it. Returns what the user must be
// told; the start goes on after it.
QStringList RecuperaAlArrancar(const QString &carpetaDatos);

} // namespace torvex::archive
