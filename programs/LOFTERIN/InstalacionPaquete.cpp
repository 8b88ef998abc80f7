/*
 * Stages the package and the extra files in the working folder first, and only then renames them
 * into place. The journal written between the two phases records the plan but not the progress:
 * deshace works that out from which files still wait in nuevo or viejo. Instala calls Recupera
 * before anything else, so the leftovers of a cut run are gone before new files are staged.
 * Removing the journal is the moment the install becomes final.
 */
#include "programs/LOFTERIN/InstalacionPaquete.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace torvex::lofterin {

namespace {

QString trabajo(const QString &carpeta) { return QDir(carpeta).filePath(InstalacionPaquete::NombreTrabajo()); }
QString nuevos(const QString &carpeta) { return trabajo(carpeta) + QStringLiteral("/nuevo"); }
QString viejos(const QString &carpeta) { return trabajo(carpeta) + QStringLiteral("/viejo"); }
QString diario(const QString &carpeta) { return trabajo(carpeta) + QStringLiteral("/diario"); }

// Whether anything is at the path, a dangling link included.
bool hay(const QString &ruta)
{
    struct stat s;
    return ::lstat(QFile::encodeName(ruta).constData(), &s) == 0;
}

// Uses lstat, so a link to a folder counts as a file and can be replaced like one.
bool esCarpeta(const QString &ruta)
{
    struct stat s;
    return ::lstat(QFile::encodeName(ruta).constData(), &s) == 0 && S_ISDIR(s.st_mode);
}

// Returns an empty string on success, otherwise the system's reason for the message. rename
// replaces a file already at the target, which deshace needs to put an old file back over a new
// one.
QString mueve(const QString &de, const QString &a)
{
    if (std::rename(QFile::encodeName(de).constData(), QFile::encodeName(a).constData()) == 0)
        return {};
    return QString::fromLocal8Bit(std::strerror(errno));
}

// One line per step: "D" a folder the install creates, "R" a file it
// replaces (the old one waits in the working folder), "N" a file it adds.
QStringList leeDiario(const QString &carpeta)
{
    QFile f(diario(carpeta));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

bool escribeDiario(const QString &carpeta, const QStringList &pasos)
{
    const QString temporal = diario(carpeta) + QStringLiteral(".tmp");
    QFile f(temporal);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray texto = pasos.join(u'\n').toUtf8() + '\n';
    // Durable before the first file moves: it is what a cut run is undone by.
    if (f.write(texto) != texto.size() || !f.flush() || ::fsync(f.handle()) != 0)
        return false;
    f.close();
    // The rename gives the journal its name only once it is complete. A cut before it leaves just
    // the .tmp file, with no program file moved yet, and Recupera then simply deletes the folder.
    return mueve(temporal, diario(carpeta)).isEmpty();
}

// Puts back, last step first, what the journal's steps moved.
bool deshace(const QString &carpeta, const QStringList &pasos)
{
    // A failed step does not stop the loop: the rest is still put back, and the false result makes
    // the callers keep the journal.
    bool bien = true;
    // Going backwards takes the files out of a new folder before its own D step, and removes inner
    // folders before outer ones.
    for (auto it = pasos.crbegin(); it != pasos.crend(); ++it) {
        const QChar paso = it->at(0);
        const QString rel = it->mid(2);
        const QString destino = QDir(carpeta).filePath(rel);
        if (paso == u'R') {
            // With nothing in viejo the step was not reached or is already undone, so the file in
            // place is left alone. This is what lets an undo be repeated.
            const QString viejo = viejos(carpeta) + u'/' + rel;
            if (hay(viejo) && !mueve(viejo, destino).isEmpty())
                bien = false;
        } else if (paso == u'N') {
            // Moved in when it is no longer among the staged ones.
            if (!hay(nuevos(carpeta) + u'/' + rel) && hay(destino) && !QFile::remove(destino))
                bien = false;
        } else if (paso == u'D') {
            // rmdir removes only an empty folder, so one that has gained other content stays, and
            // that does not count as a failure.
            QDir(carpeta).rmdir(rel);
        }
    }
    return bien;
}

} // namespace

QString InstalacionPaquete::NombreTrabajo() { return QStringLiteral(".actualizacion"); }

bool InstalacionPaquete::Recupera(const QString &carpeta)
{
    if (!hay(trabajo(carpeta)))
        return true;
    if (hay(diario(carpeta)) && !deshace(carpeta, leeDiario(carpeta)))
        return false; // the journal stays for the next try
    return QDir(trabajo(carpeta)).removeRecursively();
}

archive::Resultado InstalacionPaquete::Instala(const QString &paquete, const QString &carpeta, const QList<Fichero> &ademas,
                                               const std::function<void(const QString &)> &alInstalar)
{
    using archive::Resultado;
    if (!Recupera(carpeta))
        return Resultado::Falla(QStringLiteral("No se ha podido deshacer una instalación anterior interrumpida en %1.")
                                    .arg(QDir::toNativeSeparators(trabajo(carpeta))));
    QList<archive::EntradaZip> entradas;
    if (Resultado r = archive::Lista(paquete, &entradas); !r)
        return r;
    // An entry with this name would be moved into the folder that holds the journal and is deleted
    // at the end.
    for (const archive::EntradaZip &e : std::as_const(entradas))
        if (e.nombre == NombreTrabajo() || e.nombre.startsWith(NombreTrabajo() + u'/'))
            return Resultado::Falla(QStringLiteral("El paquete contiene la entrada reservada %1.").arg(e.nombre));

    QDir().mkpath(carpeta);
    const auto limpia = [&] { QDir(trabajo(carpeta)).removeRecursively(); };
    if (!QDir().mkpath(nuevos(carpeta)))
        return Resultado::Falla(QStringLiteral("No se puede escribir en %1.").arg(QDir::toNativeSeparators(carpeta)));
    QStringList escritos;
    if (Resultado r = archive::Extrae(paquete, nuevos(carpeta), {}, &escritos); !r) {
        limpia();
        return r;
    }
    QStringList relativos;
    for (const QString &e : std::as_const(escritos))
        relativos << QDir(nuevos(carpeta)).relativeFilePath(e);
    for (const auto &[rel, contenido] : ademas) {
        QFile f(nuevos(carpeta) + u'/' + rel);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contenido) != contenido.size()) {
            limpia();
            return Resultado::Falla(QStringLiteral("No se puede escribir en %1.").arg(QDir::toNativeSeparators(f.fileName())));
        }
        // An extra file overwrites a staged one of the same name, so the name is dropped before it
        // is added again. Listed twice, its second move would find nothing left in nuevo and fail
        // the install.
        relativos.removeAll(rel);
        relativos << rel;
    }

    QStringList pasos;
    for (const QString &rel : std::as_const(relativos)) {
        const QStringList partes = rel.split(u'/');
        // For a/b/c.txt with neither folder present the steps are D a, D a/b and N a/b/c.txt; if a
        // exists, D a is left out. The contains check keeps a second file in a/b from planning the
        // same mkdir again, which would fail.
        for (qsizetype i = 1; i < partes.size(); ++i) {
            const QString sub = partes.mid(0, i).join(u'/');
            const QString paso = QStringLiteral("D ") + sub;
            if (!hay(QDir(carpeta).filePath(sub)) && !pasos.contains(paso))
                pasos << paso;
        }
        pasos << (hay(QDir(carpeta).filePath(rel)) ? QStringLiteral("R ") : QStringLiteral("N ")) + rel;
    }
    if (!escribeDiario(carpeta, pasos)) {
        limpia();
        return Resultado::Falla(QStringLiteral("No se puede escribir en %1.").arg(QDir::toNativeSeparators(carpeta)));
    }

    QString fallo;
    for (const QString &linea : std::as_const(pasos)) {
        const QString rel = linea.mid(2);
        const QString destino = QDir(carpeta).filePath(rel);
        const QString nombre = QDir::toNativeSeparators(destino);
        if (linea.startsWith(u'D')) {
            if (!QDir(carpeta).mkdir(rel)) {
                fallo = QStringLiteral("No se ha podido crear la carpeta %1.").arg(nombre);
                break;
            }
            continue;
        }
        if (linea.startsWith(u'R')) {
            if (esCarpeta(destino)) {
                fallo = QStringLiteral("No se ha podido sustituir %1: en su lugar hay una carpeta.").arg(nombre);
                break;
            }
            const QString viejo = viejos(carpeta) + u'/' + rel;
            QDir().mkpath(QFileInfo(viejo).path());
            if (const QString e = mueve(destino, viejo); !e.isEmpty()) {
                fallo = QStringLiteral("No se ha podido sustituir %1: %2.").arg(nombre, e);
                break;
            }
        }
        if (const QString e = mueve(nuevos(carpeta) + u'/' + rel, destino); !e.isEmpty()) {
            fallo = QStringLiteral("No se ha podido sustituir %1: %2.").arg(nombre, e);
            break;
        }
        if (alInstalar)
            alInstalar(rel);
    }
    if (!fallo.isEmpty()) {
        // deshace gets the whole plan, including steps never reached, and leaves those files alone
        // by looking at the disk. If something could not be put back, the working folder must
        // stay, since it still holds old files and the journal.
        if (!deshace(carpeta, pasos))
            return Resultado::Falla(fallo + QStringLiteral(" No se han podido devolver todos los ficheros anteriores: se "
                                                           "intentará de nuevo al abrir KESTRELON LIVE UPDATE."));
        limpia();
        return Resultado::Falla(fallo + QStringLiteral(" No se ha instalado nada: el programa queda como estaba."));
    }
    // Without the journal the install stands; the old files go with the folder.
    QFile::remove(diario(carpeta));
    // A cut during this removal leaves a folder without a journal, which Recupera deletes without
    // undoing anything. Were the journal still there, an undo would bring back only the old files
    // not yet deleted.
    limpia();
    return {};
}

} // namespace torvex::lofterin
