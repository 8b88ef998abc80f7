#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>

namespace torvex::test {

namespace {
std::unique_ptr<QTemporaryDir> &holder()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}
} // namespace

QDateTime ahoraDePrueba() { return QDateTime(QDate(2026, 6, 15), QTime(10, 0, 0)); }

QString workDir()
{
    auto &dir = holder();
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/torvex-test-XXXXXX");
        QDir(dir->path()).mkpath("program");
        QDir(dir->path()).mkpath("registry");
    }
    return dir->path();
}

QString programDir() { return workDir() + "/program"; }
QString registryDir() { return workDir() + "/registry"; }

QString freshDir(const QString &hint)
{
    const QString path = workDir() + "/" + hint + "-" + QUuid::createUuid().toString(QUuid::Id128).left(8);
    QDir().mkpath(path);
    return path;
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
    QFile::remove(destino);
    QFile::copy(fichero, destino);
}

} // namespace torvex::test
