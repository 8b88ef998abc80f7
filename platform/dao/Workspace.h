#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/Ref.h"

#include <QString>

#include <memory>
#include <vector>

namespace torvex::dao {

class UnitOfWork;

// A workspace: the databases opened in it, in opening order.
class Workspace {
public:
    explicit Workspace(int number);
    ~Workspace();

    int number() const { return number_; }

    // Builds the file in a temporary file beside it and moves it into place
    // only when complete and only when no file of that name exists (in any
    // letter case): otherwise 3204 and the existing file untouched. A missing
    // folder gives 3044 and leaves nothing. Returns the new database, open
    // shared. Locale: LangSpanish (Spanish order) or any other (general
    // case-insensitive order). Options are accepted and ignored.
    DatabaseRef CreateDatabase(const QString &path, const QString &locale = LangSpanish, int options = 0);

    // Opens an existing file: 3024 when missing, 3045 when another holder
    // has it exclusively (or, for Exclusive, when anyone has it open), 3049
    // when it is damaged.
    DatabaseRef OpenDatabase(const QString &path, OpenMode mode = OpenMode::Shared);

    // The open databases in opening order.
    std::vector<DatabaseRef> databases() const;

    // Closes every recordset and database of this workspace: databases from
    // the last opened to the first, each one's recordsets last first.
    // Failures are passed over.
    void closeAll();

    // One unit of work over every open database of the workspace: all or
    // nothing, refused with 3048 when they are more than a unit can hold.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    bool inTransaction() const { return trans_ != nullptr; }

    // ---- for Database ----
    void forgetDatabase(const Database *db);

private:
    void addDatabase(const std::shared_ptr<Database> &db);

    int number_;
    std::vector<std::weak_ptr<Database>> databases_;
    std::unique_ptr<UnitOfWork> trans_;
};

} // namespace torvex::dao
