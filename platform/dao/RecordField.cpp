/*
 * Passes each call to the recordset with the stored position, so the checks, conversions and
 * errors are the recordset's, and a read during an edit gives the value being edited.
 */
#include "platform/dao/RecordField.h"

#include "platform/dao/Recordset.h"

namespace torvex::dao {

QString RecordField::name() const { return rs_->fieldName(pos_); }
FieldType RecordField::type() const { return rs_->fieldType(pos_); }
int RecordField::size() const { return rs_->fieldSize(pos_); }
QVariant RecordField::value() const { return rs_->value(pos_); }
void RecordField::setValue(const QVariant &v) { rs_->setValue(pos_, v); }
QByteArray RecordField::GetChunk(qint64 offset, qint64 bytes) const { return rs_->GetChunk(pos_, offset, bytes); }
void RecordField::AppendChunk(const QByteArray &bytes) { rs_->AppendChunk(pos_, bytes); }


} // namespace torvex::dao
