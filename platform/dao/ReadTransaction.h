#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/WriteTurn.h"

#include <chrono>
#include <functional>

#include <memory>
#include <vector>

namespace torvex::dao {

// One stored state of the databases it names, for reading: while it lives,
// every read of them (table seeks and moves, SQL recordsets, Lookup,
// AppendRows) sees the files as they stood when it began, whatever other
// workstations commit meanwhile. Each file is held on its own connection (a
// read transaction, which keeps SQLite's shared lock); a writer of one of
// them waits for it under its busy timeout, so keep the scope to the reads.
// Writes to a held file fail meanwhile (3027).
//
// It never waits for one file while it holds another (a writer committing
// several files could be waiting for it), and a held file that records a
// save still following up is let go until the follow-up lands, so that a
// document is read whole. A file that a running unit of work holds, or that
// an enclosing scope holds already, stays as that one holds it. Fails with
// 3218 when a file stays busy past the wait a save has (its text says the
// read failed). Not copyable.
class ReadTransaction {
public:
    // How a scope waits for a file another workstation is saving: at most
    // `limit`, and, when `meanwhile` is given, in short steps holding
    // nothing, `meanwhile` called between them with the file waited for once
    // the wait is long enough to show (a window keeps its events going there).
    struct Waiting {
        std::chrono::milliseconds limit = WriteTurn::Limit;
        std::function<void(const QString &file)> meanwhile = {};
    };
    explicit ReadTransaction(const std::vector<DatabaseRef> &databases) : ReadTransaction(databases, Waiting{}) {}
    ReadTransaction(const std::vector<DatabaseRef> &databases, const Waiting &waiting);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction &) = delete;
    // The error of a read that another workstation's save kept from a file
    // past the wait: 3218, its text about the read, naming the file.
    static Error BusyError(const QString &path);
    ReadTransaction &operator=(const ReadTransaction &) = delete;

private:
    // Takes every file without waiting; gives back the first one busy, holding nothing then.
    std::shared_ptr<Database> takeAll();
    void releaseAll();

    std::vector<std::shared_ptr<Database>> files_; // to hold, in path order
    std::vector<std::shared_ptr<Database>> held_;
};

} // namespace torvex::dao
