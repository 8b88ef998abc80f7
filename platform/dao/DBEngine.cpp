/*
 * Carries out the work on whole database files: holding, checking, copying, compacting, repairing
 * and deleting them, beside a process-wide list of workspaces. Operations that replace or delete a
 * file resolve its path and take an exclusive FileLock first, so a refusal comes before the file
 * is touched. Compaction and repair build the new content in a temporary file, check it through a
 * connection of its own, and only then give it its final name. Failures travel as Error
 * exceptions, and the catch blocks clean up what was half made before passing them on.
 */
#include "platform/dao/DBEngine.h"

#include "platform/dao/Connection.h"
#include "platform/dao/FileLock.h"
#include "platform/dao/FileModes.h"
#include "platform/dao/FollowUp.h"
#include "platform/dao/PathResolver.h"
#include "platform/dao/Route.h"
#include "platform/dao/Schema.h"
#include "platform/dao/TableMeta.h"
#include "platform/dao/ValueCodec.h"
#include "platform/core/Reloj.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

namespace torvex::dao {

namespace {

// The resolved path together with its lock. Callers keep it in a local until their work is over,
// because the lock lives exactly as long as this object.
struct HeldFile {
    QString path;
    std::unique_ptr<FileLock> lock;
};

// The file, held exclusively: 3024 when missing, 3045 while anyone has it open.
HeldFile holdExclusively(const QString &input)
{
    HeldFile h;
    h.path = PathResolver::resolve(input);
    // Asked before the existence test, since a lock file is a regular file too and would pass it.
    if (FileLock::isLockPath(h.path))
        throw Error(err::InvalidOperation, input);
    if (!QFileInfo(h.path).isFile())
        throw Error(err::FileNotFound, input);
    int e = 0;
    h.lock.reset(FileLock::tryLock(h.path, FileLock::Kind::Exclusive, e));
    if (!h.lock)
        throw FileLock::refusal(h.path, e);
    return h;
}

// Results are ignored on purpose: a missing file is no error here, so this can run at any stage of
// a build, even when the temporary file was never made.
void removeTemp(const QByteArray &t)
{
    ::unlink(t.constData());
    ::unlink((t + "-journal").constData());
}

// A sound database answers the integrity check with one row, "ok"; otherwise the rows describe
// problems, so the first row decides. An error while reading counts as a failed check instead of
// reaching the caller.
bool checkOk(Connection &c)
{
    sqlite3_stmt *st = nullptr;
    bool ok = false;
    try {
        st = c.prepare("PRAGMA integrity_check");
        ok = c.step(st) && QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))) == "ok";
    } catch (const Error &) {
        ok = false;
    }
    // Still null when prepare threw, which sqlite3_finalize accepts.
    sqlite3_finalize(st);
    return ok;
}

// VACUUM cannot run inside a transaction, so the connection must have none open; both callers pass
// one they have just opened.
void vacuumInto(Connection &c, const QByteArray &target)
{
    ::unlink(target.constData()); // VACUUM INTO wants no file, or an empty one
    // The file name is bound as a value, so quotes or spaces in it need no escaping.
    sqlite3_stmt *st = c.prepare("VACUUM INTO ?1");
    sqlite3_bind_text(st, 1, target.constData(), int(target.size()), SQLITE_TRANSIENT);
    try {
        c.step(st);
    } catch (...) {
        sqlite3_finalize(st);
        throw;
    }
    sqlite3_finalize(st);
}

// Throws Damaged when the finished file does not pass its check. The connection closes on return,
// before the caller renames or links the file.
void verify(const QByteArray &file)
{
    auto c = Connection::open(QFile::decodeName(file), false);
    if (!checkOk(*c))
        throw Error(err::Damaged, QFile::decodeName(file));
    // WAL mode is recorded in the file itself; setting DELETE makes the file that goes into place
    // one that opens with a rollback journal.
    c->exec("PRAGMA journal_mode=DELETE");
}

// The smallest start after `bad` from which a row (or the end) can be read
// again, given that reading from `bad` fails: ahead by a growing step until
// a start reads, then halving back. Nothing when even the last rowid fails.
std::optional<qint64> firstReadableAfter(qint64 bad, const std::function<bool(qint64)> &readable)
{
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    // Throughout, lo is a start that fails and hi the one being tried. With bad = 10 and rows
    // readable from 20, the steps try 11, 13, 17 and 25; 25 reads, leaving lo = 17 and hi = 25.
    // Halving then tries 21 (reads), 19 (fails) and 20 (reads), and 20 is returned.
    qint64 lo = bad, hi = bad;
    for (quint64 step = 1;; step *= 2) {
        hi = quint64(top - lo) <= step ? top : lo + qint64(step);
        if (readable(hi))
            break;
        // The largest rowid was tried and failed, so no later start is left.
        if (hi == top)
            return std::nullopt;
        lo = hi;
    }
    while (quint64(hi) - quint64(lo) > 1) {
        // The distance is taken unsigned because a negative lo and a large hi can lie further
        // apart than qint64 holds; half of it always fits.
        const qint64 mid = lo + qint64((quint64(hi) - quint64(lo)) / 2);
        (readable(mid) ? hi : lo) = mid;
    }
    return hi;
}

// Copies the rows of one table in rowid order. A damaged page stops a read;
// the copy goes on from the first row after it that reads, so only the rows
// that cannot be read are lost.
qint64 copyRows(Connection &from, Connection &to, const TableMeta &t)
{
    // Both statements share this list, so that column i of the select always feeds parameter i + 1
    // of the insert.
    QByteArray cols;
    for (const FieldDef &f : t.fields)
        cols += ", " + Schema::quote(f.name);
    QByteArray ins = "INSERT INTO " + t.quoted + " (rowid, " + VersionColumn + cols + ") VALUES (?1, ?2";
    // Fields start at ?3, after rowid and version: two fields A and B give VALUES (?1, ?2, ?3,
    // ?4).
    for (size_t i = 0; i < t.fields.size(); ++i)
        ins += ", ?" + QByteArray::number(int(i) + 3);
    ins += ")";
    // A table without the version column yields 0 in its place, which keeps the column positions
    // the same for both kinds.
    const QByteArray select = "SELECT rowid, " + QByteArray(t.versioned ? VersionColumn : "0") + cols + " FROM " + t.quoted +
                              " WHERE rowid >= ?1 ORDER BY rowid";
    sqlite3_stmt *out = to.prepare(ins);
    sqlite3_stmt *in = from.prepare(select);
    sqlite3_stmt *probe = from.prepare(select + " LIMIT 1");
    // Reads every column, as the copy does: a row whose values cannot be
    // read counts as lost.
    auto readable = [probe](qint64 start) {
        sqlite3_reset(probe);
        sqlite3_bind_int64(probe, 1, start);
        const int rc = sqlite3_step(probe);
        sqlite3_reset(probe);
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    };
    qint64 copied = 0;
    // Rowids may be negative, so the copy starts from the smallest possible one and not from 0 or
    // 1.
    std::optional<qint64> next = std::numeric_limits<qint64>::min();
    while (next) {
        sqlite3_reset(in);
        sqlite3_bind_int64(in, 1, *next);
        int rc;
        while ((rc = sqlite3_step(in)) == SQLITE_ROW) {
            const qint64 rowid = sqlite3_column_int64(in, 0);
            // SQLite refuses new bindings on a statement that has been stepped and not reset.
            sqlite3_reset(out);
            for (int i = 0; i < int(t.fields.size()) + 2; ++i)
                sqlite3_bind_value(out, i + 1, sqlite3_column_value(in, i));
            // A row the new table refuses, for instance by a unique index, is not counted, and the
            // copy goes on with the next.
            if (sqlite3_step(out) == SQLITE_DONE)
                ++copied;
            // Adding one to the largest rowid would overflow; no row can follow it, so this is the
            // end of the table.
            if (rowid == std::numeric_limits<qint64>::max()) {
                rc = SQLITE_DONE;
                break;
            }
            // Kept one past the last row read, so that after a failed step it is the very start
            // that could not be read.
            next = rowid + 1;
        }
        if (rc == SQLITE_DONE)
            break;
        // With rows 1 to 10 and 5 to 7 unreadable, the loop copies 1 to 4 and fails with next = 5.
        // The search tries 6 (fails), 8 (reads) and 7 (fails) and returns 8, so 8 to 10 follow and
        // 7 rows are counted. An empty result ends the outer loop.
        next = firstReadableAfter(*next, readable);
    }
    sqlite3_finalize(probe);
    sqlite3_finalize(in);
    sqlite3_finalize(out);
    return copied;
}

} // namespace

DBEngine::DBEngine()
{
    // Workspace 0 exists from the start, so workspace() with its default argument finds one.
    workspaces_.push_back(std::make_unique<Workspace>(0));
}

DBEngine &DBEngine::instance()
{
    // Never destroyed: program-wide handles may outlive static destruction.
    static DBEngine *engine = new DBEngine();
    return *engine;
}

Workspace &DBEngine::workspace(int number)
{
    if (number < 0 || number >= int(workspaces_.size()))
        throw Error(err::ItemNotFound, QString::number(number));
    return *workspaces_[size_t(number)];
}

Workspace &DBEngine::CreateWorkspace()
{
    // The number is the list's size before the insertion, which is also the new workspace's index.
    // References handed out earlier survive the list's growth, because it holds pointers and not
    // the workspaces themselves.
    workspaces_.push_back(std::make_unique<Workspace>(int(workspaces_.size())));
    return *workspaces_.back();
}

QString DBEngine::resolvePath(const QString &path)
{
    return PathResolver::resolve(path);
}

// Finds out by trying to take the exclusive lock, which is let go on return; the answer holds only
// for that moment. A refusal for a reason other than FileInUse counts as not in use.
bool DBEngine::isDatabaseInUse(const QString &path)
{
    const QString resolved = PathResolver::resolve(path);
    if (!QFileInfo(resolved).isFile() || FileLock::isLockPath(resolved))
        return false;
    int e = 0;
    std::unique_ptr<FileLock> lock(FileLock::tryLock(resolved, FileLock::Kind::Exclusive, e));
    return !lock && e == err::FileInUse;
}

namespace {

// 0 or the errno of the failed unlink.
int unlinkDatabase(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // A file already gone counts as deleted. When the unlink fails otherwise, the journal stays as
    // well, since SQLite may need it to roll the remaining database back.
    if (::unlink(native.constData()) != 0 && errno != ENOENT)
        return errno;
    ::unlink((native + "-journal").constData());
    return 0;
}

} // namespace

struct HeldFiles::Held {
    QString path;
    std::unique_ptr<FileLock> lock;
    // Set by deleteAll(); release() removes the lock files of these entries only, and a second
    // deleteAll() passes over them.
    bool deleted = false;
};

// The special members are defined here because Held is an incomplete type in the header.
HeldFiles::HeldFiles() = default;
HeldFiles::HeldFiles(HeldFiles &&) noexcept = default;
// Written out because a defaulted move would drop the present entries without removing the lock
// files of those deleted. The self test keeps an object assigned to itself from releasing its own
// files.
HeldFiles &HeldFiles::operator=(HeldFiles &&other) noexcept
{
    if (this != &other) {
        release();
        files_ = std::move(other.files_);
    }
    return *this;
}

HeldFiles::~HeldFiles()
{
    release();
}

QStringList HeldFiles::deleteAll()
{
    QStringList left;
    for (Held &h : files_) {
        if (h.deleted)
            continue;
        // One failure does not stop the rest; a file that stays is still held and is tried again
        // on the next call.
        h.deleted = unlinkDatabase(h.path) == 0;
        if (!h.deleted)
            left << h.path;
    }
    return left;
}

void HeldFiles::release()
{
    // Lock files go while their locks are still held; only the clear() afterwards lets the locks
    // go. A second call finds an empty list and does nothing.
    for (Held &h : files_)
        if (h.deleted)
            h.lock->removeLockFile();
    files_.clear();
}

HeldFiles DBEngine::HoldExclusively(const QStringList &paths)
{
    HeldFiles held;
    for (const QString &p : paths) {
        // When one path is refused, the exception destroys `held` and with it the locks taken so
        // far, which makes the hold all or none.
        HeldFile h = holdExclusively(p);
        held.files_.push_back(HeldFiles::Held{h.path, std::move(h.lock), false});
    }
    return held;
}

HeldFiles DBEngine::HoldName(const QString &path)
{
    const QString resolved = PathResolver::resolve(path);
    if (FileLock::isLockPath(resolved))
        throw Error(err::InvalidOperation, path);
    int e = 0;
    // Shared, and without asking whether the file exists. RemoveCutTemporaries asks for the
    // exclusive lock on the same name and is refused while this one is held.
    std::unique_ptr<FileLock> lock(FileLock::tryLock(resolved, FileLock::Kind::Shared, e));
    if (!lock)
        throw FileLock::refusal(resolved, e);
    HeldFiles held;
    held.files_.push_back(HeldFiles::Held{resolved, std::move(lock), false});
    return held;
}

bool DBEngine::isLockFile(const QString &path)
{
    return FileLock::isLockPath(path);
}

void DBEngine::RemoveCutTemporaries(const QString &folder, const QStringList &alsoNamed)
{
    const QDir dir(folder);
    QStringList named = alsoNamed;
    for (const char *kind : {TempNuevo, TempCompactado, TempReparado})
        named << QStringLiteral(".*%1-*").arg(QLatin1String(kind));
    // The built-in patterns begin with a dot, so hidden files must be listed. Symbolic links are
    // left out, so that nothing is deleted through one.
    const QStringList found = dir.entryList(named, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &n : found) {
        const QString path = dir.filePath(n);
        // The wildcards may match lock files too; those are left to RemoveStaleLockFiles.
        if (FileLock::isLockPath(path))
            continue;
        if (n.endsWith(QLatin1String("-journal"), Qt::CaseInsensitive)) {
            // A journal whose file is gone belongs to no work, unless the
            // work is on: a file is held from before it exists.
            const QString owner = path.chopped(8);
            // The eight characters cut off are "-journal". While the owner exists its journal is
            // left to it: deleting the owner takes the journal along, and an owner still being
            // written needs it.
            if (QFileInfo::exists(owner))
                continue;
            int e = 0;
            std::unique_ptr<FileLock> lock(FileLock::tryLock(owner, FileLock::Kind::Exclusive, e));
            // Asked again under the lock, since the owner may have been created between the first
            // test and the lock.
            if (lock && !QFileInfo::exists(owner)) {
                QFile::remove(path);
                lock->removeLockFile();
            }
            continue;
        }
        try {
            // Refused while the process writing it holds it.
            DeleteDatabaseFile(path);
        } catch (const Error &) {
        }
    }
}

void DBEngine::RemoveStaleLockFiles(const QString &folder)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList({QStringLiteral(".*.tvxlock")}, QDir::Files | QDir::Hidden | QDir::System);
    // The name only picks candidates; removeIfOrphan decides about each.
    for (const QFileInfo &f : entries)
        FileLock::removeIfOrphan(f.absoluteFilePath());
}

// Uses the path as given and takes no FileLock of its own, unlike the operations that change a
// file.
void DBEngine::CheckDatabase(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw Error(err::FileNotFound, path);
    std::unique_ptr<Connection> c;
    try {
        c = Connection::open(path, true);
    } catch (const Error &) {
        // Every failure to open is reported as Damaged, whatever its own number was.
        throw Error(err::Damaged, path);
    }
    if (!checkOk(*c))
        throw Error(err::Damaged, path);
}

void DBEngine::DeleteDatabaseFile(const QString &path)
{
    HeldFile h = holdExclusively(path);
    // Zero means deleted. On failure the exception leaves before the lock file is removed, so a
    // database that stays keeps it.
    if (const int e = unlinkDatabase(h.path))
        throw Error((e == EACCES || e == EPERM) ? err::NoPermission : err::DiskIo, path);
    h.lock->removeLockFile();
}

void DBEngine::CopyConsistent(const QString &source, const QString &destination)
{
    const QString path = PathResolver::resolve(source);
    if (FileLock::isLockPath(path))
        throw Error(err::InvalidOperation, source);
    if (!QFileInfo(path).isFile())
        throw Error(err::FileNotFound, source);
    int e = 0;
    // A shared lock goes along with other ordinary opens of the file but keeps exclusive work,
    // such as a compaction or repair, away during the copy.
    std::unique_ptr<FileLock> shared(FileLock::tryLock(path, FileLock::Kind::Shared, e));
    if (!shared)
        throw FileLock::refusal(path, e);
    // Writable where allowed, so that a journal left by a crash is rolled
    // back first; a file this user may only read is read as it is.
    std::unique_ptr<Connection> c;
    try {
        c = Connection::open(path, false);
    } catch (const Error &e) {
        if (e.number() != err::NoPermission)
            throw;
        c = Connection::open(path, true);
    }
    c->exec("BEGIN");
    QFile out(destination);
    try {
        // A plain BEGIN takes no lock until something is read, so this query is what fixes the
        // state being copied. It also makes SQLite read the header, so a file that is no database
        // fails before the destination is opened.
        sqlite3_stmt *st = c->prepare("SELECT count(*) FROM sqlite_master");
        try {
            c->step(st); // takes the read lock, held until the end
        } catch (...) {
            sqlite3_finalize(st);
            throw;
        }
        sqlite3_finalize(st);
        // Read through SQLite's own handle: opening and closing another
        // descriptor of the file would drop this process's locks on it.
        sqlite3_file *f = nullptr;
        if (sqlite3_file_control(c->handle(), "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
            throw Error(err::DiskIo, source);
        sqlite3_int64 size = 0;
        // The size is read under the lock: with a rollback journal no other connection can write
        // into the file until the transaction ends, so it stays right for the whole loop.
        if (f->pMethods->xFileSize(f, &size) != SQLITE_OK)
            throw Error(err::DiskIo, source);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Error(err::NoPermission, destination);
        QByteArray buf;
        constexpr sqlite3_int64 block = 1 << 20;
        for (sqlite3_int64 at = 0; at < size; at += block) {
            // The last block is cut to what is left, because xRead reports a short read as an
            // error. A file of 2,500,000 bytes goes in blocks of 1,048,576, 1,048,576 and 402,848.
            const int n = int(std::min(block, size - at));
            buf.resize(n);
            if (f->pMethods->xRead(f, buf.data(), n, at) != SQLITE_OK)
                throw Error(err::DiskIo, source);
            if (out.write(buf) != n)
                throw Error(err::DiskIo, destination);
        }
        // write() may only have filled QFile's buffer; a full disk can show up as late as here.
        if (!out.flush())
            throw Error(err::DiskIo, destination);
        out.close();
        c->exec("COMMIT");
    } catch (...) {
        out.close();
        QFile::remove(destination);
        // A failing ROLLBACK is swallowed so that the caller gets the error that ended the copy.
        try {
            c->exec("ROLLBACK");
        } catch (...) {
        }
        throw;
    }
}

// Up to the rename the original keeps its name and content, so a failure on the way costs only the
// temporary file.
void DBEngine::CompactDatabase(const QString &path)
{
    HeldFile h = holdExclusively(path);
    const QByteArray target = QFile::encodeName(h.path);
    const TempHold held(h.path, TempCompactado);
    const QByteArray &temp = held.file();
    try {
        {
            // The inner scope closes the connection before the file is replaced under its name.
            auto c = Connection::open(h.path, false);
            vacuumInto(*c, temp);
        }
        verify(temp);
        // Done before the rename, so that the file never stands under its real name with other
        // modes than the one it replaces.
        FileModes::copy(target, temp);
        if (::rename(temp.constData(), target.constData()) != 0)
            throw Error(err::DiskIo, path);
    } catch (...) {
        removeTemp(temp);
        throw;
    }
}

void DBEngine::CompactDatabase(const QString &source, const QString &destination)
{
    HeldFile h = holdExclusively(source);
    const QString dest = PathResolver::resolve(destination);
    // An early answer that saves the work; the link below is what really protects a destination
    // created in the meantime.
    if (QFileInfo::exists(dest))
        throw Error(err::DatabaseExists);
    if (!QFileInfo(QFileInfo(dest).absolutePath()).isDir())
        throw Error(err::InvalidPath, destination);
    const TempHold held(dest, TempCompactado);
    const QByteArray &temp = held.file();
    try {
        {
            auto c = Connection::open(h.path, false);
            vacuumInto(*c, temp);
        }
        verify(temp);
        FileModes::setNew(temp);
        const QByteArray target = QFile::encodeName(dest);
        // link() fails with EEXIST when the name is taken, where rename() would silently replace
        // the file.
        if (::link(temp.constData(), target.constData()) != 0)
            throw Error(errno == EEXIST ? err::DatabaseExists : err::DiskIo, destination);
        // Both names now point to the same file; removing the temporary one leaves the destination
        // whole.
        removeTemp(temp);
    } catch (...) {
        removeTemp(temp);
        throw;
    }
}

RepairResult DBEngine::RepairDatabase(const QString &path, const RepairLayout *layout)
{
    HeldFile h = holdExclusively(path);
    // A save left following up lands first, as on any opening; one that
    // cannot land now is carried into the rebuilt file below.
    try {
        FollowUps::runPending(h.path);
    } catch (const Error &) {
    }
    RepairResult result;
    std::unique_ptr<Connection> old;
    Schema::Catalogue cat;
    bool catalogueRead = false;
    bool sound = false;
    // The two flags are kept apart: `sound` is set before the catalogue is loaded and survives a
    // load that throws. A sound file without a readable catalogue is returned untouched below,
    // while an unsound one without it is moved aside.
    try {
        old = Connection::open(h.path, false);
        sound = checkOk(*old);
        cat = Schema::load(Route(*old, Route::mainSchema()));
        catalogueRead = true;
    } catch (const Error &) {
    }
    // What of the file its layout names comes back once its rows are in;
    // the rest is left out.
    std::vector<SqlObject> kept;
    QStringList dropped;
    // Null means that the layout does not name the table; such a table keeps all its indexes, both
    // here and in the rebuild.
    const auto named = [](const std::vector<std::pair<QString, QStringList>> &tables, const QString &table) {
        const auto it = std::find_if(tables.begin(), tables.end(), [&table](const auto &t) {
            return t.first.compare(table, Qt::CaseInsensitive) == 0;
        });
        return it == tables.end() ? nullptr : &it->second;
    };
    if (catalogueRead && layout) {
        for (const SqlObject &o : cat.foreign) {
            // Objects are matched by their statement and not by their name, so one that kept its
            // name but changed its text is dropped.
            if (std::any_of(layout->objects.begin(), layout->objects.end(),
                            [&o](const QString &sql) { return SameObjectSql(o.sql, sql); }))
                kept.push_back(o);
            else
                dropped << DescribeObject(o);
        }
        for (const auto &t : cat.tables)
            if (const QStringList *indexes = named(layout->indexes, t->name))
                for (const IndexMeta &ix : t->indexes)
                    if (!indexes->contains(ix.name, Qt::CaseInsensitive))
                        dropped << QStringLiteral("el índice %1 de la tabla %2").arg(ix.name, t->name);
    }
    // A sound file whose catalogue lies about its tables is rebuilt as one
    // whose pages are damaged: from what the tables hold.
    if (sound && (!catalogueRead || (cat.faults().isEmpty() && dropped.isEmpty())))
        return result;
    Schema::mend(cat);
    // The loop above only listed these indexes; here they leave the catalogue, so that createTable
    // does not make them again.
    if (layout)
        for (const auto &t : cat.tables)
            if (const QStringList *indexes = named(layout->indexes, t->name))
                std::erase_if(t->indexes, [indexes](const IndexMeta &ix) { return !indexes->contains(ix.name, Qt::CaseInsensitive); });
    result.dropped = dropped;
    // From here on the file counts as damaged, also one whose pages are sound and that is rebuilt
    // for its catalogue or for objects outside its layout.
    result.damaged = true;
    result.path = h.path;
    const QByteArray native = QFile::encodeName(h.path);
    result.damagedCopy =
        h.path + QStringLiteral(".danada-") + Ahora().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    const QByteArray copy = QFile::encodeName(result.damagedCopy);
    // The damaged file's journal belongs to it, never to its replacement.
    auto keepDamaged = [&](bool move) {
        // Without `move` the file gets a second name by a hard link, or a full copy where linking
        // fails, and the path goes on naming it until the rebuilt file replaces it. With `move`
        // the path is left free.
        if (move ? ::rename(native.constData(), copy.constData()) != 0
                 : (::link(native.constData(), copy.constData()) != 0 &&
                    !QFile::copy(h.path, result.damagedCopy)))
            throw Error(err::DiskIo, path);
        ::rename((native + "-journal").constData(), (copy + "-journal").constData());
    };
    if (!catalogueRead) {
        // Nothing to rebuild from: the damaged file steps aside, so that the
        // next create makes a fresh one.
        old.reset();
        // `rebuilt` stays false, which tells the caller that no file stands at the path now.
        keepDamaged(true);
        return result;
    }
    const TempHold held(h.path, TempReparado);
    const QByteArray &temp = held.file();
    try {
        {
            auto fresh = Connection::open(QFile::decodeName(temp), false, true);
            const Route into(*fresh, Route::mainSchema());
            fresh->begin();
            Schema::createCatalogue(into, cat.spanish);
            for (const auto &t : cat.tables) {
                // Each table has a savepoint of its own inside the one transaction, so a table
                // that cannot be made or read is undone alone and the others still come through.
                // Its rows are not counted, as copyRows never returned a number.
                try {
                    fresh->exec("SAVEPOINT tbl");
                    Schema::createTable(into, t->name, t->fields, t->indexes, cat.spanish);
                    result.rowsRecovered += copyRows(*old, *fresh, *t);
                    fresh->exec("RELEASE tbl");
                } catch (const Error &) {
                    // ROLLBACK TO undoes the work but leaves the savepoint open; the RELEASE
                    // closes it, so the next table does not nest inside it.
                    fresh->exec("ROLLBACK TO tbl");
                    fresh->exec("RELEASE tbl");
                }
            }
            // What saves still owe, and the marks of those that landed.
            try {
                // Failing to carry these over does not cost the rows already copied.
                fresh->exec("SAVEPOINT seg");
                FollowUps::carry(*old, *fresh, h.path);
                fresh->exec("RELEASE seg");
            } catch (const Error &) {
                fresh->exec("ROLLBACK TO seg");
                fresh->exec("RELEASE seg");
            }
            // After the rows, so that no trigger of them runs on the copy.
            for (const SqlObject &o : kept) {
                // An object that cannot be made, such as a trigger on a table that was not
                // recreated, is skipped. Without a layout `kept` is empty and none are made.
                try {
                    fresh->exec("SAVEPOINT obj");
                    fresh->exec(o.sql.toUtf8().constData());
                    fresh->exec("RELEASE obj");
                } catch (const Error &) {
                    fresh->exec("ROLLBACK TO obj");
                    fresh->exec("RELEASE obj");
                }
            }
            Schema::bump(into);
            fresh->commit();
        }
        // The damaged file is closed before it gets its second name and its journal is moved.
        old.reset();
        verify(temp);
        FileModes::copy(native, temp);
        // Comes after the check of the rebuilt file, so a rebuild that fails it leaves the damaged
        // file and its journal where they were.
        keepDamaged(false);
        // Replaces only the name: the damaged content lives on under damagedCopy.
        if (::rename(temp.constData(), native.constData()) != 0)
            throw Error(err::DiskIo, path);
        result.rebuilt = true;
    } catch (...) {
        removeTemp(temp);
        throw;
    }
    return result;
}

} // namespace torvex::dao
