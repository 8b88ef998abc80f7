#pragma once

#include <QString>

#include <vector>

struct sqlite3;

namespace torvex::dao {

// Text order of the files: without regard to case; accented letters rank with
// their base letter and only break ties; in the Spanish order "ñ" is its own
// letter after "n" (in the general order it ranks with "n"). Every text
// column of a file carries one of the two collations registered here.
class Collation {
public:
    enum class Kind { Spanish, General };

    static int compare(Kind kind, const char *a, int na, const char *b, int nb);
    static int compare(Kind kind, const QString &a, const QString &b);

    // LIKE at the first level of the order: letter case and accents do not
    // count, and in the Spanish order "ñ" stays a letter of its own. In the
    // pattern "%" stands for any run of characters and "_" for one; the
    // escape character (0 for none) takes the character after it as itself.
    // A compiled pattern is empty when it is malformed (an escape at its end).
    using PatronLike = std::vector<quint32>;
    static PatronLike compileLike(Kind kind, const char *pattern, int n, char32_t escape, bool *ok = nullptr);
    static bool like(Kind kind, const PatronLike &pattern, const char *text, int n);
    static bool like(Kind kind, const QString &text, const QString &pattern, QChar escape = QChar());

    // The collation name for a file's text columns.
    static const char *sqlName(Kind kind);
    // Registers both collations on a connection.
    static void registerOn(sqlite3 *db);
};

} // namespace torvex::dao
