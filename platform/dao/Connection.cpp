#include "platform/dao/Connection.h"

#include "platform/dao/Collation.h"
#include "platform/dao/FollowUp.h"
#include "platform/dao/Route.h"
#include "platform/dao/SqlFunctions.h"
#include "platform/dao/SuperJournal.h"
#include "platform/dao/Transaction.h"
#include "platform/dao/WriteTurn.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <thread>

namespace torvex::dao {

StmtReset::~StmtReset()
{
    sqlite3_reset(st_);
    if (clear_)
        sqlite3_clear_bindings(st_);
}

Connection::Connection(sqlite3 *db)
    : db_(db), queries_(std::make_unique<QueryStatements>()), busyLimit_(WriteTurn::Limit)
{
}

Connection::~Connection()
{
    kept_.clear(); // their statements, before the loop below finalizes them
    queries_.reset();
    if (depth_ > 0 && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    while (sqlite3_stmt *st = sqlite3_next_stmt(db_, nullptr))
        sqlite3_finalize(st);
    sqlite3_close_v2(db_);
}

int Connection::onBusy(void *self, int count)
{
    // Short sleeps with a little jitter: a writer that loops on short
    // transactions leaves only brief gaps, and long sleeps would miss them.
    auto *c = static_cast<Connection *>(self);
    if (c->noWait_)
        return 0;
    const auto now = std::chrono::steady_clock::now();
    if (count == 0)
        c->busySince_ = now;
    if (now - c->busySince_ > c->busyLimit_)
        return 0;
    if (!c->busyShown_ && now - c->busySince_ > WriteTurn::ShowAfter) {
        c->busyShown_ = true;
        WriteTurn::notify(true);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200 + QRandomGenerator::global()->bounded(800)));
    return 1;
}

namespace {

bool deniedErrno(int e)
{
    return e == EACCES || e == EPERM;
}

} // namespace

std::unique_ptr<Connection> Connection::open(const QString &path, bool readOnly, bool create)
{
    SuperJournal::install();
    sqlite3 *db = nullptr;
    // URIs only so that a unit can attach a file read-only; our paths are
    // absolute and never read as one.
    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI | (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    const QByteArray native = QFile::encodeName(path);
    const int rc = sqlite3_open_v2(native.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const int ext = db ? sqlite3_extended_errcode(db) : rc;
        const int sys = db ? sqlite3_system_errno(db) : 0;
        sqlite3_close_v2(db);
        if ((rc & 0xff) == SQLITE_CANTOPEN)
            throw Error(deniedErrno(sys) ? err::NoPermission : err::FileNotFound, path);
        throw mapError(rc, ext, nullptr);
    }
    // SQLite falls back to reading a file it may not write: for a shared or
    // exclusive open that is a permission failure, not a read-only database.
    if (!readOnly && sqlite3_db_readonly(db, "main") == 1) {
        sqlite3_close_v2(db);
        throw Error(err::NoPermission, path);
    }
    std::unique_ptr<Connection> c(new Connection(db));
    c->path_ = path;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_handler(db, &Connection::onBusy, c.get());
    Collation::registerOn(db);
    SqlFunctions::registerOn(db);
    try {
        // Reading the journal mode also reads the file header: a file that is
        // no database fails here.
        if (!readOnly)
            c->exec("PRAGMA journal_mode=DELETE");
        else
            c->exec("PRAGMA schema_version");
    } catch (const Error &e) {
        if (e.number() == err::Damaged || e.number() == err::SqlSyntax)
            throw Error(err::Damaged, path);
        throw;
    }
    return c;
}

sqlite3_stmt *Connection::cached(const QByteArray &sql)
{
    auto it = cache_.constFind(sql);
    if (it != cache_.constEnd())
        return it.value();
    sqlite3_stmt *st = prepare(sql);
    // A key of its own: the text asked with may point into a caller's buffer.
    cache_.insert(QByteArray(sql.constData(), sql.size()), st);
    return st;
}

sqlite3_stmt *Connection::cached(std::initializer_list<QByteArrayView> parts)
{
    char buffer[256];
    return cached(joined(buffer, parts));
}

QByteArray Connection::joined(char (&buffer)[256], std::initializer_list<QByteArrayView> parts)
{
    qsizetype n = 0;
    for (QByteArrayView p : parts)
        n += p.size();
    if (n > qsizetype(sizeof buffer)) {
        QByteArray all;
        all.reserve(n);
        for (QByteArrayView p : parts)
            all.append(p);
        return all;
    }
    char *w = buffer;
    for (QByteArrayView p : parts) {
        std::memcpy(w, p.data(), size_t(p.size()));
        w += p.size();
    }
    return QByteArray::fromRawData(buffer, n);
}

sqlite3_stmt *Connection::prepare(const QByteArray &sql)
{
    sqlite3_stmt *st = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    if (!st)
        throw Error(err::SqlSyntax, QString::fromUtf8(sql));
    return st;
}

void Connection::exec(const char *sql)
{
    if (recording_ && !sqlite3_get_autocommit(db_)) {
        sqlite3_stmt *st = prepare(QByteArray(sql));
        try {
            while (step(st)) {
            }
        } catch (...) {
            sqlite3_finalize(st);
            throw;
        }
        sqlite3_finalize(st);
        return;
    }
    control(QByteArray(sql));
}

bool Connection::step(sqlite3_stmt *st)
{
    const bool first = recording_ && !sqlite3_stmt_busy(st);
    const int rc = sqlite3_step(st);
    endBusy();
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        if (first && !sqlite3_stmt_readonly(st))
            recording_->add(st);
        return rc == SQLITE_ROW;
    }
    const Error e = error(rc);
    sqlite3_reset(st);
    throw e;
}

Error Connection::error(int rc) const
{
    const int ext = sqlite3_extended_errcode(db_);
    // A journal that cannot be made beside a file, or a file that cannot be
    // opened, for want of permission.
    if (ext == SQLITE_READONLY_DIRECTORY ||
        (((rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_IOERR) && deniedErrno(sqlite3_system_errno(db_))))
        return Error(err::NoPermission, QString::fromUtf8(sqlite3_errmsg(db_)));
    // Not write protection: a writer that was killed left the file half
    // written, and only one who may write it can undo that.
    if (ext == SQLITE_READONLY_ROLLBACK) {
        const QFileInfo file(path_);
        return Error::Described(err::NoPermission,
                                QStringLiteral("No se puede leer el archivo '%1': un programa se cerró mientras lo "
                                               "grababa y lo dejó a medias, y deshacerlo necesita permiso para "
                                               "escribir en él y en su carpeta (%2), que este usuario no tiene. Basta "
                                               "con que abra la empresa un usuario que sí lo tenga; si no, pida a "
                                               "quien administra el equipo que lo haga o que le dé ese permiso.")
                                    .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())));
    }
    return mapError(rc, ext, sqlite3_errmsg(db_));
}

QByteArray Connection::attach(const QString &path, bool readOnly)
{
    QByteArray alias;
    for (int n = 1; alias.isEmpty(); ++n)
        if (const QByteArray a = "tvx" + QByteArray::number(n); !attached_.contains(a))
            alias = a;
    QByteArray name = QFile::encodeName(path);
    if (readOnly)
        name = "file:" + QUrl::toPercentEncoding(path, "/") + "?mode=ro";
    sqlite3_stmt *st = prepare("ATTACH DATABASE ?1 AS \"" + alias + "\"");
    sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    try {
        step(st);
    } catch (const Error &e) {
        sqlite3_finalize(st);
        if (e.number() == err::FileNotFound || e.number() == err::NoPermission)
            throw Error(e.number(), path);
        throw;
    }
    sqlite3_finalize(st);
    attached_.insert(alias);
    // A BEGIN compiled before this file joined would leave it unlocked: its
    // first write would then meet another's lock outside the wait.
    if (begin_) {
        sqlite3_finalize(begin_);
        begin_ = nullptr;
    }
    return alias;
}

bool Connection::detach(const QByteArray &alias)
{
    if (!attached_.contains(alias))
        return true;
    if (sqlite3_exec(db_, QByteArray("DETACH DATABASE \"" + alias + "\"").constData(), nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        return false;
    attached_.remove(alias);
    return true;
}

int Connection::attachLimit() const
{
    return sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, -1);
}

QStringList Connection::otherSchemasOf(sqlite3_stmt *st, const QByteArray &schema)
{
    // Every file a statement uses has a Transaction instruction in its plan.
    QStringList others;
    sqlite3_stmt *plan = prepare(QByteArray("EXPLAIN ") + sqlite3_sql(st));
    try {
        while (step(plan)) {
            if (qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(plan, 1)), "Transaction") != 0)
                continue;
            const char *name = sqlite3_db_name(db_, sqlite3_column_int(plan, 2));
            if (name && schema != name && qstrcmp(name, "temp") != 0 && !others.contains(QString::fromUtf8(name)))
                others << QString::fromUtf8(name);
        }
    } catch (...) {
        sqlite3_finalize(plan);
        throw;
    }
    sqlite3_finalize(plan);
    return others;
}

void Connection::fail(int rc) const
{
    throw error(rc);
}

Error Connection::mapError(int rc, int extended, const char *message)
{
    const QString msg = message ? QString::fromUtf8(message) : QString();
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        if (extended == SQLITE_CONSTRAINT_NOTNULL)
            return Error(err::FieldRequired, msg);
        return Error(err::DuplicateKey);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Error(err::Locked);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Error(err::Damaged, msg);
    case SQLITE_READONLY:
        return Error(err::ReadOnlyRecordset);
    case SQLITE_CANTOPEN:
        return Error(err::FileNotFound, msg);
    case SQLITE_FULL:
        return Error(err::DiskIo, QStringLiteral("el disco está lleno"));
    case SQLITE_IOERR:
        return Error(err::DiskIo, msg);
    case SQLITE_MISMATCH:
        return Error(err::TypeMismatchInCriteria);
    case SQLITE_ERROR:
        if (msg.startsWith(QLatin1String("no such table: ")))
            return Error(err::TableNotFound, msg.mid(15));
        if (msg.contains(QLatin1String("already exists")))
            return Error(err::TableExists, msg);
        return Error(err::SqlSyntax, msg);
    default:
        return Error(err::Generic, msg);
    }
}

void Connection::dropKept(size_t from)
{
    while (kept_.size() > from) {
        const QByteArray alias = kept_.back()->alias();
        kept_.pop_back(); // its statements go before the file does
        detach(alias);
    }
}

void Connection::dropKept(const QString &path)
{
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if ((*it)->path() == path) {
            const QByteArray alias = (*it)->alias();
            kept_.erase(it);
            detach(alias);
            return;
        }
    }
}

Connection::Hold Connection::holdRead(bool wait)
{
    return holdRead(wait ? WriteTurn::Limit : std::chrono::milliseconds(0));
}

Connection::Hold Connection::holdRead(std::chrono::milliseconds waitFor)
{
    if (readHeld_ || depth_ != 0 || !sqlite3_get_autocommit(db_))
        return Hold::Unavailable;
    // Prepared once: a unit may hold several files, unit after unit.
    sqlite3_stmt *begin = cached({"BEGIN"});
    const int started = sqlite3_step(begin);
    sqlite3_reset(begin);
    if (started != SQLITE_DONE)
        fail(started);
    // The first read takes the shared lock, which the transaction keeps.
    noWait_ = waitFor.count() <= 0;
    busyLimit_ = waitFor;
    sqlite3_stmt *st = cached({"PRAGMA main.schema_version"});
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    noWait_ = false;
    busyLimit_ = WriteTurn::Limit;
    endBusy();
    if (rc == SQLITE_ROW) {
        readHeld_ = true;
        return Hold::Taken;
    }
    const Error e = error(rc);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        return Hold::Busy;
    throw e;
}

bool Connection::hasTable(QByteArrayView schema, const char *table)
{
    const auto version = [this, &schema](const char *pragma) {
        sqlite3_stmt *st = cached({"PRAGMA ", schema, ".", pragma});
        StmtReset reset(st);
        return step(st) ? sqlite3_column_int(st, 0) : 0;
    };
    const auto scan = [&] {
        sqlite3_stmt *st = cached({"SELECT 1 FROM ", schema, ".sqlite_schema WHERE type = 'table' AND name = ?"});
        StmtReset reset(st);
        sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
        return step(st);
    };
    // A write transaction of this connection may yet roll a change of the
    // catalogue back to a version already seen: read the catalogue then.
    if (depth_ != 0 || (!readHeld_ && !sqlite3_get_autocommit(db_)))
        return scan();
    // Anyone's change of the catalogue moves its version; another
    // connection's write (a file put back from a copy among them) moves the
    // data version. Committed versions never come back, so an answer given
    // at the same two versions still holds, and the scan of the whole
    // catalogue is left for when one moved.
    const int schemaVersion = version("schema_version");
    const int dataVersion = version("data_version");
    char buffer[256];
    const QByteArray key = joined(buffer, {schema, ".", table});
    const auto it = tablesSeen_.find(key);
    if (it != tablesSeen_.end() && it->second.schemaVersion == schemaVersion && it->second.dataVersion == dataVersion)
        return it->second.exists;
    const bool exists = scan();
    tablesSeen_[QByteArray(key.constData(), key.size())] = {schemaVersion, dataVersion, exists};
    return exists;
}

void Connection::releaseRead()
{
    if (!readHeld_)
        return;
    readHeld_ = false;
    if (sqlite3_get_autocommit(db_))
        return;
    sqlite3_stmt *end = cached({"COMMIT"});
    const int rc = sqlite3_step(end);
    sqlite3_reset(end);
    if (rc != SQLITE_DONE)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Connection::begin(bool unit)
{
    if (readHeld_)
        throw Error(err::ReadOnlyRecordset);
    if (depth_ == 0) {
        if (!unit)
            dropKept();
        if (!begin_)
            begin_ = prepare("BEGIN IMMEDIATE");
        // Writers of the file begin in the order they asked.
        WriteTurn::Waiting *const waiting = WriteTurn::Waiting::current();
        const std::chrono::milliseconds limit = waiting ? waiting->limit() : WriteTurn::Limit;
        turn_ = WriteTurn::take(path_, limit);
        if (!turn_)
            throw !waiting              ? Error(err::Locked)
                  : waiting->stopped() ? WriteTurn::StoppedError(path_)
                                       : WriteTurn::TimedOutError(path_);
        StmtReset r(begin_);
        // A thread that waits in steps takes the file's lock in steps too.
        const auto since = std::chrono::steady_clock::now();
        try {
            for (;;) {
                if (waiting)
                    busyLimit_ = WriteTurn::Step;
                try {
                    step(begin_);
                    break;
                } catch (const Error &e) {
                    busyLimit_ = WriteTurn::Limit;
                    if (!waiting || e.number() != err::Locked)
                        throw;
                    // The lock may be another's on any file of the unit: the
                    // one held is the one named.
                    if (std::chrono::steady_clock::now() - since > limit)
                        throw WriteTurn::TimedOutError(heldFile());
                    if (std::chrono::steady_clock::now() - since > WriteTurn::ShowAfter) {
                        const QString held = heldFile();
                        if (!waiting->goOn(held))
                            throw WriteTurn::StoppedError(held);
                    }
                }
            }
            busyLimit_ = WriteTurn::Limit;
        } catch (...) {
            busyLimit_ = WriteTurn::Limit;
            turn_.reset();
            endBusy();
            throw;
        }
        endBusy();
    } else {
        savepoint("SAVEPOINT tvx" + QByteArray::number(depth_));
        if (recording_)
            recording_->mark();
    }
    ++depth_;
}

QString Connection::heldFile()
{
    // The connection's own file first, then those attached, in their order.
    sqlite3_stmt *list = cached({"PRAGMA database_list"});
    StmtReset r(list);
    while (sqlite3_step(list) == SQLITE_ROW) {
        const char *schema = reinterpret_cast<const char *>(sqlite3_column_text(list, 1));
        const char *file = reinterpret_cast<const char *>(sqlite3_column_text(list, 2));
        if (!schema || !file || !*file)
            continue;
        sqlite3_file *f = nullptr;
        int reserved = 0;
        if (sqlite3_file_control(db_, schema, SQLITE_FCNTL_FILE_POINTER, &f) == SQLITE_OK && f && f->pMethods
            && f->pMethods->xCheckReservedLock(f, &reserved) == SQLITE_OK && reserved)
            return QFile::decodeName(file);
    }
    return path_;
}

void Connection::endBusy()
{
    if (busyShown_) {
        busyShown_ = false;
        WriteTurn::notify(false);
    }
}

void Connection::commit()
{
    if (depth_ <= 0)
        throw Error(err::TransactionFailed);
    if (depth_ == 1) {
        if (sqlite3_get_autocommit(db_)) { // the engine already rolled it back
            rolledBack();
            catalogueChanged_ = false;
            depth_ = 0;
            turn_.reset();
            throw Error(err::TransactionFailed);
        }
        if (!commit_)
            commit_ = prepare("COMMIT");
        StmtReset r(commit_);
        try {
            step(commit_);
        } catch (...) {
            if (!sqlite3_get_autocommit(db_))
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            rolledBack();
            catalogueChanged_ = false;
            depth_ = 0;
            turn_.reset();
            endBusy();
            throw;
        }
        catalogueChanged_ = false;
        depth_ = 0;
        turn_.reset();
        endBusy();
        return;
    }
    --depth_;
    savepoint("RELEASE tvx" + QByteArray::number(depth_));
    if (recording_)
        recording_->release();
}

void Connection::rollback()
{
    if (depth_ <= 0)
        return;
    rolledBack();
    --depth_;
    if (depth_ == 0)
        catalogueChanged_ = false;
    if (depth_ == 0) {
        turn_.reset();
        if (sqlite3_get_autocommit(db_))
            return;
        if (!rollback_)
            rollback_ = prepare("ROLLBACK");
        StmtReset r(rollback_);
        sqlite3_step(rollback_);
        return;
    }
    const QByteArray n = QByteArray::number(depth_);
    sqlite3_exec(db_, QByteArray("ROLLBACK TO tvx" + n + "; RELEASE tvx" + n).constData(), nullptr, nullptr,
                 nullptr);
    if (recording_)
        recording_->rollbackToMark();
}

void Connection::control(const QByteArray &sql)
{
    // Mapped as every step is: the first read of a file meets a journal left
    // beside it here.
    const int rc = sqlite3_exec(db_, sql.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
}

void Connection::savepoint(const QByteArray &sql)
{
    sqlite3_stmt *st = cached(sql);
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        fail(rc);
}

Connection::Write::Write(Connection &c) : c_(c), own_(c.depth_ == 0)
{
    if (own_)
        c_.begin();
}

Connection::Write::~Write()
{
    if (own_)
        c_.rollback();
}

void Connection::Write::done()
{
    if (own_) {
        own_ = false;
        c_.commit();
    }
}

} // namespace torvex::dao
