/*
 * Runs a unit of work over one or more database files on a single connection. start picks a main
 * file, attaches the others to its connection, begins, and sets the unit on each member; routeFor
 * then gives a member the schema its tables lie under. commit, rollback and a start that fails in
 * attaching or beginning all finish in end, which releases the readers, unhooks the members and
 * either keeps the attachments for the next unit or detaches them.
 */
#include "platform/dao/Transaction.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/TableMeta.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>

namespace torvex::dao {

Attachment::Attachment(const QByteArray &alias, const QString &path, bool readOnly)
    : alias_(alias), quoted_("\"" + alias + "\""), path_(path), readOnly_(readOnly)
{
}

// Compares the handles themselves, not paths: a file closed and opened again as a new Database
// does not count as served.
bool Attachment::serves(const std::vector<std::shared_ptr<Database>> &dbs) const
{
    for (const auto &w : served_)
        if (const auto p = w.lock(); p && p->isOpen())
            for (const auto &d : dbs)
                if (d == p)
                    return true;
    return false;
}

void Attachment::remember(const std::vector<std::shared_ptr<Database>> &dbs)
{
    std::erase_if(served_, [](const std::weak_ptr<Database> &w) { return w.expired(); });
    for (const auto &d : dbs)
        if (std::none_of(served_.begin(), served_.end(), [&](const auto &w) { return w.lock() == d; }))
            served_.push_back(d);
}

Attachment::~Attachment()
{
    for (sqlite3_stmt *st : std::as_const(layer))
        sqlite3_finalize(st);
    for (sqlite3_stmt *st : std::as_const(user))
        sqlite3_finalize(st);
}

// The slot shares ownership of the table's meta, so no other TableMeta can take its address while
// that address is the key. t must itself be owned by a shared_ptr.
TableStatements &Attachment::statements(TableMeta &t)
{
    auto it = tables_.find(&t);
    if (it == tables_.end())
        it = tables_.emplace(&t, Slot{t.shared_from_this(), std::make_unique<TableStatements>()}).first;
    return *it->second.statements;
}

// databases must not be empty. Members learn of the unit only after begin has worked, so a start
// that throws leaves none bound to it.
std::shared_ptr<Transaction> Transaction::start(const std::vector<std::shared_ptr<Database>> &databases,
                                                const std::vector<std::shared_ptr<Database>> &readers)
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
    const std::shared_ptr<Database> host = mainFile->second.front();
    Connection &c = host->connection();
    if (c.depth() != 0)
        throw Error(err::TransactionFailed);
    // The main file needs no attachment: with a limit of 10, 11 files pass and 12 throw.
    if (int(files.size()) - 1 > c.attachLimit())
        throw Error(err::TooManyDatabases, QString::number(c.attachLimit() + 1));

    std::shared_ptr<Transaction> t(new Transaction());
    t->conn_ = &c;
    t->host_ = host;
    try {
        // What the last unit left attached serves as far as it matches these
        // files in order; the rest goes, and the others join after it, so
        // that every file still joins in path order.
        auto &kept = c.kept();
        // Reuse stops at the first mismatch. With B and D kept and B, C, D wanted, B is reused, D
        // is dropped, and C and D are attached anew.
        size_t reused = 0;
        for (const auto &[path, dbs] : files) {
            if (path == mainFile->first)
                continue;
            if (reused < kept.size() && kept[reused]->path() == path && kept[reused]->readOnly() == !writable(dbs) &&
                kept[reused]->serves(dbs))
                t->attachments_.push_back(std::move(kept[reused++]));
            else
                break;
        }
        // Entries below reused have been moved out and are null by now.
        c.dropKept(reused);
        kept.clear();
        size_t next = 0;
        for (const auto &[path, dbs] : files) {
            Attachment *att = nullptr;
            if (path != mainFile->first) {
                if (next == t->attachments_.size())
                    t->attachments_.push_back(std::make_unique<Attachment>(c.attach(path, !writable(dbs)), path,
                                                                           !writable(dbs)));
                att = t->attachments_[next++].get();
                att->remember(dbs);
                for (const auto &d : dbs)
                    d->attachedTo(host);
            }
            for (const auto &d : dbs)
                t->members_.push_back(Member{d, att});
        }
        c.begin(true);
    } catch (...) {
        // end works on conn_ and host_, so both are set before the try.
        t->end(false);
        throw;
    }
    // Serials start at 1, since a recordset takes 0 to mean that no unit is running.
    static quint64 units = 0;
    t->serial_ = ++units;
    t->running_ = true;
    for (const Member &m : t->members_)
        m.db->setUnit(t);
    // After the unit's own locks: a reader is held only when it needs no
    // wait, so the unit never waits for a read while holding its writes.
    for (const auto &r : readers) {
        // Failing to hold a reader is no error for the unit. Only holds that were taken are
        // listed, so end releases just those.
        try {
            if (r->isOpen() && r->connection().holdRead(false) == Connection::Hold::Taken)
                t->readers_.push_back(r);
        } catch (const Error &) {
        }
    }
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

std::vector<std::pair<QByteArray, QString>> Transaction::files() const
{
    // The main file comes first, with an empty alias.
    std::vector<std::pair<QByteArray, QString>> out{{QByteArray(), host_->name()}};
    for (const auto &att : attachments_)
        out.emplace_back(att->alias(), att->path());
    return out;
}

void Transaction::commit()
{
    if (!running_)
        throw Error(err::TransactionFailed);
    try {
        conn_->commit();
    } catch (const Error &e) {
        // The engine rolled every file back: nothing of the unit is written.
        end(false);
        throw Error(err::TransactionFailed, e.description());
    }
    end(true);
}

// Unlike commit, this does nothing when no unit is running. It undoes all nested levels and
// ignores a failure there, so that end still runs.
void Transaction::rollback()
{
    if (!running_)
        return;
    try {
        while (conn_->depth() > 0)
            conn_->rollback();
    } catch (...) {
    }
    end(false);
}

void Transaction::abandon()
{
    if (running_)
        rollback();
}

void Transaction::end(bool keep)
{
    // Cleared first, so the destructor will not roll back a unit that has already ended.
    running_ = false;
    for (const auto &r : readers_)
        if (r->isOpen())
            r->connection().releaseRead();
    readers_.clear();
    if (conn_)
        conn_->setRecording(nullptr);
    for (const Member &m : members_)
        if (m.db->unit().get() == this)
            m.db->setUnit(nullptr);
    if (keep && conn_ && host_->isOpen()) {
        conn_->kept() = std::move(attachments_);
    } else {
        // Statements on an attached file go before the file does.
        for (auto &att : attachments_) {
            // Copied because the reset destroys the attachment that holds it.
            const QByteArray alias = att->alias();
            att.reset();
            conn_->detach(alias);
        }
    }
    attachments_.clear();
    // members_ is emptied before the handles are let go, so whatever runs when a database closes
    // finds no members here. host_ is held until the end because the detaching above needs its
    // connection.
    auto members = std::move(members_); // may hold the last handle on a file
    members_.clear();
    members.clear();
    host_.reset();
}

} // namespace torvex::dao
