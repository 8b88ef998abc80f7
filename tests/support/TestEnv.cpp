/*
 * Gives each test its own folders, environment, clock and session, all hung on one process-wide
 * record of the running test. empiezaPrueba fills that record and terminaPrueba unwinds it, so the
 * two run as a pair around each test. Paths are worked out from the record on every call, so
 * programDir() or freshDir() answers for whichever test is running at that moment.
 */
#include "support/TestEnv.h"

#include "platform/core/CarpetaEjecucion.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace torvex::test {

namespace {
// Built on first use, so static set-up in another source file can already call workDir(). Its
// destruction at process exit removes the folder.
std::unique_ptr<QTemporaryDir> &holder()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

struct Prueba {
    QString carpeta;
    int numero = 0;
    std::vector<std::function<void()>> deshacer;
    QProcessEnvironment entorno;
    QString directorio; // the current folder when the test began
};

Prueba &actual()
{
    static Prueba p;
    return p;
}

// The folder of the running test; before the first test (static set-up) the
// process's own.
QString carpetaActual()
{
    Prueba &p = actual();
    // An empty carpeta means no test is running. terminaPrueba empties it again, so code between
    // two tests also lands in "proceso".
    if (p.carpeta.isEmpty()) {
        p.carpeta = workDir() + "/proceso";
        QDir(p.carpeta).mkpath("program");
        QDir(p.carpeta).mkpath("registry");
        QDir(p.carpeta).mkpath("runtime");
    }
    return p.carpeta;
}

void ponEntorno()
{
    setenv("TORVEX_DIR", programDir().toUtf8().constData(), 1);
    setenv("TORVEX_REGISTRY_DIR", registryDir().toUtf8().constData(), 1);
    setenv("TORVEX_RUNTIME_DIR", (carpetaActual() + "/runtime").toUtf8().constData(), 1);
}
} // namespace

QDateTime ahoraDePrueba() { return QDateTime(QDate(2026, 6, 15), QTime(10, 0, 0)); }

QString workDir()
{
    auto &dir = holder();
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/torvex-test-XXXXXX");
        MarcaOrigen(dir->path());
    }
    return dir->path();
}

void MarcaOrigen(const QString &carpeta) { EscribeOrigen(carpeta); }

QString programDir() { return carpetaActual() + "/program"; }
QString registryDir() { return carpetaActual() + "/registry"; }

QString freshDir(const QString &hint)
{
    // The count is shared by all hints and never restarts, so asking twice for "datos" can give
    // datos-1 and then datos-2.
    static int serie = 0;
    const QString path = carpetaActual() + "/" + hint + "-" + QString::number(++serie);
    QDir().mkpath(path);
    return path;
}

void alTerminar(std::function<void()> deshacer) { actual().deshacer.push_back(std::move(deshacer)); }

void DejaPasarHasta(const QString &carpeta)
{
    // Starts at the parent, leaving `carpeta` itself untouched, and stops before the root:
    // /tmp/a/b visits /tmp/a, then /tmp.
    for (QString d = QFileInfo(carpeta).absolutePath(); d.size() > 1; d = QFileInfo(d).path()) {
        struct stat st;
        const QByteArray ruta = QFile::encodeName(d);
        if (::stat(ruta.constData(), &st) != 0 || (st.st_mode & (S_IXGRP | S_IXOTH)) == (S_IXGRP | S_IXOTH))
            continue;
        // A folder with mode 0700 becomes 0711. The undo step is registered only when the change
        // succeeded.
        if (::chmod(ruta.constData(), (st.st_mode & 07777) | S_IXGRP | S_IXOTH) == 0)
            alTerminar([ruta, modo = st.st_mode & 07777] { ::chmod(ruta.constData(), modo); });
    }
}

void empiezaPrueba()
{
    Prueba &p = actual();
    p.carpeta = workDir() + "/prueba-" + QString::number(++p.numero);
    QDir(p.carpeta).mkpath("program");
    QDir(p.carpeta).mkpath("registry");
    // Taken before ponEntorno, so the snapshot holds the values from before this test.
    p.entorno = QProcessEnvironment::systemEnvironment();
    p.directorio = QDir::currentPath();
    ponEntorno();
    FijaAhora(ahoraDePrueba());
    sesion() = Sesion{};
}

void terminaPrueba()
{
    Prueba &p = actual();
    while (!p.deshacer.empty()) {
        auto paso = std::move(p.deshacer.back());
        // Taken off the list before it runs, so a step may itself register another, which this
        // loop then runs too.
        p.deshacer.pop_back();
        paso();
    }
    auto &engine = dao::DBEngine::instance();
    for (int i = 0; i < engine.workspaceCount(); ++i)
        engine.workspace(i).closeAll();
    // What a test put into the environment (HOME, XDG_*) goes with it.
    const QProcessEnvironment ahora = QProcessEnvironment::systemEnvironment();
    for (const QString &clave : ahora.keys())
        if (!p.entorno.contains(clave))
            unsetenv(clave.toUtf8().constData());
    // Covers variables the test changed as well as those it removed.
    for (const QString &clave : p.entorno.keys())
        if (ahora.value(clave) != p.entorno.value(clave))
            setenv(clave.toUtf8().constData(), p.entorno.value(clave).toUtf8().constData(), 1);
    // A program started in the test moves into its program folder, which
    // goes now: the next test, and what it starts, work from where this began.
    QDir::setCurrent(p.directorio);
    QDir(p.carpeta).removeRecursively();
    // Must precede ponEntorno, which would otherwise point the variables at the folder just
    // deleted.
    p.carpeta.clear();
    ponEntorno();
}

QString artifactDir()
{
    QString dir = QString::fromUtf8(TORVEX_ARTIFACT_DIR);
    QDir().mkpath(dir);
    return dir;
}

void guardaArtefacto(const QString &fichero, const QString &nombre)
{
    const QString destino = artifactDir() + QLatin1Char('/') + nombre;
    // QFile::copy refuses to overwrite, so a copy left by an earlier run has to go first.
    QFile::remove(destino);
    QFile::copy(fichero, destino);
}

} // namespace torvex::test
