// Test entry point: every test gets its own program folder and registry, a
// fixed clock and a clean session, and windows render offscreen.
#include "platform/core/CarpetaEjecucion.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <utility>

#include <sys/stat.h>

namespace {
class Aislamiento : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override { torvex::test::empiezaPrueba(); }
    void OnTestEnd(const ::testing::TestInfo &) override { torvex::test::terminaPrueba(); }
};

// HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME, XDG_STATE_HOME,
// XDG_RUNTIME_DIR and TMPDIR into the process's own folder, before anything
// reads them: nothing a test or a program it starts writes (file-dialog
// history, menu entries, MIME types) reaches the user's own folders, and the
// folders of a helper process the test kills go with this process's folder.
void carpetasPropias()
{
    const QString base = torvex::test::workDir();
    const QString casa = base + QStringLiteral("/casa");
    const std::pair<const char *, QString> carpetas[] = {
        {"HOME", casa},
        {"XDG_CONFIG_HOME", casa + QStringLiteral("/.config")},
        {"XDG_DATA_HOME", casa + QStringLiteral("/.local/share")},
        {"XDG_CACHE_HOME", casa + QStringLiteral("/.cache")},
        {"XDG_STATE_HOME", casa + QStringLiteral("/.local/state")},
        // The folder itself, which keeps the paths a test shows short.
        {"TMPDIR", base},
    };
    for (const auto &[variable, carpeta] : carpetas) {
        QDir().mkpath(carpeta);
        setenv(variable, QFile::encodeName(carpeta).constData(), 1);
    }
    // Qt refuses a runtime folder others may enter.
    const QByteArray ejecucion = QFile::encodeName(base + QStringLiteral("/ejecucion"));
    mkdir(ejecucion.constData(), S_IRWXU);
    setenv("XDG_RUNTIME_DIR", ejecucion.constData(), 1);
}

// Whatever the language, time zone and session of whoever runs the suite,
// every test process (and what it starts) sees the same: UTF-8 in the C
// locale, UTC, and a home, settings, runtime and temporary folder of its own
// that go with it.
void entornoPropio()
{
    for (const char *v : {"LANGUAGE", "LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY", "LC_MESSAGES"})
        unsetenv(v);
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("TZ", "UTC", 1);
    tzset();
    // A test process that a test started (a second workstation, a process
    // to be cut) keeps the folders its parent gave it, which lie in the
    // parent's folder.
    if (std::getenv("TORVEX_PRUEBA_CARPETAS")) {
        const char *ejecucion = std::getenv("XDG_RUNTIME_DIR");
        if (!ejecucion || !*ejecucion || QFile::decodeName(ejecucion) == torvex::CarpetaEjecucionDeRespaldo()) {
            const QByteArray propia = QFile::encodeName(torvex::test::workDir() + QStringLiteral("/ejecucion"));
            mkdir(propia.constData(), S_IRWXU);
            setenv("XDG_RUNTIME_DIR", propia.constData(), 1);
        }
        return;
    }
    carpetasPropias();
    setenv("TORVEX_PRUEBA_CARPETAS", QFile::encodeName(torvex::test::workDir()).constData(), 1);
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
