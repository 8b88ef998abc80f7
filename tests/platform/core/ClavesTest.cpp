#include "platform/core/Claves.h"

#include <gtest/gtest.h>

using namespace torvex;

TEST(Claves, OneWayFormIsCheckedAndNeverTheClearText)
{
    const QString stored = CifraClave("PLIXOR");
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_TRUE(EsClaveCifrada(stored));
    EXPECT_FALSE(stored.contains("PLIXOR"));
    EXPECT_LE(stored.size(), LongitudClaveCifrada);
    EXPECT_NE(stored, CifraClave("PLIXOR")); // salted

    EXPECT_TRUE(ClaveCorrecta("PLIXOR", stored));
    EXPECT_FALSE(ClaveCorrecta("plixor", stored));
    EXPECT_FALSE(ClaveCorrecta("", stored));
}

TEST(Claves, ShortStoredValuesAreLegacyPlainPasswords)
{
    struct Case { const char *typed; const char *stored; bool ok; };
    const Case cases[] = {
        {"SECRETO", "SECRETO", true},
        {"SECRETO ", "SECRETO", true},   // blanks around are not part of it
        {"secreto", "SECRETO", false},
        {"", "", true},                  // a user who never set one
        {"x", "", false},
        {"123456789012345", "123456789012345", true}, // 15 characters: still plain
        {"$argon2id$v=19", "$argon2id$v=19", true}, // short: plain, whatever it looks like
    };
    for (const auto &c : cases)
        EXPECT_EQ(ClaveCorrecta(c.typed, c.stored), c.ok) << c.typed << " / " << c.stored;
    // Longer than 15 and not the one-way form: nothing matches it.
    EXPECT_FALSE(ClaveCorrecta("1234567890123456", "1234567890123456"));
}
