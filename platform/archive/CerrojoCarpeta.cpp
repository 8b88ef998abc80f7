#include "platform/archive/CerrojoCarpeta.h"

#include "platform/archive/Descriptores.h"
#include "platform/core/Reloj.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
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

// What /proc says of a process of this computer: its start (clock ticks
// after the boot, which tells it from a later process given its number) and
// whether it is stopped. Nothing when there is no such process.
struct EstadoProceso {
    qint64 inicio = -1;
    bool detenido = false;
};
std::optional<EstadoProceso> estadoDe(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The state and the rest follow the name, which may hold anything but ends at the last ')'.
    const QByteArray t = stat.readAll();
    const qsizetype fin = t.lastIndexOf(')');
    if (fin < 0)
        return std::nullopt;
    const QList<QByteArray> campos = t.mid(fin + 2).split(' ');
    EstadoProceso e;
    e.detenido = !campos.isEmpty() && (campos[0] == "T" || campos[0] == "t");
    if (campos.size() > 19)
        e.inicio = campos[19].toLongLong(); // starttime, the 22nd field
    return e;
}

// A process's program; one that is ending has no program left to read, and
// goes by `respaldo` when given, or by its name cut to 15 characters.
QString nombreDe(qint64 pid, const QString &respaldo = {})
{
    const QString base = QStringLiteral("/proc/%1/").arg(pid);
    QString nombre = QFileInfo(QFile::symLinkTarget(base + QStringLiteral("exe"))).fileName();
    if (nombre.isEmpty())
        nombre = respaldo;
    if (nombre.isEmpty()) {
        QFile comm(base + QStringLiteral("comm"));
        if (comm.open(QIODevice::ReadOnly))
            nombre = QString::fromUtf8(comm.readAll()).trimmed();
    }
    return nombre;
}

// A process of this computer, by its program's name, as the user sees it in
// the list of programs; a stopped one says so, for nothing else will.
QString proceso(qint64 pid, const QString &respaldo = {})
{
    const QString nombre = nombreDe(pid, respaldo);
    const std::optional<EstadoProceso> e = estadoDe(pid);
    return QStringLiteral("el programa «%1» de este ordenador (proceso %2%3)")
        .arg(nombre.isEmpty() ? QStringLiteral("?") : nombre)
        .arg(pid)
        .arg(e && e->detenido ? QStringLiteral(", detenido") : QString());
}

QByteArray arranqueDelOrdenador()
{
    QFile f(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

// Who took a lock, as its file records it.
struct Registro {
    QString programa;
    qint64 pid = -1;
    qint64 inicio = -1;
    QByteArray arranque;
    QString equipo;
    QDateTime desde;
};

QByteArray registroPropio()
{
    const qint64 pid = ::getpid();
    const std::optional<EstadoProceso> e = estadoDe(pid);
    return "programa=" + nombreDe(pid).toUtf8() + "\nproceso=" + QByteArray::number(pid) + "\ninicio="
           + QByteArray::number(e ? e->inicio : -1) + "\narranque=" + arranqueDelOrdenador()
           + "\nequipo=" + QSysInfo::machineHostName().toUtf8() + "\ndesde="
           + Ahora().toString(Qt::ISODate).toUtf8()
           + "\n";
}

std::optional<Registro> leeRegistro(int fd)
{
    QByteArray t(4096, '\0');
    const ssize_t n = ::pread(fd, t.data(), size_t(t.size()), 0);
    if (n <= 0)
        return std::nullopt;
    t.truncate(n);
    Registro r;
    for (const QByteArray &linea : t.split('\n')) {
        const qsizetype igual = linea.indexOf('=');
        if (igual <= 0)
            continue;
        const QByteArray clave = linea.left(igual), valor = linea.mid(igual + 1);
        if (clave == "programa")
            r.programa = QString::fromUtf8(valor);
        else if (clave == "proceso")
            r.pid = valor.toLongLong();
        else if (clave == "inicio")
            r.inicio = valor.toLongLong();
        else if (clave == "arranque")
            r.arranque = valor;
        else if (clave == "equipo")
            r.equipo = QString::fromUtf8(valor);
        else if (clave == "desde")
            r.desde = QDateTime::fromString(QString::fromLatin1(valor), Qt::ISODate);
    }
    if (r.pid <= 0 || r.equipo.isEmpty())
        return std::nullopt;
    return r;
}

// The process of this computer that took the lock on the file open as `fd`,
// from the kernel's table of locks: the one that took it, even when it has
// ended and a process it started keeps the lock. A lock taken through a
// shared folder by another computer is not in it.
std::optional<qint64> quienLoTomo(int fd)
{
    struct stat st {};
    QFile locks(QStringLiteral("/proc/locks"));
    if (::fstat(fd, &st) != 0 || !locks.open(QIODevice::ReadOnly))
        return std::nullopt;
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
            return pid;
    }
    return std::nullopt;
}

// Who holds the lock on the file open as `fd`, and since when when its file
// says it: a process of this computer named by what it is now when it still
// runs, by what the file records when it has ended (its number may be
// another program's by now); another computer's as the file records it.
QString quienTiene(int fd, QDateTime *desde)
{
    *desde = QDateTime();
    const std::optional<qint64> tomo = quienLoTomo(fd);
    const std::optional<Registro> r = leeRegistro(fd);
    const bool aqui = r && r->equipo == QSysInfo::machineHostName() && r->arranque == arranqueDelOrdenador();
    // A running holder the file does not name (it could not write it) is named by /proc.
    if (tomo && (!aqui || *tomo != r->pid) && estadoDe(*tomo))
        return proceso(*tomo);
    if (aqui) {
        *desde = r->desde;
        // One that is ending goes by the name it recorded.
        if (const std::optional<EstadoProceso> e = estadoDe(r->pid); e && e->inicio == r->inicio)
            return proceso(r->pid, r->programa);
        return QStringLiteral("el programa «%1» de este ordenador (proceso %2, que ya ha terminado; el bloqueo lo "
                              "conserva un programa que él abrió)")
            .arg(r->programa.isEmpty() ? QStringLiteral("?") : r->programa)
            .arg(r->pid);
    }
    if (r && r->equipo != QSysInfo::machineHostName()) {
        *desde = r->desde;
        return QStringLiteral("el programa «%1» del ordenador «%2» (proceso %3)")
            .arg(r->programa.isEmpty() ? QStringLiteral("?") : r->programa, r->equipo)
            .arg(r->pid);
    }
    if (tomo)
        return QStringLiteral("un programa de este ordenador (proceso %1, que ya ha terminado; el bloqueo lo conserva un "
                              "programa que él abrió)")
            .arg(*tomo);
    return QStringLiteral("otro puesto de trabajo que usa esta carpeta");
}

// Says in the lock file who holds it now; a file this user may only read keeps what it said.
void anotaTenedor(int fd)
{
    const QByteArray r = registroPropio();
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, r.constData(), size_t(r.size()), 0);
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
    desde_ = QDateTime();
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
        // Looked up now and then: the holder may change while we wait. It
        // may also let go while it is looked up, and an ended holder would
        // then be named as one whose child keeps the lock: the lock is tried
        // again before anyone is named.
        if (quien_.isEmpty() || vuelta % 100 == 0 || plazo.hasExpired()) {
            quien_ = quienTiene(fd, &desde_);
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
                break;
        }
        // Said before the wait may end: a slow look-up (a loaded machine)
        // would otherwise use up a short wait, and the start would refuse
        // without ever having said whom it waited for.
        if (mientrasEspera)
            mientrasEspera(quien_);
        if (plazo.hasExpired()) {
            ::close(fd);
            return Estado::Ocupado;
        }
        QThread::msleep(10);
    }
    quien_.clear();
    desde_ = QDateTime();
    fd_ = fd;
    anotaTenedor(fd);
    return Estado::Tomado;
}

} // namespace torvex::archive
