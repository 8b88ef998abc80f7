#pragma once

// Where a benchmark works: folders of its own, and the runtime folder the
// programs use where the session gives none.
#include "platform/core/CarpetaEjecucion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace torvex::bench {

// A template for a folder of the benchmark's in the temporary folder, named
// as the leftover check knows the benchmarks' folders.
inline QString CarpetaDelBanco()
{
    return QDir::tempPath() + QStringLiteral("/torvex-bench-XXXXXX");
}

// Without it Qt makes a folder of its own, /tmp/runtime-<user>, and leaves
// it. The programs' folder is taken instead, and removed at the end when
// this run made it and nobody else put anything in it meanwhile.
class EjecucionDelBanco
{
public:
    EjecucionDelBanco()
    {
        const char *puesta = std::getenv("XDG_RUNTIME_DIR");
        const bool haySesion = puesta && *puesta;
        const bool estaba = QFileInfo::exists(CarpetaEjecucionDeRespaldo());
        const QString carpeta = PreparaCarpetaEjecucion();
        if (!haySesion && !estaba && !carpeta.isEmpty())
            hecha_ = carpeta;
    }
    ~EjecucionDelBanco()
    {
        if (hecha_.isEmpty())
            return;
        const QDir d(hecha_);
        if (d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
            == QStringList{QStringLiteral(".origen")}) {
            QFile::remove(d.filePath(QStringLiteral(".origen")));
            QDir().rmdir(hecha_);
        }
    }
    EjecucionDelBanco(const EjecucionDelBanco &) = delete;
    EjecucionDelBanco &operator=(const EjecucionDelBanco &) = delete;

private:
    QString hecha_;
};

} // namespace torvex::bench
