#pragma once

#include "platform/dao/Database.h"

#include <vector>

namespace torvex::dao {

// One unit of work over the databases it names: a write transaction begins
// on each (BEGIN IMMEDIATE, or a savepoint inside a running one), commit()
// commits them in order, and leaving the scope without commit() rolls all of
// them back. Recordset writes, Execute and DrawNumber on those databases
// join it. Not copyable.
class UnitOfWork {
public:
    explicit UnitOfWork(std::vector<DatabaseRef> databases);
    explicit UnitOfWork(DatabaseRef database);
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork &) = delete;
    UnitOfWork &operator=(const UnitOfWork &) = delete;

    // Commits in order. If one fails, the ones not yet committed are rolled
    // back and the error is thrown (3034 with the cause).
    void commit();
    void rollback();
    bool active() const { return active_; }

private:
    std::vector<DatabaseRef> dbs_;
    bool active_ = false;
};

} // namespace torvex::dao
