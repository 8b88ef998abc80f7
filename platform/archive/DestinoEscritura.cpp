#include "platform/archive/DestinoEscritura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

namespace torvex::archive {

namespace {

QString clase(mode_t m)
{
    if (S_ISLNK(m))
        return QStringLiteral("un enlace");
    if (S_ISDIR(m))
        return QStringLiteral("una carpeta");
    if (S_ISCHR(m) || S_ISBLK(m))
        return QStringLiteral("un dispositivo");
    if (S_ISFIFO(m))
        return QStringLiteral("una tubería");
    if (S_ISSOCK(m))
        return QStringLiteral("un socket");
    return QStringLiteral("otra cosa");
}

bool esNombreDeBase(const QString &nombre)
{
    static const QRegularExpression base(QStringLiteral("\\.mdb(-journal|-wal|-shm)?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return base.match(nombre).hasMatch();
}

bool empiezaComoBase(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArrayLiteral("SQLite format 3\0");
}

} // namespace

QString MotivoDestinoProhibido(const QString &ruta, const QStringList &carpetasDatos)
{
    const QString nativa = QDir::toNativeSeparators(ruta);
    if (ruta.trimmed().isEmpty())
        return QStringLiteral("No se ha indicado el nombre del fichero.");
    const QFileInfo info(ruta);
    struct stat st {};
    if (::lstat(QFile::encodeName(info.absoluteFilePath()).constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return QStringLiteral("%1 es %2 y no un fichero: no se escribe en él. Elija otro nombre.")
                .arg(nativa, clase(st.st_mode));
        if (empiezaComoBase(info.absoluteFilePath()))
            return QStringLiteral("%1 es una base de datos: no se escribe sobre ella. Elija otro nombre.").arg(nativa);
    }
    if (esNombreDeBase(info.fileName()))
        return QStringLiteral("%1 tiene el nombre de una base de datos: no se escribe con él. Elija otro nombre.").arg(nativa);
    // Where it would really land, links in its folders followed.
    const QString carpeta = QFileInfo(info.absolutePath()).canonicalFilePath();
    static const QRegularExpression empresa(QStringLiteral("^Empresa\\d{5}$"), QRegularExpression::CaseInsensitiveOption);
    for (const QString &datos : carpetasDatos) {
        const QString raiz = QFileInfo(datos).canonicalFilePath();
        if (raiz.isEmpty() || carpeta.isEmpty() || !carpeta.startsWith(raiz + u'/'))
            continue;
        const QString primera = carpeta.mid(raiz.size() + 1).section(u'/', 0, 0);
        if (empresa.match(primera).hasMatch())
            return QStringLiteral("%1 está en la carpeta de la empresa %2, que guarda sólo sus datos: no se escribe "
                                  "allí. Elija una carpeta fuera de ella.")
                .arg(nativa, primera.mid(7));
    }
    return {};
}

} // namespace torvex::archive
