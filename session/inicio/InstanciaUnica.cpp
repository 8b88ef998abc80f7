/*
 * Decides whether this copy may run, by a lock file that is released when the object is destroyed.
 */
#include "session/inicio/InstanciaUnica.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSysInfo>

namespace torvex::session {

InstanciaUnica::InstanciaUnica(const QString &carpetaPrograma) : carpeta_(carpetaPrograma) {}

InstanciaUnica::~InstanciaUnica() = default;

bool InstanciaUnica::PermiteVariasCopias(const QString &carpetaPrograma)
{
    const QDir dir(carpetaPrograma);
    for (const QString &nombre : dir.entryList(QDir::Files)) {
        // Compared by hand because the file system may distinguish letter case.
        if (nombre.compare(QStringLiteral("MultiInstancia.txt"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool InstanciaUnica::Adquiere()
{
    // Asking again must not replace the lock already held.
    if (bloqueo_ && bloqueo_->isLocked())
        return true;
    if (PermiteVariasCopias(carpeta_))
        return true;
    QString maquina = QSysInfo::machineHostName();
    // Keeps the file name valid: "pc.sala" becomes "pc_sala".
    maquina.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    bloqueo_ = std::make_unique<QLockFile>(QDir(carpeta_).filePath(QStringLiteral("TORVEX-%1.lock").arg(maquina)));
    // A lock left by a copy that died is taken over (same computer, process gone).
    bloqueo_->setStaleLockTime(0);
    // Tries without waiting, so a second copy is refused at once.
    return bloqueo_->tryLock(0);
}

} // namespace torvex::session
