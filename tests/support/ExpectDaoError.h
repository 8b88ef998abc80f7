#pragma once

#include "platform/dao/Error.h"

#include <gtest/gtest.h>

// Runs a statement and expects the engine error with that number.
#define EXPECT_DAO_ERROR(stmt, num)                                                                                \
    do {                                                                                                           \
        try {                                                                                                      \
            stmt;                                                                                                  \
            ADD_FAILURE() << "no error, expected " << (num);                                                     \
        } catch (const ::torvex::dao::Error &e_) {                                                                 \
            EXPECT_EQ(e_.number(), (num)) << e_.what();                                                            \
        }                                                                                                          \
    } while (0)
