#pragma once

// Where and when a benchmark works: folders of its own, the runtime folder
// the programs use where the session gives none, and a day of its own.
#include "platform/core/CarpetaEjecucion.h"
#include "platform/core/Reloj.h"

#include <QDate>
#include <QDateTime>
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

// Every "today" of a benchmark: a run gives the same figures on any day
// (the till refuses a ticket dated outside its company's year), and its
// companies are made in this day's year.
inline QDateTime DiaDelBanco() { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); }
inline QString EjercicioDelBanco() { return QString::number(DiaDelBanco().date().year()); }

// Without it Qt makes a folder of its own, /tmp/runtime-<user>, and leaves
// it. The programs' folder is taken instead, and removed at the end when
// this run made it and nobody else put anything in it meanwhile. Made first
// in every benchmark's main, so the clock is fixed before anything reads it.
class EjecucionDelBanco
{
public:
    EjecucionDelBanco()
    {
        FijaAhora(DiaDelBanco());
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
