#pragma once

#include "platform/dao/DaoTypes.h"
#include "platform/dao/NameIndex.h"
#include "platform/dao/Ref.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QVariant>

#include <memory>
#include <vector>

namespace torvex::dao {

class Database;
class RecordField;
struct FieldDef;

// A recordset: a current record, its fields, moves and edits. Table-type
// recordsets also have a current index and Seek; SQL recordsets fail those
// with 3251. Every call fails with 3420 once the recordset is closed.
class Recordset : public std::enable_shared_from_this<Recordset> {
public:
    virtual ~Recordset();
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    virtual RecordsetType type() const = 0;
    QString name() const { return name_; }
    bool isOpen() const { return open_; }
    void Close();

    // Fields of the current record, by position (0 based) or by name.
    int fieldCount() const;
    int fieldIndex(QAnyStringView name) const;  // 3265 when missing
    bool hasField(QAnyStringView name) const;
    RecordField field(int position);
    RecordField field(QAnyStringView name);
    QString fieldName(int position) const;
    FieldType fieldType(int position) const;
    int fieldSize(int position) const;          // defined size (Text: characters)
    QVariant value(int position) const;         // 3021 without a current record
    QVariant value(QAnyStringView name) const;
    // Checked assignment (3163, 3421, 3315); a refused value leaves the field
    // as it was. 3020 outside AddNew/Edit.
    void setValue(int position, const QVariant &v);
    void setValue(QAnyStringView name, const QVariant &v);

    // LongBinary and Memo in pieces.
    QByteArray GetChunk(int position, qint64 offset, qint64 bytes) const;
    void AppendChunk(int position, const QByteArray &bytes);
    qint64 FieldSize(int position) const;       // bytes (characters for text) of the value

    // Moves; MoveNext past the last record gives eof(), MovePrevious before
    // the first bof(); moving on from there is 3021.
    virtual void MoveFirst() = 0;
    virtual void MoveLast() = 0;
    virtual void MoveNext() = 0;
    virtual void MovePrevious() = 0;
    bool eof() const;
    bool bof() const;
    bool hasCurrent() const;
    virtual qint64 recordCount() = 0;

    // Edits. Update after Edit writes only when the row is unchanged since
    // Edit (3197 otherwise, nothing written); after AddNew it inserts and the
    // current record stays what it was before AddNew.
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    // Whether Update would store a value other than the one stored: always
    // after AddNew. An edit of a row read in the running unit of work that
    // changes nothing can be cancelled, as no one else moves the row before
    // the unit ends; Update would still write it to move its version.
    bool EditChangesRow() const;
    void Delete();
    EditMode editMode() const { return editMode_; }
    bool lockEdits() const { return lockEdits_; }
    void setLockEdits(bool on);

    // Position of the current record and return to it (3167 when gone).
    QByteArray bookmark() const;
    void setBookmark(const QByteArray &bm);
    QByteArray lastModified() const;

    // Table-type only.
    virtual QString index() const;
    virtual void setIndex(const QString &name);
    // Seek("=", {v1, v2}) and ">=", ">", "<=", "<" on the current index; fewer
    // values than key fields compare the leading key fields only.
    virtual void Seek(const QString &op, const QVariantList &values);
    bool noMatch() const { return noMatch_; }

    Ref<Database> database() const;

protected:
    enum class Pos { Row, Deleted, None };
    struct Column {
        QString name;
        FieldType type = FieldType::Text;
        int size = 0;
        const FieldDef *def = nullptr; // rules of a stored field, when it is one
    };
    struct Row {
        qint64 rowid = 0;
        qint64 version = 0;
        std::vector<QVariant> values;
    };

    Recordset(const std::shared_ptr<Database> &db, const QString &name);

    void checkOpen() const;
    void checkCurrent() const;
    void setColumns(std::vector<Column> columns, NameIndex *lookup = nullptr);
    // Position after a move: a row, or none with the given ends.
    void setRow(Row &&row);
    void setNone(bool bof, bool eof);
    void clearEdit();
    // The fields the edit sets to a value other than the one stored.
    std::vector<bool> changedFields() const;

    virtual void writeNew(Row &row, const std::vector<bool> &set) = 0;
    virtual void writeEdit(Row &row, const std::vector<bool> &dirty) = 0;
    virtual void writeDelete(const Row &row) = 0;
    virtual void goToRowid(qint64 rowid) = 0;
    virtual void closing() {}
    virtual bool readOnlyRecordset() const { return false; }
    // The error a write on a read-only recordset is refused with.
    Error writeRefusal() const;
    // Fills a new record with the fields' defaults.
    virtual void initNew(Row &row, std::vector<bool> &set);

    std::weak_ptr<Database> db_;
    QString name_;
    bool open_ = true;
    std::vector<Column> columns_;
    NameIndex *lookup_ = nullptr; // the columns by name
    std::unique_ptr<NameIndex> ownLookup_;
    Pos pos_ = Pos::None;
    bool bof_ = true;
    bool eof_ = true;
    Row current_;
    Row edit_;
    std::vector<bool> dirty_;
    std::vector<bool> chunked_;
    EditMode editMode_ = EditMode::None;
    bool noMatch_ = false;
    bool lockEdits_ = false;
    qint64 lastModified_ = 0;

    friend class RecordField;
};

using RecordsetRef = Ref<Recordset>;

} // namespace torvex::dao
