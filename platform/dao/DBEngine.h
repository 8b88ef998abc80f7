#pragma once

#include "platform/dao/Workspace.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace torvex::dao {

// What a repair found and did.
struct RepairResult {
    bool damaged = false;      // the file failed its check or could not be read
    bool rebuilt = false;      // a fresh file with every readable row now stands in its place
    QString path;              // the damaged file, as found on disk
    QString damagedCopy;       // where the damaged file was kept
    qint64 rowsRecovered = 0;
    // What the file held that its layout does not name, left out of the
    // rebuild, each said as a phrase ("el disparador X de la tabla T").
    QStringList dropped;
};

// What a file's layout names, for a repair that drops the rest.
struct RepairLayout {
    // Each table of the layout with the names of its indexes.
    std::vector<std::pair<QString, QStringList>> indexes;
    // The statements of what it keeps beside its catalogue (a relation's
    // triggers, an index of its own).
    QStringList objects;
};

class FileLock;

// Database files held as an exclusive open holds them: nobody opens them
// while they are held. Let go when the object goes.
class HeldFiles {
public:
    HeldFiles();
    HeldFiles(HeldFiles &&) noexcept;
    HeldFiles &operator=(HeldFiles &&) noexcept;
    ~HeldFiles();

    // Deletes every held file with its journal and returns those that could
    // not be deleted. A deleted file's lock file goes when it is let go,
    // still held.
    QStringList deleteAll();
    void release();

private:
    friend class DBEngine;
    struct Held;
    std::vector<Held> files_;
};

// The engine: created on first use, with its default workspace 0.
class DBEngine {
public:
    static DBEngine &instance();

    Workspace &workspace(int number = 0);
    Workspace &CreateWorkspace();
    int workspaceCount() const { return int(workspaces_.size()); }

    // File operations; each refuses with 3045 while anyone holds the file
    // open (this process included), 3024 when the file is missing.
    // RepairDatabase checks the file and, when damaged, rebuilds it from
    // every row that can be read (with its mode, owner and group), keeping
    // the damaged file beside it. Given its layout, a file that holds a
    // trigger, view or index its layout does not name is rebuilt too,
    // without them; without one, such objects are left as they are unless
    // the file is rebuilt for a damage.
    static RepairResult RepairDatabase(const QString &path, const RepairLayout *layout = nullptr);
    // Rewrites the file compactly (to a temporary file, checked, then moved
    // into place).
    static void CompactDatabase(const QString &path);
    // Compacts into a new file; 3204 when the destination exists.
    static void CompactDatabase(const QString &source, const QString &destination);
    // Copies the file byte for byte while others keep working in it: the
    // copy is read under the database's read lock, so it holds no half
    // written change. 3024 when missing, 3045 while someone holds it
    // exclusively, 3049 when it is not a database; the destination is
    // replaced.
    static void CopyConsistent(const QString &source, const QString &destination);
    // Opens the file read-only and checks it whole (SQLite's integrity
    // check), changing nothing: 3049 when it is not a sound database, 3024
    // when missing.
    static void CheckDatabase(const QString &path);
    // Deletes a database file that nobody holds open.
    static void DeleteDatabaseFile(const QString &path);
    // Holds every file exclusively, or none: 3045 when anyone holds one of
    // them open, 3024 when one is missing, 3219 for a lock file (lock files
    // belong to the layer and may be held by others).
    static HeldFiles HoldExclusively(const QStringList &paths);
    // Holds a name as an open holds its file, whether the file exists yet
    // or not: a file made under this hold is never taken for a cut one by
    // RemoveCutTemporaries, while the holder's own opens of it go through.
    // 3045 while someone holds the name exclusively, 3219 for a lock file.
    static HeldFiles HoldName(const QString &path);
    // True for the layer's lock file beside a database.
    static bool isLockFile(const QString &path);
    // Removes what a make, compaction or repair killed half way left in a
    // folder (its temporary file and journal), and the files `alsoNamed`
    // (wildcards) a caller's own work left so; one being written now stays.
    static void RemoveCutTemporaries(const QString &folder, const QStringList &alsoNamed = {});
    // Removes the lock files of a folder whose database is gone and that
    // nobody holds; the others stay.
    static void RemoveStaleLockFiles(const QString &folder);
    // True when some connection (any process) holds the file open.
    static bool isDatabaseInUse(const QString &path);
    // The existing file a path names, matching each missing part of it
    // without regard to case and taking "\" as a separator; for a missing
    // file, the path with its existing folders resolved.
    static QString resolvePath(const QString &path);

private:
    DBEngine();
    std::vector<std::unique_ptr<Workspace>> workspaces_;
};

} // namespace torvex::dao
