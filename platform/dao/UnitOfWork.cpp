#include "platform/dao/UnitOfWork.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Transaction.h"

namespace torvex::dao {

UnitOfWork::UnitOfWork(DatabaseRef database) : UnitOfWork(std::vector<DatabaseRef>{std::move(database)}) {}

UnitOfWork::UnitOfWork(std::vector<DatabaseRef> databases)
{
    std::vector<std::shared_ptr<Database>> dbs;
    std::shared_ptr<Transaction> running;
    const Database *outside = nullptr;
    for (const DatabaseRef &ref : databases) {
        ref->checkOpen();
        dbs.push_back(ref.shared());
        const auto &unit = ref->unit();
        if (unit && unit->running()) {
            if (running && running != unit)
                throw Error(err::NotInTransaction, ref->name());
            running = unit;
        } else {
            outside = ref.get();
        }
    }
    if (running) {
        if (outside)
            throw Error(err::NotInTransaction, outside->name());
        running->connection().begin();
        tx_ = std::move(running);
        nested_ = true;
    } else if (!dbs.empty()) {
        tx_ = Transaction::start(dbs);
    }
    active_ = true;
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
    if (!tx_)
        return;
    if (!tx_->running())
        throw Error(err::TransactionFailed);
    if (nested_)
        tx_->connection().commit();
    else
        tx_->commit();
}

void UnitOfWork::rollback()
{
    if (!active_)
        return;
    active_ = false;
    if (!tx_ || !tx_->running())
        return;
    if (nested_) {
        try {
            tx_->connection().rollback();
        } catch (...) {
        }
    } else {
        tx_->rollback();
    }
}

} // namespace torvex::dao
