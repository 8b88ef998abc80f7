#include "platform/archive/CerrojoCarpeta.h"

#include "platform/archive/Descriptores.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace torvex::archive {

namespace {

int abreCerrojo(int carpeta, const QByteArray &nombre)
{
    int fd = ::openat(carpeta, nombre.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    // Another user's lock file that this one may only read locks as well.
    if (fd < 0 && (errno == EACCES || errno == EPERM))
        fd = ::openat(carpeta, nombre.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// A process of this computer, by its program's name, as the user sees it in
// the list of programs; a stopped one says so, for nothing else will.
QString proceso(qint64 pid)
{
    const QString base = QStringLiteral("/proc/%1/").arg(pid);
    QString nombre = QFileInfo(QFile::symLinkTarget(base + QStringLiteral("exe"))).fileName();
    if (nombre.isEmpty()) {
        QFile comm(base + QStringLiteral("comm"));
        if (comm.open(QIODevice::ReadOnly))
            nombre = QString::fromUtf8(comm.readAll()).trimmed();
    }
    bool detenido = false;
    QFile stat(base + QStringLiteral("stat"));
    if (stat.open(QIODevice::ReadOnly)) {
        // The state follows the name, which may hold anything but ends at the last ')'.
        const QByteArray t = stat.readAll();
        const qsizetype fin = t.lastIndexOf(')');
        detenido = fin >= 0 && fin + 2 < t.size() && (t[fin + 2] == 'T' || t[fin + 2] == 't');
    }
    return QStringLiteral("el programa «%1» de este ordenador (proceso %2%3)")
        .arg(nombre.isEmpty() ? QStringLiteral("?") : nombre)
        .arg(pid)
        .arg(detenido ? QStringLiteral(", detenido") : QString());
}

// Who holds the lock on the file open as `fd`, from the kernel's table of
// locks. A lock taken through a shared folder by another computer is not in
// it: then another workstation holds it.
QString quienTiene(int fd)
{
    struct stat st {};
    QFile locks(QStringLiteral("/proc/locks"));
    if (::fstat(fd, &st) == 0 && locks.open(QIODevice::ReadOnly)) {
        const QByteArray fichero = QString::asprintf("%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                                                     static_cast<unsigned long long>(st.st_ino))
                                       .toLatin1();
        // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; a waiter's line has "->" after the number.
        for (const QByteArray &linea : locks.readAll().split('\n')) {
            const QList<QByteArray> c = linea.simplified().split(' ');
            if (c.size() < 6 || c[1] != "FLOCK" || c[5] != fichero)
                continue;
            bool ok = false;
            const qint64 pid = c[4].toLongLong(&ok);
            if (ok && pid > 0)
                return proceso(pid);
        }
    }
    return QStringLiteral("otro puesto de trabajo que usa esta carpeta");
}

} // namespace

int CerrojoCarpeta::EsperaLarga(int ms)
{
    bool ok = false;
    const int prueba = qEnvironmentVariableIntValue("TORVEX_ESPERA_CERROJO_MS", &ok);
    return ok && prueba >= 0 ? std::min(ms, prueba) : ms;
}

QString CerrojoCarpeta::Segundos(int ms)
{
    const int s = (ms + 999) / 1000;
    return s == 1 ? QStringLiteral("1 segundo") : QStringLiteral("%1 segundos").arg(s);
}

CerrojoCarpeta::CerrojoCarpeta(const QString &carpeta, const QString &nombre) : carpeta_(carpeta), nombre_(nombre) {}

CerrojoCarpeta::~CerrojoCarpeta()
{
    Suelta();
}

bool CerrojoCarpeta::EsCerrojo(const QString &ruta)
{
    const QString nombre = QFileInfo(ruta).fileName();
    return nombre.startsWith(u'.') && nombre.endsWith(QLatin1String(".lck"));
}

void CerrojoCarpeta::Suelta()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

CerrojoCarpeta::Estado CerrojoCarpeta::Toma(int esperaMs, QString *error, QStringList *avisos,
                                             const std::function<void(const QString &)> &mientrasEspera)
{
    if (fd_ >= 0)
        return Estado::Tomado;
    const QString ruta = QDir::toNativeSeparators(QDir(carpeta_).filePath(nombre_));
    const auto imposible = [&](int e) {
        if (error)
            *error = QStringLiteral("No se puede bloquear %1: %2.").arg(ruta, QString::fromLocal8Bit(std::strerror(e)));
        return Estado::Imposible;
    };
    const detalle::Descriptor carpeta(detalle::AbreRaiz(carpeta_));
    if (carpeta.fd < 0)
        return imposible(errno);
    const QByteArray nombre = QFile::encodeName(nombre_);
    int fd = abreCerrojo(carpeta.fd, nombre);
    if (fd < 0 && (errno == ELOOP || errno == EINVAL || errno == EISDIR)) {
        // Nobody of ours holds what is not a lock file.
        struct stat st {};
        ::fstatat(carpeta.fd, nombre.constData(), &st, AT_SYMLINK_NOFOLLOW);
        const QByteArray apartado = detalle::Aparta(carpeta.fd, nombre);
        if (apartado.isEmpty())
            return imposible(errno);
        if (avisos)
            *avisos << QStringLiteral("En lugar del fichero de bloqueo %1 había %2: se ha apartado como %3.")
                           .arg(ruta, detalle::QueEs(st), QFile::decodeName(apartado));
        fd = abreCerrojo(carpeta.fd, nombre);
    }
    if (fd < 0)
        return imposible(errno);
    const QDeadlineTimer plazo(esperaMs);
    quien_.clear();
    for (int vuelta = 0;; ++vuelta) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            break;
        const int e = errno;
        if (e == EINTR)
            continue;
        if (e != EWOULDBLOCK) {
            ::close(fd);
            return imposible(e);
        }
        // Looked up now and then: the holder may change while we wait.
        if (quien_.isEmpty() || vuelta % 100 == 0 || plazo.hasExpired())
            quien_ = quienTiene(fd);
        if (plazo.hasExpired()) {
            ::close(fd);
            return Estado::Ocupado;
        }
        if (mientrasEspera)
            mientrasEspera(quien_);
        QThread::msleep(10);
    }
    quien_.clear();
    fd_ = fd;
    return Estado::Tomado;
}

} // namespace torvex::archive
