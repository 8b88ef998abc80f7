#include "platform/dao/ReadTransaction.h"

#include "platform/dao/Connection.h"
#include "platform/dao/FollowUp.h"
#include "platform/dao/Transaction.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/dao/WriteTurn.h"

#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

namespace torvex::dao {

namespace {

// One step of a wait that lets the caller work in between.
constexpr std::chrono::milliseconds Step{50};

} // namespace

ReadTransaction::ReadTransaction(const std::vector<DatabaseRef> &databases, const Waiting &waiting)
{
    // In path order, the order writers commit files in; each handle has a
    // connection of its own to hold.
    std::map<std::pair<QString, const Database *>, std::shared_ptr<Database>> byPath;
    for (const DatabaseRef &ref : databases) {
        if (!ref.isSet() || !ref->isOpen())
            continue;
        if ((ref->unit() && ref->unit()->running()) || ref->connection().readHeld())
            continue;
        byPath.emplace(std::pair{ref->name(), ref.get()}, ref.shared());
    }
    for (const auto &entry : byPath)
        files_.push_back(entry.second);

    const auto since = std::chrono::steady_clock::now();
    const auto until = since + waiting.limit;
    std::set<const Database *> completed;
    try {
        for (;;) {
            const std::shared_ptr<Database> busy = takeAll();
            if (!busy) {
                std::vector<std::shared_ptr<Database>> following;
                for (const auto &db : held_)
                    if (!completed.count(db.get()) && FollowUps::pending(db->connection()))
                        following.push_back(db);
                if (following.empty())
                    return;
                // A save still following up lands before the files are read;
                // one that cannot land now is read as it stands.
                releaseAll();
                for (const auto &db : following) {
                    completed.insert(db.get());
                    try {
                        CompletePendingWrites(db);
                    } catch (const Error &) {
                    }
                }
                continue;
            }
            const auto now = std::chrono::steady_clock::now();
            if (now > until)
                throw BusyError(busy->name());
            // The busy file alone, waiting for its writer; the others follow
            // without waiting.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now)
                              + std::chrono::milliseconds(1);
            if (busy->connection().holdRead(waiting.meanwhile ? std::min(Step, left) : left)
                == Connection::Hold::Taken)
                held_.push_back(busy);
            else if (waiting.meanwhile && std::chrono::steady_clock::now() - since > WriteTurn::ShowAfter)
                waiting.meanwhile(busy->name());
        }
    } catch (...) {
        releaseAll();
        throw;
    }
}

Error ReadTransaction::BusyError(const QString &path)
{
    return Error::Described(err::Locked,
                            QStringLiteral("Otro puesto está guardando en %1 y no ha terminado a tiempo; no se ha podido "
                                           "leer. Vuelva a intentarlo en unos momentos.")
                                .arg(QFileInfo(path).fileName()));
}

ReadTransaction::~ReadTransaction()
{
    releaseAll();
}

std::shared_ptr<Database> ReadTransaction::takeAll()
{
    for (const auto &db : files_) {
        if (std::find(held_.begin(), held_.end(), db) != held_.end())
            continue;
        switch (db->connection().holdRead(false)) {
        case Connection::Hold::Taken:
            held_.push_back(db);
            break;
        case Connection::Hold::Busy:
            releaseAll();
            return db;
        case Connection::Hold::Unavailable:
            break; // in a transaction of its own, which keeps it as it is
        }
    }
    return nullptr;
}

void ReadTransaction::releaseAll()
{
    for (auto it = held_.rbegin(); it != held_.rend(); ++it)
        if ((*it)->isOpen())
            (*it)->connection().releaseRead();
    held_.clear();
}

} // namespace torvex::dao
