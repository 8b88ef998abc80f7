/*
 * Opens, creates, renames and reads files relative to an already open folder descriptor, so that a
 * path renamed or replaced meanwhile cannot send a later step elsewhere. A caller gets the top
 * folder from AbreRaiz, walks down from it with AbreCarpeta, and passes the resulting descriptor
 * to the functions that take a single file name. Descriptors returned here belong to the caller,
 * and failures are mostly told through errno.
 */
#include "platform/archive/Descriptores.h"

#include <QFile>

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>

namespace torvex::archive::detalle {

Partes PartesDe(const QString &relativa)
{
    // "a/b/c.txt" gives "a/b" and "c.txt"; without a slash `barra` is -1, so mid(0) takes the
    // whole name.
    const qsizetype barra = relativa.lastIndexOf(u'/');
    return {barra < 0 ? QString() : relativa.left(barra), QFile::encodeName(relativa.mid(barra + 1))};
}

int AbreRaiz(const QString &carpeta)
{
    return ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int AbreCarpeta(int raiz, const QString &relativa, bool crea, QStringList *creadas)
{
    // A duplicate, because the loop closes each level as it leaves it and `raiz` stays the
    // caller's. An empty `relativa` returns this duplicate.
    int fd = ::fcntl(raiz, F_DUPFD_CLOEXEC, 0);
    QString camino;
    for (const QString &parte : relativa.split(u'/', Qt::SkipEmptyParts)) {
        if (fd < 0)
            return -1;
        camino += (camino.isEmpty() ? QString() : QStringLiteral("/")) + parte;
        const QByteArray n = QFile::encodeName(parte);
        constexpr int modo = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        int sig = ::openat(fd, n.constData(), modo);
        if (sig < 0 && errno == ENOENT && crea) {
            if (::mkdirat(fd, n.constData(), 0777) == 0) {
                if (creadas)
                    *creadas << camino;
                sig = ::openat(fd, n.constData(), modo);
            } else if (errno == EEXIST) {
                sig = ::openat(fd, n.constData(), modo);
            }
        }
        // close() may change errno, which has to tell why the openat failed.
        const int e = errno;
        ::close(fd);
        errno = e;
        fd = sig;
    }
    return fd;
}

int CreaNuevoEn(int carpeta, const QByteArray &nombre)
{
    constexpr int modo = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(carpeta, nombre.constData(), modo, 0666);
    if (fd >= 0 || errno != EEXIST)
        return fd;
    // A leftover of a cut run goes; whatever else is there stays, and refuses.
    struct stat st {};
    if (::fstatat(carpeta, nombre.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) {
        errno = EEXIST;
        return -1;
    }
    if (::unlinkat(carpeta, nombre.constData(), 0) != 0)
        return -1;
    // Still O_EXCL: if someone takes the name after the unlink, this fails instead of opening
    // their file.
    return ::openat(carpeta, nombre.constData(), modo, 0666);
}

QString QueEs(const struct stat &st)
{
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("un enlace");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("una carpeta");
    if (S_ISREG(st.st_mode))
        return QStringLiteral("un fichero con más de un nombre");
    return QStringLiteral("algo que no es un fichero");
}

QByteArray Aparta(int carpeta, const QByteArray &nombre)
{
    // No bound: a folder full of earlier set-aside names never leaves a
    // cut restore unfinished for want of one.
    for (qint64 n = 1;; ++n) {
        const QByteArray nuevo = nombre + ".apartado" + (n == 1 ? QByteArray() : '.' + QByteArray::number(n));
        // Testing and taking the name are one step, so a file that appears meanwhile is not
        // overwritten.
        if (::renameat2(carpeta, nombre.constData(), carpeta, nuevo.constData(), RENAME_NOREPLACE) == 0)
            return nuevo;
        if (errno != EEXIST)
            return {};
    }
}

bool LeePequeno(int carpeta, const QByteArray &nombre, qint64 maximo, QByteArray *contenido, struct stat *st)
{
    // Not blocking: a pipe planted under the name must not hang the reader.
    const Descriptor f(::openat(carpeta, nombre.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat propio {};
    // Filled even when the open fails, so the caller can say what stands there.
    struct stat &s = st ? *st : propio;
    if (f.fd < 0) {
        ::fstatat(carpeta, nombre.constData(), &s, AT_SYMLINK_NOFOLLOW);
        return false;
    }
    if (::fstat(f.fd, &s) != 0)
        return false;
    // A second hard link would let the content be changed under another name.
    if (!S_ISREG(s.st_mode) || s.st_nlink != 1 || s.st_size > maximo) {
        errno = EINVAL;
        return false;
    }
    QByteArray b(qsizetype(s.st_size), '\0');
    qsizetype leidos = 0;
    while (leidos < b.size()) {
        const ssize_t n = ::read(f.fd, b.data() + leidos, size_t(b.size() - leidos));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the file shrank after fstat; `contenido` is left untouched rather than padded
        // with zeros.
        if (n <= 0)
            return false;
        leidos += n;
    }
    *contenido = b;
    return true;
}

} // namespace torvex::archive::detalle
