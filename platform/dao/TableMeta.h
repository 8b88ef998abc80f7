#pragma once

#include "platform/dao/FieldDef.h"
#include "platform/dao/NameIndex.h"
#include "platform/dao/Route.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace torvex::dao {

// Internal to the layer: one index as the catalogue keeps it.
struct IndexMeta {
    QString name;
    bool primary = false;
    bool unique = false;
    QStringList fields;
    std::vector<int> columns; // field positions, in key order
    QString sqlName;          // the index's name inside the file
};

// Internal to the layer: one stored table as one database sees it, with the
// statements prepared for it on the database's own connection. A structural
// change (a field or index appended or dropped) makes a new TableMeta;
// recordsets already open keep theirs. Field rules (default, zero length,
// required) change in place.
struct TableMeta : std::enable_shared_from_this<TableMeta> {
    QString name;
    QByteArray quoted;        // "NAME" for SQL, without its schema
    std::vector<FieldDef> fields;
    NameIndex fieldIndex;
    std::vector<IndexMeta> indexes;
    NameIndex indexIndex;
    int primaryIndex = -1;
    QByteArray selectList;    // rowid, version, then every field in order
    std::vector<QVariant> defaults; // each field's DefaultValue, read once
    std::vector<bool> defaultsSet;  // which of them hold a value
    bool defaultsValid = false;
    // Where the catalogue and the file's own table disagree (fields the one
    // has and the other not, of another kind, an index over a field the
    // catalogue lacks); empty when they agree. A table that disagrees is
    // never read or written through its catalogue.
    QString damage;
    bool versioned = true; // the table keeps the version column

    // Statements on the database's own connection (which outlives them).
    TableStatements own;

    TableMeta() = default;
    TableMeta(const TableMeta &) = delete;
    TableMeta &operator=(const TableMeta &) = delete;
};

// The hidden column that counts the changes of a row (optimistic Update).
inline constexpr char VersionColumn[] = "__tvx_ver";

} // namespace torvex::dao
