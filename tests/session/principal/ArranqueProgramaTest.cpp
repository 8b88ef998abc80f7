// The program as the README starts it: it stays on its login window, having
// made the shared databases of an empty program folder.
#include "support/TestEnv.h"
#include "support/Espera.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

TEST(ArranquePrograma, EsperaEnLaVentanaDeAcceso)
{
    const QString carpeta = torvex::test::freshDir(QStringLiteral("programa"));
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("TORVEX_DIR"), carpeta);
    entorno.insert(QStringLiteral("TORVEX_REGISTRY_DIR"), torvex::test::freshDir(QStringLiteral("registro")));
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess programa;
    programa.setProcessEnvironment(entorno);
    programa.start(QStringLiteral(TORVEX_EJECUTABLE));
    ASSERT_TRUE(programa.waitForStarted(10000));
    // The users database is the last file the login window makes before it waits.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QFileInfo::exists(carpeta + QStringLiteral("/Configuracion de Cajas.mdb")); }, torvex::test::kEsperaMaxima));
    EXPECT_TRUE(QFileInfo::exists(carpeta + QStringLiteral("/TEMPPENSION.MDB")));
    EXPECT_TRUE(QFileInfo::exists(carpeta + QStringLiteral("/Empresas de Torvex.mdb")));
    EXPECT_TRUE(QFileInfo::exists(carpeta + QStringLiteral("/Configuracion de Cajas.mdb")));
    EXPECT_TRUE(QFileInfo::exists(carpeta + QStringLiteral("/Informes/Factura.rpt")));
    // Still running: it waits for somebody to log in, and only the kill ends it.
    EXPECT_EQ(programa.state(), QProcess::Running);
    programa.kill();
    ASSERT_TRUE(programa.waitForFinished(5000));
    EXPECT_EQ(programa.exitStatus(), QProcess::CrashExit);
}
