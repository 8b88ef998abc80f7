#pragma once

#include <QByteArray>
#include <QString>

namespace torvex {

// The user's runtime folder (lock files, sockets) is the session's
// XDG_RUNTIME_DIR. A shell that has none (su, a fresh root login, cron)
// would have Qt warn at every start; the programs then use a private
// folder of their own, the same one at every start so that one copy sees
// another's lock: "torvex-runtime-<uid>" in the temporary folder.
QString CarpetaEjecucionDeRespaldo();

// Points XDG_RUNTIME_DIR at that folder when it is unset or empty, and makes
// the folder private (0700) when it is already there and ours; when it is
// missing it is made so, with a file ".origen" naming the processes that
// made it (EscribeOrigen), so that whoever finds it in a shared temporary
// folder can tell whose it is. A folder that is not ours, or not a
// plain folder, is left alone and the variable unset: Qt's own fallback
// (and its warning) applies. Qt looks the folder up while the application
// object is built, so this runs before that (PreparaPrograma.cpp). Returns
// the folder XDG_RUNTIME_DIR names afterwards, empty when none.
QString PreparaCarpetaEjecucion();

// Writes into `carpeta` a file ".origen" naming the processes this one runs
// under, itself first: "<pid> <start time>" a line, as /proc gives them, so
// that it names its maker after that process has gone.
void EscribeOrigen(const QString &carpeta);
// Those lines, each after `prefijo`: a file that cannot stand in a folder
// of its own (a menu entry, a MIME type) carries them inside itself.
QByteArray LineasDeOrigen(const QByteArray &prefijo = {});

// Makes `carpeta` and the folders above it. When this call makes `propia`
// (the suite's own folder in the user's home that holds it: its settings
// or its data folder), that gets an ".origen" (EscribeOrigen), so that a
// program started beside a test run is told from one the run started.
bool CreaCarpetaPropia(const QString &carpeta, const QString &propia);

} // namespace torvex
