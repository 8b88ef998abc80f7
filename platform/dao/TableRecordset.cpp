/*
 * Walks one table in index order while holding just the current row: a move runs a query for the
 * single nearest row. Moves and Seek hand a key to search, which takes a cached statement from
 * shape, binds the key, steps, and fills a Row that setRow makes current. order_ decides both the
 * sort and the key columns, so a key must be built from keyColumns() under the same order_. Writes
 * go to TableWriter. markRead and readNow let goToRowid skip its query inside a unit of work.
 */
#include "platform/dao/TableRecordset.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Route.h"
#include "platform/dao/Schema.h"
#include "platform/dao/TableMeta.h"
#include "platform/dao/TableWriter.h"
#include "platform/dao/ValueCodec.h"

#include <sqlite3.h>

namespace torvex::dao {

TableRecordset::TableRecordset(const std::shared_ptr<Database> &db, std::shared_ptr<TableMeta> meta)
    : Recordset(db, meta->name), meta_(std::move(meta))
{
    useLayout();
    readOnly_ = db->readOnly();
    MoveFirst();
}

// The columns point into meta_->fields and meta_->fieldIndex, so this must run again whenever
// meta_ is replaced. It falls back to primary key order and drops the note of the last read, since
// a new TableMeta could sit at the old one's address.
void TableRecordset::useLayout()
{
    std::vector<Column> cols;
    cols.reserve(meta_->fields.size());
    for (const FieldDef &f : meta_->fields)
        cols.push_back(Column{f.name, f.type, f.size, &f});
    setColumns(std::move(cols), &meta_->fieldIndex);
    index_ = -1;
    order_ = meta_->primaryIndex;
    readUnit_ = 0;
    readMeta_ = nullptr;
}

void TableRecordset::takeLayout(std::shared_ptr<TableMeta> meta)
{
    checkOpen();
    if (meta == meta_)
        return;
    // Taken by name before useLayout resets index_, since positions may differ in the new layout;
    // an index that is gone leaves the primary order.
    const QString chosen = index();
    clearEdit();
    meta_ = std::move(meta);
    useLayout();
    if (!chosen.isEmpty() && meta_->indexIndex.find(chosen) >= 0)
        setIndex(chosen);
    MoveFirst();
}

Route TableRecordset::route() const
{
    auto db = db_.lock();
    if (!db)
        throw Error(err::ObjectClosed);
    return db->route();
}

void TableRecordset::closing()
{
    meta_.reset();
}

const std::vector<int> &TableRecordset::keyColumns() const
{
    static const std::vector<int> none;
    return order_ < 0 ? none : meta_->indexes[size_t(order_)].columns;
}

std::vector<QVariant> TableRecordset::currentKey() const
{
    std::vector<QVariant> key;
    for (int c : keyColumns())
        key.push_back(current_.values[size_t(c)]);
    return key;
}

// Columns 0 and 1 are rowid and version, so field i is read from column i + 2, in the order of
// selectList.
void TableRecordset::readRow(sqlite3_stmt *st, Row &out) const
{
    out.rowid = sqlite3_column_int64(st, 0);
    out.version = sqlite3_column_int64(st, 1);
    const size_t n = meta_->fields.size();
    // Each value made where it stays, not made empty first and then replaced.
    out.values.clear();
    out.values.reserve(n);
    for (size_t i = 0; i < n; ++i)
        out.values.push_back(ValueCodec::read(st, int(i) + 2, meta_->fields[i].type));
}

// Finds or builds the statement for one kind of search. Moving past a key is split into one query
// per prefix length, nearest rows first, and LIMIT 1 over their UNION ALL takes the first hit. For
// key (5, 7) on columns A, B, Next asks for A IS 5 AND B IS 7 with a higher rowid, then A IS 5 AND
// B > 7, then A > 5. Nulls need other SQL, not just other bindings, so nullMask is part of the
// cache key.
sqlite3_stmt *TableRecordset::shape(const Route &r, Op op, int count, quint32 nullMask)
{
    TableStatements &stmts = r.statements(*meta_);
    // From bit 0 the Null mask, from 24 the count, from 32 the op, from 40 the order. Next on
    // index 0 with two non-Null columns gives (1 << 40) | (2 << 32) | (2 << 24).
    const quint64 key = (quint64(order_ + 1) << 40) | (quint64(op) << 32) | (quint64(count) << 24) | nullMask;
    if (auto it = stmts.shapes.constFind(key); it != stmts.shapes.constEnd())
        return it.value();
    const QByteArray table = r.name(meta_->quoted);

    const std::vector<int> &cols = keyColumns();
    const int n = int(cols.size());
    auto col = [&](int j) { return Schema::quote(meta_->fields[size_t(cols[size_t(j)])].name); };
    auto param = [](int j) { return "?" + QByteArray::number(j + 1); };
    auto isNull = [&](int j) { return (nullMask >> j) & 1u; };
    // IS rather than =, so that a Null in the key matches a Null in the row.
    auto eqs = [&](int j) {
        QByteArray w;
        for (int i = 0; i < j; ++i)
            w += (i ? " AND " : "") + col(i) + " IS " + param(i);
        return w;
    };
    auto join = [](const QByteArray &a, const QByteArray &b) {
        return a.isEmpty() ? b : (b.isEmpty() ? a : a + " AND " + b);
    };
    QByteArray orderAsc, orderDesc;
    for (int i = 0; i < n; ++i) {
        orderAsc += col(i) + ", ";
        orderDesc += col(i) + " DESC, ";
    }
    orderAsc += "rowid";
    orderDesc += "rowid DESC";
    std::vector<QByteArray> parts;
    auto part = [&](const QByteArray &where, bool desc) {
        parts.push_back("SELECT " + meta_->selectList + " FROM " + table +
                        (where.isEmpty() ? QByteArray() : " WHERE " + where) + " ORDER BY " +
                        (desc ? orderDesc : orderAsc) + " LIMIT 1");
    };
    // Rows after (or before) a key prefix, nearest first.
    auto greater = [&](int m) {
        // Rows that share more leading columns with the key lie nearer, so the longest prefix
        // comes first. After a Null comes any value, where > would match nothing.
        for (int j = m - 1; j >= 0; --j)
            part(join(eqs(j), isNull(j) ? col(j) + " IS NOT NULL" : col(j) + " > " + param(j)), false);
    };
    auto less = [&](int m) {
        for (int j = m - 1; j >= 0; --j) {
            if (isNull(j))
                continue; // nothing sorts before Null
            // The < comparison skips Nulls, which sort below every value, so they get a part of
            // their own after it.
            part(join(eqs(j), col(j) + " < " + param(j)), true);
            part(join(eqs(j), col(j) + " IS NULL"), true);
        }
    };
    switch (op) {
    case Op::First: part({}, false); break;
    case Op::Last: part({}, true); break;
    case Op::Next:
        part(join(eqs(n), "rowid > " + param(n)), false);
        greater(n);
        break;
    case Op::Prev:
        part(join(eqs(n), "rowid < " + param(n)), true);
        less(n);
        break;
    case Op::Eq: part(eqs(count), false); break;
    case Op::Ge:
        part(eqs(count), false);
        greater(count);
        break;
    case Op::Gt: greater(count); break;
    case Op::Le:
        part(eqs(count), true);
        less(count);
        break;
    case Op::Lt: less(count); break;
    }
    sqlite3_stmt *st = nullptr;
    // Lt on a lone Null leaves no parts; the null statement is cached too, and search takes it as
    // not found.
    if (!parts.empty()) {
        QByteArray sql;
        if (parts.size() == 1) {
            sql = parts.front();
        } else {
            for (size_t i = 0; i < parts.size(); ++i)
                sql += (i ? " UNION ALL SELECT * FROM (" : "SELECT * FROM (") + parts[i] + ")";
            sql += " LIMIT 1";
        }
        st = r.conn().prepare(sql);
    }
    stmts.shapes.insert(key, st);
    return st;
}

// count may be less than the number of key columns for a Seek on a prefix. Next and Prev need the
// whole key, because rowid is bound right after the last key column; the other ops ignore rowid.
bool TableRecordset::search(Op op, const std::vector<QVariant> &key, int count, qint64 rowid, Row &out)
{
    quint32 mask = 0;
    for (int i = 0; i < count; ++i)
        if (!key[size_t(i)].isValid())
            mask |= 1u << i;
    const Route r = route();
    sqlite3_stmt *st = shape(r, op, count, mask);
    if (!st)
        return false;
    Connection &c = r.conn();
    // Its shape binds every parameter it has: the key's `count` values, and
    // the row's id when moving on from one.
    const std::vector<int> &cols = keyColumns();
    qsizetype bytes = 0;
    for (int i = 0; i < count; ++i)
        bytes += ValueCodec::textBytes(key[size_t(i)], meta_->fields[size_t(cols[size_t(i)])].type);
    KeptTexts keep(bytes); // outlives the reset below
    StmtReset reset(st, StmtReset::Bindings::Rebound);
    for (int i = 0; i < count; ++i)
        ValueCodec::bind(st, i + 1, key[size_t(i)], meta_->fields[size_t(cols[size_t(i)])].type, &keep);
    if (op == Op::Next || op == Op::Prev)
        sqlite3_bind_int64(st, int(cols.size()) + 1, rowid);
    if (!c.step(st))
        return false;
    readRow(st, out);
    markRead(r, out.rowid);
    return true;
}

// Outside a unit readUnit_ stays 0 and readNow will answer false. Inside one, the connection's
// total change count is the stamp: 12 at the read and 12 later means no row was written in
// between, while 13 leads to a new read.
void TableRecordset::markRead(const Route &r, qint64 rowid)
{
    const auto db = db_.lock();
    readUnit_ = db ? db->unitSerial() : 0;
    if (!readUnit_)
        return;
    readOn_ = r.conn().handle();
    readChanges_ = sqlite3_total_changes64(readOn_);
    readRowid_ = rowid;
    readMeta_ = meta_.get();
}

// True when current_ can stand for a fresh query. A write to another table also raises the count,
// which only costs an extra read.
bool TableRecordset::readNow(qint64 rowid) const
{
    if (!readUnit_ || rowid != readRowid_ || pos_ != Pos::Row || current_.rowid != rowid || readMeta_ != meta_.get() ||
        current_.values.size() != meta_->fields.size())
        return false;
    const auto db = db_.lock();
    if (!db || db->unitSerial() != readUnit_)
        return false;
    const Route r = route();
    return r.conn().handle() == readOn_ && sqlite3_total_changes64(readOn_) == readChanges_;
}

void TableRecordset::MoveFirst()
{
    checkOpen();
    clearEdit();
    noMatch_ = false;
    Row r;
    if (search(Op::First, {}, 0, 0, r))
        setRow(std::move(r));
    else
        setNone(true, true);
}

void TableRecordset::MoveLast()
{
    checkOpen();
    clearEdit();
    noMatch_ = false;
    Row r;
    if (search(Op::Last, {}, 0, 0, r))
        setRow(std::move(r));
    else
        setNone(true, true);
}

void TableRecordset::MoveNext()
{
    checkOpen();
    clearEdit();
    // From before the first row this goes to the first; past the end, after a failed Seek or on an
    // empty table it throws.
    if (pos_ == Pos::None) {
        if (bof_ && !eof_)
            return MoveFirst();
        throw Error(err::NoCurrentRecord);
    }
    Row r;
    if (search(Op::Next, currentKey(), int(keyColumns().size()), current_.rowid, r))
        setRow(std::move(r));
    else
        setNone(false, true);
}

void TableRecordset::MovePrevious()
{
    checkOpen();
    clearEdit();
    // A failed Seek sets eof_ as well, so noMatch_ is tested to keep this from jumping to the last
    // row.
    if (pos_ == Pos::None) {
        if (eof_ && !bof_ && !noMatch_)
            return MoveLast();
        throw Error(err::NoCurrentRecord);
    }
    Row r;
    if (search(Op::Prev, currentKey(), int(keyColumns().size()), current_.rowid, r))
        setRow(std::move(r));
    else
        setNone(true, false);
}

qint64 TableRecordset::recordCount()
{
    checkOpen();
    const Route r = route();
    TableStatements &stmts = r.statements(*meta_);
    if (!stmts.count)
        stmts.count = r.conn().prepare("SELECT COUNT(*) FROM " + r.name(meta_->quoted));
    StmtReset reset(stmts.count);
    r.conn().step(stmts.count);
    return sqlite3_column_int64(stmts.count, 0);
}

QString TableRecordset::index() const
{
    checkOpen();
    return index_ < 0 ? QString() : meta_->indexes[size_t(index_)].name;
}

// Does not move: the current row stays, and the next move starts from its key in the new order. An
// empty name restores the primary order, but Seek then throws because index_ is -1.
void TableRecordset::setIndex(const QString &name)
{
    checkOpen();
    clearEdit();
    if (name.isEmpty()) {
        index_ = -1;
        order_ = meta_->primaryIndex;
        return;
    }
    const int i = meta_->indexIndex.find(name);
    if (i < 0)
        throw Error(err::ItemNotFound, name);
    index_ = order_ = i;
}

// values may cover just the leading columns. With an index on A, B, Seek(">=", {5}) finds the
// first row where A is 5, or else the first with a greater A; "<=" finds the last row where A is
// 5.
void TableRecordset::Seek(const QString &opText, const QVariantList &values)
{
    checkOpen();
    clearEdit();
    if (index_ < 0)
        throw Error(err::NoCurrentIndex);
    const QString o = opText.trimmed();
    Op op;
    if (o == QLatin1String("="))
        op = Op::Eq;
    else if (o == QLatin1String(">="))
        op = Op::Ge;
    else if (o == QLatin1String(">"))
        op = Op::Gt;
    else if (o == QLatin1String("<="))
        op = Op::Le;
    else if (o == QLatin1String("<"))
        op = Op::Lt;
    else
        throw Error(err::InvalidOperation, opText);
    const std::vector<int> &cols = keyColumns();
    if (values.isEmpty() || values.size() > int(cols.size()))
        throw Error(err::InvalidOperation);
    std::vector<QVariant> key;
    for (int i = 0; i < values.size(); ++i)
        key.push_back(ValueCodec::criteria(meta_->fields[size_t(cols[size_t(i)])].type, values[i]));
    Row r;
    if (search(op, key, int(key.size()), 0, r)) {
        noMatch_ = false;
        setRow(std::move(r));
    } else {
        noMatch_ = true;
        setNone(false, true);
    }
}

void TableRecordset::initNew(Row &row, std::vector<bool> &set)
{
    // defaults() fills defaultsSet as well, so it must be called before that is copied.
    row.values = TableWriter::defaults(*meta_);
    set = meta_->defaultsSet;
}

void TableRecordset::writeNew(Row &row, const std::vector<bool> &)
{
    TableWriter::checkRequired(*meta_, row.values);
    row.rowid = TableWriter::insert(route(), *meta_, row.values);
    // The insert does not name the version column, and the next writeEdit will match on this 0.
    row.version = 0;
}

void TableRecordset::writeEdit(Row &row, const std::vector<bool> &dirty)
{
    TableWriter::checkRequired(*meta_, row.values);
    row.version = TableWriter::update(route(), *meta_, row.rowid, row.version, row.values, dirty);
}

void TableRecordset::writeDelete(const Row &row)
{
    TableWriter::remove(route(), *meta_, row.rowid);
}

// Reads the row by rowid unless readNow says current_ still holds; a row that is gone throws
// RecordDeleted and leaves current_ as it was.
void TableRecordset::goToRowid(qint64 rowid)
{
    if (readNow(rowid))
        return;
    const Route r = route();
    TableStatements &stmts = r.statements(*meta_);
    if (!stmts.byRowid)
        stmts.byRowid =
            r.conn().prepare("SELECT " + meta_->selectList + " FROM " + r.name(meta_->quoted) + " WHERE rowid = ?1");
    StmtReset reset(stmts.byRowid);
    sqlite3_bind_int64(stmts.byRowid, 1, rowid);
    if (!r.conn().step(stmts.byRowid))
        throw Error(err::RecordDeleted);
    Row row;
    readRow(stmts.byRowid, row);
    markRead(r, row.rowid);
    setRow(std::move(row));
}

} // namespace torvex::dao
