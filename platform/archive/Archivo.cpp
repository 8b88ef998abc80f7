/*
 * Lists, writes, checks and extracts zip archives through QuaZip, holding what an archive declares
 * against what it really contains. An archive may carry an entry named EntradaListaPropia with the
 * sizes of its other entries: Escribe fills it with the bytes it copied, and Comprueba and Extrae
 * compare the headers with it. MotivoRechazo judges names and MotivoRechazoTamano sizes, before an
 * extraction writes any file. Writing to a path and extracting both use temporary names and rename
 * at the end, and Extrae notes each step so that a failure can be undone.
 */
#include "platform/archive/Archivo.h"

#include "platform/archive/Descriptores.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <quazipnewinfo.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

namespace torvex::archive {


namespace {

using detalle::Descriptor;

// Size of one read. It bounds the memory a copy takes and sets how often the progress is reported,
// and with it how soon a cancellation is noticed.
constexpr qint64 Bloque = 256 * 1024;

// The high half is a Unix st_mode: 0xA1FF0000 gives 0xA1FF, whose type bits, 0xA000, are those of
// a symbolic link.
bool esEnlace(const QuaZipFileInfo64 &info)
{
    // Unix attributes live in the high half when the archive was made there.
    return ((info.externalAttr >> 16) & S_IFMT) == S_IFLNK;
}

EntradaZip entradaDe(const QuaZipFileInfo64 &info)
{
    EntradaZip e;
    e.nombre = info.name;
    // The header's sizes are unsigned. One beyond the range of qint64 comes out negative here, and
    // MotivoRechazoTamano reports that as damage.
    e.tamano = qint64(info.uncompressedSize);
    e.comprimido = qint64(info.compressedSize);
    e.crc = info.crc;
    e.fecha = info.dateTime;
    // Zip has no separate folder record; a name ending in a slash stands for one.
    e.carpeta = info.name.endsWith(u'/');
    e.enlace = esEnlace(info);
    // Only archives made on a system with permissions carry them.
    if ((info.externalAttr >> 16) != 0)
        e.permisos = info.getPermissions();
    return e;
}

QString falloZip(const QString &zip, int codigo)
{
    return QStringLiteral("No se puede leer el archivo %1 (error %2).").arg(QDir::toNativeSeparators(zip)).arg(codigo);
}

// Copies a device into another in blocks, counting for the progress; more
// than `limite` bytes (when not negative) is a failure.
bool copia(QIODevice &de, QIODevice &a, qint64 &hecho, qint64 total, const Progreso &progreso, bool *cancelado,
           qint64 limite = -1)
{
    // An empty read means either the end or an error, and atEnd() tells them apart. `copiados`
    // counts this copy alone, for the limit, while `hecho` runs on over all the files, for the
    // progress.
    QByteArray buf;
    qint64 copiados = 0;
    while (true) {
        buf = de.read(Bloque);
        if (buf.isEmpty())
            return de.atEnd();
        copiados += buf.size();
        // Tested before writing, so the block that crosses the limit does not reach the target:
        // with a limit of 10 bytes and a first block of 12, nothing is written.
        if (limite >= 0 && copiados > limite)
            return false;
        if (a.write(buf) != buf.size())
            return false;
        hecho += buf.size();
        // Cancelling and failing both return false; `cancelado` is what lets the caller choose the
        // right message.
        if (progreso && !progreso(hecho, total)) {
            *cancelado = true;
            return false;
        }
    }
}

// Takes over `fd` whatever happens: `f` closes it once open, and it is closed here if opening
// fails. A negative `fd` is simply a failure, so the call that creates the file can be passed
// straight in.
bool abreEn(QFile &f, int fd)
{
    if (fd < 0)
        return false;
    if (!f.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

// Rounds up, so that a small amount does not read as nothing: 1 byte gives "1" and 1048577 bytes
// give "2".
QString enMegas(qint64 bytes)
{
    return QString::number((bytes + 1024 * 1024 - 1) / (1024 * 1024));
}

} // namespace

Resultado CreaNuevo(QFile &f, const QString &ruta)
{
    if (abreEn(f, detalle::CreaNuevoEn(AT_FDCWD, QFile::encodeName(ruta))))
        return {};
    return Resultado::Falla(QStringLiteral("No se puede crear %1: ya hay ahí un enlace u otro objeto que no es un fichero.")
                                .arg(QDir::toNativeSeparators(ruta)));
}

// Says why an entry's name cannot be used, or returns an empty string when it can. It applies both
// to names being written and to names being extracted.
QString MotivoRechazo(const QString &nombre)
{
    static const QRegularExpression unidad(QStringLiteral("^[A-Za-z]:"));
    if (nombre.isEmpty())
        return QStringLiteral("una entrada sin nombre");
    // Refused, not converted: the same name would be one file on Linux and a path with folders on
    // Windows.
    if (nombre.contains(u'\\'))
        return QStringLiteral("«%1» lleva una barra invertida").arg(nombre);
    if (nombre.startsWith(u'/'))
        return QStringLiteral("«%1» es una ruta absoluta").arg(nombre);
    if (unidad.match(nombre).hasMatch())
        return QStringLiteral("«%1» nombra una unidad").arg(nombre);
    for (const QChar c : nombre)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QStringLiteral("«%1» lleva caracteres de control").arg(nombre);
    // Compares whole path parts, so "a/../b" is refused while "a..b" is an ordinary name.
    for (const QString &parte : nombre.split(u'/'))
        if (parte == QLatin1String(".."))
            return QStringLiteral("«%1» sale de la carpeta de destino").arg(nombre);
    return {};
}

// Judges a declared size; an empty string accepts it. Damage and disagreement with the archive's
// own list are refused first. After that, a given `cabe` (not negative) decides together with the
// ratio; without it, a size the list confirms is accepted, and one the list does not mention must
// keep within the ratio.
QString MotivoRechazoTamano(const EntradaZip &e, std::optional<qint64> registrado, qint64 cabe)
{
    if (e.tamano < 0 || e.comprimido < 0)
        return QStringLiteral("La entrada %1 del archivo está dañada.").arg(e.nombre);
    if (registrado && *registrado != e.tamano)
        return QStringLiteral("La entrada %1 del archivo no ocupa lo que dice la lista del propio archivo: está dañada.")
            .arg(e.nombre);
    // An entry within the ratio never needs the room: it may be one the caller does not extract.
    const bool dentroDeLaRazon = e.tamano <= e.comprimido * RazonInflado + HolguraInflado;
    if (cabe >= 0) {
        // Both must fail: a big entry with a believable ratio passes here, because Extrae compares
        // the total of the chosen entries with the free space itself.
        if (e.tamano > cabe && !dentroDeLaRazon)
            return QStringLiteral("La entrada %1 del archivo dice ocupar %2 MB descomprimida, y donde va caben %3 MB: "
                                  "no se extrae.")
                .arg(e.nombre, enMegas(e.tamano), enMegas(cabe));
        return {};
    }
    if (registrado)
        return {};
    // HolguraInflado is the allowance for tiny entries: one with 0 compressed bytes may still
    // declare up to that many.
    if (!dentroDeLaRazon)
        return QStringLiteral("La entrada %1 del archivo dice ocupar %2 bytes descomprimida, más de %3 veces lo que ocupa "
                              "comprimida: no es una copia verdadera.")
            .arg(e.nombre)
            .arg(e.tamano)
            .arg(RazonInflado);
    return {};
}

namespace {

// The list an archive keeps of its own entries' sizes; none (and no
// failure) in an archive written without one. The list itself is held to
// the inflation bound and to a size no list of a backup reaches.
Resultado leeListaPropia(const QString &zip, std::optional<QHash<QString, qint64>> *tamanos)
{
    // The result has three forms: a failure, success with no list, and success with one. The list
    // is assigned at the very end, so a damaged one leaves this empty.
    tamanos->reset();
    QuaZip z(zip);
    z.setZip64Enabled(true);
    if (!z.open(QuaZip::mdUnzip))
        return Resultado::Falla(falloZip(zip, z.getZipError()));
    if (!z.setCurrentFile(EntradaListaPropia, QuaZip::csSensitive))
        return {};
    const auto danada = [] {
        return Resultado::Falla(QStringLiteral("La lista de tamaños del archivo está dañada."));
    };
    QuaZipFileInfo64 info;
    if (!z.getCurrentFileInfo(&info))
        return Resultado::Falla(falloZip(zip, z.getZipError()));
    // 16 MiB, that is 16777216 bytes; the whole list is read into memory, so its size has to be
    // bounded.
    constexpr qint64 MaximoLista = qint64(16) << 20;
    const EntradaZip e = entradaDe(info);
    if (!MotivoRechazoTamano(e).isEmpty() || e.tamano > MaximoLista)
        return danada();
    QuaZipFile f(&z);
    if (!f.open(QIODevice::ReadOnly))
        return danada();
    // One byte more than declared is asked for, so an entry that inflates further shows as a wrong
    // size instead of being cut unnoticed.
    const QByteArray texto = f.read(e.tamano + 1);
    const bool entera = f.getZipError() == UNZ_OK && texto.size() == e.tamano;
    f.close();
    // The error is looked at again after close(), which is where the zip layer compares the CRC of
    // an entry read to its end.
    if (!entera || f.getZipError() != UNZ_OK)
        return danada();
    QHash<QString, qint64> t;
    // Each line is a size, a tab and a name: "1234", tab, "datos/a.mdb" records 1234 bytes for
    // that entry. Neither tab nor line break can occur in a name that Escribe accepts, since
    // MotivoRechazo refuses control characters.
    for (const QByteArray &linea : texto.split('\n')) {
        if (linea.isEmpty())
            continue;
        const qsizetype tab = linea.indexOf('\t');
        bool ok = false;
        const qint64 n = tab > 0 ? linea.left(tab).toLongLong(&ok) : -1;
        const QString nombre = QString::fromUtf8(linea.mid(tab + 1));
        // One bad line or repeated name condemns the whole list, as there would be no telling
        // which size to hold the entry to.
        if (!ok || n < 0 || nombre.isEmpty() || t.contains(nombre))
            return danada();
        t.insert(nombre, n);
    }
    *tamanos = t;
    return {};
}

// Nothing is returned both when the archive has no list and when its list omits this entry;
// MotivoRechazoTamano treats the two alike.
std::optional<qint64> registrado(const std::optional<QHash<QString, qint64>> &lista, const QString &nombre)
{
    if (!lista)
        return std::nullopt;
    const auto it = lista->constFind(nombre);
    if (it == lista->constEnd())
        return std::nullopt;
    return *it;
}

} // namespace

Resultado Lista(const QString &zip, QList<EntradaZip> *entradas)
{
    QuaZip z(zip);
    if (!z.open(QuaZip::mdUnzip))
        return Resultado::Falla(falloZip(zip, z.getZipError()));
    QList<EntradaZip> l;
    for (bool hay = z.goToFirstFile(); hay; hay = z.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!z.getCurrentFileInfo(&info))
            return Resultado::Falla(falloZip(zip, z.getZipError()));
        // The list is the archive's own bookkeeping. Left out here, it is not shown to callers,
        // nor extracted, since Extrae starts from this result.
        if (info.name != EntradaListaPropia)
            l << entradaDe(info);
    }
    // goToNextFile() returns false at the end and on an error alike, so the error code decides
    // whether the listing is complete.
    if (z.getZipError() != UNZ_OK)
        return Resultado::Falla(falloZip(zip, z.getZipError()));
    if (entradas)
        *entradas = l;
    return {};
}

Resultado Escribe(const QString &zip, const QList<Origen> &origenes, int nivel, const Progreso &progreso,
                  const QString &comentario, const std::function<bool(Origen &)> &alEmpezar, bool conLista)
{
    // The temporary file lies beside the final one, so the rename stays within one file system.
    // Until then an older archive at `zip` is untouched and can even serve as the zipOrigen of
    // entries copied into the new one.
    const QString temporal = zip + QStringLiteral(".part");
    QFile destino;
    if (Resultado r = CreaNuevo(destino, temporal); !r)
        return r;
    if (Resultado r = Escribe(destino, zip, origenes, nivel, progreso, comentario, alEmpezar, conLista); !r) {
        QFile::remove(temporal);
        return r;
    }
    // std::rename replaces an existing file in one step on POSIX systems, whereas QFile::rename
    // refuses when the target exists.
    if (std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(zip).constData()) != 0) {
        QFile::remove(temporal);
        return Resultado::Falla(QStringLiteral("No se puede escribir %1.").arg(QDir::toNativeSeparators(zip)));
    }
    return {};
}

// Writes the archive into an open file; `zip` serves just for the messages. On failure the file is
// left incomplete, and removing it is up to the caller, as the other Escribe does.
Resultado Escribe(QFile &destino, const QString &zip, const QList<Origen> &origenes, int nivel,
                  const Progreso &progreso, const QString &comentario, const std::function<bool(Origen &)> &alEmpezar,
                  bool conLista)
{
    qint64 total = 0;
    // A first pass, so that a bad name stops the work before anything is written. It also adds up
    // the total for the progress, except for entries from another archive, whose size is known
    // once they are opened; the total therefore can grow during the run.
    for (const Origen &o : origenes) {
        if (const QString m = MotivoRechazo(o.nombreEnZip); !m.isEmpty())
            return Resultado::Falla(m);
        if (o.nombreEnZip == EntradaListaPropia)
            return Resultado::Falla(QStringLiteral("«%1» es un nombre reservado del archivo.").arg(o.nombreEnZip));
        if (!o.rutaLocal.isEmpty())
            total += QFileInfo(o.rutaLocal).size();
        else if (o.zipOrigen.isEmpty())
            total += o.datos.size();
    }
    // QuaZip closes the file when it is done; this one is for the flush.
    const Descriptor paraDisco(::fcntl(destino.handle(), F_DUPFD_CLOEXEC, 0));
    QuaZip z(&destino);
    // Zip64 allows entries and archives beyond the 4 GB limit of the plain format.
    z.setZip64Enabled(true);
    z.setUtf8Enabled(true);
    z.setCommentCodec("UTF-8");
    if (!z.open(QuaZip::mdCreate))
        return Resultado::Falla(QStringLiteral("No se puede crear el archivo %1.").arg(QDir::toNativeSeparators(zip)));
    if (!comentario.isEmpty())
        z.setComment(comentario);
    qint64 hecho = 0;
    bool cancelado = false;
    QString error;
    QByteArray lista; // the sizes as counted here, not as the zip layer declares them
    for (const Origen &dado : origenes) {
        // A copy, because alEmpezar may alter the origin just before it is read; the caller's list
        // stays as it was.
        Origen o = dado;
        if (alEmpezar && !alEmpezar(o)) {
            error = QStringLiteral("No se puede leer %1.").arg(o.nombreEnZip);
            break;
        }
        QuaZipFile f(&z);
        QuaZipNewInfo info(o.nombreEnZip);
        std::unique_ptr<QIODevice> fuente;
        std::unique_ptr<QuaZip> otro;
        if (!o.rutaLocal.isEmpty()) {
            info = QuaZipNewInfo(o.nombreEnZip, o.rutaLocal);
            auto *archivo = new QFile(o.rutaLocal);
            fuente.reset(archivo);
            if (!archivo->open(QIODevice::ReadOnly)) {
                error = QStringLiteral("No se puede leer %1.").arg(QDir::toNativeSeparators(o.rutaLocal));
                break;
            }
        } else if (!o.zipOrigen.isEmpty()) {
            otro = std::make_unique<QuaZip>(o.zipOrigen);
            otro->setZip64Enabled(true);
            QuaZipFileInfo64 previa;
            if (!otro->open(QuaZip::mdUnzip) || !otro->setCurrentFile(o.nombreEnZip, QuaZip::csSensitive)
                || !otro->getCurrentFileInfo(&previa)) {
                error = QStringLiteral("No se puede leer %1 del archivo anterior.").arg(o.nombreEnZip);
                break;
            }
            // The entry is inflated and compressed anew, so its date and attributes have to be
            // carried over by hand to stay as they were.
            info.dateTime = previa.dateTime;
            info.externalAttr = previa.externalAttr;
            auto *entrada = new QuaZipFile(otro.get());
            fuente.reset(entrada);
            if (!entrada->open(QIODevice::ReadOnly)) {
                error = QStringLiteral("No se puede leer %1 del archivo anterior.").arg(o.nombreEnZip);
                break;
            }
            total += entrada->usize();
        }
        // Level 0 stores: a deflate stream at level 0 only adds overhead.
        if (!f.open(QIODevice::WriteOnly, info, nullptr, 0, nivel == 0 ? 0 : Z_DEFLATED, nivel)) {
            error = QStringLiteral("No se puede escribir %1 en el archivo.").arg(o.nombreEnZip);
            break;
        }
        bool bien = true;
        const qint64 antes = hecho;
        if (fuente) {
            bien = copia(*fuente, f, hecho, total, progreso, &cancelado);
            fuente->close();
            // The source has been closed by now, which is when the zip layer reports a CRC that
            // does not match. The cast holds because `otro` is set just in the branch that makes
            // `fuente` a QuaZipFile.
            if (bien && otro && static_cast<QuaZipFile *>(fuente.get())->getZipError() != UNZ_OK)
                bien = false;
        } else {
            // Data held in memory goes in with one write, so the progress hears of it once, and a
            // cancellation is noticed after it.
            bien = f.write(o.datos) == o.datos.size();
            hecho += o.datos.size();
            if (bien && progreso && !progreso(hecho, total)) {
                cancelado = true;
                bien = false;
            }
        }
        f.close();
        if (!bien || f.getZipError() != ZIP_OK) {
            error = cancelado ? QStringLiteral("Cancelado por el usuario.")
                              : QStringLiteral("No se puede escribir %1 en el archivo.").arg(o.nombreEnZip);
            break;
        }
        lista += QByteArray::number(hecho - antes) + '\t' + o.nombreEnZip.toUtf8() + '\n';
    }
    // Written last, because the sizes are known once every entry has been copied. After an error
    // it is left out, as the archive is going to be reported as failed anyway.
    if (error.isEmpty() && conLista) {
        QuaZipFile f(&z);
        bool bien = f.open(QIODevice::WriteOnly, QuaZipNewInfo(EntradaListaPropia), nullptr, 0, Z_DEFLATED, 9)
                    && f.write(lista) == lista.size();
        f.close();
        if (!bien || f.getZipError() != ZIP_OK)
            error = QStringLiteral("No se puede escribir la lista de tamaños en el archivo.");
    }
    // Closing writes the central directory, without which a zip cannot be read. The flush to disk
    // has to come after it, and through the duplicated descriptor, since `destino` is closed by
    // then.
    z.close();
    if (error.isEmpty() && (z.getZipError() != ZIP_OK || ::fsync(paraDisco.fd) != 0))
        error = QStringLiteral("No se puede terminar el archivo %1.").arg(QDir::toNativeSeparators(zip));
    if (!error.isEmpty())
        return Resultado::Falla(error);
    return {};
}

Resultado Comentario(const QString &zip, QString *comentario)
{
    QuaZip z(zip);
    // Must be the codec Escribe sets, or accented letters in the comment come back wrong.
    z.setCommentCodec("UTF-8");
    if (!z.open(QuaZip::mdUnzip))
        return Resultado::Falla(falloZip(zip, z.getZipError()));
    if (comentario)
        *comentario = z.getComment();
    return {};
}

// Reads every entry to its end without writing anything. It compares three things: the declared
// sizes with the archive's list, the bytes read with the declared sizes, and the list's names with
// the entries present.
Resultado Comprueba(const QString &zip, qint64 cabe)
{
    std::optional<QHash<QString, qint64>> lista;
    if (Resultado r = leeListaPropia(zip, &lista); !r)
        return r;
    QSet<QString> vistas;
    QuaZip z(zip);
    if (!z.open(QuaZip::mdUnzip))
        return Resultado::Falla(falloZip(zip, z.getZipError()));
    for (bool hay = z.goToFirstFile(); hay; hay = z.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!z.getCurrentFileInfo(&info))
            return Resultado::Falla(falloZip(zip, z.getZipError()));
        const EntradaZip e = entradaDe(info);
        vistas.insert(e.nombre);
        if (const QString m = MotivoRechazoTamano(e, registrado(lista, e.nombre), cabe); !m.isEmpty())
            return Resultado::Falla(m);
        QuaZipFile f(&z);
        if (!f.open(QIODevice::ReadOnly))
            return Resultado::Falla(QStringLiteral("La entrada %1 del archivo no se puede leer.").arg(e.nombre));
        qint64 leidos = 0;
        // Never inflated past what it declares.
        for (QByteArray b = f.read(Bloque); !b.isEmpty() && leidos <= e.tamano; b = f.read(Bloque))
            leidos += b.size();
        // All three are needed: a truncated entry falls short of its size, an overlong one is not
        // at its end or exceeds it, and broken compressed data leaves an error code.
        const bool entera = f.getZipError() == UNZ_OK && f.atEnd() && leidos == e.tamano;
        f.close();
        // Closing a fully read entry checks its CRC.
        if (!entera || f.getZipError() != UNZ_OK)
            return Resultado::Falla(QStringLiteral("La entrada %1 del archivo está dañada.").arg(e.nombre));
    }
    if (z.getZipError() != UNZ_OK)
        return Resultado::Falla(falloZip(zip, z.getZipError()));
    // The loop above sees just the entries that are there. An entry lost from the archive shows up
    // from this side, as a listed name that was not met.
    if (lista)
        for (auto it = lista->cbegin(); it != lista->cend(); ++it)
            if (!vistas.contains(it.key()))
                return Resultado::Falla(QStringLiteral("Falta la entrada %1 en el archivo.").arg(it.key()));
    return {};
}

Resultado Extrae(const QString &zip, const QString &destino, const std::function<bool(const EntradaZip &)> &elige,
                 QStringList *escritos, const Progreso &progreso)
{
    Extraccion como;
    como.elige = elige;
    como.escritos = escritos;
    como.progreso = progreso;
    return Extrae(zip, destino, como);
}

namespace {

// A file of an extraction on its way in: written whole under its temporary
// name, then (when one was there) the old file kept under a second name,
// then renamed into place.
struct Entrante {
    QString carpeta; // relative to the target
    // Three names in the same folder. For "a.mdb" they are "a.mdb", "a.mdb.part" for the new
    // content and "a.mdb.anterior.part" for the old file.
    QByteArray base, temporal, anterior;
    QString ruta;
    bool habia = false;
    // How far the file has got, which is what deshazExtraccion goes by: Escrito has its temporary
    // file, Guardado also has the old file under its second name, and Colocado has the new content
    // in place.
    enum { Escrito, Guardado, Colocado } paso = Escrito;
};

// Makes `carpeta` and the folders above it that are missing; `creadas` gets
// each one made, outermost first.
bool creaCamino(const QString &carpeta, QStringList *creadas)
{
    // Climbs from the target until something exists. With "/a" present and "/a/b/c" wanted,
    // `faltan` becomes "/a/b", "/a/b/c", the order in which they can be made.
    QStringList faltan;
    QString c = QDir::cleanPath(QDir(carpeta).absolutePath());
    struct stat st {};
    while (::lstat(QFile::encodeName(c).constData(), &st) != 0) {
        faltan.prepend(c);
        const QString padre = QFileInfo(c).path();
        // The root is its own parent; without this stop the climb would not end.
        if (padre == c)
            break;
        c = padre;
    }
    for (const QString &f : std::as_const(faltan)) {
        // EEXIST is no failure: the folder may have appeared since it was looked for.
        if (::mkdir(QFile::encodeName(f).constData(), 0777) != 0 && errno != EEXIST)
            return false;
        *creadas << f;
    }
    return true;
}

// Puts the target back as it was: the files placed out, the old ones back,
// the temporary names and the folders made gone.
void deshazExtraccion(int raiz, QList<Entrante> &entrantes, const QStringList &carpetas, const QStringList &camino)
{
    for (auto it = entrantes.rbegin(); it != entrantes.rend(); ++it) {
        // Folders are opened again from the root descriptor, without creating any. One that cannot
        // be opened is passed over, so the remaining files are still put back.
        const Descriptor c(raiz < 0 ? -1 : detalle::AbreCarpeta(raiz, it->carpeta, false));
        if (c.fd < 0)
            continue;
        if (it->paso == Entrante::Colocado) {
            // The rename puts the old file over the new one in a single step. Where there was no
            // old file, the new one is removed instead.
            if (it->habia)
                ::renameat(c.fd, it->anterior.constData(), c.fd, it->base.constData());
            else
                ::unlinkat(c.fd, it->base.constData(), 0);
        } else if (it->paso == Entrante::Guardado) {
            // Kept by a link, the old file is still in place; by a rename, it goes back.
            struct stat st {};
            if (::fstatat(c.fd, it->base.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                ::renameat(c.fd, it->anterior.constData(), c.fd, it->base.constData());
        }
        ::unlinkat(c.fd, it->temporal.constData(), 0);
        ::unlinkat(c.fd, it->anterior.constData(), 0);
    }
    // Innermost folders first, as a folder must be empty to be removed. One that has meanwhile
    // received other files is kept, because the system refuses to remove it.
    for (auto it = carpetas.crbegin(); it != carpetas.crend(); ++it)
        if (raiz >= 0)
            ::unlinkat(raiz, QFile::encodeName(*it).constData(), AT_REMOVEDIR);
    for (auto it = camino.crbegin(); it != camino.crend(); ++it)
        ::rmdir(QFile::encodeName(*it).constData());
}

} // namespace

// Works in three stages: names, sizes and room are checked for all the chosen entries; then each
// file is written whole under a temporary name; then they are renamed into place one after
// another. A return at any point before `terminada` is set undoes what has been done so far.
Resultado Extrae(const QString &zip, const QString &destino, const Extraccion &como)
{
    if (como.escritos)
        como.escritos->clear();
    if (como.cancelado)
        *como.cancelado = false;
    QList<EntradaZip> entradas;
    if (Resultado r = Lista(zip, &entradas); !r)
        return r;
    std::optional<QHash<QString, qint64>> lista;
    if (Resultado r = leeListaPropia(zip, &lista); !r)
        return r;
    QStringList camino;   // the target's own folders this extraction made
    QStringList carpetas; // the folders made below it
    QList<Entrante> entrantes;
    Descriptor carpetaRaiz(-1);
    bool terminada = false;
    // Runs the undo on every early return. It is declared after the lists and the root descriptor
    // because locals are destroyed in reverse order: they must still be alive, and the descriptor
    // open, when it runs.
    struct AlSalir {
        std::function<void()> f;
        ~AlSalir() { f(); }
    } alSalir{[&] {
        if (!terminada)
            deshazExtraccion(carpetaRaiz.fd, entrantes, carpetas, camino);
    }};
    if (!creaCamino(destino, &camino))
        return Resultado::Falla(QStringLiteral("No se puede crear la carpeta %1.").arg(QDir::toNativeSeparators(destino)));
    // Taken after the folder has been made, since canonicalFilePath() gives an empty string for a
    // path that does not exist.
    const QString raiz = QFileInfo(destino).canonicalFilePath();
    // Checked whole before the first byte is written.
    QList<std::pair<EntradaZip, QString>> elegidas; // entry, name below the target
    QSet<QString> vistos;
    qint64 total = 0;
    for (const EntradaZip &e : entradas) {
        if (como.elige && !como.elige(e))
            continue;
        // A link could make a later entry land outside the target, so one chosen link stops the
        // whole extraction.
        if (e.enlace)
            return Resultado::Falla(QStringLiteral("«%1» es un enlace; el archivo no se extrae.").arg(e.nombre));
        if (const QString m = MotivoRechazo(e.nombre); !m.isEmpty())
            return Resultado::Falla(m + QStringLiteral("; el archivo no se extrae."));
        // The caller may send an entry to another name. That name is held to the same rules as the
        // archive's, and it is the one used for the duplicate check below.
        const QString nombre = como.destinoDe ? como.destinoDe(e) : e.nombre;
        if (const QString m = MotivoRechazo(nombre); !m.isEmpty())
            return Resultado::Falla(m + QStringLiteral("; el archivo no se extrae."));
        // Names resolve without regard to case: two spellings are one file.
        const QString clave = nombre.endsWith(u'/') ? nombre.chopped(1).toLower() : nombre.toLower();
        if (vistos.contains(clave))
            return Resultado::Falla(
                QStringLiteral("«%1» está más de una vez en el archivo; el archivo no se extrae.").arg(e.nombre));
        vistos.insert(clave);
        elegidas << std::pair{e, nombre};
        total += e.tamano;
    }
    // A file's temporary names are its own: no other entry may be one.
    for (const QString &clave : std::as_const(vistos))
        for (const char *sufijo : {".part", ".anterior.part"})
            if (clave.endsWith(QLatin1String(sufijo)) && vistos.contains(clave.chopped(qsizetype(std::strlen(sufijo)))))
                return Resultado::Falla(
                    QStringLiteral("«%1» lleva el nombre temporal de otra entrada; el archivo no se extrae.").arg(clave));
    // A negative value means the free space is not known, and the two checks below are then
    // skipped.
    const qint64 libre =
        como.espacioLibre ? como.espacioLibre(raiz) : QStorageInfo(raiz).bytesAvailable();
    if (libre >= 0 && total > libre)
        return Resultado::Falla(QStringLiteral("No hay sitio en %1 para extraer el archivo: necesita %2 MB y quedan %3 MB.")
                                    .arg(QDir::toNativeSeparators(raiz), enMegas(total), enMegas(libre)));
    // Room that must remain free afterwards; a negative margin counts as none. With 500 MB free
    // and a margin of 100, a total of 450 passes the first check but not the second.
    const qint64 margen = std::max<qint64>(como.margenLibre, 0);
    if (libre >= 0 && total > libre - margen)
        return Resultado::Falla(QStringLiteral("No hay sitio en %1 para extraer el archivo: necesita %2 MB y quedan %3 MB, "
                                               "de los que %4 MB han de quedar libres para que los demás puestos puedan "
                                               "seguir grabando.")
                                    .arg(QDir::toNativeSeparators(raiz), enMegas(total), enMegas(libre), enMegas(margen)));
    // -1 leaves the sizes to the list and the ratio. Otherwise the bound is the free room less the
    // margin, or the largest number when the free space is unknown, so that it refuses nothing.
    const qint64 cabe = !como.cotaPorEspacio ? -1 : libre >= 0 ? libre - margen : std::numeric_limits<qint64>::max();
    for (const auto &[e, nombre] : std::as_const(elegidas))
        if (const QString m = MotivoRechazoTamano(e, registrado(lista, e.nombre), cabe); !m.isEmpty())
            return Resultado::Falla(m);
    carpetaRaiz.fd = detalle::AbreRaiz(raiz);
    if (carpetaRaiz.fd < 0)
        return Resultado::Falla(QStringLiteral("No se puede abrir la carpeta %1.").arg(QDir::toNativeSeparators(raiz)));
    QuaZip z(zip);
    if (!z.open(QuaZip::mdUnzip))
        return Resultado::Falla(falloZip(zip, z.getZipError()));
    // The entry, made current, open in `f` for reading.
    const auto abre = [&](QuaZipFile &f, const EntradaZip &e) {
        // `z` has one current entry, which this call moves; the entry opened before has to be
        // closed by then.
        if (!z.setCurrentFile(e.nombre, QuaZip::csSensitive))
            return Resultado::Falla(falloZip(zip, z.getZipError()));
        if (!f.open(QIODevice::ReadOnly))
            return Resultado::Falla(QStringLiteral("La entrada %1 del archivo no se puede leer.").arg(e.nombre));
        return Resultado{};
    };
    // What each entry starts with, before a byte is written: a bomb of
    // zeros named like a database goes no further.
    if (como.motivoInicio)
        for (const auto &[e, nombre] : std::as_const(elegidas)) {
            if (e.carpeta || nombre.endsWith(u'/'))
                continue;
            QuaZipFile f(&z);
            if (Resultado r = abre(f, e); !r)
                return r;
            // At most InicioEntrada bytes are inflated, less for a shorter entry. The entry is
            // opened anew for the real copy, which starts from its first byte again.
            const QByteArray inicio = f.read(std::min(InicioEntrada, e.tamano));
            f.close();
            if (const QString m = como.motivoInicio(e, inicio); !m.isEmpty())
                return Resultado::Falla(m);
        }
    qint64 hecho = 0;
    bool cancelado = false;
    const auto cancela = [&]() {
        if (como.cancelado)
            *como.cancelado = true;
        return Resultado::Falla(QStringLiteral("Cancelado por el usuario."));
    };
    const auto noCabe = [](const EntradaZip &e) {
        return Resultado::Falla(QStringLiteral("«%1» no cabe en la carpeta de destino.").arg(e.nombre));
    };
    // Every file whole under its temporary name first.
    for (const auto &[e, nombre] : elegidas) {
        // Either name may mark a folder, since destinoDe can give an entry a name that ends in a
        // slash.
        const bool esCarpeta = e.carpeta || nombre.endsWith(u'/');
        const QString relativa = esCarpeta ? nombre.chopped(1) : nombre;
        // For "a/b/c.mdb" the last slash is at 3, giving folder "a/b" and name "c.mdb". Without a
        // slash the position is -1: the folder becomes empty, meaning the target itself, and the
        // name starts at 0.
        const qsizetype barra = relativa.lastIndexOf(u'/');
        const QString dentro = esCarpeta ? relativa : relativa.left(std::max<qsizetype>(barra, 0));
        // Makes the missing folders on the way and notes them in `carpetas`, from which the undo
        // removes them.
        const Descriptor carpeta(detalle::AbreCarpeta(carpetaRaiz.fd, dentro, true, &carpetas));
        if (carpeta.fd < 0)
            return noCabe(e);
        if (esCarpeta)
            continue;
        const QString ruta = QDir(raiz).filePath(relativa);
        const QByteArray base = QFile::encodeName(relativa.mid(barra + 1));
        struct stat st {};
        // The link itself is examined, not what it points to. A link or folder in the file's place
        // is therefore no regular file, and the extraction stops.
        const bool hay = ::fstatat(carpeta.fd, base.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (hay && !S_ISREG(st.st_mode))
            return noCabe(e);
        if (como.alEmpezar)
            como.alEmpezar(e);
        if (como.siExiste) {
            // With existentesEn set, the question is about the file of the same relative name in
            // that other folder, and `hay`, which tells of the target, does not answer it.
            const QString existente = como.existentesEn.isEmpty() ? ruta : QDir(como.existentesEn).filePath(relativa);
            if (como.existentesEn.isEmpty() ? hay : QFileInfo::exists(existente)) {
                const SiExiste s = como.siExiste(existente);
                if (s == SiExiste::Cancela)
                    return cancela();
                if (s == SiExiste::Conserva) {
                    // A kept file counts as done, so that the progress can still reach the total.
                    hecho += e.tamano;
                    continue;
                }
            }
        }
        QuaZipFile f(&z);
        if (Resultado r = abre(f, e); !r)
            return r;
        Entrante w;
        w.carpeta = dentro;
        w.base = base;
        w.temporal = base + ".part";
        w.anterior = base + ".anterior.part";
        w.ruta = ruta;
        w.habia = hay;
        QFile salida;
        if (!abreEn(salida, detalle::CreaNuevoEn(carpeta.fd, w.temporal)))
            return Resultado::Falla(
                QStringLiteral("No se puede escribir %1: ya hay ahí un enlace u otro objeto que no es un fichero.")
                    .arg(QDir::toNativeSeparators(ruta + QStringLiteral(".part"))));
        // Noted once its temporary file exists and before the copy begins, so that a copy that
        // breaks off halfway is cleaned up as well.
        entrantes << w;
        const qint64 antes = hecho;
        const bool copiado = copia(f, salida, hecho, total, como.progreso, &cancelado, e.tamano);
        // The copy stops beyond e.tamano bytes, and this demands that it also reached them: the
        // file has exactly the declared size or the extraction fails.
        const bool entera = copiado && f.getZipError() == UNZ_OK && hecho - antes == e.tamano;
        f.close();
        // The error code is read again after close() for the CRC. flush() hands Qt's own buffer to
        // the system, without which the fsync below would miss the last bytes.
        bool sano = entera && f.getZipError() == UNZ_OK && salida.flush();
        if (sano && e.permisos && !como.modoDeFicheroNuevo) {
            // Qt keeps owner, group and others in separate hexadecimal digits: 0x6044 becomes
            // 0644. Read and write for the owner are added whatever the archive says, so the file
            // is not locked against its own user.
            const uint p = uint(e.permisos | QFile::ReadOwner | QFile::WriteOwner);
            ::fchmod(salida.handle(), mode_t(((p >> 12) & 7) << 6 | ((p >> 4) & 7) << 3 | (p & 7)));
        }
        // On the disk before the name is: a crash never leaves a short file.
        sano = sano && ::fsync(salida.handle()) == 0;
        salida.close();
        if (!sano) {
            if (cancelado)
                return cancela();
            return Resultado::Falla(QStringLiteral("La entrada %1 del archivo está dañada.").arg(e.nombre));
        }
    }
    // Then each into its place; a failure takes back what went in.
    for (Entrante &w : entrantes) {
        // This stage begins when every entry has been read and verified, so damaged data can no
        // longer stop it, just the file system.
        const Descriptor carpeta(detalle::AbreCarpeta(carpetaRaiz.fd, w.carpeta, false));
        bool bien = carpeta.fd >= 0;
        if (bien && w.habia) {
            ::unlinkat(carpeta.fd, w.anterior.constData(), 0);
            // A second name keeps the old file, which stays in place; where
            // the file system has no links, it steps aside instead.
            bien = ::linkat(carpeta.fd, w.base.constData(), carpeta.fd, w.anterior.constData(), 0) == 0
                   || ::renameat(carpeta.fd, w.base.constData(), carpeta.fd, w.anterior.constData()) == 0;
            // Moved forward as soon as the old file has its second name; the undo would otherwise
            // delete that name as a leftover.
            if (bien)
                w.paso = Entrante::Guardado;
        }
        // renameat replaces the old file in one step. Where the old one was kept by a link, the
        // name refers to a complete file, old or new, at every moment.
        bien = bien && ::renameat(carpeta.fd, w.temporal.constData(), carpeta.fd, w.base.constData()) == 0;
        if (!bien)
            return Resultado::Falla(QStringLiteral("No se puede escribir %1.").arg(QDir::toNativeSeparators(w.ruta)));
        w.paso = Entrante::Colocado;
        ::fsync(carpeta.fd);
    }
    // From here on nothing is undone. The old files are deleted after this point because until now
    // they were what an undo would have put back.
    terminada = true;
    for (const Entrante &w : std::as_const(entrantes)) {
        if (w.habia)
            if (const Descriptor carpeta(detalle::AbreCarpeta(carpetaRaiz.fd, w.carpeta, false)); carpeta.fd >= 0)
                ::unlinkat(carpeta.fd, w.anterior.constData(), 0);
        // Filled on success alone, with files that were written; folders and files kept at the
        // caller's choice do not appear.
        if (como.escritos)
            *como.escritos << w.ruta;
    }
    return {};
}

} // namespace torvex::archive
