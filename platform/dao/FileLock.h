#pragma once

#include "platform/dao/Error.h"

#include <QString>

#include <memory>

namespace torvex::dao {

// Internal to the layer: who holds a database file. Every open takes a
// shared lock on a small lock file beside the database (never on the
// database file itself, whose locks belong to SQLite); exclusive access,
// deleting, replacing, repairing and compacting need it exclusively. The
// locks are per open description, so they also tell apart two opens of one
// process.
class FileLock {
public:
    enum class Kind { Shared, Exclusive };

    // Takes the lock without waiting; false when another holder prevents it.
    // errorNumber gets 3045 (held), 3033 (the user may not make or open
    // the lock file) or 3050 (no lock can be had there).
    static FileLock *tryLock(const QString &databasePath, Kind kind, int &errorNumber);
    // What a failed tryLock is reported as, naming the file; a lock file
    // the folder would not let be made says so of the folder.
    static Error refusal(const QString &databasePath, int errorNumber);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    static QString lockPathFor(const QString &databasePath);
    static bool isLockPath(const QString &path);
    // Removes the lock file of a database that is gone (the caller holds it
    // exclusively, so nobody else does).
    void removeLockFile();
    // Removes a lock file whose database is gone, only when nobody holds it;
    // true when it is gone.
    static bool removeIfOrphan(const QString &lockPath);

private:
    FileLock(int fd, QString path) : fd_(fd), path_(std::move(path)) {}
    int fd_;
    QString path_;
};

// The layer's temporary files, ".NAME<kind>-XXXXXX" beside the file they
// become: one being made, compacted or repaired.
inline constexpr const char *TempNuevo = ".tvxnew", *TempCompactado = ".tvxcompact", *TempReparado = ".tvxrepair";

// A temporary file of the layer (a file being made, compacted or repaired),
// made empty and owner-only beside `path` under a fresh name for `kind`, and
// held from before it exists until the hold ends: the sweep of what a kill
// left takes only those nobody holds. Its lock file goes when the hold ends,
// the file gone by then. 3044 when the folder is missing, 3033 when it may
// not be written.
class TempHold {
public:
    TempHold(const QString &path, const char *kind);
    ~TempHold();
    TempHold(const TempHold &) = delete;
    TempHold &operator=(const TempHold &) = delete;

    const QByteArray &file() const { return file_; }

private:
    QByteArray file_;
    std::unique_ptr<FileLock> lock_;
};

} // namespace torvex::dao
