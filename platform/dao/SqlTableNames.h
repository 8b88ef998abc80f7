#pragma once

#include <QString>

#include <functional>

namespace torvex::dao {

// Internal to the layer: puts a schema in front of the table names of an SQL
// statement that name tables of one file (as `isTable` says): the names that
// follow FROM, JOIN, INTO, UPDATE or TABLE, and the further tables of a FROM
// list. Strings, comments, column names, aliases and names that already
// carry a schema are left as written.
QString qualifyTableNames(const QString &sql, const QString &quotedSchema,
                          const std::function<bool(const QString &name)> &isTable);

} // namespace torvex::dao
