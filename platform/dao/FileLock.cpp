#include "platform/dao/FileLock.h"

#include "platform/dao/Error.h"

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

FileLock *FileLock::tryLock(const QString &databasePath, Kind kind, int &errorNumber)
{
    const QString path = lockPathFor(databasePath);
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        errorNumber = (errno == EROFS || errno == EACCES) ? err::CannotLock : err::InvalidPath;
        return nullptr;
    }
    const int op = (kind == Kind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    int rc;
    do {
        rc = ::flock(fd, op);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        errorNumber = err::FileInUse;
        ::close(fd);
        return nullptr;
    }
    return new FileLock(fd, path);
}

FileLock::~FileLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void FileLock::removeLockFile()
{
    ::unlink(QFile::encodeName(path_).constData());
}

} // namespace torvex::dao
