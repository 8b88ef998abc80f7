#pragma once

#include <QString>
#include <QStringList>

namespace torvex::tools {

// The programs of this computer that hold a database file open: the
// processes that keep the layer's lock beside the file, or the file itself,
// open, this one left out; each named once by its executable's name, in
// process order. Empty when none can be told (a program of another
// workstation, another user's process, or a system without /proc).
QStringList ProgramasConFichero(const QString &fichero);

// What a repair says of a file it could not take because it is in use:
// which program holds it, when that can be told, and that it must be closed.
QString TextoFicheroEnUso(const QString &fichero);
QString TextoFicheroEnUso(const QStringList &programas);

} // namespace torvex::tools
