/*
 * Keeps one field's definition and decides which changes it still takes. Until bind() gives it a
 * table name the definition is changed in memory only; from then on name, type and size are
 * refused, and the other properties go through writeThrough() to the database before the copy here
 * follows.
 */
#include "platform/dao/Field.h"

#include "platform/dao/Database.h"
#include "platform/dao/Error.h"

#include <cmath>

namespace torvex::dao {

// Date is not counted as a number, although it takes 8 bytes as Double does.
bool isNumeric(FieldType t)
{
    switch (t) {
    case FieldType::Boolean: case FieldType::Byte: case FieldType::Integer: case FieldType::Long:
    case FieldType::Currency: case FieldType::Single: case FieldType::Double:
        return true;
    default:
        return false;
    }
}

// A text size of 0 or less means the default size; types not listed report 0.
int FieldDef::naturalSize(FieldType t, int textSize)
{
    switch (t) {
    case FieldType::Text:
        return textSize > 0 ? textSize : DefaultTextSize;
    case FieldType::Boolean: case FieldType::Byte:
        return 1;
    case FieldType::Integer:
        return 2;
    case FieldType::Long: case FieldType::Single:
        return 4;
    case FieldType::Currency: case FieldType::Double: case FieldType::Date:
        return 8;
    default:
        return 0;
    }
}

Field::Field(FieldDef def) : def_(std::move(def)) {}

// A non-empty table name is what makes the field stored. The database is held weakly, so a field
// left over does not keep it alive.
void Field::bind(const std::weak_ptr<Database> &db, const QString &table)
{
    db_ = db;
    table_ = table;
}

void Field::setName(const QString &name)
{
    if (isStored())
        throw Error(err::InvalidOperation);
    def_.name = name;
}

void Field::setType(FieldType type)
{
    if (isStored())
        throw Error(err::InvalidOperation);
    def_.type = type;
    // The size follows the type: a Text field of 30 turned into Long reports 4.
    def_.size = FieldDef::naturalSize(type, def_.size);
}

void Field::setSize(int size)
{
    if (isStored())
        throw Error(err::InvalidOperation);
    // For other types the call is ignored without an error.
    if (def_.type == FieldType::Text)
        def_.size = size > 0 ? size : DefaultTextSize;
}

void Field::setDefaultValue(const QVariant &value)
{
    FieldDef changed = def_;
    if (!value.isValid() || value.isNull())
        changed.defaultValue.clear();
    else if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float) {
        // Whole numbers are written without exponent or decimals: 5.0 gives "5", 2.5 gives "2.5",
        // 1e15 gives "1e+15". The magnitude limit also keeps infinities and numbers too large for
        // qint64 out of the cast.
        const double d = value.toDouble();
        changed.defaultValue = d == std::floor(d) && std::fabs(d) < 1e15 ? QString::number(qint64(d))
                                                                          : QString::number(d, 'g', 15);
    } else if (value.metaType().id() == QMetaType::Bool)
        changed.defaultValue = value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    else
        changed.defaultValue = value.toString();
    writeThrough(changed);
}

void Field::setAllowZeroLength(bool on)
{
    if (!isText(def_.type))
        throw Error(err::InvalidOperation);
    FieldDef changed = def_;
    changed.allowZeroLength = on;
    writeThrough(changed);
}

void Field::setRequired(bool on)
{
    FieldDef changed = def_;
    changed.required = on;
    writeThrough(changed);
}

// The file is written first: if updateField throws, def_ still holds the old values.
void Field::writeThrough(const FieldDef &changed)
{
    if (isStored()) {
        auto db = db_.lock();
        if (!db || !db->isOpen())
            throw Error(err::ObjectClosed);
        db->updateField(table_, changed);
    }
    def_ = changed;
}

} // namespace torvex::dao
