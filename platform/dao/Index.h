#pragma once

#include "platform/dao/Collection.h"
#include "platform/dao/Field.h"

#include <QStringList>

#include <memory>

namespace torvex::dao {

// An index of a table definition: its key fields in key order (append order).
// A primary index is always unique. Properties are set before the index is
// appended to its table; a stored index can only be deleted and created anew.
class Index {
public:
    explicit Index(const QString &name);
    Index(const Index &) = delete;
    Index &operator=(const Index &) = delete;

    QString name() const { return name_; }
    bool primary() const { return primary_; }
    bool unique() const { return unique_ || primary_; }
    bool ignoreNulls() const { return false; }

    void setName(const QString &name);
    void setPrimary(bool on);
    void setUnique(bool on);

    // Key fields: CreateField(name) then Fields().Append(...).
    FieldPtr CreateField(const QString &name) const;
    Collection<Field> &Fields() { return fields_; }
    const Collection<Field> &Fields() const { return fields_; }
    QStringList fieldNames() const;

    bool isStored() const { return stored_; }
    void markStored();

private:
    void checkNotStored() const;

    QString name_;
    bool primary_ = false;
    bool unique_ = false;
    bool stored_ = false;
    Collection<Field> fields_;
};

using IndexPtr = std::shared_ptr<Index>;

} // namespace torvex::dao
