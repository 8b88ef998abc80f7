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
#include <unistd.h>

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

} // namespace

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

CerrojoCarpeta::Estado CerrojoCarpeta::Toma(int esperaMs, QString *error, QStringList *avisos)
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
    while (true) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            break;
        const int e = errno;
        if (e == EINTR)
            continue;
        if (e != EWOULDBLOCK || plazo.hasExpired()) {
            ::close(fd);
            return e == EWOULDBLOCK ? Estado::Ocupado : imposible(e);
        }
        QThread::msleep(10);
    }
    fd_ = fd;
    return Estado::Tomado;
}

} // namespace torvex::archive
