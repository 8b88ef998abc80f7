#pragma once

#include "platform/dao/FieldDef.h"
#include "platform/dao/NameIndex.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QVariant>

#include <vector>

struct sqlite3_stmt;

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

// Internal to the layer: one stored table as one connection sees it, with the
// statements prepared for it. A structural change (a field or index appended
// or dropped) makes a new TableMeta; recordsets already open keep theirs.
// Field rules (default, zero length, required) change in place.
struct TableMeta {
    QString name;
    QByteArray quoted;        // "NAME" for SQL
    std::vector<FieldDef> fields;
    NameIndex fieldIndex;
    std::vector<IndexMeta> indexes;
    NameIndex indexIndex;
    int primaryIndex = -1;
    QByteArray selectList;    // rowid, version, then every field in order
    std::vector<QVariant> defaults; // each field's DefaultValue, read once
    bool defaultsValid = false;

    // Statements of this connection, keyed by shape; finalized when the
    // connection closes.
    QHash<quint64, sqlite3_stmt *> shapes;
    QHash<QByteArray, sqlite3_stmt *> updates;
    sqlite3_stmt *insert = nullptr;
    sqlite3_stmt *byRowid = nullptr;
    sqlite3_stmt *remove = nullptr;
    sqlite3_stmt *count = nullptr;

    TableMeta() = default;
    ~TableMeta(); // finalizes the statements (the connection outlives it)
    TableMeta(const TableMeta &) = delete;
    TableMeta &operator=(const TableMeta &) = delete;
};

// The hidden column that counts the changes of a row (optimistic Update).
inline constexpr char VersionColumn[] = "__tvx_ver";

} // namespace torvex::dao
