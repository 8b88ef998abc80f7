/*
 * Finalizes prepared statements when their holder is destroyed; an entry that was never prepared
 * is null, which sqlite3_finalize ignores.
 */
#include "platform/dao/TableMeta.h"

#include <sqlite3.h>

namespace torvex::dao {

TableMeta::~TableMeta()
{
    for (sqlite3_stmt *st : std::as_const(shapes))
        sqlite3_finalize(st);
    for (sqlite3_stmt *st : std::as_const(updates))
        sqlite3_finalize(st);
    sqlite3_finalize(insert);
    sqlite3_finalize(byRowid);
    sqlite3_finalize(remove);
    sqlite3_finalize(count);
}

} // namespace torvex::dao
