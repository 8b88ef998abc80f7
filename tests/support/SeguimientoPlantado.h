#pragma once

// A save's follow-up record, as anybody with an SQLite tool may plant it in
// a company's database: the files it names (from the file's own folder, or
// anywhere) and the statements it would run on them, the first file as the
// main one and the planted file attached as "tvx_followup".
#include <QFile>
#include <QString>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace torvex::test {

// `ficheros` and `escrituras` as the record keeps them: a JSON list of
// [alias, path] pairs and a JSON list of {"sql": ...} objects.
inline void PlantaSeguimiento(const QString &fichero, const QString &ficheros, const QString &escrituras)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(fichero).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE IF NOT EXISTS __tvx_followup (id INTEGER PRIMARY KEY, files TEXT NOT NULL, "
                           "writes TEXT NOT NULL)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO __tvx_followup (files, writes) VALUES (?1, ?2)", -1, &st, nullptr),
              SQLITE_OK);
    const QByteArray f = ficheros.toUtf8(), e = escrituras.toUtf8();
    sqlite3_bind_text(st, 1, f.constData(), int(f.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, e.constData(), int(e.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// The number a query of one number reads from the file, read as another
// program would; -1 when it cannot (no such file or table).
inline qint64 CuentaEn(const QString &fichero, const char *sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(fichero).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    qint64 n = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

// How many follow-up records the file holds (0 without the table).
inline int SeguimientosEn(const QString &fichero)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(fichero).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    sqlite3_stmt *st = nullptr;
    int n = 0;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM __tvx_followup", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

} // namespace torvex::test
