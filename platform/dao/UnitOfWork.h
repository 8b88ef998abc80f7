#pragma once

#include "platform/dao/Database.h"

#include <memory>
#include <vector>

namespace torvex::dao {

class Recording;
class Transaction;

// One unit of work over the databases it names: all of its changes land or
// none do. The files run on one connection, the others attached to the
// first writable one in path order, so that SQLite commits them together
// (a super-journal in rollback-journal mode): a failure or a crash in the
// middle of the commit leaves every file as it was. Every read and write of
// those databases inside the unit (recordsets opened before or after it
// began, Execute, DrawNumber, table definitions) goes through that
// connection; recordsets go on working on their own connection after it.
// The write transaction begins at once (BEGIN IMMEDIATE); leaving the scope
// without commit() rolls everything back. A unit over databases that all
// take part in a running unit is a savepoint inside it; one that mixes them
// with others fails with 3246. Not copyable.
//
// Past what one connection holds (its own file and SQLite's attach limit, 10
// in Debian's build), the first files as the caller names them make the
// primary unit; the writes to the others are made, read back and kept as a
// follow-up that commits with the primary unit and lands right after it,
// exactly once (see FollowUps), its record kept in the first file named.
// Callers name first the files whose writes others depend on (the document,
// counters). A named file's companions (Database::setCompanions) join after
// the named ones; one that appears before the unit holds its files makes
// the unit start again with it, so that none is left out.
class UnitOfWork {
public:
    // 3048, before anything is written, when the files are more than a
    // primary unit and its follow-up can hold.
    explicit UnitOfWork(std::vector<DatabaseRef> databases);
    explicit UnitOfWork(DatabaseRef database);
    // `reads`: files the unit only reads (an article's cost, a payment
    // method). Each is held for reading while the unit runs, so that its
    // reads take no lock each; a write to one fails (3027). One that cannot
    // be read at once (another workstation is committing it), one the unit
    // also writes and one in another running unit are read as before.
    UnitOfWork(std::vector<DatabaseRef> databases, const std::vector<DatabaseRef> &reads);
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork &) = delete;
    UnitOfWork &operator=(const UnitOfWork &) = delete;

    // Commits every file or none; a failure throws 3034 with the cause, and
    // then nothing of the unit is written.
    void commit();
    void rollback();
    bool active() const { return active_; }

private:
    void start(const std::vector<std::shared_ptr<Database>> &dbs, const std::vector<DatabaseRef> &reads);
    void startWithCompanions(std::vector<std::shared_ptr<Database>> dbs, const std::vector<DatabaseRef> &reads);
    void undoStart();

    std::shared_ptr<Transaction> tx_;
    std::shared_ptr<Transaction> followUp_;       // the files past the primary unit
    std::unique_ptr<Recording> recording_;        // their writes
    std::shared_ptr<Database> recordIn_;          // the first file named holds the record
    std::vector<std::shared_ptr<Transaction>> nestedIn_; // savepoints, when nested
    bool nested_ = false;
    bool active_ = false;
};

// Completes the follow-ups whose record the database's file holds: a reader
// calls it before reading a document whose save may still be following up,
// and so sees it whole. Errors as the follow-up's writes give them; then it
// stays pending.
void CompletePendingWrites(const DatabaseRef &db);

} // namespace torvex::dao
