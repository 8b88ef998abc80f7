#pragma once

#include "platform/dao/Recordset.h"

struct sqlite3;
struct sqlite3_stmt;

namespace torvex::dao {

class Route;
struct TableMeta;

// Internal to the layer: a table-type recordset. Rows come in the order of
// the current index (the primary index when none is chosen, rowid order
// when the table has none), ties broken by rowid. Every move is a keyed
// query from the current key, so tables of any size are walked without
// loading them; Null keys sort first, as in the engine.
class TableRecordset : public Recordset {
public:
    TableRecordset(const std::shared_ptr<Database> &db, std::shared_ptr<TableMeta> meta);

    RecordsetType type() const override { return RecordsetType::Table; }
    void MoveFirst() override;
    void MoveLast() override;
    void MoveNext() override;
    void MovePrevious() override;
    qint64 recordCount() override;
    QString index() const override;
    void setIndex(const QString &name) override;
    void Seek(const QString &op, const QVariantList &values) override;
    // The table's layout as stored now (see Database::FollowLayout).
    void takeLayout(std::shared_ptr<TableMeta> meta);

protected:
    void writeNew(Row &row, const std::vector<bool> &set) override;
    void writeEdit(Row &row, const std::vector<bool> &dirty) override;
    void writeDelete(const Row &row) override;
    void goToRowid(qint64 rowid) override;
    void closing() override;
    void initNew(Row &row, std::vector<bool> &set) override;
    bool readOnlyRecordset() const override { return readOnly_; }

private:
    enum class Op { First, Last, Next, Prev, Eq, Ge, Gt, Le, Lt };
    // Runs a search; fills the row and returns true when one is found.
    bool search(Op op, const std::vector<QVariant> &key, int count, qint64 rowid, Row &out);
    sqlite3_stmt *shape(const Route &r, Op op, int count, quint32 nullMask);
    const std::vector<int> &keyColumns() const;
    std::vector<QVariant> currentKey() const;
    void readRow(sqlite3_stmt *st, Row &out) const;
    Route route() const;
    // The current row as just read: inside a running unit of work nothing
    // but the unit's connection can change it, so until that connection
    // writes again it reads the same and an edit need not read it anew.
    void markRead(const Route &r, qint64 rowid);
    bool readNow(qint64 rowid) const;
    void useLayout();

    std::shared_ptr<TableMeta> meta_;
    sqlite3 *readOn_ = nullptr;
    quint64 readUnit_ = 0;
    qint64 readChanges_ = 0;
    qint64 readRowid_ = 0;
    const TableMeta *readMeta_ = nullptr;
    int index_ = -1;   // chosen index, -1 none
    int order_ = -1;   // index that orders the rows, -1 rowid
    bool readOnly_ = false;
};

} // namespace torvex::dao
