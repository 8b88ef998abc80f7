/*
 * Starts programs, opens documents and shows help pages on the desktop. Both start methods take
 * the same path: ProgramaDelSistema may swap the name for a local counterpart, ejecutable resolves
 * it through BuscaPrograma and checks that it can be run, and a QProcess gets the path and the
 * argument list. Documents are turned into a URL for the desktop's handler, and help topics into a
 * file for the help window.
 */
#include "platform/devices/LanzadorQt.h"

#include "platform/core/ProgramFolder.h"
#include "platform/devices/ProgramasAjenos.h"
#include "platform/devices/VentanaAyuda.h"
#include "platform/ui/BuclePrograma.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <cstdio>

namespace torvex::devices {

namespace {

// The file itself, or one in its folder whose name differs only in case.
QString sinMayusculas(const QString &ruta)
{
    if (QFileInfo::exists(ruta))
        return ruta;
    // Only the last part of the path is matched without case: for "html/Principal.htm" the folder
    // "html" must exist as written.
    const QFileInfo fi(ruta);
    const QDir dir = fi.dir();
    if (!dir.exists())
        return QString();
    for (const QString &h : dir.entryList(QDir::Files | QDir::NoDotAndDotDot)) {
        if (h.compare(fi.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(h);
    }
    return QString();
}

// In a start-up run, which file was started: the smoke tests check that an
// installed program starts its installed siblings.
void anotaArranque(const QString &ruta)
{
    if (!ui::PruebaDeArranque())
        return;
    std::fprintf(stderr, "Arranca: %s\n", ruta.toUtf8().constData());
    std::fflush(stderr);
}

// The search path without what is the suite's (its program folders) or
// depends on where it runs (relative entries).
QStringList rutaDelSistema()
{
    // Canonical paths, so that a search path entry reaching a program folder through a symbolic
    // link is recognised too.
    QStringList propias;
    for (const QString &c : {CarpetaPrograma(), QCoreApplication::applicationDirPath()})
        if (!c.isEmpty())
            propias << QFileInfo(c).canonicalFilePath();
    QStringList r;
    // An empty entry in PATH stands for the current folder, so it is dropped like the relative
    // ones.
    for (const QString &c : qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(c) && !propias.contains(QFileInfo(c).canonicalFilePath()))
            r << c;
    return r;
}

} // namespace

ResultadoLanzamiento LanzadorQt::ejecutable(const QString &programa, QString *ruta)
{
    using E = ResultadoLanzamiento::Estado;
    *ruta = BuscaPrograma(programa);
    // The detail is the name as asked for here and the resolved path in the failure below, since
    // only then is there a file to point at.
    if (ruta->isEmpty())
        return ResultadoLanzamiento::Falla(E::NoEncontrado, programa);
    const QFileInfo fi(*ruta);
    // A folder, or a file without execute permission, does exist, hence Fallido and not
    // NoEncontrado.
    if (!fi.isFile() || !fi.isExecutable())
        return ResultadoLanzamiento::Falla(E::Fallido, *ruta);
    return ResultadoLanzamiento::Hecho();
}

QString LanzadorQt::BuscaPrograma(const QString &programa)
{
    QString p = programa.trimmed();
    p.replace(u'\\', u'/');
    if (p.isEmpty())
        return QString();
    // A name with a separator is a path and is not looked for on the search path. A relative one
    // such as "util\lista" becomes "util/lista" under the program folder.
    if (p.contains(u'/')) {
        if (QDir::isRelativePath(p))
            p = CarpetaPrograma() + u'/' + p;
        return sinMayusculas(QDir::cleanPath(p));
    }
    const bool delSistema = EsProgramaDelSistema(p);
    const QStringList sistema = delSistema ? rutaDelSistema() : QStringList();
    // The name as written is tried in every place before its lower-case form, so "WINPOPUP.EXE"
    // comes before "winpopup.exe".
    for (const QString &nombre : {p, p.toLower()}) {
        QString r;
        if (!delSistema) {
            // The suite's own programs stand beside the running one.
            r = QStandardPaths::findExecutable(nombre, {CarpetaPrograma(), QCoreApplication::applicationDirPath()});
            if (r.isEmpty())
                r = QStandardPaths::findExecutable(nombre);
        } else if (!sistema.isEmpty()) { // an empty list would be the whole search path again
            r = QStandardPaths::findExecutable(nombre, sistema);
        }
        if (!r.isEmpty())
            return r;
    }
    return QString();
}

void LanzadorQt::ProgramaDelSistema(QString *programa, QStringList *argumentos)
{
    // A file at the path named is what was asked for; a bare name is
    // never taken from the program folder.
    if (programa->contains(u'/') || programa->contains(u'\\'))
        if (!BuscaPrograma(*programa).isEmpty())
            return;
    // The table is asked with the arguments too, because they decide the counterpart:
    // "control.exe" alone and with "printers" lead to different programs.
    const std::optional<ProgramaAjeno> ajeno = ProgramaAjenoDe(*programa, *argumentos);
    if (!ajeno)
        return;
    for (const QString &c : ajeno->candidatos) {
        // The first candidate installed wins. Its arguments are cleared because they were meant
        // for the replaced program: "printers" would mean nothing to system-config-printer. When
        // no candidate is found, name and arguments stay as given and the caller's lookup goes on
        // with them.
        if (!BuscaPrograma(c).isEmpty()) {
            *programa = c;
            argumentos->clear();
            return;
        }
    }
}

ResultadoLanzamiento LanzadorQt::EjecutaPrograma(const QString &programaPedido, const QStringList &argumentosPedidos,
                                                 const QString &carpetaTrabajo, EstiloVentana)
{
    using E = ResultadoLanzamiento::Estado;
    QString programa = programaPedido;
    QStringList argumentos = argumentosPedidos;
    ProgramaDelSistema(&programa, &argumentos);
    QString ruta;
    if (const ResultadoLanzamiento r = ejecutable(programa, &ruta); !r)
        return r;
    QProcess proceso;
    proceso.setProgram(ruta);
    proceso.setArguments(argumentos);
    // Without a folder the program starts in the suite's current one.
    if (!carpetaTrabajo.isEmpty())
        proceso.setWorkingDirectory(QString(carpetaTrabajo).replace(u'\\', u'/'));
    // Detached, so the program runs on after this local QProcess is destroyed at the end of the
    // method.
    if (!proceso.startDetached())
        return ResultadoLanzamiento::Falla(E::Fallido, ruta);
    anotaArranque(ruta);
    return ResultadoLanzamiento::Hecho();
}

ResultadoLanzamiento LanzadorQt::EjecutaYAvisa(const QString &programaPedido, const QStringList &argumentosPedidos,
                                              const QString &carpetaTrabajo, std::function<void(int)> alTerminar)
{
    using E = ResultadoLanzamiento::Estado;
    QString programa = programaPedido;
    QStringList argumentos = argumentosPedidos;
    ProgramaDelSistema(&programa, &argumentos);
    QString ruta;
    if (const ResultadoLanzamiento r = ejecutable(programa, &ruta); !r)
        return r;
    // Owned by the application: it outlives the window that started it.
    auto *proceso = new QProcess(QCoreApplication::instance());
    proceso->setProgram(ruta);
    proceso->setArguments(argumentos);
    if (!carpetaTrabajo.isEmpty())
        proceso->setWorkingDirectory(QString(carpetaTrabajo).replace(u'\\', u'/'));
    // Connected before the start, so that a program that ends at once is still reported. After a
    // crash the exit code has no meaning, and -1 takes its place.
    QObject::connect(proceso, &QProcess::finished, proceso,
                     [proceso, alTerminar = std::move(alTerminar)](int codigo, QProcess::ExitStatus estado) {
                         // Deletion is deferred because the object is still emitting the signal
                         // that runs this lambda.
                         proceso->deleteLater();
                         if (alTerminar)
                             alTerminar(estado == QProcess::NormalExit ? codigo : -1);
                     });
    // Started attached, unlike EjecutaPrograma, because QProcess reports the end and the exit code
    // only of a process it keeps hold of.
    proceso->start();
    // A process that fails to start does not emit finished, so the object is released here and
    // alTerminar stays uncalled.
    if (!proceso->waitForStarted()) {
        proceso->deleteLater();
        return ResultadoLanzamiento::Falla(E::Fallido, ruta);
    }
    anotaArranque(ruta);
    return ResultadoLanzamiento::Hecho();
}

ResultadoLanzamiento LanzadorQt::AbreDocumento(const QString &rutaODireccion)
{
    using E = ResultadoLanzamiento::Estado;
    const QString t = rutaODireccion.trimmed();
    // The scheme needs two characters or more before the colon, so the drive letter of
    // "C:\lista.pdf" is not taken for one.
    static const QRegularExpression esquema(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    QUrl url;
    const auto m = esquema.match(t);
    if (m.hasMatch()) {
        const QString e = m.captured(1).toLower();
        // Schemes ignore case, hence the lower-case copy. One outside these five is refused before
        // the desktop's handler sees it.
        if (e != u"http" && e != u"https" && e != u"mailto" && e != u"ftp" && e != u"file")
            return ResultadoLanzamiento::Falla(E::Rechazado, t);
        url = QUrl(t);
        if (!url.isValid())
            return ResultadoLanzamiento::Falla(E::Rechazado, t);
        // Only a file address can be checked for existence beforehand; the others go to the
        // handler as they are.
        if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
            return ResultadoLanzamiento::Falla(E::NoEncontrado, t);
    } else {
        QString ruta = t;
        ruta.replace(u'\\', u'/');
        if (ruta.isEmpty())
            return ResultadoLanzamiento::Falla(E::NoEncontrado, t);
        if (QDir::isRelativePath(ruta))
            ruta = CarpetaPrograma() + u'/' + ruta;
        ruta = sinMayusculas(QDir::cleanPath(ruta));
        if (ruta.isEmpty())
            return ResultadoLanzamiento::Falla(E::NoEncontrado, t);
        url = QUrl::fromLocalFile(ruta);
    }
    // True means that the desktop took the request, not that the document was opened in the end.
    if (!QDesktopServices::openUrl(url))
        return ResultadoLanzamiento::Falla(E::Fallido, t);
    return ResultadoLanzamiento::Hecho();
}

ResultadoLanzamiento LanzadorQt::MuestraAyuda(const QString &tema)
{
    QString ruta;
    // The window opens only for a topic that RutaTemaAyuda accepts; its failure goes back to the
    // caller unchanged.
    ResultadoLanzamiento r = RutaTemaAyuda(tema, &ruta);
    if (!r)
        return r;
    VentanaAyuda::Muestra(ruta);
    return r;
}

} // namespace torvex::devices
