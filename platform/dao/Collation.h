#pragma once

#include <QString>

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

    // The collation name for a file's text columns.
    static const char *sqlName(Kind kind);
    // Registers both collations on a connection.
    static void registerOn(sqlite3 *db);
};

} // namespace torvex::dao
