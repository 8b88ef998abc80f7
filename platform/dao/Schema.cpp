/*
 * Keeps a database file's catalogue, the __tvx_ tables describing its tables, fields and indexes,
 * in step with the SQLite tables themselves. The methods that change structure run the SQL and
 * write the catalogue rows as separate statements, and leave the transaction and the call to bump
 * to the caller. load reads the catalogue into TableMeta objects, has finish derive their
 * look-ups, and compares them with what SQLite holds, noting damage, uncatalogued tables, orphans
 * and foreign objects. faults puts the first two into words, and mend rebuilds the loaded
 * description from the real columns without writing to the file. Object names carry the Route's
 * schema, so attached files stay apart.
 */
#include "platform/dao/Schema.h"

#include "platform/dao/Collation.h"
#include "platform/dao/Connection.h"
#include "platform/dao/FollowUp.h"
#include "platform/dao/Route.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

#include <sqlite3.h>

namespace torvex::dao {

namespace {

// Joins the field names of an index into one catalogue column; createIndex writes it and load
// splits on it, so a name containing this character would come back as two.
constexpr char Sep = '\x1f';

// SQLITE_TRANSIENT makes SQLite take its own copy, needed because the UTF-8 buffer is gone when
// this returns. Parameters count from 1.
void bindText(sqlite3_stmt *st, int i, const QString &s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// A NULL column gives an empty string; a caller that must tell the two apart checks the column
// type first, as load does for a field's default.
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
    // The statement belongs to the route's cache and will be used again, so it is reset on the way
    // out and not finalized.
    sqlite3_stmt *st = r.cached(sql);
    StmtReset reset(st);
    int i = 1;
    for (const QVariant &a : args) {
        // An invalid QVariant stands for NULL; this is how an empty default value reaches the
        // catalogue. Whatever is neither invalid nor a QString is bound as a 64-bit integer, so a
        // fraction would be lost.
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

// compareWithSql matches a column's declared type against these exact words, so changing the word
// for a type makes tables already in files count as damaged.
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

// The schema goes on the index's name (none: the text SQLite keeps); its
// table is always in the same file.
QByteArray indexSql(const QByteArray &schema, const QString &table, const IndexMeta &ix)
{
    // A primary index is an ordinary unique index, not a PRIMARY KEY of the table, so it can be
    // made and dropped without rebuilding the table. Fields A and B give: CREATE UNIQUE INDEX
    // "main"."T__PK" ON "T" ("A", "B").
    QByteArray sql = ix.unique || ix.primary ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
    sql += (schema.isEmpty() ? QByteArray() : schema + '.') + Schema::quote(ix.sqlName) + " ON " + Schema::quote(table) + " (";
    for (int i = 0; i < ix.fields.size(); ++i)
        sql += (i ? ", " : "") + Schema::quote(ix.fields[i]);
    return sql + ")";
}

// Shared by createTable and tableSql, so the table made and the text it is later compared with
// agree. The default starts a row at version 0 when an insert does not name the column.
QByteArray versionColumnSql()
{
    return QByteArray(VersionColumn) + " INTEGER NOT NULL DEFAULT 0";
}

// Plain SQL updates that leave the version alone still count as a change
// for an Edit in progress elsewhere. A trigger's table lies in its own file.
QByteArray versionTriggerSql(const QByteArray &schema, const QString &table)
{
    // The WHEN clause lets an update that moves the version itself pass untouched. A plain update
    // of a row at version 4 arrives with 4 in both NEW and OLD, and the trigger writes 5; that
    // inner update goes from 4 to 5, fails the WHEN test and so cannot set the trigger off again.
    const QByteArray q = Schema::quote(table);
    const QByteArray name = Schema::quote(QStringLiteral("__tvx_ver_") + table);
    return "CREATE TRIGGER " + (schema.isEmpty() ? QByteArray() : schema + '.') + name + " AFTER UPDATE ON " + q +
           " FOR EACH ROW WHEN NEW." + VersionColumn + " = OLD." + VersionColumn + " BEGIN UPDATE " + q + " SET " +
           VersionColumn + " = OLD." + VersionColumn + " + 1 WHERE rowid = NEW.rowid; END";
}

// A name for an index inside the file: index names are per table in the
// engine but per file in SQLite.
QString freeSqlIndexName(const Route &r, const QString &table, const QString &index)
{
    // Joining the two names is not enough to be unique: table A__B with index C and table A with
    // index B__C both give A__B__C. The second one made becomes A__B__C_2.
    const QString base = QStringLiteral("%1__%2").arg(table, index);
    sqlite3_stmt *st = r.cached("SELECT 1 FROM " + r.name("sqlite_schema") + " WHERE name = ?1 COLLATE NOCASE");
    for (int n = 1;; ++n) {
        const QString candidate = n == 1 ? base : QStringLiteral("%1_%2").arg(base).arg(n);
        StmtReset reset(st);
        bindText(st, 1, candidate);
        // A row means the name is taken, by an object of whatever type. The reset at the end of
        // each turn is needed before the next candidate can be bound.
        if (!r.conn().step(st))
            return candidate;
    }
}

// Keeps a table's positions dense (0, 1, ...): they are the order of its
// fields or indexes.
void renumber(const Route &r, const QByteArray &catalogue, const QString &table)
{
    // The catalogue's key is (tbl, pos), so rows are first moved to negative positions, where they
    // cannot meet one still in use, and then flipped back. Positions 0, 2, 3 become -1, -2, -3 and
    // then 0, 1, 2. This relies on the old positions not being negative.
    const QByteArray cat = r.name(catalogue);
    std::vector<qint64> rowids;
    // The rows are listed to the end before the first update, as the updates change the very
    // column this query is ordered by.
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

// The field type a column's declared type keeps its values as, for a field
// the catalogue does not describe.
FieldDef fieldFor(const QString &name, const QByteArray &declared)
{
    // The declared type is matched exactly and in capitals, as sqlTables delivers it; whatever is
    // not TEXT, REAL or BLOB becomes Long. Several field types share one declared type, so a Date
    // column without a description comes back as Double.
    FieldDef f;
    f.name = name;
    if (declared == "TEXT") {
        f.type = FieldType::Text;
        f.size = DefaultTextSize;
        f.allowZeroLength = true;
    } else if (declared == "REAL") {
        f.type = FieldType::Double;
    } else if (declared == "BLOB") {
        f.type = FieldType::LongBinary;
    } else {
        f.type = FieldType::Long;
    }
    if (f.type != FieldType::Text)
        f.size = FieldDef::naturalSize(f.type, 0);
    return f;
}

// "el campo A", "los campos A, B y C", "los campos A, B, C, D, E y 7 más".
QString fieldNames(const QStringList &names)
{
    // Needs at least one name; callers check for an empty list first.
    if (names.size() == 1)
        return QStringLiteral("el campo ") + names.front();
    constexpr qsizetype shown = 5;
    // Six names are written out in full, because cutting to five would leave "1 más" in place of a
    // single name. Seven give five names "y 2 más".
    if (names.size() > shown + 1)
        return QStringLiteral("los campos %1 y %2 más").arg(names.mid(0, shown).join(QStringLiteral(", "))).arg(names.size() - shown);
    return QStringLiteral("los campos %1 y %2").arg(names.mid(0, names.size() - 1).join(QStringLiteral(", ")), names.back());
}

// Every table of the file as SQLite has it, the layer's own left out.
std::vector<Schema::SqlTable> sqlTables(const Route &r)
{
    std::vector<Schema::SqlTable> out;
    // The join gives one row per column. The order by table name keeps a table's rows together,
    // which the grouping below depends on, and cid keeps the columns in the file's order.
    sqlite3_stmt *st = r.cached("SELECT m.name, p.name, upper(p.type), m.sql FROM " + r.name("sqlite_schema") +
                                " AS m JOIN pragma_table_xinfo(m.name, ?1) AS p WHERE m.type = 'table' ORDER BY m.name, p.cid");
    StmtReset reset(st);
    const QByteArray &schema = r.schema();
    const QByteArray bare = schema.startsWith('"') ? schema.mid(1, schema.size() - 2) : schema;
    sqlite3_bind_text(st, 1, bare.constData(), int(bare.size()), SQLITE_TRANSIENT);
    while (r.conn().step(st)) {
        const QString table = colText(st, 0);
        if (Schema::isReservedName(table))
            continue;
        if (out.empty() || out.back().name != table)
            out.push_back(Schema::SqlTable{table, {}, false, -1, colText(st, 3)});
        const QString column = colText(st, 1);
        // The version column is kept out of the field columns and its place remembered as the
        // number of columns before it. It need not be last: addField appends after it. A, version,
        // B gives the columns A and B with versionAt 1, and tableSql puts it back at 1.
        if (column == QLatin1String(VersionColumn)) {
            out.back().versioned = true;
            out.back().versionAt = int(out.back().columns.size());
        } else
            out.back().columns.emplace_back(column, QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 2))));
    }
    return out;
}

// Every trigger, view and index of the file, in the file's order.
std::vector<SqlObject> sqlObjects(const Route &r)
{
    // Indexes SQLite makes for a table's constraints have a NULL statement, which arrives here as
    // empty text; compareWithSql recognises them by that.
    std::vector<SqlObject> out;
    sqlite3_stmt *st = r.cached("SELECT type, name, tbl_name, sql FROM " + r.name("sqlite_schema") +
                                " WHERE type IN ('trigger', 'view', 'index') ORDER BY rowid");
    StmtReset reset(st);
    while (r.conn().step(st))
        out.push_back(SqlObject{colText(st, 0), colText(st, 1), colText(st, 2), colText(st, 3)});
    return out;
}

// The table as the layer makes it from its catalogue, its columns in the
// order the file keeps them: what SQLite keeps of a table made, added to and
// cut down only by the layer.
QByteArray tableSql(const TableMeta &t, const Schema::SqlTable &s, bool spanish)
{
    QByteArrayList columns;
    for (const auto &[name, type] : s.columns) {
        const int at = t.fieldIndex.find(name);
        // A column the catalogue lacks leaves no text to compare, so the result is empty.
        // compareWithSql calls this once the fields are known to agree.
        if (at < 0)
            return {};
        FieldDef f = t.fields[size_t(at)];
        // The file's spelling is used, in case the catalogue's differs from it.
        f.name = name;
        columns << Schema::columnSql(f, spanish);
    }
    if (s.versionAt >= 0)
        columns.insert(s.versionAt, versionColumnSql());
    return "CREATE TABLE " + Schema::quote(s.name) + " (" + columns.join(", ") + ")";
}

// Sets where each table of the catalogue disagrees with the file's own.
void compareWithSql(Schema::Catalogue &cat, std::vector<SqlObject> objects)
{
    // The hash points into cat.sql, so that vector must not change while the comparison runs.
    // Names are matched in lower case, as SQLite does not tell tables apart by letter case.
    QHash<QString, const Schema::SqlTable *> byName;
    for (const Schema::SqlTable &s : cat.sql)
        byName.insert(s.name.toLower(), &s);
    QSet<QString> listed;
    for (const auto &t : cat.tables) {
        listed.insert(t->name.toLower());
        const Schema::SqlTable *s = byName.value(t->name.toLower());
        if (!s) {
            t->damage = QStringLiteral("la tabla no está en el fichero");
            continue;
        }
        t->versioned = s->versioned;
        QHash<QString, QByteArray> declared;
        for (const auto &[name, type] : s->columns)
            declared.insert(name.toLower(), type);
        QStringList missing, extra, other, why;
        // A field is missing when the table has no such column, extra when the catalogue has no
        // such field, and other when both have it but the declared type differs, such as a Date
        // field (REAL) over a TEXT column.
        for (const FieldDef &f : t->fields) {
            const auto it = declared.constFind(f.name.toLower());
            if (it == declared.constEnd())
                missing << f.name;
            else if (*it != sqlType(f.type))
                other << f.name;
        }
        for (const auto &[name, type] : s->columns)
            if (t->fieldIndex.find(name) < 0)
                extra << name;
        if (!missing.isEmpty())
            why << QStringLiteral("el catálogo describe %1, que la tabla no tiene").arg(fieldNames(missing));
        if (!extra.isEmpty())
            why << QStringLiteral("la tabla tiene %1, que el catálogo no describe").arg(fieldNames(extra));
        if (!other.isEmpty())
            why << QStringLiteral("%1 guarda%2 en la tabla valores de otra clase que la del catálogo")
                       .arg(fieldNames(other), other.size() == 1 ? QString() : QStringLiteral("n"));
        // An index over a field the catalogue lacks says more only where the fields agree.
        for (const IndexMeta &ix : t->indexes)
            for (qsizetype i = 0; i < ix.fields.size() && missing.isEmpty() && extra.isEmpty(); ++i)
                if (ix.columns[size_t(i)] < 0)
                    why << QStringLiteral("el índice %1 usa el campo %2, que el catálogo no describe").arg(ix.name, ix.fields[i]);
        // Taken out of `objects` as they are accounted for: what is left is foreign.
        const auto take = [&objects](const QString &type, const QString &name) -> std::optional<SqlObject> {
            const auto it = std::find_if(objects.begin(), objects.end(), [&](const SqlObject &o) {
                return o.type == type && o.name.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (it == objects.end())
                return std::nullopt;
            // Taken out even when its statement later proves different, so that a table's altered
            // trigger or index is reported once, as that table's damage, and not again as foreign.
            SqlObject o = *it;
            objects.erase(it);
            return o;
        };
        const std::optional<SqlObject> trigger = take(QStringLiteral("trigger"), QStringLiteral("__tvx_ver_") + t->name);
        // The version column and its trigger work as a pair: without either, changes go uncounted,
        // so both cases get the same message. The expected texts are built without a schema
        // because SQLite keeps them that way.
        if (!s->versioned || !trigger)
            why << QStringLiteral("la tabla no lleva la cuenta de cambios de sus registros");
        else if (!SameObjectSql(trigger->sql, QString::fromUtf8(versionTriggerSql({}, t->name))))
            why << QStringLiteral("la cuenta de cambios de sus registros no es la que lleva TorVex");
        for (const IndexMeta &ix : t->indexes) {
            // Must come before the skip below: an index over an unknown field still belongs to
            // this table and would otherwise be left among the foreign objects.
            const std::optional<SqlObject> o = take(QStringLiteral("index"), ix.sqlName);
            // One over a field the catalogue lacks is said above.
            if (std::any_of(ix.columns.begin(), ix.columns.end(), [](int c) { return c < 0; }))
                continue;
            if (!o)
                why << QStringLiteral("el catálogo describe el índice %1, que el fichero no tiene").arg(ix.name);
            else if (!SameObjectSql(o->sql, QString::fromUtf8(indexSql({}, s->name, ix))))
                why << QStringLiteral("el índice %1 no es el que describe el catálogo").arg(ix.name);
        }
        // Rules of its own (a check, a column's default, a key) refuse what the catalogue allows.
        if (missing.isEmpty() && extra.isEmpty() && other.isEmpty() && s->versioned
            && !SameObjectSql(s->sql, QString::fromUtf8(tableSql(*t, *s, cat.spanish))))
            why << QStringLiteral("la tabla lleva reglas que el catálogo no describe");
        // With nothing to report the join is an empty string, and empty damage is what marks a
        // table as agreeing with the file.
        t->damage = why.join(QStringLiteral("; "));
    }
    for (const Schema::SqlTable &s : cat.sql)
        if (!listed.contains(s.name.toLower()))
            cat.uncatalogued << s.name;
    // The keys SQLite makes for a table's own constraints belong to that table.
    // So is the count of changes of a table the catalogue does not list, and
    // what a table it does not list holds goes with that table's own fault.
    std::erase_if(objects, [&cat](const SqlObject &o) {
        if (cat.uncatalogued.contains(o.table, Qt::CaseInsensitive))
            return true;
        // Only SQLite's own, which it keeps without a statement: one named so with a statement is anyone's.
        return (o.type == QLatin1String("index") && o.name.startsWith(QLatin1String("sqlite_autoindex_")) && o.sql.isEmpty())
               || (o.type == QLatin1String("trigger")
                   && SameObjectSql(o.sql, QString::fromUtf8(versionTriggerSql({}, o.table))));
    });
    // What remains are views, and triggers or indexes that no table accounted for, for instance a
    // trigger someone added to a catalogued table.
    cat.foreign = std::move(objects);
}

} // namespace

// Foreign objects and orphans are not mentioned here. When load could not read SQLite's own list
// (sqlRead false) nothing was compared, so the result is empty.
QStringList Schema::Catalogue::faults() const
{
    QStringList out;
    for (const auto &t : tables)
        if (!t->damage.isEmpty())
            out << QStringLiteral("la tabla %1 no coincide con su catálogo (%2)").arg(t->name, t->damage);
    for (const QString &name : uncatalogued)
        out << QStringLiteral("la tabla %1 no está en su catálogo").arg(name);
    return out;
}

// Changes the loaded catalogue, not the file. Where the file and the catalogue disagree the real
// columns win, and the catalogue supplies what SQLite does not keep, such as sizes, defaults and
// the exact field type.
void Schema::mend(Catalogue &cat)
{
    if (!cat.sqlRead)
        return;
    QHash<QString, const SqlTable *> byName;
    for (const SqlTable &s : cat.sql)
        byName.insert(s.name.toLower(), &s);
    // Each column the table holds, described as the catalogue describes it
    // where the kind of its values agrees.
    const auto fromColumns = [](TableMeta &t, const SqlTable &s) {
        std::vector<FieldDef> fields;
        for (const auto &[name, type] : s.columns) {
            // A catalogue field survives if its declared type is the column's: Date over REAL
            // stays Date, while Date over TEXT is replaced by a plain Text field.
            const int at = t.fieldIndex.find(name);
            fields.push_back(at >= 0 && sqlType(t.fields[size_t(at)].type) == type ? t.fields[size_t(at)]
                                                                                    : fieldFor(name, type));
        }
        t.fields = std::move(fields);
        t.versioned = s.versioned;
        // Must run after the fields are replaced and before the indexes are filtered, as it works
        // out again which field each index column refers to, and the filter drops indexes with a
        // negative one.
        finish(t);
        std::erase_if(t.indexes, [](const IndexMeta &ix) {
            return ix.columns.empty() || std::any_of(ix.columns.begin(), ix.columns.end(), [](int c) { return c < 0; });
        });
        t.damage.clear();
    };
    std::vector<std::shared_ptr<TableMeta>> tables;
    for (const auto &t : cat.tables) {
        const SqlTable *s = byName.value(t->name.toLower());
        if (!s)
            continue; // nothing of it to keep
        if (!t->damage.isEmpty())
            fromColumns(*t, *s);
        tables.push_back(t);
    }
    for (const QString &name : std::as_const(cat.uncatalogued)) {
        // Not null: compareWithSql took each of these names from cat.sql.
        const SqlTable *s = byName.value(name.toLower());
        std::shared_ptr<TableMeta> t;
        // Catalogue rows left behind for this table still know its field types, rules and indexes.
        // Without them every field is guessed from its declared type.
        for (const auto &o : cat.orphans)
            if (o->name.compare(name, Qt::CaseInsensitive) == 0)
                t = o;
        if (!t)
            t = std::make_shared<TableMeta>();
        t->name = s->name;
        // fromColumns looks fields up by name, so the index of names has to exist before it is
        // called.
        finish(*t);
        fromColumns(*t, *s);
        tables.push_back(t);
    }
    cat.tables = std::move(tables);
    cat.uncatalogued.clear();
    cat.orphans.clear();
    // Dropping indexes in fromColumns leaves the index look-up and primaryIndex pointing at old
    // places, so they are derived once more.
    for (auto &t : cat.tables)
        finish(*t);
}

namespace {

// The layer's own tables, each as its CREATE statement makes it after the name.
struct ReservedTable {
    const char *name;
    const char *columns;
};

// createCatalogue makes the tables from these texts and reservedFaults compares files with them,
// so an edit here makes the tables of existing files count as made differently. In the fields
// table a NULL defval means no default.
const ReservedTable catalogueTables[] = {
    {"__tvx_meta", "(key TEXT PRIMARY KEY, value)"},
    {"__tvx_tables", "(pos INTEGER PRIMARY KEY, name TEXT NOT NULL)"},
    {"__tvx_fields", "(tbl TEXT NOT NULL, pos INTEGER NOT NULL, name TEXT NOT NULL, type INTEGER NOT NULL, size "
                     "INTEGER NOT NULL, defval TEXT, azl INTEGER NOT NULL, req INTEGER NOT NULL, PRIMARY KEY (tbl, pos))"},
    {"__tvx_indexes", "(tbl TEXT NOT NULL, pos INTEGER NOT NULL, name TEXT NOT NULL, isprimary INTEGER NOT NULL, "
                      "isunique INTEGER NOT NULL, fields TEXT NOT NULL, sqlname TEXT NOT NULL, PRIMARY KEY (tbl, pos))"},
};

} // namespace

QStringList Schema::reservedFaults(const Route &r)
{
    // The two tables of pending saves are accepted as well, though createCatalogue does not make
    // them.
    std::vector<ReservedTable> own(std::begin(catalogueTables), std::end(catalogueTables));
    own.push_back({FollowUps::Table, FollowUps::TableColumns});
    own.push_back({FollowUps::LandedTable, FollowUps::LandedColumns});
    QStringList out;
    sqlite3_stmt *st = r.cached("SELECT name, sql FROM " + r.name("sqlite_schema") + " WHERE type = 'table' ORDER BY rowid");
    std::vector<std::pair<QString, QString>> tables;
    {
        StmtReset reset(st);
        while (r.conn().step(st))
            tables.emplace_back(colText(st, 0), colText(st, 1));
    }
    for (const auto &[name, sql] : tables) {
        if (!isReservedName(name))
            continue;
        const auto it = std::find_if(own.begin(), own.end(), [&name](const ReservedTable &t) {
            // Exact letter case, unlike isReservedName: a table called __TVX_META is reserved but
            // matches none of these, so it is reported as unknown.
            return name == QLatin1String(t.name);
        });
        if (it == own.end()) {
            out << QStringLiteral("tiene la tabla %1, de un nombre reservado que TorVex no da a ninguna").arg(name);
            continue;
        }
        if (!SameObjectSql(sql, QStringLiteral("CREATE TABLE %1 %2").arg(QLatin1String(it->name), QLatin1String(it->columns)))) {
            out << QStringLiteral("tiene la tabla %1 hecha de otro modo que la hace TorVex").arg(name);
            continue;
        }
        // At rest no save is left half done: what it would write runs on the first open.
        if (QLatin1String(it->name) == QLatin1String(FollowUps::Table)
            || QLatin1String(it->name) == QLatin1String(FollowUps::LandedTable)) {
            // Prepared for this one use and not cached, so it has to be finalized on both ways
            // out. count(*) gives a row even for an empty table, so the result of the step needs
            // no check.
            sqlite3_stmt *n = r.conn().prepare("SELECT count(*) FROM " + r.name(it->name));
            qint64 filas = 0;
            try {
                r.conn().step(n);
                filas = sqlite3_column_int64(n, 0);
            } catch (...) {
                sqlite3_finalize(n);
                throw;
            }
            sqlite3_finalize(n);
            if (filas > 0)
                out << QStringLiteral("tiene en la tabla %1 %2 escrituras de un guardado a medio terminar, que sólo "
                                      "caben en el fichero que las dejó")
                           .arg(name)
                           .arg(filas);
        }
    }
    return out;
}

// Asks SQLite's own list and not the catalogue, so a table the catalogue does not describe is
// found too.
bool Schema::hasSqlTable(const Route &r, const QString &name)
{
    if (isReservedName(name))
        return false;
    sqlite3_stmt *st =
        r.cached("SELECT 1 FROM " + r.name("sqlite_schema") + " WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
    StmtReset reset(st);
    bindText(st, 1, name);
    return r.conn().step(st);
}

// Doubles inner quotes, so a"b becomes "a""b" and stays one identifier. For names only; values are
// bound as parameters.
QByteArray Schema::quote(const QString &name)
{
    QByteArray u = name.toUtf8();
    u.replace("\"", "\"\"");
    return "\"" + u + "\"";
}

// Size, default and required are left out because SQLite does not enforce them here; they live in
// the catalogue. The collation is given on the column, and indexes over it inherit it, which is
// why indexSql names none. The flag must be the file's own locale, or the text will not match in
// compareWithSql.
QByteArray Schema::columnSql(const FieldDef &f, bool spanish)
{
    QByteArray sql = quote(f.name) + " " + sqlType(f.type);
    if (isText(f.type))
        sql += QByteArray(" COLLATE ") +
               Collation::sqlName(spanish ? Collation::Kind::Spanish : Collation::Kind::General);
    return sql;
}

// The first prefix has no closing underscore, so __tvxother is reserved as well. SQLite itself
// refuses to create objects named sqlite_.
bool Schema::isReservedName(const QString &name)
{
    return name.startsWith(QLatin1String("__tvx"), Qt::CaseInsensitive) ||
           name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

// For a file without a catalogue: a plain CREATE TABLE fails if the table exists. The locale
// stored here is what load later reads to choose the collation.
void Schema::createCatalogue(const Route &r, bool spanish)
{
    for (const ReservedTable &t : catalogueTables)
        run(r, "CREATE TABLE " + r.name(t.name) + " " + t.columns);
    runWith(r, "INSERT INTO " + r.name("__tvx_meta") + " (key, value) VALUES ('locale', ?1)",
            {spanish ? QStringLiteral("es") : QStringLiteral("general")});
    // A new SQLite file has user_version 0, so the first catalogue counts as generation 1.
    run(r, "PRAGMA " + r.name("user_version") + " = 1");
}

// The number lives in the file's header, so another connection can see that the catalogue changed
// without reading the catalogue tables.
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

// A missing key and a stored empty value both come back as an empty string.
QString Schema::property(const Route &r, const QString &key)
{
    sqlite3_stmt *st = r.cached("SELECT value FROM " + r.name("__tvx_meta") + " WHERE key = ?1");
    StmtReset reset(st);
    bindText(st, 1, propertyKey(key));
    return r.conn().step(st) ? colText(st, 0) : QString();
}

// The replacement works through the table's primary key on key. The generation is not moved, as a
// property does not alter the description of any table.
void Schema::setProperty(const Route &r, const QString &key, const QString &value)
{
    runWith(r, "INSERT OR REPLACE INTO " + r.name("__tvx_meta") + " (key, value) VALUES (?1, ?2)",
            {propertyKey(key), value});
}

// The changing methods here do not call this themselves; the caller does, once its changes are
// made. Reading and writing are two statements and belong in the same transaction as those
// changes; user_version rolls back with it.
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
        // Read before the tables: if another connection changes them in between, the older number
        // is kept and the change can still be noticed. Read last, the new number could hide old
        // contents.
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
        // Rows of a table the catalogue no longer lists: what a rebuild
        // knows of its fields.
        QHash<QString, std::shared_ptr<TableMeta>> orphans;
        const auto orphan = [&](const QString &name) {
            // The first row for an unlisted table creates its entry; later rows, of fields or
            // indexes, find the same object through the hash.
            auto &t = orphans[name];
            if (!t) {
                t = std::make_shared<TableMeta>();
                t->name = name;
                cat.orphans.push_back(t);
            }
            return t;
        };
        st = r.cached("SELECT tbl, name, type, size, defval, azl, req FROM " + r.name("__tvx_fields") +
                      " ORDER BY tbl, pos");
        {
            StmtReset reset(st);
            while (c.step(st)) {
                auto t = byName.value(colText(st, 0));
                if (!t)
                    t = orphan(colText(st, 0));
                FieldDef f;
                f.name = colText(st, 1);
                // The enum's number is what the file stores, so renumbering FieldType would change
                // the meaning of existing files.
                f.type = FieldType(sqlite3_column_int(st, 2));
                f.size = sqlite3_column_int(st, 3);
                if (sqlite3_column_type(st, 4) != SQLITE_NULL)
                    f.defaultValue = colText(st, 4);
                f.allowZeroLength = sqlite3_column_int(st, 5) != 0;
                f.required = sqlite3_column_int(st, 6) != 0;
                // Counted rather than taken from pos: the stored positions give the order, and
                // gaps in them do no harm.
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
                    t = orphan(colText(st, 0));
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
        // The statements above are fixed, so these two errors mean the catalogue's own tables are
        // absent or shaped differently. Other errors say nothing about the catalogue and pass on
        // unchanged.
        if (e.number() == err::TableNotFound || e.number() == err::SqlSyntax)
            throw Error(err::Damaged, QStringLiteral("catálogo"));
        throw;
    }
    // Has to precede the comparison, which uses the name look-up and the index columns derived
    // here.
    for (auto &t : cat.tables)
        finish(*t);
    for (auto &t : cat.orphans)
        finish(*t);
    // A file too damaged to list its tables is rebuilt from its catalogue alone.
    std::vector<SqlObject> objects;
    try {
        cat.sql = sqlTables(r);
        objects = sqlObjects(r);
        // Set last, so it is true only when both lists were read to the end. After a failure
        // cat.sql may hold some tables, but neither compareWithSql nor mend uses it.
        cat.sqlRead = true;
    } catch (const Error &) {
    }
    if (cat.sqlRead)
        compareWithSql(cat, std::move(objects));
    return cat;
}

// Derives everything that follows from the name, fields and indexes. It clears before it fills, so
// it can be repeated, and it must be called again after any change to those three.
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
        // A field that is not found gives a negative column, kept in place so that columns and
        // fields stay parallel; compareWithSql and mend look for it.
        for (const QString &f : std::as_const(ix.fields))
            ix.columns.push_back(t.fieldIndex.find(f));
        t.indexIndex.add(ix.name, int(i));
        // If several indexes are marked primary, the first in order counts.
        if (ix.primary && t.primaryIndex < 0)
            t.primaryIndex = int(i);
    }
    // Rowid and version come first, so field i is result column i + 2: with fields A and B, B is
    // field 1 in column 3.
    t.selectList = QByteArray("rowid, ") + VersionColumn;
    for (const FieldDef &f : t.fields)
        t.selectList += ", " + quote(f.name);
}

// Runs many statements, so the caller needs a transaction around it; otherwise a failure midway
// leaves a table the catalogue does not describe in full. The table must exist before its trigger
// and indexes.
void Schema::createTable(const Route &r, const QString &name, const std::vector<FieldDef> &fields,
                         const std::vector<IndexMeta> &indexes, bool spanish)
{
    const QByteArray q = quote(name);
    QByteArray sql = "CREATE TABLE " + r.name(q) + " (";
    for (const FieldDef &f : fields)
        sql += columnSql(f, spanish) + ", ";
    sql += versionColumnSql() + ")";
    run(r, sql);
    run(r, versionTriggerSql(r.schema(), name));
    // MAX over no rows is NULL, so the first table gets -1 + 1 = 0; after positions 0 and 3 the
    // next is 4.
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
        // A copy, because createIndex writes the SQLite name into its argument. The caller's
        // definitions stay without it; load reads it back from the catalogue.
        IndexMeta ix = indexes[i];
        createIndex(r, name, ix, int(i));
    }
}

// The position must be free for this table, as (tbl, pos) is a key. The index is built before its
// catalogue row is written, so a unique index refused because of duplicate rows leaves no entry
// behind.
void Schema::createIndex(const Route &r, const QString &table, IndexMeta &ix, int position)
{
    ix.sqlName = freeSqlIndexName(r, table, ix.name);
    run(r, indexSql(r.schema(), table, ix));
    runWith(r,
            "INSERT INTO " + r.name("__tvx_indexes") +
                " (tbl, pos, name, isprimary, isunique, fields, sqlname) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
            {table, position, ix.name, ix.primary ? 1 : 0, (ix.unique || ix.primary) ? 1 : 0,
             ix.fields.join(QLatin1Char(Sep)), ix.sqlName});
}

void Schema::dropIndex(const Route &r, const QString &table, const IndexMeta &ix)
{
    // Uses the name inside the file, which can differ from the index's own. IF EXISTS lets an
    // index the file has already lost still be taken out of the catalogue.
    run(r, "DROP INDEX IF EXISTS " + r.name(quote(ix.sqlName)));
    runWith(r, "DELETE FROM " + r.name("__tvx_indexes") + " WHERE tbl = ?1 AND name = ?2", {table, ix.name});
    // Keep positions dense: they are the indexes' order.
    renumber(r, "__tvx_indexes", table);
}

// SQLite appends the column, so it lands after the version column. Existing rows hold NULL in it
// even when the field has a default or is required, since columnSql puts neither into the
// statement.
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

// SQLite refuses to drop a column that an index uses, so indexes over the field have to be dropped
// first.
void Schema::dropField(const Route &r, const QString &table, const QString &field)
{
    run(r, "ALTER TABLE " + r.name(quote(table)) + " DROP COLUMN " + quote(field));
    runWith(r, "DELETE FROM " + r.name("__tvx_fields") + " WHERE tbl = ?1 AND name = ?2", {table, field});
    renumber(r, "__tvx_fields", table);
}

// Changes the default and the two flags only. The table itself needs no change, as its columns
// carry none of these rules.
void Schema::updateField(const Route &r, const QString &table, const FieldDef &f)
{
    runWith(r, "UPDATE " + r.name("__tvx_fields") + " SET defval = ?3, azl = ?4, req = ?5 WHERE tbl = ?1 AND name = ?2",
            {table, f.name, f.defaultValue.isEmpty() ? QVariant() : QVariant(f.defaultValue),
             f.allowZeroLength ? 1 : 0, f.required ? 1 : 0});
}

// No row is read or changed, so a value longer than a smaller new size stays as it is stored.
void Schema::resizeField(const Route &r, const QString &table, const QString &field, int size)
{
    // SQLite keeps no text sizes: the size lives in the catalogue only.
    runWith(r, "UPDATE " + r.name("__tvx_fields") + " SET size = ?3 WHERE tbl = ?1 AND name = ?2", {table, field, size});
}

// SQLite drops the table's trigger and indexes along with it, which leaves only the catalogue rows
// to delete; field or index rows left behind would load as orphans. The gap in the tables'
// positions can stay: they are used for order only, and createTable goes on from the highest.
void Schema::dropTable(const Route &r, const QString &table)
{
    run(r, "DROP TABLE " + r.name(quote(table)));
    runWith(r, "DELETE FROM " + r.name("__tvx_fields") + " WHERE tbl = ?1", {table});
    runWith(r, "DELETE FROM " + r.name("__tvx_indexes") + " WHERE tbl = ?1", {table});
    runWith(r, "DELETE FROM " + r.name("__tvx_tables") + " WHERE name = ?1", {table});
}

} // namespace torvex::dao
