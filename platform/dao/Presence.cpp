#include "platform/dao/Presence.h"

#include "platform/core/Reloj.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torvex::dao {

namespace {

const QString prefix = QStringLiteral(".puesto-");
const QString suffix = QStringLiteral(".tvxlock");

// The computer's name as a file name may hold it.
QString computerPart()
{
    QString n = QSysInfo::machineHostName();
    for (QChar &c : n)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'.')
            c = u'_';
    return n.isEmpty() ? QStringLiteral("equipo") : n;
}

QString markerName()
{
    return prefix + computerPart() + u'-' + QString::number(::getpid()) + suffix;
}

QByteArray record()
{
    const struct passwd *pw = ::getpwuid(::getuid());
    return "programa=" + QByteArray(program_invocation_short_name) + "\nequipo=" + QSysInfo::machineHostName().toUtf8()
           + "\nproceso=" + QByteArray::number(::getpid()) + "\nusuario=" + QByteArray(pw ? pw->pw_name : "")
           + "\ndesde=" + Ahora().toString(Qt::ISODate).toUtf8() + "\n";
}

// The program a process of this computer runs, as /proc names it; empty
// when it is gone.
QString programOf(qint64 pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    return comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QString();
}

struct Marker {
    int count = 0;
    int fd = -1;
    QString path;
};

// Never destroyed: the layer's last locks go at the program's very end.
std::mutex &markersMutexRef()
{
    static auto *m = new std::mutex;
    return *m;
}
std::map<QString, Marker> &markers()
{
    static auto *m = new std::map<QString, Marker>;
    return *m;
}

} // namespace

void Presence::enter(const QString &folder)
{
    std::lock_guard<std::mutex> guard(markersMutexRef());
    Marker &m = markers()[folder];
    if (m.count++ > 0)
        return;
    m.path = folder + u'/' + markerName();
    const QByteArray native = QFile::encodeName(m.path);
    // A folder the user may not write in, or a file system without locks,
    // keeps no marker: its holders are told apart as before, or not at all.
    int fd = -1;
    for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
        fd = ::open(native.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
            return;
        struct stat held {}, named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return;
        }
        // One who found it before it was locked took it for a dead one's and removed it.
        if (::fstat(fd, &held) != 0 || ::stat(native.constData(), &named) != 0 || held.st_ino != named.st_ino) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0)
        return;
    const QByteArray r = record();
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, r.constData(), size_t(r.size()), 0);
    m.fd = fd;
}

void Presence::leave(const QString &folder)
{
    std::lock_guard<std::mutex> guard(markersMutexRef());
    const auto it = markers().find(folder);
    if (it == markers().end() || --it->second.count > 0)
        return;
    if (it->second.fd >= 0) {
        // Gone before its lock: nobody finds it and takes it for a live one.
        ::unlink(QFile::encodeName(it->second.path).constData());
        ::close(it->second.fd);
    }
    markers().erase(it);
}

bool Presence::isMarker(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return name.startsWith(prefix) && name.endsWith(suffix);
}

std::vector<Holder> Presence::holders(const QString &folder)
{
    std::vector<Holder> l;
    const QString own = markerName();
    const QDir dir(folder);
    for (const QString &name : dir.entryList({prefix + u'*' + suffix}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (name == own)
            continue;
        const QByteArray native = QFile::encodeName(dir.filePath(name));
        const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
            // Its process is gone: cleared, unless someone took it meanwhile.
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
                ::unlink(native.constData());
            ::close(fd);
            continue;
        }
        // Locked a moment before its record is written: read again for a while.
        QByteArray text;
        for (int attempt = 0; attempt < 50; ++attempt) {
            text = QByteArray(4096, '\0');
            const ssize_t n = ::pread(fd, text.data(), size_t(text.size()), 0);
            text.truncate(n > 0 ? n : 0);
            if (text.contains("\ndesde="))
                break;
            ::usleep(2000);
        }
        ::close(fd);
        Holder h;
        for (const QByteArray &line : text.split('\n')) {
            const qsizetype eq = line.indexOf('=');
            if (eq <= 0)
                continue;
            const QByteArray key = line.left(eq);
            const QString value = QString::fromUtf8(line.mid(eq + 1));
            if (key == "programa")
                h.program = value;
            else if (key == "equipo")
                h.computer = value;
            else if (key == "proceso")
                h.process = value.toLongLong();
            else if (key == "usuario")
                h.user = value;
            else if (key == "desde")
                h.since = QDateTime::fromString(value, Qt::ISODate);
        }
        h.thisComputer = h.computer == QSysInfo::machineHostName();
        // Still without it: who it is by the marker's own name.
        if (h.computer.isEmpty() || h.process == 0) {
            const QString middle = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size());
            const qsizetype dash = middle.lastIndexOf(u'-');
            h.computer = middle.left(dash);
            h.process = middle.mid(dash + 1).toLongLong();
            h.thisComputer = h.computer == computerPart();
            if (h.thisComputer)
                h.computer = QSysInfo::machineHostName();
        }
        if (h.program.isEmpty() && h.thisComputer)
            h.program = programOf(h.process);
        l.push_back(h);
    }
    return l;
}

} // namespace torvex::dao
