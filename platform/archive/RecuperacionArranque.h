#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace torvex::archive {

// The folder a program update installs into: the installation setting
// "CarpetaProgramas", else the folder of the running program.
QString CarpetaProgramas();

struct RecuperacionArranque {
    QStringList mensajes; // what the user must be told, one for each folder
    bool sigue = true;    // false: the start stops after telling them
};

// What every program of the suite runs at its start, before it reads a file
// of the suite: an update of the program folder and a restore of the data
// folder `carpetaDatos`, cut short by a crash or a kill, are finished or
// undone, so no program runs over a half-installed folder; and what files
// written for the user that were cut short left beside their names goes
// (QuitaEscriturasCortadas). Work another
// program is doing right now is waited for, `mientrasEspera` hearing what
// for; when it does not end, or a folder's lock cannot be had, the start
// stops: the folder may be half done. A restore that has replaced nothing
// yet is waited for until it ends, unless `sigueEsperando` says no more.
RecuperacionArranque RecuperaAlArrancar(const QString &carpetaDatos,
                                        const std::function<void(const QString &)> &mientrasEspera = {},
                                        const std::function<bool()> &sigueEsperando = {});

} // namespace torvex::archive
