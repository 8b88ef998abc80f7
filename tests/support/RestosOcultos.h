#pragma once

// What a make or tool cut short may leave in a folder for the next opening
// to clear: its hidden files but the lock files, by name.
#include "platform/dao/DBEngine.h"

#include <QDir>
#include <QStringList>

namespace torvex::test {

inline QStringList RestosOcultos(const QString &carpeta)
{
    const QDir dir(carpeta);
    QStringList l;
    for (const QString &n : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (n.startsWith(u'.') && !dao::DBEngine::isLockFile(dir.filePath(n)))
            l << n;
    return l;
}

} // namespace torvex::test
