#pragma once

// What the benchmarks' raw floors share: a folder in memory, the files the
// table modules made, the rows the engine stored read back as SQLite holds
// them, and prepared statements that write them again.
#include "Razones.h"

#include "platform/dao/Collation.h"

#include <QApplication>
#include <QTemporaryDir>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace torvex::bench {

inline QString carpetaTemporal()
{
    return QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm/torvex-bench-XXXXXX")
                                                     : QDir::tempPath() + QStringLiteral("/torvex-bench-XXXXXX");
}

// A file of the folder by the start of its name, as the modules name them.
inline QString fichero(const QString &carpeta, const char *comienzo)
{
    for (const QString &f : QDir(carpeta).entryList(QDir::Files))
        if (f.startsWith(QLatin1String(comienzo), Qt::CaseInsensitive) && !f.startsWith(u'.'))
            return carpeta + u'/' + f;
    std::fprintf(stderr, "no file %s in %s\n", comienzo, qPrintable(carpeta));
    std::abort();
}

struct Fila {
    std::vector<QByteArray> columnas;
    std::vector<sqlite3_value *> valores;
    int numero = -1; // the column of the document number
};

inline void falla(sqlite3 *db, const char *que)
{
    std::fprintf(stderr, "%s: %s\n", que, sqlite3_errmsg(db));
    std::abort();
}

inline sqlite3_stmt *prepara(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        falla(db, sql.constData());
    return st;
}

inline void ejecuta(sqlite3 *db, sqlite3_stmt *st)
{
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        falla(db, sqlite3_sql(st));
    sqlite3_reset(st);
}

// The rows the engine stored for document 1 (all of them when the table
// has no document number), read as SQLite holds them; with `donde`, the
// rows it picks instead.
inline std::vector<Fila> filasDe(const QString &ruta, const char *tabla, const char *numero,
                                 const QByteArray &donde = {})
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    dao::Collation::registerOn(db);
    QByteArray sql = QByteArray("SELECT * FROM \"") + tabla + "\"";
    if (!donde.isEmpty())
        sql += " WHERE " + donde;
    else if (numero)
        sql += QByteArray(" WHERE \"") + numero + "\" = 1";
    sqlite3_stmt *st = prepara(db, sql);
    std::vector<Fila> filas;
    while (sqlite3_step(st) == SQLITE_ROW) {
        Fila f;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const QByteArray columna = sqlite3_column_name(st, i);
            if (columna.startsWith("__tvx"))
                continue;
            if (numero && columna.compare(numero, Qt::CaseInsensitive) == 0)
                f.numero = int(f.columnas.size());
            f.columnas.push_back(columna);
            f.valores.push_back(sqlite3_value_dup(sqlite3_column_value(st, i)));
        }
        filas.push_back(f);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return filas;
}

inline QByteArray insercion(const char *esquema, const char *tabla, const Fila &f)
{
    QByteArray a, b;
    for (size_t i = 0; i < f.columnas.size(); ++i) {
        a += (i ? ", \"" : "\"") + f.columnas[i] + "\"";
        b += i ? ", ?" : "?";
    }
    return QByteArray("INSERT INTO ") + esquema + ".\"" + tabla + "\" (" + a + ") VALUES (" + b + ")";
}

inline void liga(sqlite3_stmt *st, const Fila &f, double numero)
{
    for (size_t i = 0; i < f.valores.size(); ++i) {
        if (int(i) == f.numero)
            sqlite3_bind_double(st, int(i) + 1, numero);
        else
            sqlite3_bind_value(st, int(i) + 1, f.valores[i]);
    }
}

using Adjunto = std::pair<const char *, const char *>; // start of the file's name, alias

// The floor's connection: the file of that name in the folder, with the
// others attached under their aliases, so that one transaction spans them.
inline sqlite3 *abreSuelo(const QString &carpeta, const char *principal, std::initializer_list<Adjunto> adjuntos)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(fichero(carpeta, principal)).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 5000);
    dao::Collation::registerOn(db);
    for (const auto &[f, alias] : adjuntos)
        if (sqlite3_exec(db, "ATTACH '" + QFile::encodeName(fichero(carpeta, f)) + "' AS " + alias, nullptr, nullptr,
                         nullptr) != SQLITE_OK)
            falla(db, "attach");
    return db;
}

// A benchmark's fixture, made on first use and dropped in `Principal`'s
// `alFinal`: it holds widgets and open files, which must go before the
// application does.
template <typename T>
class Perezoso
{
public:
    T &operator()()
    {
        if (!p_)
            p_ = std::make_unique<T>();
        return *p_;
    }
    void reset() { p_.reset(); }

private:
    std::unique_ptr<T> p_;
};

// A benchmark program's main: a program folder of its own, offscreen, the
// ratios printed by `razones` once every benchmark has run, and `alFinal`
// before the application goes.
template <typename Razones, typename AlFinal>
int Principal(int argc, char **argv, Razones razones, AlFinal alFinal)
{
    QTemporaryDir programa;
    qputenv("TORVEX_DIR", programa.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    razones(reporter);
    alFinal();
    return 0;
}

} // namespace torvex::bench
