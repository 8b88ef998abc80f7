/*
 * Names the per-year files of the open company and finds those already there. RutaAnual builds one
 * path from a year given as text; FicherosAnuales goes the other way and reads the years out of
 * the folder's names. Both give an empty result while the session has no company folder.
 */
#include "data/empresa/RutaEjercicio.h"

#include "data/ModuloFichero.h"
#include "platform/core/PathParts.h"
#include "platform/core/Sesion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

#include <dirent.h>
#include <strings.h>

namespace torvex::data {

namespace {
bool esAnio(const QString &ejercicio)
{
    if (ejercicio.size() != 4 || !EsParteDeRutaSegura(ejercicio))
        return false;
    for (QChar c : ejercicio) {
        // Compared with plain '0' to '9', so digits of other scripts are refused.
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}
} // namespace

std::optional<QString> RutaAnual(const QString &nombre, const QString &ejercicio, const QString &extension)
{
    if (sesion().CarpetaEmpresa.isEmpty() || !esAnio(ejercicio))
        return std::nullopt;
    return RutaEmpresa(nombre + ejercicio + extension);
}

std::map<int, QString> FicherosAnuales(const QString &nombre, const QString &extension)
{
    std::map<int, QString> m;
    if (sesion().CarpetaEmpresa.isEmpty())
        return m;
    const QDir carpeta(sesion().CarpetaEmpresa);
    const QByteArray prefijo = QFile::encodeName(nombre), sufijo = QFile::encodeName(extension);
    DIR *d = ::opendir(QFile::encodeName(carpeta.path()).constData());
    if (!d)
        return m;
    while (const dirent *e = ::readdir(d)) {
        // The name, four digits and the extension.
        const char *n = e->d_name;
        // Lengths are in encoded bytes, as readdir gives them. A 6-byte name and a 4-byte
        // extension need exactly 14; the length is tested first so that the comparisons after it
        // stay inside the entry's name.
        const size_t largo = std::strlen(n), antes = size_t(prefijo.size());
        if (largo != antes + 4 + size_t(sufijo.size()) || ::strncasecmp(n, prefijo.constData(), antes) != 0 ||
            ::strcasecmp(n + antes + 4, sufijo.constData()) != 0 ||
            !std::all_of(n + antes, n + antes + 4, [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const QString fichero = QFile::decodeName(n);
        // The entry's own type when the file system gives it: no stat per file.
        const bool esFichero = e->d_type == DT_REG ||
                               ((e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) &&
                                QFileInfo(carpeta.filePath(fichero)).isFile());
        // The key is a number, so "0099" goes under 99. Names that differ only in case share a
        // year, and the last one read stays.
        if (esFichero)
            m[fichero.mid(int(antes), 4).toInt()] = carpeta.filePath(fichero);
    }
    ::closedir(d);
    return m;
}

} // namespace torvex::data
