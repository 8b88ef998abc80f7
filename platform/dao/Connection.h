#pragma once

#include "platform/dao/Error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace torvex::dao {

class Attachment;
class Recording;
class WriteTurn;
struct QueryStatements;

// Internal to the layer: one SQLite connection with the layer's settings
// (rollback journal, busy timeout, collations and functions), its
// transactions and its prepared statements.
class Connection {
public:
    // readOnly opens without write access; create makes the file when it is
    // empty or missing. Errors: 3024 missing, 3033 no permission to read (or,
    // unless readOnly, to write) it, 3049 damaged or not a database.
    static std::unique_ptr<Connection> open(const QString &path, bool readOnly, bool create = false);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    sqlite3 *handle() const { return db_; }

    // A statement kept for the life of the connection, by its text.
    sqlite3_stmt *cached(const QByteArray &sql);
    // The same for a text in parts, found without putting it together: the
    // catalogue's and the versions' checks ask for theirs at every read.
    sqlite3_stmt *cached(std::initializer_list<QByteArrayView> parts);
    // The parts in `buffer` when they fit (the text then points into it),
    // else in a text of its own.
    static QByteArray joined(char (&buffer)[256], std::initializer_list<QByteArrayView> parts);
    sqlite3_stmt *findCached(const QByteArray &sql) const { return cache_.value(sql); }
    void keep(const QByteArray &sql, sqlite3_stmt *st) { cache_.insert(sql, st); }
    // A statement the caller finalizes.
    sqlite3_stmt *prepare(const QByteArray &sql);
    void exec(const char *sql);

    // Steps: true for a row, false when done; throws the mapped error after
    // resetting the statement.
    bool step(sqlite3_stmt *st);
    Error error(int rc) const;
    [[noreturn]] void fail(int rc) const;

    // Write transactions, nested as savepoints. Outside a unit of work the
    // idle attachments go first: BEGIN IMMEDIATE would lock their files too.
    void begin(bool unit = false);
    void commit();
    void rollback();
    int depth() const { return depth_; }
    // How many times this connection rolled back a change of a file's
    // catalogue, shared with whoever keeps what it read inside a
    // transaction: that may never have been committed.
    std::shared_ptr<const quint64> rollbacks() const { return rollbacks_; }
    // A catalogue changes inside the running transaction.
    void catalogueChanged() { catalogueChanged_ = true; }

    // Holds the file for reading until releaseRead(): one stored state for
    // every read in between, which take no lock each; writes are refused
    // meanwhile (3027), and other connections' commits wait. Busy when
    // another connection is committing the file (after the busy wait, with
    // `wait`, or after `waitFor`); Unavailable, holding nothing new, when the
    // connection is in a transaction or holds the file already. Other
    // failures throw.
    enum class Hold { Taken, Busy, Unavailable };
    Hold holdRead(bool wait);
    Hold holdRead(std::chrono::milliseconds waitFor);
    void releaseRead();
    bool readHeld() const { return readHeld_; }

    // Whether a schema holds a table of that name.
    bool hasTable(QByteArrayView schema, const char *table);

    // Wraps one write: its own transaction outside a unit of work, joins the
    // running one inside.
    class Write {
    public:
        explicit Write(Connection &c);
        ~Write();
        void done();
        Write(const Write &) = delete;
        Write &operator=(const Write &) = delete;

    private:
        Connection &c_;
        bool own_;
    };

    // Other files on this connection, under aliases of the layer's choice.
    // attach returns the alias; readOnly attaches without write access.
    QByteArray attach(const QString &path, bool readOnly);
    bool detach(const QByteArray &alias);
    int attachedCount() const { return int(attached_.size()); }
    // How many files the connection can attach besides its own.
    int attachLimit() const;
    // The schemas other than `schema` (and temp) that a statement reads or
    // writes.
    QStringList otherSchemasOf(sqlite3_stmt *st, const QByteArray &schema);

    QueryStatements &queries() { return *queries_; }

    // While set, every write that succeeds on this connection (and every
    // savepoint's fate) goes to the recording too.
    void setRecording(Recording *r) { recording_ = r; }
    Recording *recording() const { return recording_; }

    // Attachments a finished unit left for the next one, in attach order.
    std::vector<std::unique_ptr<Attachment>> &kept() { return kept_; }
    // Detaches the kept attachments from position `from` on, or the one of a
    // path (a file that closes).
    void dropKept(size_t from = 0);
    void dropKept(const QString &path);

    static Error mapError(int rc, int extended, const char *message);

private:
    explicit Connection(sqlite3 *db);
    // Transaction control, never recorded.
    void control(const QByteArray &sql);
    // A savepoint's statement, prepared once per depth: every nested unit
    // opens and closes one.
    void savepoint(const QByteArray &sql);
    static int onBusy(void *self, int count);
    // Ends the wait shown by onBusy, if any.
    void endBusy();
    // The file of this connection (its own or one attached) whose write
    // lock another connection holds; its own when none is found.
    QString heldFile();

    sqlite3 *db_;
    QHash<QByteArray, sqlite3_stmt *> cache_;
    sqlite3_stmt *begin_ = nullptr;
    sqlite3_stmt *commit_ = nullptr;
    sqlite3_stmt *rollback_ = nullptr;
    int depth_ = 0;
    QSet<QByteArray> attached_;
    std::vector<std::unique_ptr<Attachment>> kept_;
    std::unique_ptr<QueryStatements> queries_;
    std::chrono::steady_clock::time_point busySince_;
    Recording *recording_ = nullptr;
    std::shared_ptr<quint64> rollbacks_ = std::make_shared<quint64>(0);
    bool busyShown_ = false;
    QString path_;
    std::unique_ptr<WriteTurn> turn_; // held from BEGIN to the end of the transaction
    bool catalogueChanged_ = false;
    bool readHeld_ = false;
    bool noWait_ = false;
    std::chrono::milliseconds busyLimit_; // how long onBusy waits
    // hasTable's answers, with the file's catalogue and data versions then.
    struct TableSeen {
        int schemaVersion, dataVersion;
        bool exists;
    };
    std::map<QByteArray, TableSeen> tablesSeen_;
    void rolledBack()
    {
        if (catalogueChanged_)
            ++*rollbacks_;
    }
};

// Resets a statement (and clears its bindings) when the scope ends, so that
// no read stays open between calls. A statement whose every parameter is
// bound again before each step (the layer's own row reads and inserts)
// keeps its values instead: clearing a hundred of them at every row costs
// more than the row.
class StmtReset {
public:
    enum class Bindings { Clear, Rebound };
    explicit StmtReset(sqlite3_stmt *st, Bindings b = Bindings::Clear) : st_(st), clear_(b == Bindings::Clear) {}
    ~StmtReset();
    StmtReset(const StmtReset &) = delete;
    StmtReset &operator=(const StmtReset &) = delete;

private:
    sqlite3_stmt *st_;
    bool clear_;
};

} // namespace torvex::dao
