#pragma once

#include "platform/dao/Collection.h"
#include "platform/dao/Field.h"
#include "platform/dao/Index.h"

#include <memory>

namespace torvex::dao {

class Database;
struct TableMeta;

// A table definition. Built with CreateField/CreateIndex and the Append of
// its collections, then appended to Database::TableDefs(), which writes it in
// one go. On a stored table, Fields().Append adds a column to the table (its
// rows read Null there), Indexes().Append creates an index and
// Indexes().Delete drops one; each change is written at once.
class TableDef {
public:
    explicit TableDef(const QString &name);
    TableDef(const TableDef &) = delete;
    TableDef &operator=(const TableDef &) = delete;

    QString name() const { return name_; }
    void setName(const QString &name);

    // size 0: Text gets 255; other types ignore it.
    FieldPtr CreateField(const QString &name, FieldType type, int size = 0) const;
    IndexPtr CreateIndex(const QString &name) const;

    Collection<Field> &Fields() { return fields_; }
    const Collection<Field> &Fields() const { return fields_; }
    Collection<Index> &Indexes() { return indexes_; }
    const Collection<Index> &Indexes() const { return indexes_; }

    // Rows in the stored table (3219 before it is appended).
    qint64 recordCount() const;

    bool isStored() const { return !db_.expired(); }

    // For the database: a definition over a stored table.
    static std::shared_ptr<TableDef> fromMeta(const std::shared_ptr<Database> &db, const TableMeta &meta);
    void bind(const std::shared_ptr<Database> &db);

private:
    void hookCollections();

    QString name_;
    std::weak_ptr<Database> db_;
    Collection<Field> fields_;
    Collection<Index> indexes_;
};

using TableDefPtr = std::shared_ptr<TableDef>;

} // namespace torvex::dao
