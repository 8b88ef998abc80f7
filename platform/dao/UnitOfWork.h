#pragma once

#include "platform/dao/Database.h"

#include <memory>
#include <vector>

namespace torvex::dao {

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
class UnitOfWork {
public:
    // 3048, before anything is written, when the files are more than one
    // connection can hold: the own file and SQLite's attach limit (10 in
    // Debian's build) besides it.
    explicit UnitOfWork(std::vector<DatabaseRef> databases);
    explicit UnitOfWork(DatabaseRef database);
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork &) = delete;
    UnitOfWork &operator=(const UnitOfWork &) = delete;

    // Commits every file or none; a failure throws 3034 with the cause, and
    // then nothing of the unit is written.
    void commit();
    void rollback();
    bool active() const { return active_; }

private:
    std::shared_ptr<Transaction> tx_;
    bool nested_ = false;
    bool active_ = false;
};

} // namespace torvex::dao
