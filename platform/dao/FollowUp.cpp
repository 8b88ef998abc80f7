/*
 * Turns a unit of work that spans more files than one connection holds into a row of pending
 * writes, and replays that row later. store() writes the row inside the primary transaction, with
 * file names and statements as JSON. run() reads it back, opens the named files under their old
 * aliases with the record's file attached, and replays the statements and deletes the row in one
 * transaction. A mark left by markLanded() tells run() that the writes are already in, so that
 * only the row is cleared. carry() takes both tables along when a file is rebuilt.
 */
#include "platform/dao/FollowUp.h"

#include "platform/dao/Connection.h"
#include "platform/dao/PathResolver.h"
#include "platform/dao/Route.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <algorithm>

#include <sqlite3.h>

namespace torvex::dao {

const char *const FollowUps::Table = "__tvx_followup";
const char *const FollowUps::LandedTable = "__tvx_followup_landed";
const char *const FollowUps::TableColumns = "(id INTEGER PRIMARY KEY, files TEXT NOT NULL, writes TEXT NOT NULL)";
const char *const FollowUps::LandedColumns = "(mark TEXT PRIMARY KEY)";
void (*FollowUps::primaryCommitted)() = nullptr;
void (*FollowUps::followUpCommitted)() = nullptr;

namespace {

// The record's file is attached to the follow-up unit under this name.
const QByteArray kRecordAlias = "tvx_followup";

// Finalizes its statement on leaving scope, by exception too. Declare it after the connection it
// uses, so that it goes first.
class Stmt {
public:
    Stmt(Connection &c, const QByteArray &sql) : st_(c.prepare(sql)) {}
    ~Stmt() { sqlite3_finalize(st_); }
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;
    operator sqlite3_stmt *() const { return st_; }

private:
    sqlite3_stmt *st_;
};

void bindText(sqlite3_stmt *st, int i, const QByteArray &text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since callers pass temporaries that are gone
    // before the step. Parameters count from 1, columns in columnBytes() from 0.
    sqlite3_bind_text(st, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

QByteArray columnBytes(sqlite3_stmt *st, int i)
{
    // A deep copy: SQLite's own buffer lasts only until the statement steps again, is reset or is
    // finalized.
    return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

// Files are named from the record's folder, so that workstations that reach
// the shared folder under other paths find them alike.
QByteArray encodeFiles(const QString &recordPath, const std::vector<FollowUps::File> &files)
{
    // With the record in /data/a.db, the file /data/b.db under alias x is stored as
    // [["x","b.db"]]. Order matters: run() opens the first entry as main.
    const QDir base = QFileInfo(recordPath).absoluteDir();
    QJsonArray out;
    for (const FollowUps::File &f : files)
        out.append(QJsonArray{QString::fromUtf8(f.alias), base.relativeFilePath(f.path)});
    return QJsonDocument(out).toJson(QJsonDocument::Compact);
}

// Whether a file lies in the record's own folder, itself and not a link:
// the only files a follow-up of the suite ever names.
bool inOwnFolder(const QString &recordPath, const QString &path)
{
    // For a record in /data/a.db, /data/b.db passes and /data/sub/c.db does not. A link is refused
    // even when it lies in the folder, as its target may be elsewhere.
    const QFileInfo f(path);
    return !f.isSymLink() && QDir::cleanPath(f.absolutePath()) == QDir::cleanPath(QFileInfo(recordPath).absolutePath());
}

// The reverse of encodeFiles(), against the folder the record is in now. Text that is no JSON
// array gives an empty list, which run() drops and carry() leaves behind.
std::vector<FollowUps::File> decodeFiles(const QString &recordPath, const QByteArray &text)
{
    const QDir base = QFileInfo(recordPath).absoluteDir();
    std::vector<FollowUps::File> files;
    for (const QJsonValue &v : QJsonDocument::fromJson(text).array()) {
        const QJsonArray pair = v.toArray();
        files.push_back({pair.at(0).toString().toUtf8(),
                         PathResolver::resolve(QDir::cleanPath(base.absoluteFilePath(pair.at(1).toString())))});
    }
    return files;
}

// A record naming a file outside its folder was never written by a save of
// the suite (one brought in with a file from elsewhere): it goes unrun.
void dropRecord(const QString &recordPath, qint64 id)
{
    auto c = Connection::open(recordPath, false);
    Stmt st(*c, QByteArray("DELETE FROM main.") + FollowUps::Table + " WHERE id = ?1");
    sqlite3_bind_int64(st, 1, id);
    c->step(st);
}

bool hasTable(Connection &c, QByteArrayView schema, const char *table = FollowUps::Table)
{
    return c.hasTable(schema, table);
}

// A record's writes: its mark, then each statement as an object, so that a
// build that knows only plain statements leaves it pending instead of
// running it without its checks. Records stored before marks existed hold
// plain statements only.
QByteArray encodeWrites(const QByteArray &mark, const std::vector<Recording::Write> &writes)
{
    // Gives, for one checked update, [{"mark":"..."},{"sql":"UPDATE ...","row":true}].
    QJsonArray out{QJsonObject{{QStringLiteral("mark"), QString::fromLatin1(mark)}}};
    for (const Recording::Write &w : writes)
        out.append(QJsonObject{{QStringLiteral("sql"), QString::fromUtf8(w.sql)}, {QStringLiteral("row"), w.meetsRow}});
    return QJsonDocument(out).toJson(QJsonDocument::Compact);
}

struct Writes {
    QByteArray mark;
    std::vector<Recording::Write> statements;
};

// Takes both forms: a plain string becomes a statement with no row check, and a list without a
// mark object leaves the mark empty, so run() looks for no landed mark.
Writes decodeWrites(const QByteArray &text)
{
    Writes w;
    for (const QJsonValue &v : QJsonDocument::fromJson(text).array()) {
        if (v.isString()) {
            w.statements.push_back({v.toString().toUtf8(), false});
            continue;
        }
        const QJsonObject o = v.toObject();
        if (o.contains(QStringLiteral("mark")))
            w.mark = o.value(QStringLiteral("mark")).toString().toLatin1();
        else
            w.statements.push_back({o.value(QStringLiteral("sql")).toString().toUtf8(),
                                    o.value(QStringLiteral("row")).toBool()});
    }
    return w;
}

} // namespace

void Recording::add(sqlite3_stmt *st)
{
    char *text = sqlite3_expanded_sql(st);
    // SQLite returns null when memory runs out or the expanded text passes its length limit. Going
    // on would leave a write out of the record, so it throws.
    if (!text)
        throw Error(err::Generic, QString::fromUtf8(sqlite3_sql(st)));
    statements_.push_back({QByteArray(text), false});
    sqlite3_free(text);
}

void Recording::rollbackToMark()
{
    if (marks_.empty())
        return;
    // A mark is the number of statements when it was set: marked at 2 and now holding 5, the last
    // 3 go. The mark is used up too.
    statements_.resize(marks_.back());
    marks_.pop_back();
}

qint64 FollowUps::store(const Route &r, const std::vector<File> &files, const QByteArray &mark,
                        const std::vector<Recording::Write> &writes)
{
    Connection &c = r.conn();
    // The route's schema name comes quoted, and sqlite3_db_filename wants it bare, so the first
    // and last characters are cut: "main" in quotes becomes main.
    const QString recordPath = QString::fromUtf8(sqlite3_db_filename(c.handle(), r.schema().mid(1, r.schema().size() - 2)));
    // Its replay runs only on files of the record's folder.
    for (const File &f : files)
        if (!inOwnFolder(recordPath, f.path))
            throw Error(err::InvalidOperation, f.path);
    c.exec(("CREATE TABLE IF NOT EXISTS " + r.name(Table) + " " + TableColumns).constData());
    Stmt st(c, "INSERT INTO " + r.name(Table) + " (files, writes) VALUES (?1, ?2)");
    bindText(st, 1, encodeFiles(recordPath, files));
    bindText(st, 2, encodeWrites(mark, writes));
    c.step(st);
    // The id column is the table's rowid, so this is the new record's id as long as no other
    // insert runs on the connection in between.
    return sqlite3_last_insert_rowid(c.handle());
}

QByteArray FollowUps::newMark()
{
    quint32 words[4];
    // Four 32-bit words from the system's generator, 32 hex digits in all: workstations need no
    // shared counter to keep their marks apart.
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex();
}

void FollowUps::markLanded(Connection &c, const QByteArray &mark)
{
    // Here main must be the first file of the record's list, because run() looks for the mark only
    // there.
    c.exec((QByteArray("CREATE TABLE IF NOT EXISTS main.") + LandedTable + " " + LandedColumns).constData());
    Stmt st(c, QByteArray("INSERT INTO main.") + LandedTable + " (mark) VALUES (?1)");
    bindText(st, 1, mark);
    c.step(st);
}

bool FollowUps::pending(Connection &c)
{
    if (!hasTable(c, "main"))
        return false;
    sqlite3_stmt *st = c.cached({"SELECT 1 FROM main.", Table, " LIMIT 1"});
    // The cached statement is reset, not finalized; left on its row, it would hold the read open.
    StmtReset reset(st);
    return c.step(st);
}

void FollowUps::carry(Connection &from, Connection &into, const QString &recordPath)
{
    if (hasTable(from, "main")) {
        into.exec((QByteArray("CREATE TABLE IF NOT EXISTS main.") + Table + " " + TableColumns).constData());
        Stmt read(from, QByteArray("SELECT id, files, writes FROM main.") + Table + " ORDER BY id");
        Stmt write(into, QByteArray("INSERT INTO main.") + Table + " (id, files, writes) VALUES (?1, ?2, ?3)");
        while (from.step(read)) {
            const QByteArray files = columnBytes(read, 1);
            // Names are resolved from recordPath, not from where the rebuilt file lies meanwhile.
            const std::vector<File> named = decodeFiles(recordPath, files);
            if (named.empty() || std::any_of(named.begin(), named.end(), [&](const File &f) {
                    return !inOwnFolder(recordPath, f.path);
                }))
                continue;
            // The id is kept, so one read before the rebuild still finds its record.
            sqlite3_bind_int64(write, 1, sqlite3_column_int64(read, 0));
            bindText(write, 2, files);
            bindText(write, 3, columnBytes(read, 2));
            into.step(write);
            sqlite3_reset(write);
        }
    }
    // These marks answer to records kept in other files, so they cannot be matched here and are
    // all copied.
    if (hasTable(from, "main", LandedTable)) {
        into.exec((QByteArray("CREATE TABLE IF NOT EXISTS main.") + LandedTable + " " + LandedColumns).constData());
        Stmt read(from, QByteArray("SELECT mark FROM main.") + LandedTable);
        Stmt write(into, QByteArray("INSERT OR IGNORE INTO main.") + LandedTable + " (mark) VALUES (?1)");
        while (from.step(read)) {
            bindText(write, 1, columnBytes(read, 0));
            into.step(write);
            sqlite3_reset(write);
        }
    }
}

void FollowUps::run(const QString &recordPath, qint64 id)
{
    std::vector<File> files;
    QByteArray writes;
    {
        // This connection is let go at the end of the block, before the record is dropped or
        // replayed on another one.
        auto rc = Connection::open(recordPath, true);
        if (!hasTable(*rc, "main"))
            return;
        Stmt st(*rc, QByteArray("SELECT files, writes FROM main.") + Table + " WHERE id = ?1");
        sqlite3_bind_int64(st, 1, id);
        if (!rc->step(st))
            return;
        files = decodeFiles(recordPath, columnBytes(st, 0));
        writes = columnBytes(st, 1);
    }
    if (files.empty() || std::any_of(files.begin(), files.end(), [&](const File &f) { return !inOwnFolder(recordPath, f.path); })) {
        dropRecord(recordPath, id);
        return;
    }
    // Never made here: a file gone since its save leaves the record pending.
    for (const File &f : files)
        if (!QFileInfo(f.path).isFile())
            throw Error(err::FileNotFound, f.path);

    // The same files under the same names as when the writes were made, so
    // that every statement reaches what it reached then.
    auto c = Connection::open(files.front().path, false);
    auto attach = [&](const QString &path, const QByteArray &alias) {
        Stmt st(*c, "ATTACH DATABASE ?1 AS \"" + alias + "\"");
        bindText(st, 1, QFile::encodeName(path));
        c->step(st);
    };
    for (size_t i = 1; i < files.size(); ++i)
        attach(files[i].path, files[i].alias);
    attach(recordPath, kRecordAlias);

    const Writes recorded = decodeWrites(writes);
    c->begin(true);
    // All that follows stands or falls together: the statements, the landed mark's removal and the
    // record's.
    try {
        // Gone since it was read: somebody else ran it.
        Stmt there(*c, "SELECT 1 FROM \"" + kRecordAlias + "\"." + Table + " WHERE id = ?1");
        sqlite3_bind_int64(there, 1, id);
        if (!c->step(there)) {
            c->rollback();
            return;
        }
        // Landed with the saver's own commit: only the record is left.
        bool landed = false;
        if (!recorded.mark.isEmpty() && hasTable(*c, "main", LandedTable)) {
            // Deleting doubles as the test: one row changed means the mark was there. A rollback
            // brings it back.
            Stmt gone(*c, QByteArray("DELETE FROM main.") + LandedTable + " WHERE mark = ?1");
            bindText(gone, 1, recorded.mark);
            c->step(gone);
            landed = sqlite3_changes(c->handle()) > 0;
        }
        for (size_t i = 0; !landed && i < recorded.statements.size(); ++i) {
            const Recording::Write &w = recorded.statements[i];
            Stmt st(*c, w.sql);
            while (c->step(st)) {
            }
            // Its row changed or went since the save: never written over.
            if (w.meetsRow && sqlite3_changes(c->handle()) == 0)
                throw Error(err::WriteConflict, QFileInfo(files.front().path).fileName());
        }
        Stmt done(*c, "DELETE FROM \"" + kRecordAlias + "\"." + Table + " WHERE id = ?1");
        sqlite3_bind_int64(done, 1, id);
        c->step(done);
        c->commit();
    } catch (...) {
        // The record stays as it was, and the next run starts from its first statement.
        c->rollback();
        throw;
    }
}

int FollowUps::runPending(const QString &path)
{
    // Ids are collected first, since run() opens connections of its own and deletes from this
    // table. They go in ascending order, and an error ends the loop, leaving the later records
    // pending.
    std::vector<qint64> ids;
    {
        auto c = Connection::open(path, true);
        if (!hasTable(*c, "main"))
            return 0;
        Stmt st(*c, QByteArray("SELECT id FROM main.") + Table + " ORDER BY id");
        while (c->step(st))
            ids.push_back(sqlite3_column_int64(st, 0));
    }
    int ran = 0;
    for (qint64 id : ids) {
        run(path, id);
        ++ran;
    }
    return ran;
}

} // namespace torvex::dao
