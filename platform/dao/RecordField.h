/*
 * A light handle made of a recordset pointer and a column position; it holds no value, so it
 * follows the recordset as that moves.
 */
#pragma once

#include "platform/dao/DaoTypes.h"

#include <QByteArray>
#include <QVariant>

namespace torvex::dao {

class Recordset;

// One field of a recordset's current record: rs->field("X").value().
class RecordField {
public:
    RecordField(Recordset *rs, int position) : rs_(rs), pos_(position) {}

    QString name() const;
    FieldType type() const;
    int size() const;
    int position() const { return pos_; }
    QVariant value() const;
    void setValue(const QVariant &v);
    // Writes into the record; assigning another RecordField instead rebinds this handle to that
    // field.
    RecordField &operator=(const QVariant &v)
    {
        setValue(v);
        return *this;
    }
    QByteArray GetChunk(qint64 offset, qint64 bytes) const;
    void AppendChunk(const QByteArray &bytes);

private:
    // Not owned: the recordset must outlive the field.
    Recordset *rs_;
    int pos_;
};

} // namespace torvex::dao
