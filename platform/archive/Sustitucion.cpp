#include "platform/archive/Sustitucion.h"

#include "platform/archive/Descriptores.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace torvex::archive {

namespace {

using detalle::Descriptor;

const QString nombrePreparacion = QStringLiteral(".sustitucion");
const QString nombreLista = QStringLiteral(".sustitucion.lista");

// What SQLite may leave beside a database; it belongs to the old file.
const char *const sufijosDeDiario[] = {"-journal", "-wal", "-shm"};

struct Partes {
    QString carpeta; // relative, "" for the top
    QByteArray nombre;
};

Partes partes(const QString &relativa)
{
    const qsizetype barra = relativa.lastIndexOf(u'/');
    return {barra < 0 ? QString() : relativa.left(barra), QFile::encodeName(relativa.mid(barra + 1))};
}

int abre(const QString &carpeta)
{
    return ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool existe(const QString &ruta, bool *esFichero = nullptr)
{
    struct stat st {};
    const bool hay = ::lstat(QFile::encodeName(ruta).constData(), &st) == 0;
    if (esFichero)
        *esFichero = hay && S_ISREG(st.st_mode);
    return hay;
}

// Removes a folder with what it holds; a link in its place goes as a link.
void quita(const QString &ruta)
{
    if (QFileInfo(ruta).isSymLink() || !QFileInfo(ruta).isDir())
        QFile::remove(ruta);
    else
        QDir(ruta).removeRecursively();
}

// Whether every folder on the way to `relativa` that is already there is a
// real folder (not a link, not a file); the missing ones are made later.
bool caminoLimpio(const QString &carpeta, const QString &relativa)
{
    QString ruta = carpeta;
    const QStringList trozos = relativa.split(u'/');
    for (qsizetype i = 0; i + 1 < trozos.size(); ++i) {
        ruta += u'/' + trozos[i];
        struct stat st {};
        if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0)
            return errno == ENOENT;
        if (!S_ISDIR(st.st_mode))
            return false;
    }
    return true;
}

QString falla(const QString &ruta, int error)
{
    return QStringLiteral("No se puede poner %1 en su sitio: %2.")
        .arg(QDir::toNativeSeparators(ruta), QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace

Sustitucion::Sustitucion(const QString &carpeta) : carpeta_(QDir::cleanPath(QDir(carpeta).absolutePath())) {}

QString Sustitucion::Preparacion() const
{
    return carpeta_ + u'/' + nombrePreparacion;
}

Resultado Sustitucion::Empieza()
{
    if (Resultado r = Recupera(carpeta_); !r)
        return r;
    if (::mkdir(QFile::encodeName(Preparacion()).constData(), 0777) != 0)
        return Resultado::Falla(
            QStringLiteral("No se puede crear la carpeta %1.").arg(QDir::toNativeSeparators(Preparacion())));
    return {};
}

Resultado Sustitucion::Confirma(const QStringList &relativas)
{
    const Descriptor preparacion(abre(Preparacion()));
    if (preparacion.fd < 0)
        return Resultado::Falla(QStringLiteral("No se puede abrir la carpeta %1.").arg(QDir::toNativeSeparators(Preparacion())));
    QByteArray texto;
    for (const QString &r : relativas) {
        if (const QString m = MotivoRechazo(r); !m.isEmpty())
            return Resultado::Falla(m);
        // Refused now, while nothing is replaced, rather than half way.
        if (!caminoLimpio(carpeta_, r))
            return Resultado::Falla(QStringLiteral("No se puede poner %1 en su sitio: una carpeta del camino es un enlace o "
                                                   "no es una carpeta.")
                                        .arg(QDir::toNativeSeparators(carpeta_ + u'/' + r)));
        // The staged file and its folder on the disk before the list names them.
        const Partes p = partes(r);
        const Descriptor carpeta(detalle::AbreCarpeta(preparacion.fd, p.carpeta));
        const Descriptor fichero(carpeta.fd < 0 ? -1
                                                : ::openat(carpeta.fd, p.nombre.constData(),
                                                           O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (fichero.fd < 0 || ::fsync(fichero.fd) != 0 || ::fsync(carpeta.fd) != 0)
            return Resultado::Falla(QStringLiteral("No se puede leer %1.").arg(QDir::toNativeSeparators(Preparacion() + u'/' + r)));
        texto += r.toUtf8() + '\n';
    }
    const QString lista = carpeta_ + u'/' + nombreLista;
    QFile f;
    if (Resultado r = CreaNuevo(f, lista + QStringLiteral(".part")); !r)
        return r;
    const bool escrito = f.write(texto) == texto.size() && f.flush() && ::fsync(f.handle()) == 0;
    f.close();
    const Descriptor raiz(abre(carpeta_));
    if (!escrito || raiz.fd < 0
        || ::rename(QFile::encodeName(lista + QStringLiteral(".part")).constData(), QFile::encodeName(lista).constData()) != 0
        || ::fsync(raiz.fd) != 0) {
        QFile::remove(lista + QStringLiteral(".part"));
        QFile::remove(lista);
        return Resultado::Falla(QStringLiteral("No se puede escribir %1.").arg(QDir::toNativeSeparators(lista)));
    }
    return {};
}

Resultado Sustitucion::Aplica(QStringList *hechos, QStringList *pendientes)
{
    if (hechos)
        hechos->clear();
    if (pendientes)
        pendientes->clear();
    const QString lista = carpeta_ + u'/' + nombreLista;
    QFile f(lista);
    if (!f.open(QIODevice::ReadOnly))
        return Resultado::Falla(QStringLiteral("No se puede leer %1.").arg(QDir::toNativeSeparators(lista)));
    QStringList relativas;
    for (const QByteArray &linea : f.readAll().split('\n'))
        if (!linea.isEmpty())
            relativas << QString::fromUtf8(linea);
    f.close();
    const Descriptor raiz(abre(carpeta_));
    const Descriptor preparacion(abre(Preparacion()));
    QString error;
    for (qsizetype i = 0; i < relativas.size() && error.isEmpty(); ++i) {
        const QString &r = relativas[i];
        const QString destino = carpeta_ + u'/' + r;
        if (const QString m = MotivoRechazo(r); !m.isEmpty()) {
            error = m;
        } else if (!existe(Preparacion() + u'/' + r)) {
            // Already swapped by the run that was cut.
        } else {
            const Partes p = partes(r);
            const Descriptor de(preparacion.fd < 0 ? -1 : detalle::AbreCarpeta(preparacion.fd, p.carpeta));
            const Descriptor a(raiz.fd < 0 ? -1 : detalle::AbreCarpeta(raiz.fd, p.carpeta));
            if (de.fd < 0 || a.fd < 0) {
                error = falla(destino, errno);
            } else {
                // The old file first, then its journal: a database never sits
                // beside a journal that is not its own.
                int e = 0;
                if (::unlinkat(a.fd, p.nombre.constData(), 0) != 0 && errno != ENOENT)
                    e = errno;
                for (const char *sufijo : sufijosDeDiario)
                    if (e == 0 && ::unlinkat(a.fd, (p.nombre + sufijo).constData(), 0) != 0 && errno != ENOENT)
                        e = errno;
                if (e == 0 && ::renameat(de.fd, p.nombre.constData(), a.fd, p.nombre.constData()) != 0)
                    e = errno;
                if (e == 0)
                    ::fsync(a.fd);
                if (e != 0)
                    error = falla(destino, e);
            }
        }
        if (!error.isEmpty()) {
            if (pendientes)
                *pendientes = relativas.mid(i);
        } else if (hechos) {
            *hechos << r;
        }
    }
    if (!error.isEmpty())
        return Resultado::Falla(error);
    // Gone in this order: the list last but for the emptied staging folder.
    ::unlink(QFile::encodeName(lista).constData());
    if (raiz.fd >= 0)
        ::fsync(raiz.fd);
    quita(Preparacion());
    return {};
}

void Sustitucion::Descarta()
{
    QFile::remove(carpeta_ + u'/' + nombreLista + QStringLiteral(".part"));
    quita(Preparacion());
}

Resultado Sustitucion::Recupera(const QString &carpeta, QStringList *hechos)
{
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
        return {};
    Sustitucion s(carpeta);
    bool esFichero = false;
    if (existe(s.carpeta_ + u'/' + nombreLista, &esFichero) && esFichero)
        return s.Aplica(hechos);
    QFile::remove(s.carpeta_ + u'/' + nombreLista);
    if (existe(s.Preparacion()))
        s.Descarta();
    else
        QFile::remove(s.carpeta_ + u'/' + nombreLista + QStringLiteral(".part"));
    return {};
}

} // namespace torvex::archive
