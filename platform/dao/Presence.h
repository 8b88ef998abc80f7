#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

namespace torvex::dao {

// A process that holds database files of a folder open.
struct Holder {
    QString program;  // its executable's name
    QString computer; // the computer it runs on
    qint64 process = 0;
    QString user;
    QDateTime since;
    bool thisComputer = false;
};

// Who holds the databases of a folder: while a process holds any file of
// a folder through the layer, it keeps a marker there (a lock file of the
// layer, ".puesto-<computer>-<process>.tvxlock") locked and saying who it
// is, and removes it when it lets the last one go. The lock, not the
// marker's being there, says it still holds them: a marker whose process
// ended (or whose computer went down) locks for nobody and is cleared.
class Presence {
public:
    // Told by the layer's lock of each open: one more, or one less, file
    // of `folder` held by this process.
    static void enter(const QString &folder);
    static void leave(const QString &folder);
    // The processes, this one left out, that hold files of `folder` now.
    static std::vector<Holder> holders(const QString &folder);
    // Whether `path` names such a marker.
    static bool isMarker(const QString &path);
};

} // namespace torvex::dao
