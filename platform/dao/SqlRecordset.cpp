/*
 * Runs a query once, keeps its whole result in rows_, and moves through it by index without going
 * back to SQLite. load also decides whether the rows can be written: if so, meta_ describes their
 * table and each row carries its rowid and version; if not, meta_ is null. fieldOf_ links each
 * recordset column to a field of that table, or holds -1. The write methods need meta_; they
 * change the table through TableWriter first and rows_ afterwards, so a failed write leaves the
 * rows in memory as they were.
 */
#include "platform/dao/SqlRecordset.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Route.h"
#include "platform/dao/Schema.h"
#include "platform/dao/TableMeta.h"
#include "platform/dao/TableWriter.h"
#include "platform/dao/ValueCodec.h"

#include <QHash>
#include <QRegularExpression>

#include <sqlite3.h>

namespace torvex::dao {

namespace {

// A kept statement, reset and unbound once read.
struct Prepared {
    // Borrowed from the route, which keeps it for later loads; hence it is reset here and not
    // finalized.
    sqlite3_stmt *st = nullptr;
    ~Prepared()
    {
        if (st) {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    }
};

// Empty for a column that is an expression. For a column read through a view or an alias, SQLite
// names the real table underneath.
QString originTable(sqlite3_stmt *st, int i)
{
    const char *t = sqlite3_column_table_name(st, i);
    return t ? QString::fromUtf8(t) : QString();
}

} // namespace

SqlRecordset::SqlRecordset(const std::shared_ptr<Database> &db, const QString &sql, RecordsetType type)
    : Recordset(db, sql), type_(type), sql_(sql), readOnly_(db->readOnly())
{
}

std::shared_ptr<SqlRecordset> SqlRecordset::open(const std::shared_ptr<Database> &db, const QString &sql,
                                                 RecordsetType type, const Params &params)
{
    auto rs = std::make_shared<SqlRecordset>(db, sql, type);
    rs->load(params);
    return rs;
}

// Works in three stages: the plain statement is prepared to examine the query, a second one with
// the row keys is tried if the query looks updatable, and one of the two is bound and stepped to
// the end. Column types can still change while rows are read.
void SqlRecordset::load(const Params &params)
{
    auto db = db_.lock();
    Database::CatalogueOnce once(*db);
    const Route route = db->route();
    Connection &c = route.conn();
    // The statements stay with the route for the next load of the same query.
    Prepared plain{route.cachedQuery(sql_, *db)};
    // The column count is tested too because SQLite reports statements such as BEGIN as read-only
    // although they return no rows.
    if (!sqlite3_stmt_readonly(plain.st) || sqlite3_column_count(plain.st) == 0)
        throw Error(err::InvalidOperation, sql_);
    const int n = sqlite3_column_count(plain.st);

    // Updatable: a dynaset whose columns all come from one table, and whose
    // rows can be told apart by that table's rowid.
    Prepared keyed;
    if (type_ == RecordsetType::Dynaset) {
        const QString table = originTable(plain.st, 0);
        // One computed column is enough to make the result read-only: SELECT a, b + 1 FROM t gives
        // the origins "t" and "", which differ.
        bool oneTable = !table.isEmpty();
        for (int i = 1; i < n && oneTable; ++i)
            oneTable = originTable(plain.st, i) == table;
        static const QRegularExpression head(QStringLiteral(R"(^\s*SELECT\s+(?!DISTINCT\b))"),
                                             QRegularExpression::CaseInsensitiveOption);
        // A row of such a query may stand for several table rows, so a rowid could not identify
        // it. The words are searched for in the whole text, subqueries and literals included,
        // which errs towards read-only.
        static const QRegularExpression grouped(QStringLiteral(R"(\b(GROUP\s+BY|UNION|INTERSECT|EXCEPT)\b)"),
                                                QRegularExpression::CaseInsensitiveOption);
        // The text as prepared: inside a unit it may name this file's schema.
        const QString text = QString::fromUtf8(sqlite3_sql(plain.st));
        const auto m = head.match(text);
        if (oneTable && m.hasMatch() && !grouped.match(text).hasMatch()) {
            meta_ = db->tableMetaOrNull(table);
            if (meta_ && !meta_->damage.isEmpty())
                meta_.reset(); // read as it stands, never written through a catalogue that lies
            if (meta_) {
                // The keys go in right after SELECT, so they are columns 0 and 1 whatever the
                // query lists: "SELECT Name FROM T" becomes "SELECT rowid, <version column>, Name
                // FROM T".
                const QString rewritten = text.left(m.capturedEnd()) + QStringLiteral("rowid, ") +
                                          QLatin1String(VersionColumn) + QStringLiteral(", ") +
                                          text.mid(m.capturedEnd());
                try {
                    keyed.st = route.cachedQuery(rewritten.toUtf8(), *db);
                } catch (const Error &) {
                    // A query can pass the tests above and still not prepare with the keys, as
                    // with a self join, where the added names are ambiguous. It is then read
                    // through the plain statement.
                    meta_.reset();
                }
            }
        }
    }
    sqlite3_stmt *st = keyed.st ? keyed.st : plain.st;
    const int skip = keyed.st ? 2 : 0;

    KeptTexts keep(ValueCodec::textBytes(params)); // outlives the reset below
    StmtReset reset(st);
    ValueCodec::bindParams(st, params, &keep);
    // Names and count are read after the first step: a table another process
    // changed makes SQLite prepare the statement again there, and what it had
    // before the step belongs to the old layout. Stepping holds the file, so
    // the catalogue read now is the one the rows come from.
    bool more = c.step(st);
    db->recheckCatalogue();
    // The description is fetched again by name, as the one taken before the step may be out of
    // date. If the table is now missing or damaged the recordset becomes read-only, but skip stays
    // as it is because the statement in use still returns the two keys.
    if (meta_)
        meta_ = db->tableMetaOrNull(meta_->name);
    if (meta_ && !meta_->damage.isEmpty())
        meta_.reset();
    std::vector<Column> cols;
    std::vector<int> source; // statement column of each recordset column
    // Each table looked up once: the step holds the file, its catalogue
    // cannot change between columns. A query names few tables.
    std::vector<std::pair<QByteArray, std::shared_ptr<TableMeta>>> metas;
    // Tables without a catalogue entry are remembered too, as null. The pointer is returned by
    // value, since a later emplace_back can move the vector's elements.
    const auto metaOf = [&](const char *table) {
        for (const auto &[nombre, m] : metas)
            if (nombre == table)
                return m;
        return metas.emplace_back(QByteArray(table), db->tableMetaOrNull(QUtf8StringView(table))).second;
    };
    // Entered beforehand so that the table's columns get this very object, which the pointer
    // comparison with meta_ below relies on.
    if (meta_)
        metas.emplace_back(meta_->name.toUtf8(), meta_);
    const int stepped = sqlite3_column_count(st);
    for (int i = skip; i < stepped; ++i) {
        const char *origin = sqlite3_column_origin_name(st, i);
        // SELECT * brings the version column along as well. It is recognised by its origin name,
        // so an alias does not hide it.
        if (origin && qstrcmp(origin, VersionColumn) == 0)
            continue;
        Column col;
        col.name = QString::fromUtf8(sqlite3_column_name(st, i));
        int field = -1;
        const char *table = sqlite3_column_table_name(st, i);
        auto tm = !table || !*table ? nullptr : metaOf(table);
        if (tm && origin) {
            const int f = tm->fieldIndex.find(QUtf8StringView(origin));
            if (f >= 0) {
                const FieldDef &def = tm->fields[size_t(f)];
                col.type = def.type;
                col.size = def.size;
                if (meta_ && tm == meta_) {
                    // Points into the fields of meta_, so it is valid only while that description
                    // is alive.
                    col.def = &meta_->fields[size_t(f)];
                    field = f;
                }
            }
        } else {
            col.type = FieldType::Memo; // refined from the first value below
            col.size = 0;
        }
        cols.push_back(col);
        // The statement's index has to be kept because skipped columns leave gaps. With keys and
        // SELECT * over A, version, B, the statement has five columns, and A and B come from 2 and
        // 4.
        source.push_back(i);
        fieldOf_.push_back(field);
    }
    std::vector<bool> typed(cols.size(), false);
    for (size_t i = 0; i < cols.size(); ++i)
        typed[i] = fieldOf_[i] >= 0 || cols[i].size > 0 || cols[i].type != FieldType::Memo;

    // The first row was already fetched by the step above, so the loop reads before it steps.
    for (; more; more = c.step(st)) {
        Row row;
        if (skip) {
            row.rowid = sqlite3_column_int64(st, 0);
            row.version = sqlite3_column_int64(st, 1);
        }
        row.values.resize(cols.size());
        for (size_t i = 0; i < cols.size(); ++i) {
            if (typed[i]) {
                row.values[i] = ValueCodec::read(st, source[i], cols[i].type);
            } else {
                row.values[i] = ValueCodec::readAny(st, source[i]);
                // A null says nothing about the type, so the column goes on waiting for a value in
                // later rows. If every row holds null, it stays Memo with size 0.
                if (row.values[i].isValid()) {
                    cols[i].type = ValueCodec::typeOf(row.values[i]);
                    if (cols[i].type == FieldType::Long)
                        cols[i].size = 4;
                    else if (cols[i].type == FieldType::Double)
                        cols[i].size = 8;
                    typed[i] = true;
                }
            }
        }
        rows_.push_back(std::move(row));
    }
    // Handed over after the loop, not before, because reading the rows may have refined types and
    // sizes.
    setColumns(std::move(cols));
    if (rows_.empty())
        setNone(true, true);
    else
        moveTo(0);
}

void SqlRecordset::closing()
{
    rows_.clear();
    meta_.reset();
}

// The index must lie within rows_. The current row is a copy, so changes made to it do not reach
// rows_ until writeEdit stores them.
void SqlRecordset::moveTo(qint64 i)
{
    at_ = i;
    Row r = rows_[size_t(i)];
    setRow(std::move(r));
}

void SqlRecordset::MoveFirst()
{
    checkOpen();
    clearEdit();
    if (rows_.empty())
        return setNone(true, true);
    moveTo(0);
}

void SqlRecordset::MoveLast()
{
    checkOpen();
    clearEdit();
    if (rows_.empty())
        return setNone(true, true);
    moveTo(qint64(rows_.size()) - 1);
}

void SqlRecordset::MoveNext()
{
    checkOpen();
    clearEdit();
    // Without a current row, moving on is possible only from before the first record, and leads to
    // it. Past the end, or in an empty set where both flags are up, it is an error.
    if (pos_ == Pos::None) {
        if (bof_ && !eof_)
            return MoveFirst();
        throw Error(err::NoCurrentRecord);
    }
    // After a Delete, at_ already stands on the row that followed.
    const qint64 next = pos_ == Pos::Deleted ? at_ : at_ + 1;
    // With three rows and the second deleted, at_ stays 1 and two rows remain, so next is 1, the
    // former third row. Had the last been deleted, next would be 2 and the end is reached.
    if (next >= qint64(rows_.size())) {
        at_ = qint64(rows_.size());
        return setNone(false, true);
    }
    moveTo(next);
}

void SqlRecordset::MovePrevious()
{
    checkOpen();
    clearEdit();
    if (pos_ == Pos::None) {
        if (eof_ && !bof_)
            return MoveLast();
        throw Error(err::NoCurrentRecord);
    }
    // This holds after a Delete too: the erased row's place is at_, and the row before it has not
    // moved.
    const qint64 prev = at_ - 1;
    if (prev < 0) {
        at_ = -1;
        return setNone(true, false);
    }
    moveTo(prev);
}

// Exact from the start, as load reads every row. Later it follows the rows added and deleted
// through this recordset, not those changed elsewhere.
qint64 SqlRecordset::recordCount()
{
    checkOpen();
    return qint64(rows_.size());
}

// Rearranges a row from the query's column order into the table's field order. For fields Id,
// Name, Price and a query of Price, Id, fieldOf_ is {2, 0} and the result is Id, null, Price. A
// null here may therefore just mean that the query did not select the field.
std::vector<QVariant> SqlRecordset::fullRow(const Row &row) const
{
    std::vector<QVariant> values(meta_->fields.size());
    for (size_t i = 0; i < fieldOf_.size(); ++i)
        if (fieldOf_[i] >= 0)
            values[size_t(fieldOf_[i])] = row.values[i];
    return values;
}

void SqlRecordset::initNew(Row &row, std::vector<bool> &set)
{
    row.values.assign(columns_.size(), QVariant());
    const std::vector<QVariant> &defaults = TableWriter::defaults(*meta_);
    for (size_t i = 0; i < fieldOf_.size(); ++i)
        if (fieldOf_[i] >= 0) {
            row.values[i] = defaults[size_t(fieldOf_[i])];
            // A column with a default counts as already set; one without stays null and unset.
            set[i] = row.values[i].isValid();
        }
}

void SqlRecordset::writeNew(Row &row, const std::vector<bool> &)
{
    auto db = db_.lock();
    // Starting from the defaults gives the fields that the query does not select their default
    // value. For selected fields the row's value replaces it, even when it is null.
    std::vector<QVariant> values = TableWriter::defaults(*meta_);
    for (size_t i = 0; i < fieldOf_.size(); ++i)
        if (fieldOf_[i] >= 0)
            values[size_t(fieldOf_[i])] = row.values[i];
    TableWriter::checkRequired(*meta_, values);
    row.rowid = TableWriter::insert(db->route(), *meta_, values);
    row.version = 0;
    // The new row goes to the end whatever the query's ORDER BY, and at_ does not move.
    rows_.push_back(row);
}

// All changed columns are checked before anything is written, so an exception from these checks
// leaves the table untouched. Required fields that were not changed are not examined.
void SqlRecordset::writeEdit(Row &row, const std::vector<bool> &dirty)
{
    auto db = db_.lock();
    std::vector<bool> full(meta_->fields.size(), false);
    for (size_t i = 0; i < fieldOf_.size(); ++i) {
        if (!dirty[i])
            continue;
        if (fieldOf_[i] < 0)
            throw Error(err::NotUpdatable);
        const FieldDef &f = meta_->fields[size_t(fieldOf_[i])];
        if (f.required && !row.values[i].isValid())
            throw Error(err::FieldRequired, f.name);
        full[size_t(fieldOf_[i])] = true;
    }
    // The version last read goes in and the new one comes back; it must be kept, as the next edit
    // of this row passes it on. The mask tells the changed fields from those that are merely null
    // in the full row.
    row.version = TableWriter::update(db->route(), *meta_, row.rowid, row.version, fullRow(row), full);
    rows_[size_t(at_)] = row;
}

void SqlRecordset::writeDelete(const Row &row)
{
    auto db = db_.lock();
    TableWriter::remove(db->route(), *meta_, row.rowid);
    // at_ is deliberately left alone: the following row slides into its place, which is what
    // MoveNext counts on after a Delete.
    rows_.erase(rows_.begin() + at_);
}

// Searches only the rows already loaded, one by one; a rowid that is in the table but not among
// them raises RecordDeleted.
void SqlRecordset::goToRowid(qint64 rowid)
{
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].rowid == rowid) {
            if (meta_) {
                // Fresh values and version from the table.
                auto db = db_.lock();
                const Route r = db->route();
                TableStatements &stmts = r.statements(*meta_);
                // Prepared at the first use and then kept with the table's other statements, so
                // later calls only bind and step it.
                if (!stmts.byRowid)
                    stmts.byRowid = r.conn().prepare("SELECT " + meta_->selectList + " FROM " +
                                                     r.name(meta_->quoted) + " WHERE rowid = ?1");
                sqlite3_stmt *st = stmts.byRowid;
                StmtReset reset(st);
                sqlite3_bind_int64(st, 1, rowid);
                // The row may have gone from the table since it was loaded. The error comes before
                // any of its values in memory are replaced.
                if (!r.conn().step(st))
                    throw Error(err::RecordDeleted);
                rows_[i].version = sqlite3_column_int64(st, 1);
                for (size_t k = 0; k < fieldOf_.size(); ++k)
                    if (fieldOf_[k] >= 0)
                        rows_[i].values[k] =
                            ValueCodec::read(st, fieldOf_[k] + 2, meta_->fields[size_t(fieldOf_[k])].type);
            }
            moveTo(qint64(i));
            return;
        }
    throw Error(err::RecordDeleted);
}

} // namespace torvex::dao
