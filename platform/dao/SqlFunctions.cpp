#include "platform/dao/SqlFunctions.h"

#include "platform/dao/ValueCodec.h"

#include <cmath>
#include <sqlite3.h>

namespace torvex::dao {

namespace {

QString argText(sqlite3_value *v)
{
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

} // namespace

void SqlFunctions::registerOn(sqlite3 *db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "VAL", 1, flags, nullptr, val, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ISNUMERIC", 1, flags, nullptr, isNumeric, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "DATEVALUE", 1, flags, nullptr, dateValue, nullptr, nullptr, nullptr);
}

} // namespace torvex::dao
