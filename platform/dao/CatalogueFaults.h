#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace torvex::dao {

class Database;

// Where an open file's catalogue of its tables and fields disagrees with the
// tables it holds, each said as a phrase ("la tabla X no coincide con su
// catálogo: ..."); empty when they agree. Such a table opens with 3049,
// naming the repair, which rebuilds the catalogue from the tables.
QStringList CatalogueFaults(Database &db);

// What an open file holds under a reserved name ("__tvx…", "sqlite_…") that
// the layer never leaves in a file at rest, each said as a phrase ("tiene
// la tabla __tvx_zz, …"): a table the layer does not make, one of its own
// made otherwise, the writes of a save still following up. Empty for a file
// only the layer wrote, with no save half done.
QStringList ReservedFaults(Database &db);

// An object of the file as SQLite keeps it: "trigger", "view" or "index",
// its name, the table it belongs to and its CREATE statement.
struct SqlObject {
    QString type;
    QString name;
    QString table;
    QString sql;
};

// The triggers, views and indexes of an open file that neither its
// catalogue nor the layer itself accounts for: what runs on a save without
// the layer having put it there. A layout may name some of them (a
// relation's triggers, an index kept beside the catalogue).
std::vector<SqlObject> ObjectsBesideCatalogue(Database &db);

// Whether two CREATE statements make the same object as SQLite keeps it:
// blanks between words and "IF NOT EXISTS" aside.
bool SameObjectSql(const QString &a, const QString &b);

// "el disparador X de la tabla T", "la vista V", "el índice I de la tabla T".
QString DescribeObject(const SqlObject &o);

} // namespace torvex::dao
