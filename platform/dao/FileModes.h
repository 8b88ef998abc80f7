#pragma once

#include <QByteArray>

#include <sys/types.h>

namespace torvex::dao {

// Internal to the layer: the permissions of the files it makes. The program
// folder is shared by the operating-system users of one group, so a new file
// gets what the umask gives any new file (mkstemp and SQLite alone would
// give owner-only or no group write), and a file rebuilt in place keeps the
// mode, owner and group of the one it replaces.
namespace FileModes {

mode_t forNewFile();
// On failure the caller's file keeps what it had; false then.
bool setNew(int fd);
bool setNew(const QByteArray &path);
bool copy(const QByteArray &from, const QByteArray &to);

} // namespace FileModes

} // namespace torvex::dao
