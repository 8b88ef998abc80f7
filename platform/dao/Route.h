#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

struct sqlite3_stmt;

namespace torvex::dao {

class Attachment;
class Connection;
class Database;
struct TableMeta;

// Internal to the layer: the statements of one table on one connection, by
// shape; finalized with whoever holds them.
struct TableStatements {
    QHash<quint64, sqlite3_stmt *> shapes;
    QHash<QByteArray, sqlite3_stmt *> updates;
    sqlite3_stmt *insert = nullptr;
    sqlite3_stmt *byRowid = nullptr;
    sqlite3_stmt *remove = nullptr;
    sqlite3_stmt *count = nullptr;
    sqlite3_stmt *probe = nullptr;

    TableStatements() = default;
    ~TableStatements();
    TableStatements(const TableStatements &) = delete;
    TableStatements &operator=(const TableStatements &) = delete;
};

// Internal to the layer: statements of queries that are read to the end at
// once (SQL recordsets), by text. Nothing holds one between calls, so the
// whole set can go when it grows: queries written with their values in the
// text would otherwise pile up.
struct QueryStatements {
    struct Kept {
        sqlite3_stmt *st = nullptr;
        int generation = 0; // of the file's catalogue when it was prepared
    };
    QHash<QString, Kept> byText; // a caller's text as it asked with it
    static constexpr int Limit = 256;

    QueryStatements() = default;
    ~QueryStatements() { clear(); }
    QueryStatements(const QueryStatements &) = delete;
    QueryStatements &operator=(const QueryStatements &) = delete;
    void clear();
};

// Internal to the layer: where one database's statements run. Alone, a file
// is "main" on its own connection; inside a unit of work every file of the
// unit runs on the unit's one connection, where all but one are attached
// under an alias. The layer's own statements always name the schema, so files
// holding tables of the same name never meet.
class Route {
public:
    Route(Connection &c, const QByteArray &schema, Attachment *attachment = nullptr)
        : conn_(&c), schema_(schema), att_(attachment)
    {
    }

    static const QByteArray &mainSchema();

    Connection &conn() const { return *conn_; }
    // The schema, quoted for SQL ("main", "tvx1").
    const QByteArray &schema() const { return schema_; }
    // An object of this file, named with its schema.
    QByteArray name(const QByteArray &quotedObject) const { return schema_ + '.' + quotedObject; }

    // The table's statements on this route.
    TableStatements &statements(TableMeta &t) const;
    // A statement of the layer, kept for as long as the route lasts.
    sqlite3_stmt *cached(const QByteArray &sql) const;
    // A statement ending in one of this file's objects: `before`, then the
    // object named with its schema, found without putting the text together.
    sqlite3_stmt *cachedOn(QByteArrayView before, QByteArrayView object) const;

    // The caller's SQL, which names its tables without a schema. Where other
    // files are attached, a name that an earlier file's table hides is given
    // this file's schema, and a statement that would still read or write
    // another file fails with 3078: SQL issued on a database reaches only
    // that database, inside a unit of work as outside.
    sqlite3_stmt *cachedUser(const QString &sql, Database &db) const;
    // The same for a query that is read to the end before the next call: the
    // statement stays with the route's place until the file's tables change.
    // Its columns are read after its first step, where SQLite prepares it
    // again when another connection changed them. sqlite3_sql() gives the
    // text actually prepared. `keyed` is the layer's own text for such a
    // query.
    sqlite3_stmt *cachedQuery(const QString &sql, Database &db) const;
    sqlite3_stmt *cachedQuery(const QByteArray &keyed, Database &db) const;
    // The same, for a statement the caller finalizes; `effective` gets the
    // text actually prepared.
    sqlite3_stmt *prepareUser(const QString &sql, Database &db, QString *effective = nullptr) const;

private:
    Connection *conn_;
    QByteArray schema_;
    Attachment *att_;
};

} // namespace torvex::dao
