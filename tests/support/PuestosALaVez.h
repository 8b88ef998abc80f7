#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace torvex::test {

// In a workstation's SetUp: the caller's TORVEX_DIR, which the variable
// `carpeta` names to this process; false when this process is no such run.
inline bool EnLaCarpetaDelPuesto(const char *carpeta)
{
    const QString ruta = qEnvironmentVariable(carpeta);
    if (ruta.isEmpty())
        return false;
    qputenv("TORVEX_DIR", ruta.toLocal8Bit());
    return true;
}

// Runs one test of this binary in several processes at once, each a
// workstation with the values given put in its environment, and expects
// every one to pass. The processes share the caller's TORVEX_DIR through
// `carpeta`, the variable that names it to them.
inline void PuestosALaVez(const QString &prueba, const QString &carpeta, const QList<QMap<QString, QString>> &puestos)
{
    std::vector<std::unique_ptr<QProcess>> procesos;
    for (const auto &valores : puestos) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(carpeta, qEnvironmentVariable("TORVEX_DIR"));
        for (auto it = valores.begin(); it != valores.end(); ++it)
            env.insert(it.key(), it.value());
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + prueba});
        ASSERT_TRUE(p->waitForStarted());
        procesos.push_back(std::move(p));
    }
    for (auto &p : procesos) {
        ASSERT_TRUE(p->waitForFinished(300000));
        const QByteArray salida = p->readAllStandardOutput();
        EXPECT_EQ(p->exitCode(), 0) << salida.toStdString();
        EXPECT_TRUE(salida.contains("[  PASSED  ] 1 test")) << salida.toStdString();
    }
}

} // namespace torvex::test
