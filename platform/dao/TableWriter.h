#pragma once

#include <QVariant>

#include <vector>

namespace torvex::dao {

class Route;
struct TableMeta;

// Internal to the layer: the writes of recordsets to one table, each in its
// own transaction or in the running unit of work. Values are aligned with
// the table's fields and already checked.
class TableWriter {
public:
    // Inserts a row; returns its rowid.
    static qint64 insert(const Route &r, TableMeta &t, const std::vector<QVariant> &values);
    // Writes the marked fields if the row still has the version read at Edit
    // (3197 when it changed, 3167 when it is gone); returns the new version.
    static qint64 update(const Route &r, TableMeta &t, qint64 rowid, qint64 version,
                         const std::vector<QVariant> &values, const std::vector<bool> &dirty);
    static void remove(const Route &r, TableMeta &t, qint64 rowid);
    // The table's defaults, aligned with its fields.
    static const std::vector<QVariant> &defaults(TableMeta &t);
    // 3314 for a required field left Null, 3058 for a Null in the primary key.
    static void checkRequired(const TableMeta &t, const std::vector<QVariant> &values);
};

} // namespace torvex::dao
