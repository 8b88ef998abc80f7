#pragma once

// Another workstation's save killed before it commits: it writes into a file
// more than its cache holds, so that SQLite has already written pages of the
// file over and keeps the old ones in its journal, which stays beside the
// file for the next opener to roll back.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>

namespace torvex::test {

// The journal a killed writer left beside `fichero`; 0 when there is none.
inline qint64 DiarioDejado(const QString &fichero)
{
    return QFileInfo(fichero + QStringLiteral("-journal")).size();
}

// What the killed process runs: the save into the file in
// $TORVEX_GRABA_Y_MUERE, and its own kill. False when no file was given (not
// that process).
inline bool GrabaYMuere()
{
    const QString fichero = qEnvironmentVariable("TORVEX_GRABA_Y_MUERE");
    if (fichero.isEmpty())
        return false;
    sqlite3 *db = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(fichero).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "PRAGMA cache_size = 2; BEGIN; CREATE TABLE relleno (b BLOB); "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
                           "INSERT INTO relleno SELECT randomblob(4000) FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    EXPECT_GT(DiarioDejado(fichero), 0);
    std::raise(SIGKILL);
    return true;
}

// Runs `prueba` of this binary (one that runs GrabaYMuere) on `fichero` and
// waits for its death.
inline void MataAMitadDeGrabar(const QString &prueba, const QString &fichero)
{
    QProcess otro;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("TORVEX_GRABA_Y_MUERE"), fichero);
    otro.setProcessEnvironment(entorno);
    otro.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + prueba});
    ASSERT_TRUE(otro.waitForFinished(120000));
    EXPECT_EQ(otro.exitStatus(), QProcess::CrashExit) << otro.readAllStandardOutput().toStdString();
    ASSERT_GT(DiarioDejado(fichero), 0) << "the killed writer leaves its journal";
}

} // namespace torvex::test
