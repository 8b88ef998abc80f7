#pragma once

#include <QStringList>

namespace torvex::dao {

class Database;

// Where an open file's catalogue of its tables and fields disagrees with the
// tables it holds, each said as a phrase ("la tabla X no coincide con su
// catálogo: ..."); empty when they agree. Such a table opens with 3049,
// naming the repair, which rebuilds the catalogue from the tables.
QStringList CatalogueFaults(Database &db);

} // namespace torvex::dao
