#pragma once

#include "platform/dao/FieldDef.h"

#include <QVariant>

#include <memory>

namespace torvex::dao {

class Database;

// A field of a table definition (or of an index, where only its name counts).
// Before its table is appended every property may be set; on a stored table
// DefaultValue, AllowZeroLength and Required change the file at once, and the
// type and size can no longer change (3219).
class Field {
public:
    explicit Field(FieldDef def);

    QString name() const { return def_.name; }
    FieldType type() const { return def_.type; }
    int size() const { return def_.size; }
    QVariant defaultValue() const { return def_.defaultValue; }
    bool allowZeroLength() const { return def_.allowZeroLength; }
    bool required() const { return def_.required; }
    int ordinalPosition() const { return def_.ordinalPosition; }

    void setName(const QString &name);
    void setType(FieldType type);
    void setSize(int size);
    // Numbers are kept as their text ("0"); Null clears the default.
    void setDefaultValue(const QVariant &value);
    // Only Text and Memo fields take it (3219 otherwise).
    void setAllowZeroLength(bool on);
    void setRequired(bool on);

    const FieldDef &def() const { return def_; }
    bool isStored() const { return !table_.isEmpty(); }

    // For the owning table definition: binds the field to its stored table.
    void bind(const std::weak_ptr<Database> &db, const QString &table);

private:
    void writeThrough(const FieldDef &changed);

    FieldDef def_;
    std::weak_ptr<Database> db_;
    QString table_;
};

using FieldPtr = std::shared_ptr<Field>;

} // namespace torvex::dao
