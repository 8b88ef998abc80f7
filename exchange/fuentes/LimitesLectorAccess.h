#pragma once

#include <QString>

namespace torvex::exchange {

// Where Access files are read: the reader program beside this one
// (LectorAccess), which may run for so long and use so much memory before
// it is stopped and the file counts as unreadable.
struct LimitesLectorAccess {
    QString ejecutable;
    int milisegundos = 60000;
    qint64 memoria = qint64(1) << 30; // address space, in bytes
};

// The reader in use: the one set last, else the one beside this program.
LimitesLectorAccess LectorAccessActual();
// For tests, whose executables do not stand beside the programs.
void FijaLectorAccess(const LimitesLectorAccess &lector);

} // namespace torvex::exchange
