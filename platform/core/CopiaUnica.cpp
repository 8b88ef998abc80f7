/*
 * Holds a QLockFile named after the program in a per-user folder, which Adquiere creates and tries
 * to lock.
 */
#include "platform/core/CopiaUnica.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace torvex {

CopiaUnica::CopiaUnica(const QString &programa) : programa_(programa) {}

// Defined here, where QLockFile is a complete type, as the unique_ptr needs to delete it.
CopiaUnica::~CopiaUnica() = default;

QString CopiaUnica::CarpetaEjecucion()
{
    QString carpeta = qEnvironmentVariable("TORVEX_RUNTIME_DIR");
    if (carpeta.isEmpty())
        carpeta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (carpeta.isEmpty())
        carpeta = QDir::tempPath();
    QDir().mkpath(carpeta);
    return carpeta;
}

bool CopiaUnica::Adquiere()
{
    // A repeated call keeps the lock held; replacing the object below would release it first.
    if (bloqueo_ && bloqueo_->isLocked())
        return true;
    bloqueo_ = std::make_unique<QLockFile>(QDir(CarpetaEjecucion()).filePath(programa_ + QStringLiteral(".lock")));
    // A copy that is still alive keeps its lock however old it is.
    bloqueo_->setStaleLockTime(0);
    // Does not wait: a lock held elsewhere gives false at once.
    return bloqueo_->tryLock(0);
}

QString AvisoOtraCopia(const QString &programa)
{
    return QStringLiteral("Otra copia de %1 ya está ejecutándose en este ordenador. Pulse ACEPTAR y vuelva a la "
                          "ventana de %1, que sigue abierta.")
        .arg(programa);
}

} // namespace torvex
