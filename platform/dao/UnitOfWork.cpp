#include "platform/dao/UnitOfWork.h"

#include "platform/dao/Connection.h"
#include "platform/dao/FollowUp.h"
#include "platform/dao/Transaction.h"

#include "platform/dao/Database.h"

#include <algorithm>

namespace torvex::dao {

namespace {

// The companions of the unit's files that are not among them yet: as their
// files last told them (`asked` false), or asked now.
std::vector<std::shared_ptr<Database>> missingCompanions(const std::vector<std::shared_ptr<Database>> &dbs, bool asked)
{
    std::vector<std::shared_ptr<Database>> more;
    const auto held = [&](const Database &c) {
        const auto same = [&](const std::shared_ptr<Database> &d) { return d->name() == c.name(); };
        return std::any_of(dbs.begin(), dbs.end(), same) || std::any_of(more.begin(), more.end(), same);
    };
    for (const auto &d : dbs) {
        if (!d->companions())
            continue;
        if (asked)
            d->knownCompanions() = d->companions()();
        for (const DatabaseRef &c : d->knownCompanions()) {
            if (!c.isSet() || !c->isOpen()) {
                if (asked)
                    c->checkOpen();
                continue;
            }
            if (!held(*c))
                more.push_back(c.shared());
        }
    }
    return more;
}

} // namespace

UnitOfWork::UnitOfWork(DatabaseRef database) : UnitOfWork(std::vector<DatabaseRef>{std::move(database)}) {}

UnitOfWork::UnitOfWork(std::vector<DatabaseRef> databases) : UnitOfWork(std::move(databases), {}) {}

UnitOfWork::UnitOfWork(std::vector<DatabaseRef> databases, const std::vector<DatabaseRef> &reads)
{
    std::vector<std::shared_ptr<Database>> dbs;
    std::vector<std::shared_ptr<Transaction>> running;
    const Database *outside = nullptr;
    for (const DatabaseRef &ref : databases) {
        ref->checkOpen();
        dbs.push_back(ref.shared());
        const auto &unit = ref->unit();
        if (unit && unit->running()) {
            if (!running.empty() && running.front()->leader() != unit->leader())
                throw Error(err::NotInTransaction, ref->name());
            if (std::find(running.begin(), running.end(), unit) == running.end())
                running.push_back(unit);
        } else {
            outside = ref.get();
        }
    }
    if (!running.empty()) {
        if (outside)
            throw Error(err::NotInTransaction, outside->name());
        // A savepoint on each connection of the running unit it touches.
        for (const auto &t : running) {
            t->connection().begin();
            nestedIn_.push_back(t);
        }
        nested_ = true;
    } else if (!dbs.empty()) {
        startWithCompanions(std::move(dbs), reads);
    }
    active_ = true;
}

void UnitOfWork::startWithCompanions(std::vector<std::shared_ptr<Database>> dbs, const std::vector<DatabaseRef> &reads)
{
    std::vector<std::shared_ptr<Database>> more = missingCompanions(dbs, false);
    for (;;) {
        dbs.insert(dbs.end(), more.begin(), more.end());
        start(dbs, reads);
        // Asked while the files are held: a companion made before (another
        // workstation opening a new year) is seen here.
        try {
            more = missingCompanions(dbs, true);
        } catch (...) {
            undoStart();
            throw;
        }
        if (more.empty())
            return;
        undoStart();
    }
}

void UnitOfWork::undoStart()
{
    if (followUp_) {
        followUp_->connection().setRecording(nullptr);
        followUp_->rollback();
    }
    if (tx_ && tx_->running())
        tx_->rollback();
    tx_.reset();
    followUp_.reset();
    recording_.reset();
    recordIn_.reset();
}

void UnitOfWork::start(const std::vector<std::shared_ptr<Database>> &dbs, const std::vector<DatabaseRef> &reads)
{
    const int limit = dbs.front()->connection().attachLimit();
    // Files in the order the caller names them, one entry per file.
    std::vector<QString> order;
    for (const auto &d : dbs)
        if (std::find(order.begin(), order.end(), d->name()) == order.end())
            order.push_back(d->name());
    if (int(order.size()) <= limit + 1) {
        std::vector<std::shared_ptr<Database>> readers;
        for (const DatabaseRef &r : reads) {
            if (!r.isSet() || !r->isOpen() || (r->unit() && r->unit()->running()) ||
                std::find(order.begin(), order.end(), r->name()) != order.end())
                continue;
            order.push_back(r->name());
            readers.push_back(r.shared());
        }
        tx_ = Transaction::start(dbs, readers);
        return;
    }
    // The follow-up runs on one connection over its files and the record's.
    if (int(order.size()) > 2 * limit + 1)
        throw Error(err::TooManyDatabases, QString::number(2 * limit + 1));
    std::vector<std::shared_ptr<Database>> primary, rest;
    for (const auto &d : dbs) {
        const auto at = std::find(order.begin(), order.end(), d->name()) - order.begin();
        (at <= limit ? primary : rest).push_back(d);
    }
    recordIn_ = dbs.front();
    tx_ = Transaction::start(primary);
    try {
        followUp_ = Transaction::start(rest);
    } catch (...) {
        tx_->rollback();
        throw;
    }
    followUp_->follow(tx_.get());
    recording_ = std::make_unique<Recording>();
    followUp_->connection().setRecording(recording_.get());
}

UnitOfWork::~UnitOfWork()
{
    rollback();
}

void UnitOfWork::commit()
{
    if (!active_)
        throw Error(err::TransactionFailed);
    active_ = false;
    if (nested_) {
        for (const auto &t : nestedIn_)
            if (!t->running())
                throw Error(err::TransactionFailed);
        for (auto it = nestedIn_.rbegin(); it != nestedIn_.rend(); ++it)
            (*it)->connection().commit();
        return;
    }
    if (!tx_)
        return;
    if (!tx_->running() || (followUp_ && !followUp_->running()))
        throw Error(err::TransactionFailed);
    if (!followUp_) {
        tx_->commit();
        return;
    }
    // The other files' writes land through the follow-up record, which
    // commits with the primary unit. Until they land their files stay held,
    // their writes made, so that nobody changes the rows they met.
    followUp_->connection().setRecording(nullptr);
    if (recording_->statements().empty()) {
        followUp_->rollback();
        tx_->commit();
        return;
    }
    const auto files = followUp_->files();
    const QByteArray mark = FollowUps::newMark();
    qint64 id = -1;
    try {
        std::vector<FollowUps::File> named;
        for (const auto &[alias, path] : files)
            named.push_back({alias, path});
        id = FollowUps::store(tx_->routeFor(recordIn_.get()), named, mark, recording_->statements());
    } catch (const Error &e) {
        followUp_->rollback();
        tx_->rollback();
        throw Error(err::TransactionFailed, e.description());
    }
    const QString recordPath = recordIn_->name();
    try {
        tx_->commit();
    } catch (...) {
        followUp_->rollback();
        throw;
    }
    recordIn_.reset();
    try {
        if (FollowUps::primaryCommitted)
            FollowUps::primaryCommitted();
    } catch (...) {
        followUp_->rollback();
        throw;
    }
    // Stored: from here on it lands, with this commit or, should it fail,
    // through the record, whoever comes first.
    try {
        FollowUps::markLanded(followUp_->connection(), mark);
        followUp_->commit();
    } catch (const Error &) {
        followUp_->rollback();
    }
    if (FollowUps::followUpCommitted)
        FollowUps::followUpCommitted();
    try {
        FollowUps::run(recordPath, id);
    } catch (const Error &) {
    }
}

void UnitOfWork::rollback()
{
    if (!active_)
        return;
    active_ = false;
    if (nested_) {
        for (auto it = nestedIn_.rbegin(); it != nestedIn_.rend(); ++it) {
            if (!(*it)->running())
                continue;
            try {
                (*it)->connection().rollback();
            } catch (...) {
            }
        }
        return;
    }
    if (followUp_) {
        followUp_->connection().setRecording(nullptr);
        followUp_->rollback();
    }
    if (tx_ && tx_->running())
        tx_->rollback();
}

} // namespace torvex::dao

namespace torvex::dao {

void CompletePendingWrites(const DatabaseRef &db)
{
    db->checkOpen();
    // Inside a unit over the file this process holds it: nothing else could
    // have left a follow-up there that it has not seen land.
    if (db->unit() && db->unit()->running())
        return;
    if (FollowUps::pending(db->connection()))
        FollowUps::runPending(db->name());
}

} // namespace torvex::dao
