#include "platform/core/ProgramFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace torvex {

QString CarpetaPrograma()
{
    QString dir = qEnvironmentVariable("TORVEX_DIR");
    if (dir.isEmpty()) {
        QString base = qEnvironmentVariable("XDG_DATA_HOME");
        if (base.isEmpty() || !QDir::isAbsolutePath(base))
            base = QDir::homePath() + "/.local/share";
        dir = base + "/TorVex";
    }
    dir = QDir::cleanPath(dir);
    QDir().mkpath(dir);
    return dir;
}

QString RutaEnPrograma(const QString &nombre)
{
    return CarpetaPrograma() + "/" + nombre;
}

} // namespace torvex
