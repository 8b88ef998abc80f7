#include "platform/dao/FileModes.h"

#include <sys/stat.h>
#include <unistd.h>

namespace torvex::dao {

mode_t FileModes::forNewFile()
{
    // The program runs its windows on one thread: reading the umask by
    // setting it back at once races with nobody.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool FileModes::setNew(int fd)
{
    return ::fchmod(fd, forNewFile()) == 0;
}

bool FileModes::setNew(const QByteArray &path)
{
    return ::chmod(path.constData(), forNewFile()) == 0;
}

bool FileModes::copy(const QByteArray &from, const QByteArray &to)
{
    struct stat st;
    if (::stat(from.constData(), &st) != 0)
        return false;
    // Only a privileged process keeps the owner; any member of the group
    // keeps the group. Otherwise the rebuilder's stay.
    if (::chown(to.constData(), st.st_uid, st.st_gid) != 0)
        (void)!::chown(to.constData(), uid_t(-1), st.st_gid);
    return ::chmod(to.constData(), st.st_mode & 07777) == 0;
}

} // namespace torvex::dao
