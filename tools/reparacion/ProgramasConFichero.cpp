/*
 * Finds which other programs on this machine hold a file, by reading /proc, and words the message
 * asking the user to close them. ProgramasConFichero merges the process numbers from the kernel's
 * lock table and from open descriptors, leaves out its own process and turns the rest into names.
 * TextoFicheroEnUso picks its wording by the number of names. A failed read gives fewer names
 * rather than an error, down to the general message.
 */
#include "tools/reparacion/ProgramasConFichero.h"

#include "platform/dao/FileLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <set>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace torvex::tools {

namespace {

// The kernel's table of file locks: "1: FLOCK  ADVISORY  READ  4711 fe:00:123 0 EOF",
// a waiting lock with "->" after its number. The holders of the file with
// that device and inode.
std::set<qint64> conBloqueo(const QString &ruta)
{
    std::set<qint64> pids;
    struct stat st {};
    if (::stat(QFile::encodeName(ruta).constData(), &st) != 0)
        return pids;
    // Built in the table's own form: device numbers as two hexadecimal digits, inode in decimal.
    // Major 254, minor 0 and inode 123 give "fe:00:123".
    const QString clave = QStringLiteral("%1:%2:%3")
                              .arg(major(st.st_dev), 2, 16, QLatin1Char('0'))
                              .arg(minor(st.st_dev), 2, 16, QLatin1Char('0'))
                              .arg(qulonglong(st.st_ino));
    QFile tabla(QStringLiteral("/proc/locks"));
    if (!tabla.open(QIODevice::ReadOnly | QIODevice::Text))
        return pids;
    // Files under /proc report a size of 0, so the table is read whole instead of by its size.
    for (const QByteArray &linea : tabla.readAll().split('\n')) {
        const QStringList partes = QString::fromLatin1(linea).split(u' ', Qt::SkipEmptyParts);
        if (partes.contains(QLatin1String("->")))
            continue; // waiting, not holding
        const qsizetype i = partes.indexOf(clave);
        // The process number stands just before the key: in the sample line, 4711 is field 4 and
        // the key field 5. Locks that belong to no single process show -1 there and are dropped.
        if (i >= 1)
            if (const qint64 pid = partes.at(i - 1).toLongLong(); pid > 0)
                pids.insert(pid);
    }
    return pids;
}

// The processes of this user with the file open (another user's are not shown).
std::set<qint64> conDescriptor(const QStringList &rutas)
{
    std::set<qint64> pids;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &n : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numero = false;
        const qint64 pid = n.toLongLong(&numero);
        // /proc also holds directories that are not processes, such as "sys".
        if (!numero)
            continue;
        const QDir fds(proc.filePath(n + QStringLiteral("/fd")));
        for (const QFileInfo &fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            // The kernel gives these links as full resolved paths, so rutas must hold canonical
            // paths to match.
            if (rutas.contains(fd.symLinkTarget())) {
                pids.insert(pid);
                break;
            }
        }
    }
    return pids;
}

// The executable's name as the program was started, else the kernel's short name.
QString nombreDe(qint64 pid)
{
    const QString base = QStringLiteral("/proc/%1/").arg(pid);
    QFile linea(base + QStringLiteral("cmdline"));
    if (linea.open(QIODevice::ReadOnly)) {
        // Arguments are separated by zero bytes and the first is the program: "/usr/bin/abc", "-x"
        // gives "abc". Kernel threads have an empty command line and go on to comm.
        const QByteArray primero = linea.readAll().split('\0').value(0);
        if (!primero.isEmpty())
            return QFileInfo(QFile::decodeName(primero)).fileName();
    }
    QFile corto(base + QStringLiteral("comm"));
    if (corto.open(QIODevice::ReadOnly))
        return QString::fromLocal8Bit(corto.readAll()).trimmed();
    return {};
}

} // namespace

QStringList ProgramasConFichero(const QString &fichero)
{
    QStringList nombres;
#ifdef Q_OS_LINUX
    const QString bloqueo = dao::FileLock::lockPathFor(fichero);
    std::set<qint64> pids = conBloqueo(bloqueo);
    // Locks are looked up on the lock file alone, descriptors on both files. The set keeps a
    // process found both ways once.
    pids.merge(conDescriptor({QFileInfo(fichero).canonicalFilePath(), QFileInfo(bloqueo).canonicalFilePath()}));
    // This program may have the file open itself, and the user must not be told to close it.
    pids.erase(QCoreApplication::applicationPid());
    for (qint64 pid : pids) {
        const QString n = nombreDe(pid);
        // Two running copies of one program are named once.
        if (!n.isEmpty() && !nombres.contains(n))
            nombres << n;
    }
#else
    Q_UNUSED(fichero);
#endif
    return nombres;
}

QString TextoFicheroEnUso(const QStringList &programas)
{
    // An empty list means no holder could be named here, so the text also allows for another
    // workstation.
    if (programas.isEmpty())
        return QStringLiteral("Está en uso: lo tiene abierto otro programa de TorVex o de otro puesto. Ciérrelo y "
                              "vuelva a empezar.");
    if (programas.size() == 1)
        return QStringLiteral("Está en uso: lo tiene abierto %1 en este equipo. Ciérrelo y vuelva a empezar.")
            .arg(programas.front());
    // Two names give "A y B", three give "A, B y C".
    const QString lista = programas.mid(0, programas.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ")
                          + programas.back();
    return QStringLiteral("Está en uso: lo tienen abierto %1 en este equipo. Ciérrelos y vuelva a empezar.").arg(lista);
}

QString TextoFicheroEnUso(const QString &fichero) { return TextoFicheroEnUso(ProgramasConFichero(fichero)); }

} // namespace torvex::tools
