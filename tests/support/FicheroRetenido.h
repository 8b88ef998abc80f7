#pragma once

// Another workstation's long save, for the tests of what waits for it: a
// process of the test binary holds a database file's write lock as a save
// of 70 s holds it, until the test lets it go.
#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <poll.h>

#include <cstdio>
#include <memory>

namespace torvex::test {

// What the holding process runs: takes the write lock of the file in
// $TORVEX_FICHERO_RETENIDO, says "retenido", and lets go on a line on its
// input or after 70 s. False when no file was given (not the holder).
inline bool RetieneFicheroMientrasGuarda()
{
    const QByteArray ruta = qgetenv("TORVEX_FICHERO_RETENIDO");
    if (ruta.isEmpty())
        return false;
    sqlite3 *db = nullptr;
    EXPECT_EQ(sqlite3_open(ruta.constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::printf("retenido\n");
    std::fflush(stdout);
    pollfd entrada{0, POLLIN, 0};
    ::poll(&entrada, 1, 70000);
    EXPECT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    return true;
}

// Starts `prueba` of this binary (one that runs RetieneFicheroMientrasGuarda)
// on `fichero` and returns once it holds it; a line written to it lets go.
inline std::unique_ptr<QProcess> OtroPuestoRetiene(const QString &prueba, const QString &fichero)
{
    auto otro = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TORVEX_FICHERO_RETENIDO"), fichero);
    otro->setProcessEnvironment(env);
    otro->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + prueba});
    EXPECT_TRUE(otro->waitForStarted());
    QByteArray dicho;
    while (!dicho.contains("retenido") && otro->waitForReadyRead(30000))
        dicho += otro->readAllStandardOutput();
    EXPECT_TRUE(dicho.contains("retenido")) << dicho.toStdString();
    return otro;
}

// Lets it go and waits for its end.
inline void Suelta(QProcess &otro)
{
    otro.write("\n");
    otro.closeWriteChannel();
    EXPECT_TRUE(otro.waitForFinished(30000));
}

} // namespace torvex::test
