#pragma once

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace torvex::test {

// How long a window test waits for what it needs (a window active, the focus
// in its box, a file a program writes) before it counts as a hang. A loaded
// machine is slow, never this slow: no result depends on the machine's speed.
inline constexpr int kEsperaMaxima = 60000;

inline bool EsperaActiva(QWidget *v) { return QTest::qWaitForWindowActive(v, kEsperaMaxima); }
inline bool EsperaActiva(QWindow *v) { return QTest::qWaitForWindowActive(v, kEsperaMaxima); }
// False when the widget goes while it is waited for: a window that asks on
// showing and closes itself on the answer is deleted inside the wait.
inline bool EsperaExpuesta(QWidget *v)
{
    const QPointer<QWidget> vivo(v);
    const auto expuesta = [&] {
        const QWindow *w = vivo ? vivo->window()->windowHandle() : nullptr;
        return !vivo || (w && w->isExposed());
    };
    return QTest::qWaitFor(expuesta, kEsperaMaxima) && vivo;
}
inline bool EsperaExpuesta(QWindow *v) { return QTest::qWaitForWindowExposed(v, kEsperaMaxima); }

} // namespace torvex::test

// Qt's QTRY_ macros report to QTest's own log and return quietly, so under
// gtest a condition that never came true would pass. These wait the same way
// and fail the gtest case.
#define ESPERA_QUE(cond)                                                                                     \
    EXPECT_TRUE(QTest::qWaitFor([&] { return bool(cond); }, torvex::test::kEsperaMaxima))                   \
        << "nunca se cumplió: " #cond

#define ESPERA_IGUAL(actual, esperado)                                                                       \
    do {                                                                                                     \
        (void)QTest::qWaitFor([&] { return (actual) == (esperado); }, torvex::test::kEsperaMaxima);          \
        EXPECT_EQ(actual, esperado);                                                                         \
    } while (0)
