#pragma once

#include "platform/dao/Workspace.h"

#include <QString>

#include <memory>
#include <vector>

namespace torvex::dao {

// What a repair found and did.
struct RepairResult {
    bool damaged = false;      // the file failed its check or could not be read
    bool rebuilt = false;      // a fresh file with every readable row now stands in its place
    QString path;              // the damaged file, as found on disk
    QString damagedCopy;       // where the damaged file was kept
    qint64 rowsRecovered = 0;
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
    // the damaged file beside it.
    static RepairResult RepairDatabase(const QString &path);
    // Rewrites the file compactly (to a temporary file, checked, then moved
    // into place).
    static void CompactDatabase(const QString &path);
    // Compacts into a new file; 3204 when the destination exists.
    static void CompactDatabase(const QString &source, const QString &destination);
    // Deletes a database file that nobody holds open.
    static void DeleteDatabaseFile(const QString &path);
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
