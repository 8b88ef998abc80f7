#include "platform/dao/FileLock.h"

#include "platform/dao/Error.h"
#include "platform/dao/Presence.h"

#include <QDir>
#include <QFileInfo>

#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torvex::dao {

namespace {

// True while `fd` is still the file its path names: a lock file removed
// (and perhaps made afresh) between its opening and its lock locks nothing.
bool stillNamed(int fd, const QByteArray &path)
{
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

} // namespace

QString FileLock::lockPathFor(const QString &databasePath)
{
    const QFileInfo fi(databasePath);
    return fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".tvxlock");
}

bool FileLock::isLockPath(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return name.startsWith(QLatin1Char('.')) && name.endsWith(QLatin1String(".tvxlock"));
}

bool FileLock::removeIfOrphan(const QString &lockPath)
{
    if (!isLockPath(lockPath))
        return false;
    const QFileInfo fi(lockPath);
    const QString name = fi.fileName();
    const QString database = fi.absolutePath() + QLatin1Char('/') + name.mid(1, name.size() - 1 - 8);
    // A database there is opened through its lock file: not even a moment's
    // exclusive lock on it, which would turn an opening away.
    if (QFileInfo::exists(database))
        return false;
    const QByteArray native = QFile::encodeName(lockPath);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    // Held by nobody, and nothing left for anyone to open through it.
    bool gone = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, native) && !QFileInfo::exists(database))
        gone = ::unlink(native.constData()) == 0;
    ::close(fd);
    return gone;
}

FileLock *FileLock::tryLock(const QString &databasePath, Kind kind, int &errorNumber)
{
    const QString path = lockPathFor(databasePath);
    const QByteArray native = QFile::encodeName(path);
    const auto denied = [](int e) { return e == EACCES || e == EPERM || e == EROFS; };
    // Another process may remove the lock file while this one opens it (it
    // held the file and deleted it): then the lock is taken again on the
    // lock file the path names now.
    for (int attempt = 0;; ++attempt) {
        int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        int failure = fd < 0 ? errno : 0;
        // Another user's lock file that this one may only read locks as well
        // (flock does not ask for write access).
        if (fd < 0 && denied(failure)) {
            fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
            // None there to read: the folder refused to have it made.
            if (fd < 0 && errno != ENOENT)
                failure = errno;
        }
        if (fd < 0) {
            if (denied(failure))
                errorNumber = err::NoPermission;
            else if (failure == EISDIR || failure == ELOOP)
                errorNumber = err::CannotLock; // something that is no lock file stands in its place
            else
                errorNumber = err::InvalidPath;
            return nullptr;
        }
        const int op = (kind == Kind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
        int rc;
        do {
            rc = ::flock(fd, op);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            // A folder whose file system keeps no locks is not a busy file.
            errorNumber = errno == ENOLCK || errno == EINVAL ? err::CannotLock : err::FileInUse;
            ::close(fd);
            return nullptr;
        }
        if (!stillNamed(fd, native)) {
            ::close(fd);
            if (attempt < 100)
                continue;
            errorNumber = err::FileInUse;
            return nullptr;
        }
        Presence::enter(QFileInfo(path).absolutePath());
        return new FileLock(fd, path);
    }
}

Error FileLock::refusal(const QString &databasePath, int errorNumber)
{
    const QFileInfo file(databasePath);
    if (errorNumber == err::NoPermission && !QFileInfo::exists(lockPathFor(databasePath)))
        return Error::Described(
            err::NoPermission,
            QStringLiteral("No se puede abrir el archivo '%1': este usuario no tiene permiso para escribir en su carpeta "
                           "(%2), donde cada programa deja constancia de los archivos que usa. Basta con que abra la "
                           "empresa una vez un usuario que sí lo tenga; si no, pida a quien administra el equipo que "
                           "le dé ese permiso.")
                .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())));
    return Error(errorNumber, file.fileName());
}

FileLock::~FileLock()
{
    if (fd_ >= 0)
        ::close(fd_);
    Presence::leave(QFileInfo(path_).absolutePath());
}

void FileLock::removeLockFile()
{
    ::unlink(QFile::encodeName(path_).constData());
}

TempHold::TempHold(const QString &path, const char *kind)
{
    const QFileInfo fi(path);
    const QString stem = fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QLatin1String(kind) + QLatin1Char('-');
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0;; ++attempt) {
        QString name = stem;
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
        // The name is held before the file exists, so that no sweep of what
        // a kill left ever finds it unheld. Where no lock can be had the
        // file is written all the same, unheld (and no sweep can take it).
        int e = 0;
        std::unique_ptr<FileLock> lock(FileLock::tryLock(name, FileLock::Kind::Exclusive, e));
        if (!lock && e == err::FileInUse && attempt < 100)
            continue;
        const QByteArray native = QFile::encodeName(name);
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            const int failure = errno;
            if (failure == EEXIST && attempt < 100)
                continue; // a cut run's, left to the sweep
            if (lock)
                lock->removeLockFile();
            throw Error(failure == ENOENT                          ? err::InvalidPath
                        : (failure == EACCES || failure == EPERM) ? err::NoPermission
                                                                   : err::DiskIo,
                        path);
        }
        ::close(fd);
        file_ = native;
        lock_ = std::move(lock);
        return;
    }
}

TempHold::~TempHold()
{
    if (lock_)
        lock_->removeLockFile();
}

} // namespace torvex::dao
