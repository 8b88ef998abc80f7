#include "platform/dao/SuperJournal.h"

#include "platform/dao/FileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace torvex::dao {

namespace {

// The file system the shim hands everything to. Its own entry points may be
// called with another layer's sqlite3_vfs (a test layer copies them), so
// they never read their first argument.
sqlite3_vfs *lower = nullptr;
sqlite3_vfs shim;

// Old folder -> new folder, learnt from each super-journal found elsewhere,
// so that the journals it lists are found the same way.
std::mutex movesMutex;
std::vector<std::pair<std::string, std::string>> moves;

// The folder of the hot journal this thread opened last: SQLite reads the
// super-journal's name from it right after opening it. A journal made for a
// write clears it, so that a commit asking whether a new super-journal's
// name is free is answered where it asks, not in the folders around.
thread_local std::string journalFolder;

// How many times a super-journal was looked for elsewhere.
std::atomic<int> searches{0};

std::string folderOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string nameOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isSuperName(const std::string &name)
{
    const size_t mj = name.rfind("-mj");
    if (mj == std::string::npos || name.size() != mj + 12)
        return false;
    for (size_t i = mj + 3; i < name.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

bool isJournalName(const std::string &name)
{
    static const std::string suffix = "-journal";
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool exists(const std::string &path)
{
    int res = 0;
    return lower->xAccess(lower, path.c_str(), SQLITE_ACCESS_EXISTS, &res) == SQLITE_OK && res;
}

std::vector<std::string> parts(const std::string &folder)
{
    std::vector<std::string> out;
    size_t from = 0;
    while (from <= folder.size()) {
        const size_t slash = folder.find('/', from);
        const size_t to = slash == std::string::npos ? folder.size() : slash;
        if (to > from)
            out.push_back(folder.substr(from, to - from));
        if (slash == std::string::npos)
            break;
        from = slash + 1;
    }
    return out;
}

// The leading folders that differ between where a folder was and where it
// is, once their common trailing parts are taken away.
std::pair<std::string, std::string> movedRoots(const std::string &was, const std::string &is)
{
    std::vector<std::string> a = parts(was), b = parts(is);
    while (!a.empty() && !b.empty() && a.back() == b.back()) {
        a.pop_back();
        b.pop_back();
    }
    std::pair<std::string, std::string> roots;
    for (const std::string &p : a)
        roots.first += '/' + p;
    for (const std::string &p : b)
        roots.second += '/' + p;
    return roots;
}

// Remembers that the file `from` now lies at `to`.
void learnMove(const std::string &from, const std::string &to)
{
    auto [oldRoot, newRoot] = movedRoots(folderOf(from), folderOf(to));
    if (oldRoot.empty() || oldRoot == newRoot)
        return;
    std::lock_guard<std::mutex> guard(movesMutex);
    for (const auto &m : moves)
        if (m.first == oldRoot && m.second == newRoot)
            return;
    moves.emplace_back(oldRoot, newRoot);
}

std::string throughMoves(const std::string &path)
{
    std::lock_guard<std::mutex> guard(movesMutex);
    for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
        const std::string &from = it->first;
        if (path.size() > from.size() && path.compare(0, from.size(), from) == 0 && path[from.size()] == '/') {
            const std::string moved = it->second + path.substr(from.size());
            if (exists(moved))
                return moved;
        }
    }
    return {};
}

// Where a file named by a journal or a super-journal lies now; empty when
// it is where it was named, or nowhere. `missing`: the caller found it is
// not where it was named.
std::string relocated(const char *zName, bool missing = false)
{
    if (!zName || !lower)
        return {};
    const std::string path = zName;
    const std::string name = nameOf(path);
    const bool super = isSuperName(name);
    if ((!super && !isJournalName(name)) || (!missing && exists(path)))
        return {};
    if (std::string moved = throughMoves(path); !moved.empty())
        return moved;
    if (!super || journalFolder.empty())
        return {};
    ++searches;
    // Beside the journal that names it, or in a folder above it with the
    // folders the name had below that level (the unit's first file may lie
    // in the program folder and the journal in a company folder).
    const std::vector<std::string> had = parts(folderOf(path));
    std::string base = journalFolder;
    for (int up = 0; up < 4 && !base.empty(); ++up) {
        std::string below;
        for (size_t keep = 0; keep <= std::min<size_t>(3, had.size()); ++keep) {
            if (keep > 0)
                below = '/' + had[had.size() - keep] + below;
            const std::string candidate = base + below + '/' + name;
            if (exists(candidate)) {
                learnMove(path, candidate);
                return candidate;
            }
        }
        base = folderOf(base);
    }
    return {};
}

int xOpen(sqlite3_vfs *, sqlite3_filename zName, sqlite3_file *f, int flags, int *outFlags)
{
    if (flags & SQLITE_OPEN_MAIN_JOURNAL)
        journalFolder = zName && !(flags & SQLITE_OPEN_CREATE) ? folderOf(zName) : std::string();
    if ((flags & SQLITE_OPEN_SUPER_JOURNAL) && !(flags & SQLITE_OPEN_CREATE)) {
        const std::string moved = relocated(zName);
        if (!moved.empty())
            return lower->xOpen(lower, moved.c_str(), f, flags, outFlags);
    }
    return lower->xOpen(lower, zName, f, flags, outFlags);
}

// A file is nearly always where it was named: looked for elsewhere only
// when it is not there, so that each commit pays no extra look.
int xDelete(sqlite3_vfs *, const char *zName, int syncDir)
{
    const int rc = lower->xDelete(lower, zName, syncDir);
    if (rc != SQLITE_IOERR_DELETE_NOENT)
        return rc;
    const std::string moved = relocated(zName, true);
    return moved.empty() ? rc : lower->xDelete(lower, moved.c_str(), syncDir);
}

int xAccess(sqlite3_vfs *, const char *zName, int flags, int *pResOut)
{
    const int rc = lower->xAccess(lower, zName, flags, pResOut);
    if (rc != SQLITE_OK || *pResOut != 0)
        return rc;
    const std::string moved = relocated(zName, flags == SQLITE_ACCESS_EXISTS);
    return moved.empty() ? rc : lower->xAccess(lower, moved.c_str(), flags, pResOut);
}

// The name of the super-journal a hot journal's last record names, or empty
// (the same record SQLite reads: name, its length, checksum and the magic).
// A journal whose header is still zero was cut before its file was written:
// SQLite never plays it back, and the next write replaces it.
QString superNamedBy(const QString &journal)
{
    QFile f(journal);
    char first = 0;
    if (!f.open(QIODevice::ReadOnly) || f.size() < 16 || !f.getChar(&first) || first == 0)
        return {};
    const qint64 size = f.size();
    f.seek(size - 16);
    const QByteArray tail = f.read(16);
    static const unsigned char magic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    if (tail.size() != 16 || std::memcmp(tail.constData() + 8, magic, 8) != 0)
        return {};
    auto be32 = [&](int at) {
        const auto *p = reinterpret_cast<const unsigned char *>(tail.constData() + at);
        return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
    };
    const quint32 len = be32(0);
    quint32 sum = be32(4);
    if (len == 0 || len > 4096 || qint64(len) > size - 16)
        return {};
    f.seek(size - 16 - len);
    const QByteArray name = f.read(len);
    for (const char c : name)
        sum -= quint32(static_cast<unsigned char>(c));
    return name.size() == qsizetype(len) && sum == 0 ? QFile::decodeName(name) : QString();
}

// True when a journal the super-journal lists names it: that journal's
// file rolls the unit back through it when next opened. The journals are
// listed by the paths of the workstation that wrote it; the first file's
// journal among them tells where its folder was then.
bool stillNamed(const QString &super)
{
    QFile f(super);
    if (!f.open(QIODevice::ReadOnly))
        return true;
    const QList<QByteArray> listed = f.readAll().split('\0');
    f.close();
    const std::string superPath = QFile::encodeName(super).toStdString();
    const std::string name = nameOf(superPath);
    const std::string ownJournal = name.substr(0, name.rfind("-mj")) + "-journal";
    std::string oldFolder;
    for (const QByteArray &j : listed)
        if (nameOf(j.toStdString()) == ownJournal)
            oldFolder = folderOf(j.toStdString());
    const auto [oldRoot, newRoot] = movedRoots(oldFolder, folderOf(superPath));
    for (const QByteArray &j : listed) {
        std::string path = j.toStdString();
        if (path.empty())
            continue;
        if (!oldFolder.empty() && path.compare(0, oldRoot.size(), oldRoot) == 0)
            path = newRoot + path.substr(oldRoot.size());
        if (QFileInfo(superNamedBy(QFile::decodeName(path.c_str()))).fileName() == QFile::decodeName(name.c_str()))
            return true;
    }
    return false;
}

} // namespace

void SuperJournal::install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        lower = sqlite3_vfs_find(nullptr);
        shim = *lower;
        shim.zName = "torvex";
        shim.pNext = nullptr;
        shim.xOpen = xOpen;
        shim.xDelete = xDelete;
        shim.xAccess = xAccess;
        sqlite3_vfs_register(&shim, 1);
    });
}

int SuperJournal::searchesElsewhere()
{
    return searches.load();
}

bool SuperJournal::isSuperJournalName(const QString &fileName)
{
    return isSuperName(QFile::encodeName(fileName).toStdString());
}

int SuperJournal::removeLeftovers(const QString &folder)
{
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    int removed = 0;
    for (const QFileInfo &fi : files) {
        const QString name = fi.fileName();
        if (!isSuperJournalName(name))
            continue;
        // The unit's first file, held by its committing connection while the
        // super-journal is being written and named.
        const QString owner = fi.absolutePath() + QLatin1Char('/') + name.left(name.lastIndexOf(QLatin1String("-mj")));
        int e = 0;
        std::unique_ptr<FileLock> lock(FileLock::tryLock(owner, FileLock::Kind::Exclusive, e));
        if (!lock || stillNamed(fi.absoluteFilePath()))
            continue;
        if (QFile::remove(fi.absoluteFilePath()))
            ++removed;
        if (!QFileInfo::exists(owner))
            lock->removeLockFile();
    }
    return removed;
}

} // namespace torvex::dao
