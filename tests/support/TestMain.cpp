// Test entry point: every test gets its own program folder and registry, a
// fixed clock and a clean session, and windows render offscreen.
#include "platform/core/CarpetaEjecucion.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include <sys/stat.h>

namespace {
class Aislamiento : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override { torvex::test::empiezaPrueba(); }
    void OnTestEnd(const ::testing::TestInfo &) override { torvex::test::terminaPrueba(); }
};

// Whatever the language, time zone and session of whoever runs the suite,
// every test process (and what it starts) sees the same: UTF-8 in the C
// locale, UTC, and a runtime folder of its own that goes with it.
void entornoPropio()
{
    for (const char *v : {"LANGUAGE", "LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY", "LC_MESSAGES"})
        unsetenv(v);
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("TZ", "UTC", 1);
    tzset();
    const char *ejecucion = std::getenv("XDG_RUNTIME_DIR");
    if (!ejecucion || !*ejecucion || QFile::decodeName(ejecucion) == torvex::CarpetaEjecucionDeRespaldo()) {
        const QByteArray propia = QFile::encodeName(torvex::test::workDir() + QStringLiteral("/ejecucion"));
        mkdir(propia.constData(), S_IRWXU);
        setenv("XDG_RUNTIME_DIR", propia.constData(), 1);
    }
}
} // namespace

int main(int argc, char **argv)
{
    entornoPropio();
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Static set-up (before the first test) sees the process's own folders.
    const QByteArray program = torvex::test::programDir().toUtf8();
    const QByteArray registry = torvex::test::registryDir().toUtf8();
    setenv("TORVEX_DIR", program.constData(), 1);
    setenv("TORVEX_REGISTRY_DIR", registry.constData(), 1);

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new Aislamiento);
    return RUN_ALL_TESTS();
}
