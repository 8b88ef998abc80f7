#pragma once

#include "platform/dao/TableMeta.h"

#include <QString>

#include <memory>
#include <vector>

namespace torvex::dao {

class Route;

// Internal to the layer: the catalogue kept inside each file and the SQL
// that makes tables and indexes from it, on the file's route.
class Schema {
public:
    struct Catalogue {
        bool spanish = true;
        int generation = 0;
        std::vector<std::shared_ptr<TableMeta>> tables;
    };

    static QByteArray quote(const QString &name);
    static QByteArray columnSql(const FieldDef &f, bool spanish);

    // Makes the catalogue of a new, empty file.
    static void createCatalogue(const Route &r, bool spanish);
    // Reads the catalogue (3049 when the file has none).
    static Catalogue load(const Route &r);
    static int generation(const Route &r);
    // A value the file keeps of itself under `key` (not a table's); empty
    // when it keeps none.
    static QString property(const Route &r, const QString &key);
    // Writes it (inside the caller's transaction).
    static void setProperty(const Route &r, const QString &key, const QString &value);
    // Bumps the catalogue's generation (inside the caller's transaction).
    static int bump(const Route &r);

    // Writes a new table, its indexes and its catalogue rows (inside the
    // caller's transaction).
    static void createTable(const Route &r, const QString &name, const std::vector<FieldDef> &fields,
                            const std::vector<IndexMeta> &indexes, bool spanish);
    static void createIndex(const Route &r, const QString &table, IndexMeta &index, int position);
    static void dropIndex(const Route &r, const QString &table, const IndexMeta &index);
    static void addField(const Route &r, const QString &table, const FieldDef &f, bool spanish);
    static void dropField(const Route &r, const QString &table, const QString &field);
    static void updateField(const Route &r, const QString &table, const FieldDef &f);
    static void resizeField(const Route &r, const QString &table, const QString &field, int size);
    static void dropTable(const Route &r, const QString &table);

    // Fills the derived parts of a table (lookups, select list, key columns).
    static void finish(TableMeta &t);
    static bool isReservedName(const QString &name);
};

} // namespace torvex::dao
