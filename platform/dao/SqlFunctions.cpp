/*
 * Adds scalar functions to an SQLite connection, so that a query can turn text into numbers and
 * dates and match patterns with the rules of ValueCodec and Collation. The conversions look at the
 * storage class of the argument first: a number is used directly, and text goes through argText to
 * ValueCodec. No state is shared between calls except the compiled LIKE pattern, which SQLite
 * holds for the statement. registerOn must run on a connection before a query that needs these
 * functions is prepared there.
 */
#include "platform/dao/SqlFunctions.h"

#include "platform/dao/Collation.h"
#include "platform/dao/ValueCodec.h"

#include <cmath>
#include <sqlite3.h>

namespace torvex::dao {

namespace {

QString argText(sqlite3_value *v)
{
    // The text is asked for before its length: this call may convert the value to UTF-8, and
    // sqlite3_value_bytes then counts the converted bytes.
    const char *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

void val(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
        return;
    default:
        sqlite3_result_double(ctx, ValueCodec::leadingNumber(argText(argv[0])));
    }
}

// NULL gives 0 here, not NULL as in val, so a condition such as NOT ISNUMERIC(x) also keeps the
// rows where x is NULL.
void isNumeric(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_int(ctx, 0);
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        sqlite3_result_int(ctx, 1);
        return;
    default: {
        double d;
        sqlite3_result_int(ctx, ValueCodec::parseNumber(argText(argv[0]), d) ? 1 : 0);
    }
    }
}

void dateValue(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        // The time of day is dropped: 45000.75 gives 45000, so the result can be compared with
        // whole days.
        sqlite3_result_double(ctx, std::floor(sqlite3_value_double(argv[0])));
        return;
    default: {
        QDateTime dt;
        if (ValueCodec::parseDate(argText(argv[0]), dt))
            sqlite3_result_double(ctx, std::floor(ValueCodec::toSerial(dt)));
        else
            sqlite3_result_null(ctx);
    }
    }
}

// LIKE in the order's terms (Collation::like), in place of SQLite's own,
// which folds only ASCII letters. The compiled pattern is kept while the
// pattern and the escape stay the same, as for a bound parameter.
struct PatronCompilado {
    // An own copy of the pattern's bytes, since those of the argument are not valid beyond the
    // call.
    QByteArray texto;
    char32_t escape = 0;
    bool ok = false;
    Collation::PatronLike patron;
};

// SQLite passes the pattern first: "a LIKE b" arrives as like(b, a), with the escape, if there is
// one, third.
void like(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL
        || (argc == 3 && sqlite3_value_type(argv[2]) == SQLITE_NULL)) {
        sqlite3_result_null(ctx);
        return;
    }
    char32_t escape = 0;
    if (argc == 3) {
        const auto *e = sqlite3_value_text(argv[2]);
        if (sqlite3_value_bytes(argv[2]) == 1 && e[0] < 0x80) {
            escape = e[0];
        } else {
            // Length is counted in code points, not bytes: "ñ" takes two bytes but is one
            // character and is accepted, while an empty text or "ab" is an error.
            const QList<uint> u = argText(argv[2]).toUcs4();
            if (u.size() != 1) {
                sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
                return;
            }
            escape = u.at(0);
        }
    }
    const char *p = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int np = sqlite3_value_bytes(argv[0]);
    const char *t = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    const int nt = sqlite3_value_bytes(argv[1]);
    const auto *c = static_cast<const PatronCompilado *>(sqlite3_get_auxdata(ctx, 0));
    // fromRawData wraps the bytes without copying them, just for the comparison. A pattern that
    // failed to compile is kept as well, and gives 0 again without another attempt.
    if (c && c->escape == escape && c->texto == QByteArray::fromRawData(p, np)) {
        sqlite3_result_int(ctx, c->ok && Collation::like(Collation::Kind::Spanish, c->patron, t, nt));
        return;
    }
    auto *nuevo = new PatronCompilado;
    nuevo->texto = QByteArray(p, np);
    nuevo->escape = escape;
    nuevo->patron = Collation::compileLike(Collation::Kind::Spanish, p, np, escape, &nuevo->ok);
    sqlite3_result_int(ctx, nuevo->ok && Collation::like(Collation::Kind::Spanish, nuevo->patron, t, nt));
    // SQLite may drop it at once; it is not used after this point.
    sqlite3_set_auxdata(ctx, 0, nuevo, [](void *x) { delete static_cast<PatronCompilado *>(x); });
}

} // namespace

void SqlFunctions::registerOn(sqlite3 *db)
{
    // SQLITE_DETERMINISTIC lets SQLite reuse a result for equal arguments, so these functions must
    // depend on nothing but their arguments.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "VAL", 1, flags, nullptr, val, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ISNUMERIC", 1, flags, nullptr, isNumeric, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "DATEVALUE", 1, flags, nullptr, dateValue, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 2, flags, nullptr, like, nullptr, nullptr, nullptr);
    // The form with ESCAPE is a separate overload; without this line it would still run SQLite's
    // built-in LIKE.
    sqlite3_create_function_v2(db, "like", 3, flags, nullptr, like, nullptr, nullptr, nullptr);
}

} // namespace torvex::dao
