#include "platform/core/ProgramFolder.h"

#include "platform/core/CarpetaEjecucion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace torvex {

QString CarpetaPrograma()
{
    QString dir = qEnvironmentVariable("TORVEX_DIR");
    const bool propia = dir.isEmpty();
    if (propia) {
        QString base = qEnvironmentVariable("XDG_DATA_HOME");
        if (base.isEmpty() || !QDir::isAbsolutePath(base))
            base = QDir::homePath() + "/.local/share";
        dir = base + "/TorVex";
    }
    dir = QDir::cleanPath(dir);
    // The user's own data folder says who made it; a folder named by hand is the office's.
    CreaCarpetaPropia(dir, propia ? dir : QString());
    return dir;
}

QString RutaEnPrograma(const QString &nombre)
{
    return CarpetaPrograma() + "/" + nombre;
}

QString CarpetaInstaladaDe(const QString &carpetaEjecutable)
{
    if (carpetaEjecutable.isEmpty())
        return QString();
    // The install rules give the programs' folder and this one; only the
    // way from one to the other is built in, so the tree can go anywhere.
    const QString dir = QDir::cleanPath(carpetaEjecutable + QStringLiteral("/" TORVEX_INSTALADA_DESDE_PROGRAMAS));
    return QFileInfo(dir).isDir() ? dir : QString();
}

QString CarpetaInstalada()
{
    return QCoreApplication::instance() ? CarpetaInstaladaDe(QCoreApplication::applicationDirPath()) : QString();
}

} // namespace torvex
