#pragma once

#include <gtest/gtest.h>

#include <QTest>

// Qt's QTRY_ macros report to QTest's own log and return quietly, so under
// gtest a condition that never came true would pass. These wait the same way
// and fail the gtest case.
#define ESPERA_QUE(cond) EXPECT_TRUE(QTest::qWaitFor([&] { return bool(cond); })) << "nunca se cumplió: " #cond

#define ESPERA_IGUAL(actual, esperado)                                                                       \
    do {                                                                                                     \
        (void)QTest::qWaitFor([&] { return (actual) == (esperado); });                                          \
        EXPECT_EQ(actual, esperado);                                                                         \
    } while (0)
