/*
 * Holds an index definition that can be changed until markStored(); from then on its setters
 * throw, and so do the callbacks hooked to its field collection.
 */
#include "platform/dao/Index.h"

namespace torvex::dao {

Index::Index(const QString &name) : name_(name)
{
    // Fields() hands out the collection itself, so the check has to sit in its callbacks. They
    // capture this, which a copied Index would break.
    fields_.onAppend = [this](const FieldPtr &) { checkNotStored(); };
    fields_.onDelete = [this](const FieldPtr &) { checkNotStored(); };
}

void Index::checkNotStored() const
{
    if (stored_)
        throw Error(err::InvalidOperation);
}

void Index::setName(const QString &name)
{
    checkNotStored();
    name_ = name;
}

void Index::setPrimary(bool on)
{
    checkNotStored();
    primary_ = on;
}

void Index::setUnique(bool on)
{
    checkNotStored();
    unique_ = on;
}

FieldPtr Index::CreateField(const QString &name) const
{
    FieldDef def;
    def.name = name;
    return std::make_shared<Field>(def);
}

QStringList Index::fieldNames() const
{
    QStringList names;
    for (const FieldPtr &f : fields_)
        names << f->name();
    return names;
}

void Index::markStored()
{
    stored_ = true;
}

} // namespace torvex::dao
