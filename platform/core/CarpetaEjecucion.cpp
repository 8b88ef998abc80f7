/*
 * Settles which runtime folder the process uses and marks new folders with the processes that made
 * them. A non-empty XDG_RUNTIME_DIR wins; otherwise a per-user folder is checked or made, then
 * exported. Both functions that make a folder write the mark only after their own mkdir succeeded,
 * so a later start leaves the maker's lines as they were.
 */
#include "platform/core/CarpetaEjecucion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace torvex {

QString CarpetaEjecucionDeRespaldo()
{
    return QDir::tempPath() + QStringLiteral("/torvex-runtime-") + QString::number(geteuid());
}

QString PreparaCarpetaEjecucion()
{
    if (const char *puesta = std::getenv("XDG_RUNTIME_DIR"); puesta && *puesta)
        return QFile::decodeName(puesta);
    const QString carpeta = CarpetaEjecucionDeRespaldo();
    const QByteArray ruta = QFile::encodeName(carpeta);
    struct stat st {};
    // lstat looks at a link itself, not at its target, so a link fails the S_ISDIR test below.
    if (lstat(ruta.constData(), &st) == 0) {
        // Someone else's folder, or a link planted in a shared /tmp, is never ours to use.
        if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid())
            return QString();
        if ((st.st_mode & 07777) != S_IRWXU && chmod(ruta.constData(), S_IRWXU) != 0)
            return QString();
    } else if (errno != ENOENT) {
        return QString();
    } else if (mkdir(ruta.constData(), S_IRWXU) == 0) {
        EscribeOrigen(carpeta);
    } else if (errno != EEXIST) {
        return QString();
    }
    // The final 1 overwrites: a variable that is set but empty also gets here.
    setenv("XDG_RUNTIME_DIR", ruta.constData(), 1);
    return carpeta;
}

void EscribeOrigen(const QString &carpeta)
{
    QFile origen(carpeta + QStringLiteral("/.origen"));
    if (origen.open(QIODevice::WriteOnly | QIODevice::Truncate))
        origen.write(LineasDeOrigen());
}

bool CreaCarpetaPropia(const QString &carpeta, const QString &propia)
{
    // Only the one that makes it says so: mkdir makes it once.
    if (!propia.isEmpty() && !QFileInfo::exists(propia) && QDir().mkpath(QFileInfo(propia).path())
        && ::mkdir(QFile::encodeName(propia).constData(), 0777) == 0)
        EscribeOrigen(propia);
    return QDir().mkpath(carpeta);
}

QByteArray LineasDeOrigen(const QByteArray &prefijo)
{
    QByteArray lineas;
    for (qlonglong pid = ::getpid(); pid > 0;) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            break;
        // The name in parentheses may hold blanks: the fields start after it.
        const QByteArray linea = stat.readAll();
        // Cut after the last ") ", since the name may hold one too. Index 0 is then the state, 1
        // the parent's pid and 19 the start time, field 22 of the whole line.
        const QList<QByteArray> campos = linea.mid(linea.lastIndexOf(") ") + 2).split(' ');
        if (campos.size() < 20)
            break;
        lineas += prefijo + QByteArray::number(pid) + ' ' + campos[19] + '\n';
        // Climbs to the parent; process 1 has parent 0, which ends the loop.
        pid = campos[1].toLongLong();
    }
    return lineas;
}

} // namespace torvex
