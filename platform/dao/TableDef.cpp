/*
 * Holds a table's definition, either free or tied to a database through the weak db_. While tied,
 * a field or an index appended to or deleted from its collections is passed on to the database by
 * hooks under name_; while free, the same hooks do nothing.
 */
#include "platform/dao/TableDef.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableMeta.h"

namespace torvex::dao {

TableDef::TableDef(const QString &name) : name_(name)
{
    indexes_.duplicateError = err::IndexExists;
    hookCollections();
}

// The hooks capture this, so one copied into another object would still act on this one. The
// database call comes first: if it throws, the field is not bound, nor the index marked as stored.
void TableDef::hookCollections()
{
    fields_.onAppend = [this](const FieldPtr &f) {
        if (auto db = db_.lock()) {
            db->appendField(name_, *f);
            f->bind(db_, name_);
        }
    };
    fields_.onDelete = [this](const FieldPtr &f) {
        if (auto db = db_.lock())
            db->dropField(name_, f->name());
    };
    indexes_.onAppend = [this](const IndexPtr &ix) {
        if (auto db = db_.lock()) {
            db->appendIndex(name_, *ix);
            ix->markStored();
        }
    };
    indexes_.onDelete = [this](const IndexPtr &ix) {
        if (auto db = db_.lock())
            db->dropIndex(name_, ix->name());
    };
}

// Refused once stored, because the hooks and the bound fields find the table by this name.
void TableDef::setName(const QString &name)
{
    if (isStored())
        throw Error(err::InvalidOperation);
    name_ = name;
}

FieldPtr TableDef::CreateField(const QString &name, FieldType type, int size) const
{
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = FieldDef::naturalSize(type, size);
    return std::make_shared<Field>(def);
}

IndexPtr TableDef::CreateIndex(const QString &name) const
{
    return std::make_shared<Index>(name);
}

// Opens and closes a table recordset on each call, so the count is never cached here; throws when
// there is no database or it is gone.
qint64 TableDef::recordCount() const
{
    auto db = db_.lock();
    if (!db)
        throw Error(err::InvalidOperation);
    auto rs = db->OpenRecordset(name_, RecordsetType::Table);
    const qint64 n = rs->recordCount();
    rs->Close();
    return n;
}

std::shared_ptr<TableDef> TableDef::fromMeta(const std::shared_ptr<Database> &db, const TableMeta &meta)
{
    auto td = std::make_shared<TableDef>(meta.name);
    std::vector<FieldPtr> fields;
    for (const FieldDef &f : meta.fields) {
        auto field = std::make_shared<Field>(f);
        field->bind(db, meta.name);
        fields.push_back(field);
    }
    td->fields_.setItems(std::move(fields));
    std::vector<IndexPtr> indexes;
    for (const IndexMeta &ix : meta.indexes) {
        auto index = std::make_shared<Index>(ix.name);
        index->setPrimary(ix.primary);
        index->setUnique(ix.unique);
        for (const QString &f : ix.fields)
            index->Fields().Append(index->CreateField(f));
        index->markStored();
        indexes.push_back(index);
    }
    td->indexes_.setItems(std::move(indexes));
    // Set after both lists are filled: until then the hooks find no database, so loading a
    // definition cannot write it back.
    td->db_ = db;
    return td;
}

// Ties a definition built free to its database without passing its fields and indexes to the
// hooks.
void TableDef::bind(const std::shared_ptr<Database> &db)
{
    db_ = db;
    for (const FieldPtr &f : fields_)
        f->bind(db, name_);
    for (const IndexPtr &ix : indexes_)
        ix->markStored();
}

} // namespace torvex::dao
