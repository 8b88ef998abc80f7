/*
 * Holds the state a recordset works on: the current row, a separate edit buffer, and a position
 * that is a row, none or deleted. Edit or AddNew fills the buffer, setValue changes it and marks
 * fields dirty, and Update hands it to writeEdit or writeNew; until then the current row stays
 * untouched. Reads come from the buffer while an edit is open and from the current row otherwise.
 * The public calls check that the recordset is open before they use its state.
 */
#include "platform/dao/Recordset.h"

#include "platform/dao/Database.h"
#include "platform/dao/FieldDef.h"
#include "platform/dao/RecordField.h"
#include "platform/dao/ValueCodec.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace torvex::dao {

Recordset::Recordset(const std::shared_ptr<Database> &db, const QString &name) : db_(db), name_(name) {}

Recordset::~Recordset()
{
    // The database may be gone already, so it is told only if it can still be locked.
    if (open_) {
        open_ = false;
        if (auto db = db_.lock())
            db->forgetRecordset(this);
    }
}

void Recordset::Close()
{
    if (!open_)
        return;
    // Cleared before the calls below, so a Close that came back through them would return at once.
    open_ = false;
    editMode_ = EditMode::None;
    closing();
    if (auto db = db_.lock())
        db->forgetRecordset(this);
}

Ref<Database> Recordset::database() const
{
    checkOpen();
    return db_.lock();
}

void Recordset::checkOpen() const
{
    if (!open_)
        throw Error(err::ObjectClosed);
}

void Recordset::checkCurrent() const
{
    checkOpen();
    // Tested first, so that a deleted row gets its own error and not the general one for having no
    // row.
    if (pos_ == Pos::Deleted)
        throw Error(err::RecordDeleted);
    if (pos_ != Pos::Row)
        throw Error(err::NoCurrentRecord);
}

void Recordset::setColumns(std::vector<Column> columns, NameIndex *lookup)
{
    columns_ = std::move(columns);
    // A lookup passed in is shared and not owned: it must outlive its use here and match the order
    // of the columns. Without one, an index is built from the columns; add refuses a repeated
    // name, so a second column of that name is reached by position.
    if (lookup) {
        lookup_ = lookup;
        ownLookup_.reset();
    } else {
        ownLookup_ = std::make_unique<NameIndex>();
        for (size_t i = 0; i < columns_.size(); ++i)
            ownLookup_->add(columns_[i].name, int(i));
        lookup_ = ownLookup_.get();
    }
}

void Recordset::setRow(Row &&row)
{
    current_ = std::move(row);
    pos_ = Pos::Row;
    bof_ = eof_ = false;
}

// Both flags may be true at once, as for a set without rows. They count only while the position is
// None, so a deleted row is neither at the beginning nor at the end.
void Recordset::setNone(bool bof, bool eof)
{
    pos_ = Pos::None;
    bof_ = bof;
    eof_ = eof;
}

int Recordset::fieldCount() const
{
    checkOpen();
    return int(columns_.size());
}

int Recordset::fieldIndex(QAnyStringView name) const
{
    checkOpen();
    const int i = lookup_->find(name);
    if (i < 0)
        throw Error(err::ItemNotFound, name.toString());
    return i;
}

bool Recordset::hasField(QAnyStringView name) const
{
    checkOpen();
    return lookup_->find(name) >= 0;
}

RecordField Recordset::field(int position)
{
    checkOpen();
    if (position < 0 || position >= int(columns_.size()))
        throw Error(err::ItemNotFound, QString::number(position));
    return RecordField(this, position);
}

RecordField Recordset::field(QAnyStringView name)
{
    return RecordField(this, fieldIndex(name));
}

QString Recordset::fieldName(int position) const
{
    checkOpen();
    return columns_.at(size_t(position)).name;
}

FieldType Recordset::fieldType(int position) const
{
    checkOpen();
    return columns_.at(size_t(position)).type;
}

int Recordset::fieldSize(int position) const
{
    checkOpen();
    const Column &c = columns_.at(size_t(position));
    // The field's definition, where there is one, decides the size over the column's own.
    return c.def ? c.def->size : c.size;
}

QVariant Recordset::value(int position) const
{
    checkOpen();
    if (position < 0 || position >= int(columns_.size()))
        throw Error(err::ItemNotFound, QString::number(position));
    // Comes before checkCurrent: a new record can be read back while there is no current row.
    if (editMode_ != EditMode::None)
        return edit_.values[size_t(position)];
    checkCurrent();
    return current_.values[size_t(position)];
}

QVariant Recordset::value(QAnyStringView name) const
{
    return value(fieldIndex(name));
}

void Recordset::setValue(int position, const QVariant &v)
{
    checkOpen();
    if (position < 0 || position >= int(columns_.size()))
        throw Error(err::ItemNotFound, QString::number(position));
    if (editMode_ == EditMode::None)
        throw Error(err::UpdateWithoutEdit);
    const Column &c = columns_[size_t(position)];
    if (c.def == nullptr && readOnlyRecordset())
        throw writeRefusal();
    // Converted first: a refused value leaves the field as it was.
    QVariant converted = ValueCodec::assign(c.type, c.def ? c.def->size : c.size, c.def, v);
    edit_.values[size_t(position)] = std::move(converted);
    dirty_[size_t(position)] = true;
}

void Recordset::setValue(QAnyStringView name, const QVariant &v)
{
    setValue(fieldIndex(name), v);
}

QByteArray Recordset::GetChunk(int position, qint64 offset, qint64 bytes) const
{
    const QVariant v = value(position);
    if (!v.isValid())
        return QByteArray();
    const QByteArray data = v.metaType().id() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
    // Offsets count bytes, for text those of its UTF-8 form. Of 10 bytes, offset 8 with 4 asked
    // gives the last 2; offset 10 gives an empty array.
    if (offset < 0 || offset >= data.size())
        return QByteArray();
    return data.mid(offset, bytes);
}

void Recordset::AppendChunk(int position, const QByteArray &bytes)
{
    checkOpen();
    if (editMode_ == EditMode::None)
        throw Error(err::UpdateWithoutEdit);
    const Column &c = columns_.at(size_t(position));
    // The first chunk after Edit or AddNew replaces the value.
    const QVariant old = chunked_[size_t(position)] ? edit_.values[size_t(position)] : QVariant();
    if (c.type == FieldType::LongBinary)
        setValue(position, old.toByteArray() + bytes);
    else
        setValue(position, old.toString() + QString::fromUtf8(bytes));
    // Marked only once setValue has accepted the chunk; after a refused first chunk the next one
    // still replaces the value.
    chunked_[size_t(position)] = true;
}

qint64 Recordset::FieldSize(int position) const
{
    const QVariant v = value(position);
    if (!v.isValid())
        return 0;
    if (v.metaType().id() == QMetaType::QByteArray)
        return v.toByteArray().size();
    // Text is counted in UTF-16 units, binary data in bytes.
    return v.toString().size();
}

bool Recordset::eof() const
{
    checkOpen();
    return pos_ == Pos::None && eof_;
}

bool Recordset::bof() const
{
    checkOpen();
    return pos_ == Pos::None && bof_;
}

bool Recordset::hasCurrent() const
{
    checkOpen();
    return pos_ == Pos::Row;
}

void Recordset::initNew(Row &row, std::vector<bool> &set)
{
    row.values.assign(columns_.size(), QVariant());
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].def) {
            row.values[i] = ValueCodec::defaultFor(*columns_[i].def);
            // A valid default counts as a field set by the caller, so it reaches writeNew as
            // dirty; a field without one stays unset. The vector must already have one entry per
            // column.
            set[i] = row.values[i].isValid();
        }
}

Error Recordset::writeRefusal() const
{
    // Without a database to ask for the reason, the plain read-only error is used.
    const std::shared_ptr<Database> db = db_.lock();
    return db ? db->writeRefusal() : Error(err::ReadOnlyRecordset);
}

void Recordset::AddNew()
{
    checkOpen();
    if (readOnlyRecordset())
        throw writeRefusal();
    // An edit already open is dropped without being written. The current row is kept, so after
    // CancelUpdate reads return to it.
    dirty_.assign(columns_.size(), false);
    chunked_.assign(columns_.size(), false);
    edit_.rowid = 0;
    edit_.version = 0;
    initNew(edit_, dirty_);
    editMode_ = EditMode::AddNew;
}

void Recordset::Edit()
{
    checkOpen();
    if (readOnlyRecordset())
        throw writeRefusal();
    checkCurrent();
    // Closed before the row is read again: if that throws, no edit is left open on old values.
    editMode_ = EditMode::None;
    // Start from the row as it is now: a conflict is a change after Edit.
    goToRowid(current_.rowid);
    // The rowid and version are copied with the values, so writeEdit knows which state of the row
    // the edit began from.
    edit_ = current_;
    dirty_.assign(columns_.size(), false);
    chunked_.assign(columns_.size(), false);
    editMode_ = EditMode::Edit;
}

namespace {

// Whether two values of one field would be stored as the same bytes.
bool sameStored(const QVariant &a, const QVariant &b)
{
    // An invalid QVariant and a typed null count as the same null.
    const bool nullA = !a.isValid() || a.isNull(), nullB = !b.isValid() || b.isNull();
    if (nullA || nullB)
        return nullA && nullB;
    if (a.metaType() != b.metaType())
        return false;
    switch (a.typeId()) {
    case QMetaType::Double: {
        const double x = a.toDouble(), y = b.toDouble();
        // Compared by bits: 0.0 and -0.0 differ, while a NaN equals another with the same bits,
        // which == would deny.
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case QMetaType::QString:
        return a.toString() == b.toString();
    case QMetaType::QByteArray:
        return a.toByteArray() == b.toByteArray();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return a == b;
    default:
        // A type not listed counts as different, so the field is written rather than skipped.
        return false;
    }
}

} // namespace

void Recordset::Update()
{
    checkOpen();
    if (editMode_ == EditMode::None)
        throw Error(err::UpdateWithoutEdit);
    if (editMode_ == EditMode::AddNew) {
        // When a write throws, clearEdit is not reached: the edit stays open and can be corrected,
        // tried again or cancelled.
        writeNew(edit_, dirty_);
        // AddNew set the rowid to 0, so the new one has to come from writeNew. The current row
        // does not move to the new record; its bookmark is had from lastModified.
        lastModified_ = edit_.rowid;
    } else {
        bool any = false;
        for (bool d : dirty_)
            any = any || d;
        // A field given the value it already held is not written again (its
        // indexes stay as they are); the row is still written, so its version
        // moves and a change made since the edit began is still met.
        if (any)
            writeEdit(edit_, changedFields());
        lastModified_ = edit_.rowid;
        current_ = std::move(edit_); // the edit ends here: its row is not copied
    }
    clearEdit();
}

std::vector<bool> Recordset::changedFields() const
{
    // Setting one field from 5 to 5 and another from "a" to "b" makes both dirty, but only the
    // second stays marked here. The comparison relies on current_ still being the row Edit loaded.
    std::vector<bool> changed = dirty_;
    for (size_t i = 0; i < changed.size() && i < current_.values.size(); ++i)
        if (changed[i] && sameStored(edit_.values[i], current_.values[i]))
            changed[i] = false;
    return changed;
}

bool Recordset::EditChangesRow() const
{
    checkOpen();
    if (editMode_ == EditMode::None)
        throw Error(err::UpdateWithoutEdit);
    // A new record counts as a change even when no field was set.
    if (editMode_ == EditMode::AddNew)
        return true;
    const std::vector<bool> changed = changedFields();
    return std::find(changed.begin(), changed.end(), true) != changed.end();
}

void Recordset::clearEdit()
{
    editMode_ = EditMode::None;
    // Emptied, its room kept for the next edit of the same fields.
    edit_.rowid = 0;
    edit_.version = 0;
    edit_.values.clear();
}

void Recordset::CancelUpdate()
{
    checkOpen();
    if (editMode_ == EditMode::None)
        throw Error(err::UpdateWithoutEdit);
    clearEdit();
}

void Recordset::Delete()
{
    checkOpen();
    if (readOnlyRecordset())
        throw writeRefusal();
    checkCurrent();
    // An open edit is discarded even if the delete then fails.
    clearEdit();
    writeDelete(current_);
    // The old values stay in current_, but checkCurrent refuses them until a move sets another
    // row.
    pos_ = Pos::Deleted;
}

void Recordset::setLockEdits(bool on)
{
    checkOpen();
    lockEdits_ = on;
}

QByteArray Recordset::bookmark() const
{
    checkCurrent();
    // The rowid as decimal text: row 42 gives "42", which setBookmark parses back.
    return QByteArray::number(current_.rowid);
}

void Recordset::setBookmark(const QByteArray &bm)
{
    checkOpen();
    bool ok = false;
    const qint64 rowid = bm.toLongLong(&ok);
    // Text that is not a number, empty included, is refused before the open edit is dropped.
    if (!ok)
        throw Error(err::InvalidOperation);
    clearEdit();
    goToRowid(rowid);
}

QByteArray Recordset::lastModified() const
{
    checkOpen();
    // Zero means that nothing has been added or updated yet through this recordset.
    if (!lastModified_)
        throw Error(err::NoCurrentRecord);
    return QByteArray::number(lastModified_);
}

QString Recordset::index() const
{
    checkOpen();
    // Index calls are refused here, after the open check, so a closed recordset still reports
    // ObjectClosed.
    throw Error(err::NotSupported);
}

void Recordset::setIndex(const QString &)
{
    checkOpen();
    throw Error(err::NotSupported);
}

void Recordset::Seek(const QString &, const QVariantList &)
{
    checkOpen();
    throw Error(err::NotSupported);
}

} // namespace torvex::dao
