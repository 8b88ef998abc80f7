// Test entry point: every test gets its own program folder and registry, a
// fixed clock and a clean session, and windows render offscreen.
#include "support/TestEnv.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {
class Aislamiento : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override { torvex::test::empiezaPrueba(); }
    void OnTestEnd(const ::testing::TestInfo &) override { torvex::test::terminaPrueba(); }
};
} // namespace

int main(int argc, char **argv)
{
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
