#include "platform/dao/Route.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/SqlTableNames.h"
#include "platform/dao/TableMeta.h"
#include "platform/dao/Transaction.h"

#include <sqlite3.h>

namespace torvex::dao {

TableStatements::~TableStatements()
{
    for (sqlite3_stmt *st : std::as_const(shapes))
        sqlite3_finalize(st);
    for (sqlite3_stmt *st : std::as_const(updates))
        sqlite3_finalize(st);
    for (sqlite3_stmt *st : {insert, byRowid, remove, count, probe})
        sqlite3_finalize(st);
}

void QueryStatements::clear()
{
    for (const Kept &k : std::as_const(byText))
        sqlite3_finalize(k.st);
    byText.clear();
}

const QByteArray &Route::mainSchema()
{
    static const QByteArray main = "\"main\"";
    return main;
}

TableStatements &Route::statements(TableMeta &t) const
{
    return att_ ? att_->statements(t) : t.own;
}

sqlite3_stmt *Route::cached(const QByteArray &sql) const
{
    if (!att_)
        return conn_->cached(sql);
    if (sqlite3_stmt *st = att_->layer.value(sql))
        return st;
    sqlite3_stmt *st = conn_->prepare(sql);
    // A key of its own: the text asked with may point into a caller's buffer.
    att_->layer.insert(QByteArray(sql.constData(), sql.size()), st);
    return st;
}

sqlite3_stmt *Route::cachedOn(QByteArrayView before, QByteArrayView object) const
{
    char buffer[256];
    return cached(Connection::joined(buffer, {before, schema_, ".", object}));
}

sqlite3_stmt *Route::cachedUser(const QString &sql, Database &db) const
{
    if (att_) {
        if (sqlite3_stmt *st = att_->user.value(sql))
            return st;
        sqlite3_stmt *st = prepareUser(sql, db);
        att_->user.insert(sql, st);
        return st;
    }
    const QByteArray text = sql.toUtf8();
    if (sqlite3_stmt *st = conn_->findCached(text))
        return st;
    sqlite3_stmt *st = prepareUser(sql, db);
    conn_->keep(text, st);
    return st;
}

namespace {

// The kept statement of a text, prepared again when the file's tables changed
// since.
template <class Prepare>
sqlite3_stmt *kept(QueryStatements &q, const QString &key, Database &db, Prepare prepare)
{
    const int generation = db.catalogueGeneration();
    if (auto it = q.byText.find(key); it != q.byText.end()) {
        if (it->generation == generation)
            return it->st;
        sqlite3_finalize(it->st);
        q.byText.erase(it);
    }
    sqlite3_stmt *st = prepare();
    q.byText.insert(key, {st, generation});
    return st;
}

} // namespace

sqlite3_stmt *Route::cachedQuery(const QString &sql, Database &db) const
{
    QueryStatements &q = att_ ? att_->queries : conn_->queries();
    // Found by the text as given: a save looks up the same few queries many
    // times, and a UTF-8 copy of each text costs more than the look-up.
    return kept(q, sql, db, [&] {
        if (q.byText.size() >= QueryStatements::Limit)
            q.clear();
        return prepareUser(sql, db);
    });
}

sqlite3_stmt *Route::cachedQuery(const QByteArray &keyed, Database &db) const
{
    QueryStatements &q = att_ ? att_->queries : conn_->queries();
    // Apart from the caller's texts: none begins with this. Never clears the
    // set: the caller still holds the statement of its own text.
    return kept(q, u'\x01' + QString::fromUtf8(keyed), db, [&] { return conn_->prepare(keyed); });
}

sqlite3_stmt *Route::prepareUser(const QString &sql, Database &db, QString *effective) const
{
    sqlite3_stmt *st = conn_->prepare(sql.toUtf8());
    if (effective)
        *effective = sql;
    if (conn_->attachedCount() == 0)
        return st;
    const QByteArray bare = schema_.mid(1, schema_.size() - 2);
    QStringList others;
    try {
        others = conn_->otherSchemasOf(st, bare);
    } catch (...) {
        sqlite3_finalize(st);
        throw;
    }
    if (others.isEmpty())
        return st;
    sqlite3_finalize(st);

    // Names that resolved to another file: this file's tables get its schema,
    // and whatever then still reaches another file is not in this one.
    QStringList missing;
    const QString rewritten = qualifyTableNames(sql, QString::fromUtf8(schema_), [&](const QString &name) {
        if (att_ && db.tableMetaOrNull(name))
            return true;
        if (!db.tableMetaOrNull(name))
            missing << name;
        return false;
    });
    if (!att_)
        throw Error(err::TableNotFound, missing.value(0, sql));
    st = conn_->prepare(rewritten.toUtf8());
    try {
        others = conn_->otherSchemasOf(st, bare);
    } catch (...) {
        sqlite3_finalize(st);
        throw;
    }
    if (!others.isEmpty()) {
        sqlite3_finalize(st);
        throw Error(err::TableNotFound, missing.value(0, sql));
    }
    if (effective)
        *effective = rewritten;
    return st;
}

} // namespace torvex::dao
