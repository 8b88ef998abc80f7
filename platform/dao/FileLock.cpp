#include "platform/dao/FileLock.h"

#include "platform/dao/Error.h"
#include "platform/dao/Presence.h"

#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace torvex::dao {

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
    const QByteArray native = QFile::encodeName(lockPath);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    // Held by nobody, and nothing left for anyone to open through it.
    bool gone = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && !QFileInfo::exists(database))
        gone = ::unlink(native.constData()) == 0;
    ::close(fd);
    return gone;
}

FileLock *FileLock::tryLock(const QString &databasePath, Kind kind, int &errorNumber)
{
    const QString path = lockPathFor(databasePath);
    const QByteArray native = QFile::encodeName(path);
    int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // Another user's lock file that this one may only read locks as well
    // (flock does not ask for write access).
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM || errno == EROFS)
            errorNumber = err::NoPermission;
        else if (errno == EISDIR || errno == ELOOP)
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
    Presence::enter(QFileInfo(path).absolutePath());
    return new FileLock(fd, path);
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

} // namespace torvex::dao
