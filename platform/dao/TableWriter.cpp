/*
 * Writes single rows for recordsets. insert, update and remove take the table's prepared statement
 * from the route, prepare it on first use, bind it and step it under a Connection::Write; w.done()
 * is reached only if nothing threw and, for update and remove, a row was hit. defaults and
 * checkRequired serve the recordset before a write, and insert and update do not repeat the check.
 */
#include "platform/dao/TableWriter.h"

#include "platform/dao/Connection.h"
#include "platform/dao/FollowUp.h"
#include "platform/dao/Route.h"
#include "platform/dao/Schema.h"
#include "platform/dao/TableMeta.h"
#include "platform/dao/ValueCodec.h"

#include <sqlite3.h>

namespace torvex::dao {

// Worked out once and kept until defaultsValid is false again; defaultsSet is filled in the same
// pass, so the two stay aligned.
const std::vector<QVariant> &TableWriter::defaults(TableMeta &t)
{
    if (!t.defaultsValid) {
        t.defaults.clear();
        t.defaultsSet.clear();
        for (const FieldDef &f : t.fields) {
            t.defaults.push_back(ValueCodec::defaultFor(f));
            t.defaultsSet.push_back(t.defaults.back().isValid());
        }
        t.defaultsValid = true;
    }
    return t.defaults;
}

// Required fields are tested before the primary key, so a required key field left Null gives
// FieldRequired, not NullInKey.
void TableWriter::checkRequired(const TableMeta &t, const std::vector<QVariant> &values)
{
    for (size_t i = 0; i < t.fields.size(); ++i)
        if (t.fields[i].required && !values[i].isValid())
            throw Error(err::FieldRequired, t.fields[i].name);
    if (t.primaryIndex >= 0)
        for (int c : t.indexes[size_t(t.primaryIndex)].columns)
            if (c >= 0 && !values[size_t(c)].isValid())
                throw Error(err::NullInKey);
}

qint64 TableWriter::insert(const Route &r, TableMeta &t, const std::vector<QVariant> &values)
{
    Connection &c = r.conn();
    TableStatements &stmts = r.statements(t);
    // The text names every field, so one statement serves all rows of the table.
    if (!stmts.insert) {
        QByteArray cols, params;
        for (size_t i = 0; i < t.fields.size(); ++i) {
            cols += (i ? ", " : "") + Schema::quote(t.fields[i].name);
            params += (i ? ", ?" : "?") + QByteArray::number(int(i) + 1);
        }
        stmts.insert = c.prepare("INSERT INTO " + r.name(t.quoted) + " (" + cols + ") VALUES (" + params + ")");
    }
    sqlite3_stmt *st = stmts.insert;
    qsizetype bytes = 0;
    for (size_t i = 0; i < t.fields.size(); ++i)
        bytes += ValueCodec::textBytes(values[i], t.fields[i].type);
    KeptTexts keep(bytes); // outlives the reset below
    StmtReset reset(st, StmtReset::Bindings::Rebound); // every field bound below
    for (size_t i = 0; i < t.fields.size(); ++i)
        ValueCodec::bind(st, int(i) + 1, values[i], t.fields[i].type, &keep);
    Connection::Write w(c);
    c.step(st);
    // Read before anything else can insert on this connection, as the next insert would replace
    // it.
    const qint64 rowid = sqlite3_last_insert_rowid(c.handle());
    w.done();
    return rowid;
}

// The version in the WHERE clause makes the test and the write one statement. Each set of dirty
// fields has its own SQL, kept under a bit mask: with 10 fields and 0 and 9 dirty, the mask bytes
// are 1 and 2 and the fields bind to ?3 and ?12. With no dirty field only the version goes up.
qint64 TableWriter::update(const Route &r, TableMeta &t, qint64 rowid, qint64 version,
                           const std::vector<QVariant> &values, const std::vector<bool> &dirty)
{
    Connection &c = r.conn();
    TableStatements &stmts = r.statements(t);
    QByteArray mask(int((t.fields.size() + 7) / 8), '\0');
    int n = 0;
    for (size_t i = 0; i < t.fields.size(); ++i)
        if (dirty[i]) {
            mask[int(i / 8)] = char(mask[int(i / 8)] | (1 << (i % 8)));
            ++n;
        }
    sqlite3_stmt *st = stmts.updates.value(mask);
    if (!st) {
        QByteArray sql = "UPDATE " + r.name(t.quoted) + " SET ";
        for (size_t i = 0; i < t.fields.size(); ++i)
            if (dirty[i])
                sql += Schema::quote(t.fields[i].name) + " = ?" + QByteArray::number(int(i) + 3) + ", ";
        sql += QByteArray(VersionColumn) + " = ?2 + 1 WHERE rowid = ?1 AND " + VersionColumn + " = ?2";
        st = c.prepare(sql);
        stmts.updates.insert(mask, st);
    }
    qsizetype bytes = 0;
    for (size_t i = 0; i < t.fields.size(); ++i)
        if (dirty[i])
            bytes += ValueCodec::textBytes(values[i], t.fields[i].type);
    KeptTexts keep(bytes); // outlives the reset below
    StmtReset reset(st, StmtReset::Bindings::Rebound); // its text names only the values bound here
    sqlite3_bind_int64(st, 1, rowid);
    sqlite3_bind_int64(st, 2, version);
    for (size_t i = 0; i < t.fields.size(); ++i)
        if (dirty[i])
            ValueCodec::bind(st, int(i) + 3, values[i], t.fields[i].type, &keep);
    Connection::Write w(c);
    c.step(st);
    // A matched row counts as changed even when its values stay the same, so 0 means the WHERE
    // found none; the probe then tells a changed row from a gone one.
    if (sqlite3_changes(c.handle()) == 0) {
        // Changed or deleted by someone else since Edit: nothing is written.
        if (!stmts.probe)
            stmts.probe = c.prepare("SELECT 1 FROM " + r.name(t.quoted) + " WHERE rowid = ?1");
        sqlite3_stmt *probe = stmts.probe;
        StmtReset resetProbe(probe);
        sqlite3_bind_int64(probe, 1, rowid);
        throw Error(c.step(probe) ? err::WriteConflict : err::RecordDeleted);
    }
    if (Recording *r = c.recording())
        r->lastMeetsRow();
    w.done();
    return version + 1;
}

// Matches on rowid alone, so a row changed since it was read is deleted all the same.
void TableWriter::remove(const Route &r, TableMeta &t, qint64 rowid)
{
    Connection &c = r.conn();
    TableStatements &stmts = r.statements(t);
    if (!stmts.remove)
        stmts.remove = c.prepare("DELETE FROM " + r.name(t.quoted) + " WHERE rowid = ?1");
    StmtReset reset(stmts.remove);
    sqlite3_bind_int64(stmts.remove, 1, rowid);
    Connection::Write w(c);
    c.step(stmts.remove);
    if (sqlite3_changes(c.handle()) == 0)
        throw Error(err::RecordDeleted);
    if (Recording *r = c.recording())
        r->lastMeetsRow();
    w.done();
}

} // namespace torvex::dao
