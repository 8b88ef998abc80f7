#include "platform/dao/UnitOfWork.h"

#include "platform/dao/Connection.h"

namespace torvex::dao {

UnitOfWork::UnitOfWork(DatabaseRef database) : UnitOfWork(std::vector<DatabaseRef>{std::move(database)}) {}

UnitOfWork::UnitOfWork(std::vector<DatabaseRef> databases) : dbs_(std::move(databases))
{
    size_t begun = 0;
    try {
        for (; begun < dbs_.size(); ++begun)
            dbs_[begun]->connection().begin();
    } catch (...) {
        while (begun > 0) {
            try {
                dbs_[--begun]->connection().rollback();
            } catch (...) {
            }
        }
        throw;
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
    size_t done = 0;
    try {
        for (; done < dbs_.size(); ++done)
            dbs_[done]->connection().commit();
    } catch (const Error &e) {
        // What is committed stays; the rest is undone.
        for (size_t i = done + 1; i < dbs_.size(); ++i) {
            try {
                dbs_[i]->connection().rollback();
            } catch (...) {
            }
        }
        throw Error(err::TransactionFailed, e.description());
    }
}

void UnitOfWork::rollback()
{
    if (!active_)
        return;
    active_ = false;
    for (size_t i = dbs_.size(); i > 0; --i) {
        try {
            if (dbs_[i - 1].isSet() && dbs_[i - 1]->isOpen())
                dbs_[i - 1]->connection().rollback();
        } catch (...) {
        }
    }
}

} // namespace torvex::dao
