#include "platform/dao/Schema.h"

#include "platform/dao/Collation.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Route.h"

#include <QHash>

#include <sqlite3.h>

namespace torvex::dao {

namespace {

constexpr char Sep = '\x1f';

void bindText(sqlite3_stmt *st, int i, const QString &s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

QString colText(sqlite3_stmt *st, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

void run(const Route &r, const QByteArray &sql)
{
    r.conn().exec(sql.constData());
}

// Runs a statement with text and number arguments once.
void runWith(const Route &r, const QByteArray &sql, std::initializer_list<QVariant> args)
{
    sqlite3_stmt *st = r.cached(sql);
    StmtReset reset(st);
    int i = 1;
    for (const QVariant &a : args) {
        if (!a.isValid())
            sqlite3_bind_null(st, i);
        else if (a.metaType().id() == QMetaType::QString)
            bindText(st, i, a.toString());
        else
            sqlite3_bind_int64(st, i, a.toLongLong());
        ++i;
    }
    r.conn().step(st);
}

QByteArray sqlType(FieldType t)
{
    switch (t) {
    case FieldType::Text:
    case FieldType::Memo:
        return "TEXT";
    case FieldType::Double:
    case FieldType::Single:
    case FieldType::Currency:
    case FieldType::Date:
        return "REAL";
    case FieldType::LongBinary:
        return "BLOB";
    default:
        return "INTEGER";
    }
}

// The schema goes on the index's name; its table is always in the same file.
QByteArray indexSql(const Route &r, const QString &table, const IndexMeta &ix)
{
    QByteArray sql = ix.unique || ix.primary ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
    sql += r.name(Schema::quote(ix.sqlName)) + " ON " + Schema::quote(table) + " (";
    for (int i = 0; i < ix.fields.size(); ++i)
        sql += (i ? ", " : "") + Schema::quote(ix.fields[i]);
    return sql + ")";
}

// A name for an index inside the file: index names are per table in the
// engine but per file in SQLite.
QString freeSqlIndexName(const Route &r, const QString &table, const QString &index)
{
    const QString base = QStringLiteral("%1__%2").arg(table, index);
    sqlite3_stmt *st = r.cached("SELECT 1 FROM " + r.name("sqlite_schema") + " WHERE name = ?1 COLLATE NOCASE");
    for (int n = 1;; ++n) {
        const QString candidate = n == 1 ? base : QStringLiteral("%1_%2").arg(base).arg(n);
        StmtReset reset(st);
        bindText(st, 1, candidate);
        if (!r.conn().step(st))
            return candidate;
    }
}

// Keeps a table's positions dense (0, 1, ...): they are the order of its
// fields or indexes.
void renumber(const Route &r, const QByteArray &catalogue, const QString &table)
{
    const QByteArray cat = r.name(catalogue);
    std::vector<qint64> rowids;
    sqlite3_stmt *st = r.cached("SELECT rowid FROM " + cat + " WHERE tbl = ?1 ORDER BY pos");
    {
        StmtReset reset(st);
        bindText(st, 1, table);
        while (r.conn().step(st))
            rowids.push_back(sqlite3_column_int64(st, 0));
    }
    const QByteArray move = "UPDATE " + cat + " SET pos = ?1 WHERE rowid = ?2";
    for (size_t i = 0; i < rowids.size(); ++i)
        runWith(r, move, {-1 - qint64(i), rowids[i]});
    runWith(r, "UPDATE " + cat + " SET pos = -1 - pos WHERE tbl = ?1", {table});
}

} // namespace

QByteArray Schema::quote(const QString &name)
{
    QByteArray u = name.toUtf8();
    u.replace("\"", "\"\"");
    return "\"" + u + "\"";
}

QByteArray Schema::columnSql(const FieldDef &f, bool spanish)
{
    QByteArray sql = quote(f.name) + " " + sqlType(f.type);
    if (isText(f.type))
        sql += QByteArray(" COLLATE ") +
               Collation::sqlName(spanish ? Collation::Kind::Spanish : Collation::Kind::General);
    return sql;
}

bool Schema::isReservedName(const QString &name)
{
    return name.startsWith(QLatin1String("__tvx"), Qt::CaseInsensitive) ||
           name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

void Schema::createCatalogue(const Route &r, bool spanish)
{
    run(r, "CREATE TABLE " + r.name("__tvx_meta") + " (key TEXT PRIMARY KEY, value)");
    run(r, "CREATE TABLE " + r.name("__tvx_tables") + " (pos INTEGER PRIMARY KEY, name TEXT NOT NULL)");
    run(r, "CREATE TABLE " + r.name("__tvx_fields") +
               " (tbl TEXT NOT NULL, pos INTEGER NOT NULL, name TEXT NOT NULL, "
               "type INTEGER NOT NULL, size INTEGER NOT NULL, defval TEXT, azl INTEGER NOT NULL, "
               "req INTEGER NOT NULL, PRIMARY KEY (tbl, pos))");
    run(r, "CREATE TABLE " + r.name("__tvx_indexes") +
               " (tbl TEXT NOT NULL, pos INTEGER NOT NULL, name TEXT NOT NULL, "
               "isprimary INTEGER NOT NULL, isunique INTEGER NOT NULL, fields TEXT NOT NULL, "
               "sqlname TEXT NOT NULL, PRIMARY KEY (tbl, pos))");
    runWith(r, "INSERT INTO " + r.name("__tvx_meta") + " (key, value) VALUES ('locale', ?1)",
            {spanish ? QStringLiteral("es") : QStringLiteral("general")});
    run(r, "PRAGMA " + r.name("user_version") + " = 1");
}

int Schema::generation(const Route &r)
{
    sqlite3_stmt *st = r.cachedOn("PRAGMA ", "user_version");
    StmtReset reset(st);
    r.conn().step(st);
    return sqlite3_column_int(st, 0);
}

namespace {

// Apart from the catalogue's own keys ("locale").
QString propertyKey(const QString &key)
{
    return QStringLiteral("property.") + key;
}

} // namespace

QString Schema::property(const Route &r, const QString &key)
{
    sqlite3_stmt *st = r.cached("SELECT value FROM " + r.name("__tvx_meta") + " WHERE key = ?1");
    StmtReset reset(st);
    bindText(st, 1, propertyKey(key));
    return r.conn().step(st) ? colText(st, 0) : QString();
}

void Schema::setProperty(const Route &r, const QString &key, const QString &value)
{
    runWith(r, "INSERT OR REPLACE INTO " + r.name("__tvx_meta") + " (key, value) VALUES (?1, ?2)",
            {propertyKey(key), value});
}

int Schema::bump(const Route &r)
{
    const int g = generation(r) + 1;
    run(r, "PRAGMA " + r.name("user_version") + " = " + QByteArray::number(g));
    r.conn().catalogueChanged();
    return g;
}

Schema::Catalogue Schema::load(const Route &r)
{
    Catalogue cat;
    Connection &c = r.conn();
    try {
        cat.generation = generation(r);
        sqlite3_stmt *st = r.cached("SELECT value FROM " + r.name("__tvx_meta") + " WHERE key = 'locale'");
        {
            StmtReset reset(st);
            if (c.step(st))
                cat.spanish = colText(st, 0) == QLatin1String("es");
        }
        QHash<QString, std::shared_ptr<TableMeta>> byName;
        st = r.cached("SELECT name FROM " + r.name("__tvx_tables") + " ORDER BY pos");
        {
            StmtReset reset(st);
            while (c.step(st)) {
                auto t = std::make_shared<TableMeta>();
                t->name = colText(st, 0);
                byName.insert(t->name, t);
                cat.tables.push_back(t);
            }
        }
        st = r.cached("SELECT tbl, name, type, size, defval, azl, req FROM " + r.name("__tvx_fields") +
                      " ORDER BY tbl, pos");
        {
            StmtReset reset(st);
            while (c.step(st)) {
                auto t = byName.value(colText(st, 0));
                if (!t)
                    continue;
                FieldDef f;
                f.name = colText(st, 1);
                f.type = FieldType(sqlite3_column_int(st, 2));
                f.size = sqlite3_column_int(st, 3);
                if (sqlite3_column_type(st, 4) != SQLITE_NULL)
                    f.defaultValue = colText(st, 4);
                f.allowZeroLength = sqlite3_column_int(st, 5) != 0;
                f.required = sqlite3_column_int(st, 6) != 0;
                f.ordinalPosition = int(t->fields.size());
                t->fields.push_back(f);
            }
        }
        st = r.cached("SELECT tbl, name, isprimary, isunique, fields, sqlname FROM " + r.name("__tvx_indexes") +
                      " ORDER BY tbl, pos");
        {
            StmtReset reset(st);
            while (c.step(st)) {
                auto t = byName.value(colText(st, 0));
                if (!t)
                    continue;
                IndexMeta ix;
                ix.name = colText(st, 1);
                ix.primary = sqlite3_column_int(st, 2) != 0;
                ix.unique = sqlite3_column_int(st, 3) != 0 || ix.primary;
                ix.fields = colText(st, 4).split(QLatin1Char(Sep));
                ix.sqlName = colText(st, 5);
                t->indexes.push_back(ix);
            }
        }
    } catch (const Error &e) {
        if (e.number() == err::TableNotFound || e.number() == err::SqlSyntax)
            throw Error(err::Damaged, QStringLiteral("catálogo"));
        throw;
    }
    for (auto &t : cat.tables)
        finish(*t);
    return cat;
}

void Schema::finish(TableMeta &t)
{
    t.quoted = quote(t.name);
    t.fieldIndex.clear();
    for (size_t i = 0; i < t.fields.size(); ++i) {
        t.fields[i].ordinalPosition = int(i);
        t.fieldIndex.add(t.fields[i].name, int(i));
    }
    t.indexIndex.clear();
    t.primaryIndex = -1;
    for (size_t i = 0; i < t.indexes.size(); ++i) {
        IndexMeta &ix = t.indexes[i];
        ix.columns.clear();
        for (const QString &f : std::as_const(ix.fields))
            ix.columns.push_back(t.fieldIndex.find(f));
        t.indexIndex.add(ix.name, int(i));
        if (ix.primary && t.primaryIndex < 0)
            t.primaryIndex = int(i);
    }
    t.selectList = QByteArray("rowid, ") + VersionColumn;
    for (const FieldDef &f : t.fields)
        t.selectList += ", " + quote(f.name);
}

void Schema::createTable(const Route &r, const QString &name, const std::vector<FieldDef> &fields,
                         const std::vector<IndexMeta> &indexes, bool spanish)
{
    const QByteArray q = quote(name);
    QByteArray sql = "CREATE TABLE " + r.name(q) + " (";
    for (const FieldDef &f : fields)
        sql += columnSql(f, spanish) + ", ";
    sql += QByteArray(VersionColumn) + " INTEGER NOT NULL DEFAULT 0)";
    run(r, sql);
    // Plain SQL updates that leave the version alone still count as a change
    // for an Edit in progress elsewhere. A trigger's table lies in its own file.
    run(r, "CREATE TRIGGER " + r.name(quote(QStringLiteral("__tvx_ver_") + name)) + " AFTER UPDATE ON " + q +
               " FOR EACH ROW WHEN NEW." + VersionColumn + " = OLD." + VersionColumn + " BEGIN UPDATE " + q +
               " SET " + VersionColumn + " = OLD." + VersionColumn + " + 1 WHERE rowid = NEW.rowid; END");
    sqlite3_stmt *st = r.cached("SELECT COALESCE(MAX(pos), -1) + 1 FROM " + r.name("__tvx_tables"));
    int pos;
    {
        StmtReset reset(st);
        r.conn().step(st);
        pos = sqlite3_column_int(st, 0);
    }
    runWith(r, "INSERT INTO " + r.name("__tvx_tables") + " (pos, name) VALUES (?1, ?2)", {pos, name});
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldDef &f = fields[i];
        runWith(r,
                "INSERT INTO " + r.name("__tvx_fields") +
                    " (tbl, pos, name, type, size, defval, azl, req) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                {name, int(i), f.name, int(f.type), f.size,
                 f.defaultValue.isEmpty() ? QVariant() : QVariant(f.defaultValue), f.allowZeroLength ? 1 : 0,
                 f.required ? 1 : 0});
    }
    for (size_t i = 0; i < indexes.size(); ++i) {
        IndexMeta ix = indexes[i];
        createIndex(r, name, ix, int(i));
    }
}

void Schema::createIndex(const Route &r, const QString &table, IndexMeta &ix, int position)
{
    ix.sqlName = freeSqlIndexName(r, table, ix.name);
    run(r, indexSql(r, table, ix));
    runWith(r,
            "INSERT INTO " + r.name("__tvx_indexes") +
                " (tbl, pos, name, isprimary, isunique, fields, sqlname) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
            {table, position, ix.name, ix.primary ? 1 : 0, (ix.unique || ix.primary) ? 1 : 0,
             ix.fields.join(QLatin1Char(Sep)), ix.sqlName});
}

void Schema::dropIndex(const Route &r, const QString &table, const IndexMeta &ix)
{
    run(r, "DROP INDEX IF EXISTS " + r.name(quote(ix.sqlName)));
    runWith(r, "DELETE FROM " + r.name("__tvx_indexes") + " WHERE tbl = ?1 AND name = ?2", {table, ix.name});
    // Keep positions dense: they are the indexes' order.
    renumber(r, "__tvx_indexes", table);
}

void Schema::addField(const Route &r, const QString &table, const FieldDef &f, bool spanish)
{
    run(r, "ALTER TABLE " + r.name(quote(table)) + " ADD COLUMN " + columnSql(f, spanish));
    runWith(r,
            "INSERT INTO " + r.name("__tvx_fields") +
                " (tbl, pos, name, type, size, defval, azl, req) VALUES (?1, (SELECT COALESCE(MAX(pos), -1) + 1 FROM " +
                r.name("__tvx_fields") + " WHERE tbl = ?1), ?2, ?3, ?4, ?5, ?6, ?7)",
            {table, f.name, int(f.type), f.size, f.defaultValue.isEmpty() ? QVariant() : QVariant(f.defaultValue),
             f.allowZeroLength ? 1 : 0, f.required ? 1 : 0});
}

void Schema::dropField(const Route &r, const QString &table, const QString &field)
{
    run(r, "ALTER TABLE " + r.name(quote(table)) + " DROP COLUMN " + quote(field));
    runWith(r, "DELETE FROM " + r.name("__tvx_fields") + " WHERE tbl = ?1 AND name = ?2", {table, field});
    renumber(r, "__tvx_fields", table);
}

void Schema::updateField(const Route &r, const QString &table, const FieldDef &f)
{
    runWith(r, "UPDATE " + r.name("__tvx_fields") + " SET defval = ?3, azl = ?4, req = ?5 WHERE tbl = ?1 AND name = ?2",
            {table, f.name, f.defaultValue.isEmpty() ? QVariant() : QVariant(f.defaultValue),
             f.allowZeroLength ? 1 : 0, f.required ? 1 : 0});
}

void Schema::resizeField(const Route &r, const QString &table, const QString &field, int size)
{
    // SQLite keeps no text sizes: the size lives in the catalogue only.
    runWith(r, "UPDATE " + r.name("__tvx_fields") + " SET size = ?3 WHERE tbl = ?1 AND name = ?2", {table, field, size});
}

void Schema::dropTable(const Route &r, const QString &table)
{
    run(r, "DROP TABLE " + r.name(quote(table)));
    runWith(r, "DELETE FROM " + r.name("__tvx_fields") + " WHERE tbl = ?1", {table});
    runWith(r, "DELETE FROM " + r.name("__tvx_indexes") + " WHERE tbl = ?1", {table});
    runWith(r, "DELETE FROM " + r.name("__tvx_tables") + " WHERE name = ?1", {table});
}

} // namespace torvex::dao
