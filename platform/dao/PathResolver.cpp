/*
 * Walks a path from the root one part at a time, listing a folder only for a part that is not
 * there as spelled. The path built so far is the folder searched next, so a match also corrects
 * the way to the parts after it.
 */
#include "platform/dao/PathResolver.h"

#include <QDir>
#include <QFileInfo>

namespace torvex::dao {

QString PathResolver::resolve(const QString &input)
{
    QString path = input;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo::exists(path))
        return QFileInfo(path).absoluteFilePath();
    if (QDir::isRelativePath(path))
        path = QDir::currentPath() + QLatin1Char('/') + path;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString done = QStringLiteral("/");
    bool missing = false;
    // With a folder /srv/Datos, "/srv/DATOS/x.db" is walked as /srv, /srv/Datos, /srv/Datos/x.db.
    for (const QString &part : parts) {
        QString next = done.endsWith(QLatin1Char('/')) ? done + part : done + QLatin1Char('/') + part;
        if (!missing && !QFileInfo::exists(next)) {
            bool found = false;
            if (part != QLatin1String(".") && part != QLatin1String("..")) {
                const QStringList entries =
                    QDir(done).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                         QDir::Name);
                // Sorted by name, so of two entries differing only in case the first in that order
                // wins.
                for (const QString &e : entries) {
                    if (e.compare(part, Qt::CaseInsensitive) == 0) {
                        next = done.endsWith(QLatin1Char('/')) ? done + e : done + QLatin1Char('/') + e;
                        found = true;
                        break;
                    }
                }
            }
            // Later parts are appended without looking at the disk again.
            if (!found)
                missing = true;
        }
        done = next;
    }
    // Folds the "." and ".." parts the walk kept.
    return QDir::cleanPath(done);
}

} // namespace torvex::dao
