#pragma once

struct sqlite3;

namespace torvex::dao {

// The functions the system's queries call, registered on every connection:
// VAL(x) (leading number of a text, "." decimals, 0 when none),
// ISNUMERIC(x) (1 when the whole text is a number, "." or "," decimals;
// 0 otherwise) and DATEVALUE(x) (a "dd/mm/yyyy" text, or a date, as the
// day number dates are stored with; NULL when it is no date), and LIKE
// compared as the files order text: without regard to case or accents,
// "ñ" its own letter (Collation::like).
class SqlFunctions {
public:
    static void registerOn(sqlite3 *db);
};

} // namespace torvex::dao
