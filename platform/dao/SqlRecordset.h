#pragma once

#include "platform/dao/Params.h"
#include "platform/dao/Recordset.h"

namespace torvex::dao {

struct TableMeta;

// Internal to the layer: a recordset over a query, read in full when it
// opens. A Dynaset over a query that reads one table is updatable: its
// edits, additions and deletions go to that table by rowid (added rows come
// at the end). A Snapshot, or a query over several tables or with computed
// columns, is read-only (3027).
class SqlRecordset : public Recordset {
public:
    static std::shared_ptr<SqlRecordset> open(const std::shared_ptr<Database> &db, const QString &sql,
                                              RecordsetType type, const Params &params);
    SqlRecordset(const std::shared_ptr<Database> &db, const QString &sql, RecordsetType type);

    RecordsetType type() const override { return type_; }
    void MoveFirst() override;
    void MoveLast() override;
    void MoveNext() override;
    void MovePrevious() override;
    qint64 recordCount() override;

protected:
    void writeNew(Row &row, const std::vector<bool> &set) override;
    void writeEdit(Row &row, const std::vector<bool> &dirty) override;
    void writeDelete(const Row &row) override;
    void goToRowid(qint64 rowid) override;
    void closing() override;
    bool readOnlyRecordset() const override { return !meta_ || readOnly_; }
    void initNew(Row &row, std::vector<bool> &set) override;

private:
    void load(const Params &params);
    void moveTo(qint64 i);
    std::vector<QVariant> fullRow(const Row &row) const;

    RecordsetType type_;
    QString sql_;
    std::shared_ptr<TableMeta> meta_;  // the table written to, when updatable
    std::vector<int> fieldOf_;         // column -> field of meta_, -1 computed
    std::vector<Row> rows_;
    qint64 at_ = -1;
    bool readOnly_ = false;
};

} // namespace torvex::dao
