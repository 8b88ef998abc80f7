#include "support/ProgramaExterno.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

namespace {

// What an outside program run by a test sees is the test's choice, not the
// caller's: a German machine on New York time with settings of its own
// changes nothing but where programs are found.
TEST(ProgramaExterno, NoHeredaDeQuienLoLlamaMasQueElPath)
{
    qputenv("LANG", "de_DE.UTF-8");
    qputenv("LC_ALL", "de_DE.UTF-8");
    qputenv("TZ", "America/New_York");
    qputenv("XDG_CONFIG_HOME", "/ajustes/del/usuario");
    const QString carpeta = torvex::test::freshDir(QStringLiteral("externo"));

    const torvex::test::SalidaExterna env = torvex::test::EjecutaExterno(QStringLiteral("env"), {}, carpeta);
    ASSERT_TRUE(env.ok()) << env.informe();
    QMap<QString, QString> visto;
    for (const QByteArray &linea : env.salida.split('\n'))
        if (const qsizetype igual = linea.indexOf('='); igual > 0)
            visto.insert(QString::fromUtf8(linea.left(igual)), QString::fromUtf8(linea.mid(igual + 1)));
    EXPECT_EQ(visto.keys(), QStringList({"HOME", "LANG", "LC_ALL", "LOGNAME", "PATH", "TMPDIR", "TZ", "USER"}));
    EXPECT_EQ(visto.value("LANG"), "C.UTF-8");
    EXPECT_EQ(visto.value("LC_ALL"), "C.UTF-8");
    EXPECT_EQ(visto.value("TZ"), "UTC");
    EXPECT_EQ(visto.value("HOME"), carpeta);
    EXPECT_EQ(visto.value("PATH"), qEnvironmentVariable("PATH"));

    const torvex::test::SalidaExterna date =
        torvex::test::EjecutaExterno(QStringLiteral("date"), {"-d", "@0", "+%H:%M %Z"}, carpeta);
    EXPECT_EQ(date.salida, "00:00 UTC\n") << date.informe();
}

TEST(ProgramaExterno, UnServidorSeEncuentraFueraDelPathYLoQueFaltaSeDice)
{
    // An ordinary user's PATH has no sbin folder, where the servers live.
    qputenv("PATH", "/usr/bin:/bin");
    if (QFile::exists(QStringLiteral("/usr/sbin/mariadbd"))) {
        EXPECT_EQ(torvex::test::ProgramaExterno(QStringLiteral("mariadbd")), "/usr/sbin/mariadbd");
    }
    EXPECT_EQ(torvex::test::ProgramaExterno(QStringLiteral("programa-que-no-hay")), QString());
    const torvex::test::SalidaExterna s = torvex::test::EjecutaExterno(
        QStringLiteral("programa-que-no-hay"), {}, torvex::test::freshDir(QStringLiteral("externo")));
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.errores, "programa-que-no-hay is not installed");
}

} // namespace
