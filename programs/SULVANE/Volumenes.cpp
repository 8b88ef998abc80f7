/*
 * Maps an archive name on drive A: to numbered folders below the media folder, and splits an
 * archive into such pieces or joins them again. RutaEnVolumen is the one place where a piece's
 * path is made, so writing, joining and the existence test agree on it. The media folder is read
 * from the settings at each call, so it must not change while a set is being written or joined.
 */
#include "programs/SULVANE/Volumenes.h"

#include "platform/archive/Archivo.h"
#include "platform/archive/DestinoEscritura.h"
#include "programs/SULVANE/AjustesCopia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <vector>

namespace torvex::sulvane {

namespace {

// Drops the first three characters without looking at them, so the name must already have passed
// EsDisquete. Separators are unified before the check: "A:\copias\a.zip" gives "copias/a.zip", and
// a refused name gives "".
QString nombreEnUnidad(const QString &nombre)
{
    QString resto = nombre.mid(3);
    resto.replace(u'\\', u'/');
    return archive::MotivoRechazo(resto).isEmpty() ? resto : QString();
}

// Copies exactly the bytes asked for, at most 1 MiB at a time. A source that ends early or a short
// write is a failure; zero bytes succeed.
bool copiaBloques(QFile &de, QFile &a, qint64 cuantos)
{
    while (cuantos > 0) {
        const QByteArray b = de.read(std::min<qint64>(cuantos, 1 << 20));
        if (b.isEmpty() || a.write(b) != b.size())
            return false;
        cuantos -= b.size();
    }
    return true;
}

} // namespace

bool EsDisquete(const QString &nombre)
{
    const QString n = nombre.left(3).toUpper();
    return n == QLatin1String("A:\\") || n == QLatin1String("A:/");
}

// Volume 2 of "A:\copias\a.zip" is "Disco2/copias/a.zip" below the media folder.
QString RutaEnVolumen(const QString &nombre, int volumen)
{
    const QString unidad = LeeCarpetaDisquete();
    const QString resto = nombreEnUnidad(nombre);
    if (unidad.isEmpty() || resto.isEmpty())
        return {};
    return unidad + QStringLiteral("/Disco") + QString::number(volumen) + u'/' + resto;
}

bool UnidadLista()
{
    const QString unidad = LeeCarpetaDisquete();
    return !unidad.isEmpty() && QFileInfo(unidad).isDir() && QFileInfo(unidad).isWritable();
}

bool ExisteConjunto(const QString &nombre)
{
    const QString primera = RutaEnVolumen(nombre, 1);
    return !primera.isEmpty() && QFileInfo(primera).isFile();
}

bool UneVolumenes(const QString &nombre, const QString &destino)
{
    if (!ExisteConjunto(nombre))
        return false;
    QFile salida(destino);
    if (!salida.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (int n = 1;; ++n) {
        QFile pieza(RutaEnVolumen(nombre, n));
        // The first piece that can't be opened ends the set: with 1, 2 and 4 present only 1 and 2
        // are joined, and the listing below has to tell whether that is whole.
        if (!pieza.open(QIODevice::ReadOnly))
            break;
        if (!copiaBloques(pieza, salida, pieza.size()))
            return false;
    }
    // Closed first so that buffered bytes are on file when the archive is read back by its path.
    salida.close();
    return bool(archive::Lista(destino, nullptr));
}

Reparto EscribeVolumenes(const QString &fuente, const QString &nombre, qint64 capacidad,
                         const std::function<bool(int disco)> &pideDisco, int *volumenes)
{
    QFile de(fuente);
    // The capacity must be positive, as it is the divisor below.
    if (capacidad <= 0 || RutaEnVolumen(nombre, 1).isEmpty() || !de.open(QIODevice::ReadOnly))
        return Reparto::Fallo;
    // Rounds up: 2500 bytes at 1000 each give (2500 + 999) / 1000 = 3 volumes. An empty source
    // still gives one.
    const int total = int(std::max<qint64>(1, (de.size() + capacidad - 1) / capacidad));
    // Each volume through the one writer: a set cut short (a kill) leaves
    // only its hidden new files, cleared by the next write there or start;
    // one that fails or is cancelled takes its own away.
    std::vector<std::unique_ptr<archive::DestinoEscritura>> piezas;
    for (int n = 1; n <= total; ++n) {
        if (n > 1 && pideDisco && !pideDisco(n))
            return Reparto::Cancelado;
        const QString ruta = RutaEnVolumen(nombre, n);
        QDir().mkpath(QFileInfo(ruta).path());
        piezas.push_back(std::make_unique<archive::DestinoEscritura>(ruta, QStringList{}));
        archive::DestinoEscritura &pieza = *piezas.back();
        // Each piece takes the capacity or what is left, here 1000, 1000 and 500. The flush brings
        // out write errors before any piece is put in place.
        if (!pieza.Abre() || !copiaBloques(de, pieza.Fichero(), std::min(capacidad, de.size() - de.pos()))
            || !pieza.Fichero().flush())
            return Reparto::Fallo;
    }
    // Never over what was put at the volume's name meanwhile: a link, a pipe, a device.
    for (const auto &pieza : piezas)
        if (!pieza->Coloca())
            return Reparto::Fallo;
    // A volume left from a longer set would join onto this one.
    for (int n = total + 1; QFile::exists(RutaEnVolumen(nombre, n)); ++n)
        QFile::remove(RutaEnVolumen(nombre, n));
    // Set only on success; the caller's value is untouched otherwise.
    if (volumenes)
        *volumenes = total;
    return Reparto::Hecho;
}

} // namespace torvex::sulvane
