/*
 * Brings the shipped files into a destination folder by comparing three SHA-256 prints for each:
 * the shipped file's, that of the file in place, and the one recorded when it was last installed.
 * The record is read once at the start, updated as files are handled and saved at the end if it
 * changed.
 */
#include "resources/Recursos.h"

#include "platform/core/ProgramFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace torvex::recursos {

namespace {

const QString Registro = QStringLiteral(".recursos");

QByteArray huella(const QByteArray &datos)
{
    return QCryptographicHash::hash(datos, QCryptographicHash::Sha256).toHex();
}

// A file that cannot be opened reads as empty; ok is what tells it from one that really is empty.
QByteArray lee(const QString &ruta, bool *ok = nullptr)
{
    QFile f(ruta);
    const bool abierto = f.open(QIODevice::ReadOnly);
    if (ok)
        *ok = abierto;
    return abierto ? f.readAll() : QByteArray();
}

// QSaveFile replaces the target only in commit, which fails if a write failed, so an old file
// survives a full disk.
bool escribe(const QString &ruta, const QByteArray &datos)
{
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(datos);
    return f.commit();
}

} // namespace

QStringList InstalaRecursos(const QString &origen, const QString &destino)
{
    QStringList escritos;
    QDir raiz(destino);
    const QString registro = raiz.filePath(Registro);
    // A missing or unreadable record gives an empty object: files in place that differ from the
    // shipped ones then count as someone's own and stay.
    QJsonObject instalados = QJsonDocument::fromJson(lee(registro)).object();
    bool cambios = false;
    QStringList fuentes;
    for (QDirIterator it(origen, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        fuentes << it.next();
    fuentes.sort();
    for (const QString &fuente : fuentes) {
        const QString relativo = QDir(origen).relativeFilePath(fuente);
        const QString objetivo = raiz.filePath(relativo);
        const QByteArray nuevo = lee(fuente);
        const QByteArray huellaNueva = huella(nuevo);
        bool existe = false;
        const QByteArray actual = lee(objetivo, &existe);
        // A file that is there but cannot be opened still counts as existing, so it isn't taken
        // for a missing one.
        existe = existe || QFile::exists(objetivo);
        if (existe) {
            const QByteArray huellaActual = huella(actual);
            if (huellaActual == huellaNueva) {
                // A file already equal to the shipped one is recorded too, so that a later version
                // may replace it. With record A, disk A and shipped B the file is written; with
                // disk C it stays.
                if (instalados.value(relativo).toString().toLatin1() != huellaNueva) {
                    instalados.insert(relativo, QString::fromLatin1(huellaNueva));
                    cambios = true;
                }
                continue;
            }
            // Someone changed it, or it was never ours: it stays.
            if (instalados.value(relativo).toString().toLatin1() != huellaActual)
                continue;
        }
        // A file that fails is neither recorded nor returned, and the others go on; the next run
        // tries it again.
        if (!QDir().mkpath(QFileInfo(objetivo).absolutePath()) || !escribe(objetivo, nuevo))
            continue;
        instalados.insert(relativo, QString::fromLatin1(huellaNueva));
        cambios = true;
        escritos << relativo;
    }
    // The installation's own templates have their folder from the start.
    QDir().mkpath(raiz.filePath(QStringLiteral("Informes/Propios")));
    if (cambios)
        escribe(registro, QJsonDocument(instalados).toJson());
    return escritos;
}

QString OrigenRecursos()
{
    const QString instalada = CarpetaInstalada();
    if (!instalada.isEmpty() && QFileInfo(instalada + QStringLiteral("/recursos")).isDir())
        return instalada + QStringLiteral("/recursos");
    return RaizRecursos;
}

QStringList InstalaRecursos()
{
    return InstalaRecursos(OrigenRecursos(), CarpetaPrograma());
}

} // namespace torvex::recursos
