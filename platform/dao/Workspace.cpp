/*
 * Creates and opens database files, keeps track of those opened, and runs at most one unit of work
 * over them at a time. CreateDatabase ends in OpenDatabase, so a new file is registered the same
 * way as an existing one. The list holds weak pointers: a database lives as long as someone else
 * refers to it, and databases() passes over expired or closed entries.
 */
#include "platform/dao/Workspace.h"

#include "platform/dao/Connection.h"
#include "platform/dao/FileLock.h"
#include "platform/dao/FileModes.h"
#include "platform/dao/PathResolver.h"
#include "platform/dao/Route.h"
#include "platform/dao/Schema.h"
#include "platform/dao/UnitOfWork.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace torvex::dao {

namespace {

// Moves a finished file into place only if nothing stands there.
int placeNoReplace(const QByteArray &from, const QByteArray &to)
{
    // link fails with EEXIST when the target is there, where a plain rename would replace it. A
    // file that appeared after CreateDatabase looked is therefore kept.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
    // File systems without hard links.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    return errno;
}

} // namespace

Workspace::Workspace(int number) : number_(number) {}

Workspace::~Workspace() = default;

DatabaseRef Workspace::CreateDatabase(const QString &path, const QString &locale, int options)
{
    Q_UNUSED(options);
    const QString target = PathResolver::resolve(path);
    const QFileInfo fi(target);
    if (fi.exists())
        throw Error(err::DatabaseExists);
    if (!QFileInfo(fi.absolutePath()).isDir())
        throw Error(err::InvalidPath, path);
    // An empty locale gives Spanish order, and so does one with 0x040A; a text holding both codes
    // gives the general order, since 0x0409 rules Spanish out first.
    const bool spanish = !locale.contains(QLatin1String("0x0409"), Qt::CaseInsensitive) &&
                         (locale.isEmpty() || locale.contains(QLatin1String("0x040A"), Qt::CaseInsensitive));
    const TempHold held(target, TempNuevo);
    const QByteArray &temp = held.file();
    // Made owner-only; other users of the folder need it too.
    FileModes::setNew(temp);
    auto cleanup = [&] {
        ::unlink(temp.constData());
        ::unlink((temp + "-journal").constData());
    };
    try {
        auto c = Connection::open(QFile::decodeName(temp), false, true);
        c->begin();
        Schema::createCatalogue(Route(*c, Route::mainSchema()), spanish);
        c->commit();
        // The connection is given up before the move, so the file is not renamed beneath it.
        c.reset();
        const int rc = placeNoReplace(temp, QFile::encodeName(target));
        if (rc == EEXIST)
            throw Error(err::DatabaseExists);
        if (rc != 0)
            throw Error(err::DiskIo, path);
    } catch (...) {
        // The throws above land here too, so a lost race for the name also removes the temporary
        // file and its journal.
        cleanup();
        throw;
    }
    return OpenDatabase(target, OpenMode::Shared);
}

DatabaseRef Workspace::OpenDatabase(const QString &path, OpenMode mode)
{
    const QString resolved = PathResolver::resolve(path);
    if (!QFileInfo(resolved).isFile()) {
        if (!QFileInfo(QFileInfo(resolved).absolutePath()).isDir())
            throw Error(err::InvalidPath, path);
        throw Error(err::FileNotFound, path);
    }
    auto db = Database::open(this, resolved, mode);
    // Writes that a save left to follow up land before anyone reads the file.
    if (!db->readOnly()) {
        // An Error here does not stop the database from opening; any other exception does.
        try {
            CompletePendingWrites(db);
        } catch (const Error &) {
        }
    }
    addDatabase(db);
    return db;
}

void Workspace::addDatabase(const std::shared_ptr<Database> &db)
{
    databases_.push_back(db);
}

void Workspace::forgetDatabase(const Database *db)
{
    for (auto it = databases_.begin(); it != databases_.end();) {
        auto p = it->lock();
        // Expired entries go along with the one named, so the list does not fill up with dead
        // pointers.
        if (!p || p.get() == db)
            it = databases_.erase(it);
        else
            ++it;
    }
}

std::vector<DatabaseRef> Workspace::databases() const
{
    std::vector<DatabaseRef> out;
    for (const auto &w : databases_)
        if (auto p = w.lock(); p && p->isOpen())
            out.emplace_back(p);
    return out;
}

void Workspace::closeAll()
{
    trans_.reset();
    // These references keep the databases alive through the loop, which also stays valid if
    // databases_ changes while one closes.
    const std::vector<DatabaseRef> open = databases();
    for (size_t i = open.size(); i > 0; --i) {
        try {
            open[i - 1]->Close();
        } catch (...) {
        }
    }
}

void Workspace::BeginTrans()
{
    if (trans_)
        throw Error(err::InvalidOperation);
    // The unit gets the databases open at this moment; one opened later is not handed to it.
    trans_ = std::make_unique<UnitOfWork>(databases());
}

void Workspace::CommitTrans()
{
    if (!trans_)
        throw Error(err::TransactionFailed);
    // Moved out first, so that even when commit throws the workspace is out of the transaction and
    // BeginTrans can be called again.
    auto t = std::move(trans_);
    t->commit();
}

void Workspace::Rollback()
{
    if (!trans_)
        throw Error(err::TransactionFailed);
    trans_.reset();
}

} // namespace torvex::dao
