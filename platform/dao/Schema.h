#pragma once

#include "platform/dao/CatalogueFaults.h"
#include "platform/dao/TableMeta.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace torvex::dao {

class Route;

// Internal to the layer: the catalogue kept inside each file and the SQL
// that makes tables and indexes from it, on the file's route.
class Schema {
public:
    // A table of the file as SQLite has it: its columns (the version
    // column left out) with their declared types, in order.
    struct SqlTable {
        QString name;
        std::vector<std::pair<QString, QByteArray>> columns;
        bool versioned = false;
        int versionAt = -1; // the version column's place among all columns
        QString sql;        // its CREATE statement as SQLite keeps it
    };
    struct Catalogue {
        bool spanish = true;
        int generation = 0;
        std::vector<std::shared_ptr<TableMeta>> tables;
        // Every table of the file but the layer's own, and those of them
        // the catalogue does not list.
        std::vector<SqlTable> sql;
        bool sqlRead = false;
        QStringList uncatalogued;
        // What the catalogue keeps of tables it does not list.
        std::vector<std::shared_ptr<TableMeta>> orphans;
        // The triggers, views and indexes of the file that neither the
        // catalogue nor the layer accounts for, in the file's order.
        std::vector<SqlObject> foreign;
        // What of the catalogue disagrees with the file's tables, each
        // said as a phrase; empty when they agree.
        QStringList faults() const;
    };

    static QByteArray quote(const QString &name);
    static QByteArray columnSql(const FieldDef &f, bool spanish);

    // Makes the catalogue of a new, empty file.
    static void createCatalogue(const Route &r, bool spanish);
    // Reads the catalogue (3049 when the file has none) and sets, for each
    // table, where it disagrees with the file's own table.
    static Catalogue load(const Route &r);
    // The catalogue made to agree with the file's tables, for a rebuild:
    // each field the table holds, as the catalogue describes it where it
    // can (the same name, a value of the same kind), else as its column
    // stores it; indexes over fields that are there; the tables it did not
    // list, from their columns.
    static void mend(Catalogue &cat);
    // What the file holds under a reserved name ("__tvx…", "sqlite_…") that
    // the layer never leaves in a file at rest, each said as a phrase: a
    // table it does not make, one of its own made otherwise, the record of
    // a save still following up.
    static QStringList reservedFaults(const Route &r);
    // Whether the file holds a table of that name (the layer's own aside).
    static bool hasSqlTable(const Route &r, const QString &name);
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
