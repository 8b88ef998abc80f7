#include "platform/devices/CerrojoPuerto.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torvex::devices::cerrojo_puerto {

namespace {

bool antes(const timespec &a, const timespec &b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

} // namespace

QString Ruta(const QString &dispositivo)
{
    // The folders and the order the port library tries them in.
    static const QStringList carpetas{QStringLiteral("/var/lock"),       QStringLiteral("/etc/locks"),
                                      QStringLiteral("/var/spool/locks"), QStringLiteral("/var/spool/uucp"),
                                      QStringLiteral("/tmp"),             QStringLiteral("/var/tmp"),
                                      QStringLiteral("/var/lock/lockdev"), QStringLiteral("/run/lock"),
                                      QStandardPaths::writableLocation(QStandardPaths::TempLocation)};
    QString nombre = dispositivo.startsWith(QLatin1String("/dev/")) ? dispositivo.mid(5) : dispositivo;
    nombre.replace(u'/', u'_');
    nombre.prepend(QLatin1String("/LCK.."));
    for (const QString &c : carpetas) {
        const QFileInfo carpeta(c);
        const QString ruta = c + nombre;
        if (carpeta.isReadable() && (QFile::exists(ruta) || carpeta.isWritable()))
            return ruta;
    }
    return QString();
}

bool QuitaAbandonado(const QString &dispositivo)
{
    const QString ruta = Ruta(dispositivo);
    if (ruta.isEmpty())
        return false;
    const QByteArray r = QFile::encodeName(ruta);
    const int fd = ::open(r.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct Cierre {
        int fd;
        ~Cierre() { ::close(fd); }
    } cierre{fd};

    struct stat cerrojo{}, equipo{};
    if (fstat(fd, &cerrojo) != 0 || !S_ISREG(cerrojo.st_mode))
        return false;
    // The port library writes its pid first, on a line of its own, as
    // other programs' locks hold it.
    QByteArray contenido(512, '\0');
    const ssize_t n = ::read(fd, contenido.data(), size_t(contenido.size()));
    contenido.truncate(n > 0 ? int(n) : 0);
    const QList<QByteArray> lineas = contenido.split('\n');
    bool numero = false;
    const qint64 pid = lineas.value(0).trimmed().toLongLong(&numero);

    // Taken before the device at that path was made or handed over: that
    // lock was another device's, whoever still keeps it.
    const bool otroDispositivo =
        ::stat(QFile::encodeName(dispositivo).constData(), &equipo) == 0 && antes(cerrojo.st_mtim, equipo.st_ctim);
    const bool libre = flock(fd, LOCK_EX | LOCK_NB) == 0;
    bool abandonado = otroDispositivo;
    if (!abandonado && libre) {
        if (numero && pid > 0 && ::kill(pid_t(pid), 0) == -1 && errno == ESRCH)
            abandonado = true; // its process is gone
        else if (numero && pid == qint64(getpid()))
            abandonado = true; // this process's, and no port of it holds it
    }
    if (!abandonado)
        return false;
    // Only the file judged: another one made there since is left alone.
    struct stat ahora{};
    if (::lstat(r.constData(), &ahora) != 0 || ahora.st_ino != cerrojo.st_ino || ahora.st_dev != cerrojo.st_dev)
        return false;
    return ::unlink(r.constData()) == 0;
}

} // namespace torvex::devices::cerrojo_puerto
