#include "platform/dao/Transaction.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/TableMeta.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>

namespace torvex::dao {

Attachment::Attachment(const QByteArray &alias) : alias_(alias), quoted_("\"" + alias + "\"") {}

Attachment::~Attachment()
{
    for (sqlite3_stmt *st : std::as_const(layer))
        sqlite3_finalize(st);
    for (sqlite3_stmt *st : std::as_const(user))
        sqlite3_finalize(st);
}

TableStatements &Attachment::statements(TableMeta &t)
{
    auto it = tables_.find(&t);
    if (it == tables_.end())
        it = tables_.emplace(&t, Slot{t.shared_from_this(), std::make_unique<TableStatements>()}).first;
    return *it->second.statements;
}

std::shared_ptr<Transaction> Transaction::start(const std::vector<std::shared_ptr<Database>> &databases)
{
    // One entry per file: two handles on one file share its place.
    std::map<QString, std::vector<std::shared_ptr<Database>>> files;
    for (const auto &db : databases) {
        auto &same = files[db->name()];
        if (std::find(same.begin(), same.end(), db) == same.end())
            same.push_back(db);
    }
    auto writable = [](const std::vector<std::shared_ptr<Database>> &dbs) {
        return std::any_of(dbs.begin(), dbs.end(), [](const auto &d) { return !d->readOnly(); });
    };
    // The first writable file in path order runs the unit.
    auto mainFile = std::find_if(files.begin(), files.end(), [&](const auto &f) { return writable(f.second); });
    if (mainFile == files.end())
        mainFile = files.begin();
    Connection &c = mainFile->second.front()->connection();
    if (c.depth() != 0)
        throw Error(err::TransactionFailed);
    const int room = c.attachLimit() - c.attachedCount();
    if (int(files.size()) - 1 > room)
        throw Error(err::TooManyDatabases, QString::number(room + 1));

    std::shared_ptr<Transaction> t(new Transaction());
    t->conn_ = &c;
    try {
        for (const auto &[path, dbs] : files) {
            Attachment *att = nullptr;
            if (path != mainFile->first) {
                t->attachments_.push_back(std::make_unique<Attachment>(c.attach(path, !writable(dbs))));
                att = t->attachments_.back().get();
            }
            for (const auto &d : dbs)
                t->members_.push_back(Member{d, att});
        }
        c.begin();
    } catch (...) {
        t->end();
        throw;
    }
    t->running_ = true;
    for (const Member &m : t->members_)
        m.db->setUnit(t);
    return t;
}

Transaction::~Transaction()
{
    abandon();
}

bool Transaction::contains(const Database *db) const
{
    return std::any_of(members_.begin(), members_.end(), [db](const Member &m) { return m.db.get() == db; });
}

Route Transaction::routeFor(const Database *db) const
{
    for (const Member &m : members_)
        if (m.db.get() == db)
            return m.attachment ? Route(*conn_, m.attachment->quoted(), m.attachment)
                                : Route(*conn_, Route::mainSchema());
    throw Error(err::NotInTransaction, db->name());
}

void Transaction::commit()
{
    if (!running_)
        throw Error(err::TransactionFailed);
    try {
        conn_->commit();
    } catch (const Error &e) {
        // The engine rolled every file back: nothing of the unit is written.
        end();
        throw Error(err::TransactionFailed, e.description());
    }
    end();
}

void Transaction::rollback()
{
    if (!running_)
        return;
    try {
        while (conn_->depth() > 0)
            conn_->rollback();
    } catch (...) {
    }
    end();
}

void Transaction::abandon()
{
    if (running_)
        rollback();
}

void Transaction::end()
{
    running_ = false;
    for (const Member &m : members_)
        if (m.db->unit().get() == this)
            m.db->setUnit(nullptr);
    // Statements on an attached file go before the file does.
    for (auto &att : attachments_) {
        const QByteArray alias = att->alias();
        att.reset();
        conn_->detach(alias);
    }
    attachments_.clear();
    auto members = std::move(members_); // may hold the last handle on a file
    members_.clear();
    members.clear();
}

} // namespace torvex::dao
