/*
 * Opens one database file over SQLite and keeps its table catalogue in memory, so that schema
 * changes, recordsets and direct SQL work from the same layout. Lookups by table name go through
 * refreshCatalogue, which reloads when the file's generation or the connection's rollback count
 * has moved. A schema change validates against the cached TableMeta, writes and bumps the
 * generation inside one Connection::Write, then reloads the catalogue or patches the cached entry.
 * Statements take their connection and table names from a Route, because a running unit of work
 * may reach this file through another connection. Close takes it apart in order, the file lock
 * going after the connection.
 */
#include "platform/dao/Database.h"

#include "platform/dao/Connection.h"
#include "platform/dao/FileLock.h"
#include "platform/dao/FollowUp.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Route.h"
#include "platform/dao/Schema.h"
#include "platform/dao/SqlRecordset.h"
#include "platform/dao/TableMeta.h"
#include "platform/dao/TableRecordset.h"
#include "platform/dao/TableWriter.h"
#include "platform/dao/Transaction.h"
#include "platform/dao/ValueCodec.h"
#include "platform/dao/Workspace.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <unistd.h>
#include <utility>

namespace torvex::dao {

Database::Database() = default;

Database::~Database()
{
    // An exception leaving a destructor would end the program, so whatever Close throws is
    // dropped. After an explicit Close this call returns at once, since conn_ is already empty.
    try {
        Close();
    } catch (...) {
    }
}

namespace {

// 3049 for a table whose catalogue disagrees with it (or that it lacks),
// said where the user can mend it: the repair rebuilds the catalogue from
// the tables as they stand.
Error damagedTable(const QString &path, const QString &table, const QString &why)
{
    // The three values go in with a single arg call, so a table name that itself contains
    // something like %3 is not substituted a second time.
    return Error::Described(
        err::Damaged, QStringLiteral("La base de datos '%1' está dañada: la tabla %2 %3. Repárela con Utilidades → "
                                     "Mantenimiento de Bases de Datos, en TORVEX.")
                          .arg(QFileInfo(path).fileName(), table, why));
}

// The file and, for its journal, its folder may be written by this user.
bool writable(const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    return ::access(file.constData(), W_OK) == 0 && ::access(folder.constData(), W_OK) == 0;
}

// A journal a killed writer left: no reader that may only read gets past
// it, and a file opened only to be read is never written, so it would stay
// until someone wrote there. The opener, holding the file's lock, rolls it
// back as the next writer would.
void rollBackLeftJournal(const QString &path)
{
    // A missing or empty journal holds nothing to roll back, so the extra connection is spared.
    const QFileInfo journal(path + QStringLiteral("-journal"));
    if (!journal.isFile() || journal.size() == 0)
        return;
    try {
        // Opened for writing, since a rollback changes the file. The handle lasts only for this
        // block and is gone before open makes the lasting connection.
        auto c = Connection::open(path, false);
        c->exec("PRAGMA schema_version"); // the first read rolls it back
    } catch (const Error &) {
        // Not this user's to write: the read says so.
    }
}

} // namespace

std::shared_ptr<Database> Database::open(Workspace *ws, const QString &path, OpenMode mode)
{
    if (!QFileInfo(path).isFile())
        throw Error(err::FileNotFound, path);
    std::shared_ptr<Database> db(new Database());
    db->workspace_ = ws;
    db->path_ = path;
    db->mode_ = mode;
    int lockError = 0;
    // ReadOnly asks for the same kind of lock as Shared. The lock is taken before the journal is
    // rolled back and before the connection is made, so neither touches a file that another user
    // holds exclusively.
    db->lock_.reset(FileLock::tryLock(path, mode == OpenMode::Exclusive ? FileLock::Kind::Exclusive
                                                                        : FileLock::Kind::Shared,
                                      lockError));
    if (!db->lock_)
        throw FileLock::refusal(path, lockError);
    // A user who may read the shared files but not write them still reads
    // and prints; each write then says it lacks permission.
    if (mode == OpenMode::Shared && !writable(path)) {
        // The lowered mode makes checkWritable refuse later writes, and writeDenied_ makes
        // writeRefusal name the missing permission instead of a read-only opening. An Exclusive
        // opening is not lowered.
        db->mode_ = OpenMode::ReadOnly;
        db->writeDenied_ = true;
    }
    // Tests db->mode_ and not the argument, so it also covers a Shared opening just lowered. It
    // has to come before the read-only connection, which could not roll the journal back itself.
    if (db->mode_ == OpenMode::ReadOnly)
        rollBackLeftJournal(path);
    db->conn_ = Connection::open(path, db->mode_ == OpenMode::ReadOnly);
    try {
        // Forced because nothing has been seen yet to compare with. It is also the first real read
        // of the file, so a damaged one shows itself here and not in the caller's first query.
        db->refreshCatalogue(true);
    } catch (const Error &e) {
        // The connection goes before the lock, so the file is not left open without it. With conn_
        // empty, the destructor's Close then returns before it reaches the workspace.
        db->conn_.reset();
        db->lock_.reset();
        if (e.number() == err::Damaged)
            throw Error(err::Damaged, QFileInfo(path).fileName());
        throw;
    }
    return db;
}

void Database::checkOpen() const
{
    // conn_ is what marks the database as open: Close and a failed open both reset it.
    if (!conn_)
        throw Error(err::ObjectClosed);
}

void Database::checkWritable() const
{
    // Comes first so that a closed database reports ObjectClosed even if it was also read-only.
    checkOpen();
    if (mode_ == OpenMode::ReadOnly)
        throw writeRefusal();
}

Error Database::writeRefusal() const
{
    // The error is returned, not thrown, and tells two cases apart: the user lacks rights on the
    // file or its folder, or the database was opened to be read.
    return writeDenied_ ? Error(err::NoPermission, QFileInfo(path_).fileName()) : Error(err::ReadOnlyRecordset);
}

Connection &Database::connection()
{
    checkOpen();
    return *conn_;
}

void Database::attachedTo(const std::shared_ptr<Database> &host)
{
    // Hosts are held weakly, so being attached does not keep a host alive. Expired entries are
    // cleared out here, and a host already listed is not added twice.
    std::erase_if(hosts_, [](const std::weak_ptr<Database> &w) { return w.expired(); });
    if (std::none_of(hosts_.begin(), hosts_.end(), [&](const auto &w) { return w.lock() == host; }))
        hosts_.push_back(host);
}

// Returns 0 when no unit is running; readCatalogue relies on that to tell a unit's serial from
// none.
quint64 Database::unitSerial() const
{
    // The part past the primary files that follows up on it is the same unit.
    return unit_ && unit_->running() ? unit_->leader()->serial() : 0;
}

void Database::KeepPages(int kib)
{
    checkOpen();
    if (kib <= keptKib_)
        return;
    // A negative size is in KiB, whatever the page size.
    conn_->exec(("PRAGMA main.cache_size = -" + QByteArray::number(kib)).constData());
    keptKib_ = kib;
}

Route Database::route()
{
    // Outside a unit this is the file's own connection and main schema; inside one, the unit
    // decides. Code that builds SQL must therefore use r.conn() and r.name(), because conn_ with a
    // bare table name could miss the unit's transaction.
    checkOpen();
    if (unit_ && unit_->running())
        return unit_->routeFor(this);
    return Route(*conn_, Route::mainSchema());
}

void Database::sawGeneration(const Route &r, int generation)
{
    // Notes which generation the cache matches and the rollback count of the connection it was
    // read through. The number alone is not enough: if a bump from 7 to 8 is rolled back and
    // another writer then bumps 7 to 8 with a different layout, the generation looks unchanged.
    // The moved rollback count gives it away.
    generation_ = generation;
    seenRollbacks_ = r.conn().rollbacks();
    seenAt_ = *seenRollbacks_;
}

void Database::refreshCatalogue(bool force)
{
    // While onceDepth_ is above zero, the first check serves the whole operation, which also keeps
    // its layout from changing halfway. A forced refresh goes past this.
    if (!force && onceDepth_ > 0 && onceChecked_)
        return;
    readCatalogue(force);
    // Set only after the read has returned, so a read that throws is tried again by the next
    // lookup.
    onceChecked_ = onceDepth_ > 0;
}

void Database::recheckCatalogue()
{
    // Looks at the generation again even where refreshCatalogue would rest on an earlier check in
    // the same operation. Lookup needs this after its first step.
    readCatalogue(false);
    onceChecked_ = onceDepth_ > 0;
}

void Database::readCatalogue(bool force)
{
    const Route r = route();
    const quint64 unit = unitSerial();
    // The cache is trusted only if it was filled before, no rollback has happened since, and
    // nobody forces a reload. Inside a unit, one check per serial is enough; outside, the
    // generation is read on each call. With generation_ at 12, a file that says 12 keeps the cache
    // and one that says 13 reloads it.
    if (!force && seenRollbacks_ && *seenRollbacks_ == seenAt_) {
        if (unit != 0 && checkedInUnit_ == unit)
            return;
        if (Schema::generation(r) == generation_) {
            checkedInUnit_ = unit;
            return;
        }
    }
    checkedInUnit_ = unit;
    // Loaded into a local first, so a load that throws leaves the previous tables in place. The
    // replaced TableMeta objects live on for whoever still holds a shared_ptr to them.
    Schema::Catalogue cat = Schema::load(r);
    spanish_ = cat.spanish;
    sawGeneration(r, cat.generation);
    tables_ = std::move(cat.tables);
    // The index holds positions in tables_, so it has to be rebuilt whenever the list is replaced.
    tableIndex_.clear();
    for (size_t i = 0; i < tables_.size(); ++i)
        tableIndex_.add(tables_[i]->name, int(i));
}

std::shared_ptr<TableMeta> Database::tableMetaOrNull(QAnyStringView table)
{
    // An unknown name gives null, and an entry marked as damaged is returned unjudged. Code that
    // goes on to use the table's layout calls tableMeta, which turns both into errors.
    refreshCatalogue();
    const int i = tableIndex_.find(table);
    return i < 0 ? nullptr : tables_[size_t(i)];
}

int Database::catalogueGeneration()
{
    refreshCatalogue();
    return generation_;
}

std::shared_ptr<TableMeta> Database::tableMeta(QAnyStringView table)
{
    auto t = tableMetaOrNull(table);
    if (!t) {
        const QString name = table.toString();
        // A name missing from the catalogue but present as an SQL table means the catalogue is at
        // fault, so damage is reported. TableNotFound is left for names that neither of them
        // knows.
        if (Schema::hasSqlTable(route(), name))
            throw damagedTable(path_, name, QStringLiteral("no está en su catálogo"));
        throw Error(err::TableNotFound, name);
    }
    if (!t->damage.isEmpty())
        throw damagedTable(path_, t->name, QStringLiteral("no coincide con su catálogo (%1)").arg(t->damage));
    return t;
}

Collection<TableDef> &Database::TableDefs()
{
    refreshCatalogue();
    // Rebuilt only when the generation differs from the one it was built for. Callers get a
    // reference to the same member each time, so a later call may replace the items under a
    // reference they kept.
    if (tableDefsGeneration_ != generation_) {
        std::vector<TableDefPtr> defs;
        auto self = shared_from_this();
        for (const auto &t : tables_)
            defs.push_back(TableDef::fromMeta(self, *t));
        tableDefs_.setItems(std::move(defs));
        tableDefs_.duplicateError = err::TableExists;
        // Append and Delete on the collection end in appendTable and dropTable, so they pass the
        // same checks and writes. Capturing this is sound because the collection is a member of
        // this object.
        tableDefs_.onAppend = [this](const TableDefPtr &td) { appendTable(*td); };
        tableDefs_.onDelete = [this](const TableDefPtr &td) { dropTable(td->name()); };
        tableDefsGeneration_ = generation_;
    }
    return tableDefs_;
}

TableDefPtr Database::CreateTableDef(const QString &name) const
{
    checkOpen();
    // The definition is loose: nothing reaches the file until it is appended to TableDefs.
    return std::make_shared<TableDef>(name);
}

void Database::appendTable(TableDef &def)
{
    checkWritable();
    // A definition already stored cannot be appended again. All the checks come before the Write
    // is opened, so a refused definition costs no transaction.
    if (def.isStored())
        throw Error(err::InvalidOperation);
    if (def.name().trimmed().isEmpty() || Schema::isReservedName(def.name()))
        throw Error(err::InvalidOperation, def.name());
    // Asked through tableMetaOrNull because a damaged table still occupies its name.
    if (tableMetaOrNull(def.name()))
        throw Error(err::TableExists, def.name());
    if (def.Fields().count() == 0)
        throw Error(err::NoFields);
    std::vector<FieldDef> fields;
    NameIndex names;
    for (const FieldPtr &f : def.Fields()) {
        if (Schema::isReservedName(f->name()))
            throw Error(err::InvalidOperation, f->name());
        fields.push_back(f->def());
        // Maps each field name to its position in fields, which the index columns below are
        // resolved against; the third field gets 2.
        names.add(f->name(), int(fields.size()) - 1);
    }
    std::vector<IndexMeta> indexes;
    bool primary = false;
    for (const IndexPtr &ix : def.Indexes()) {
        IndexMeta m;
        m.name = ix->name();
        m.primary = ix->primary();
        m.unique = ix->unique();
        // exchange returns the old value while setting the new one: the first primary index sees
        // false and passes, a second sees true and is refused.
        if (m.primary && std::exchange(primary, true))
            throw Error(err::PrimaryKeyExists);
        for (const FieldPtr &f : ix->Fields()) {
            const int at = names.find(f->name());
            if (at < 0)
                throw Error(err::ItemNotFound, f->name());
            // Stored as the field spells its name, whatever spelling the index used.
            m.fields << fields[size_t(at)].name;
        }
        if (m.fields.isEmpty())
            throw Error(err::NoFields);
        indexes.push_back(m);
    }
    const Route r = route();
    // The table and the generation bump share one Write, and done() is reached only when both have
    // succeeded.
    Connection::Write w(r.conn());
    Schema::createTable(r, def.name(), fields, indexes, spanish_);
    Schema::bump(r);
    w.done();
    // The new table must be in the cache before the definition is bound to this database.
    refreshCatalogue(true);
    def.bind(shared_from_this());
}

QString Database::Property(const QString &key)
{
    return Schema::property(route(), key);
}

void Database::SetProperty(const QString &key, const QString &value)
{
    checkWritable();
    const Route r = route();
    // The generation is not bumped here, so setting a property does not make other users reload
    // their catalogue.
    Connection::Write w(r.conn());
    Schema::setProperty(r, key, value);
    w.done();
}

void Database::dropTable(const QString &table)
{
    checkWritable();
    // t keeps the entry and its name alive through the reload below. A damaged table is refused
    // here, since tableMeta throws for it.
    auto t = tableMeta(table);
    const Route r = route();
    Connection::Write w(r.conn());
    Schema::dropTable(r, t->name);
    Schema::bump(r);
    w.done();
    refreshCatalogue(true);
}

void Database::appendField(const QString &table, Field &field)
{
    checkWritable();
    auto t = tableMeta(table);
    if (t->fieldIndex.find(field.name()) >= 0)
        throw Error(err::FieldExists, field.name());
    if (field.name().trimmed().isEmpty() || Schema::isReservedName(field.name()))
        throw Error(err::InvalidOperation, field.name());
    const Route r = route();
    Connection::Write w(r.conn());
    Schema::addField(r, t->name, field.def(), spanish_);
    Schema::bump(r);
    w.done();
    // A new column changes the layout, so a new TableMeta is loaded instead of patching the old
    // one. FollowLayout is the way to hand it to table recordsets already open.
    refreshCatalogue(true);
}

void Database::dropField(const QString &table, const QString &field)
{
    checkWritable();
    auto t = tableMeta(table);
    const int at = t->fieldIndex.find(field);
    if (at < 0)
        throw Error(err::ItemNotFound, field);
    // columns holds positions in t->fields. A field that some index uses cannot be dropped until
    // that index is gone.
    for (const IndexMeta &ix : t->indexes)
        for (int c : ix.columns)
            if (c == at)
                throw Error(err::InvalidOperation, field);
    const Route r = route();
    Connection::Write w(r.conn());
    Schema::dropField(r, t->name, t->fields[size_t(at)].name);
    Schema::bump(r);
    w.done();
    refreshCatalogue(true);
}

void Database::updateField(const QString &table, const FieldDef &changed)
{
    checkWritable();
    auto t = tableMeta(table);
    // The field is found by the name in changed, so this cannot rename one. Of the rest, only the
    // default, the zero-length rule and the required rule reach the cached entry.
    const int at = t->fieldIndex.find(changed.name);
    if (at < 0)
        throw Error(err::ItemNotFound, changed.name);
    const Route r = route();
    Connection::Write w(r.conn());
    Schema::updateField(r, t->name, changed);
    const int g = Schema::bump(r);
    w.done();
    // Rules change in place: recordsets already open follow them.
    FieldDef &f = t->fields[size_t(at)];
    // Patched only after done(), so a failed write leaves the cached rules matching the file.
    f.defaultValue = changed.defaultValue;
    f.allowZeroLength = changed.allowZeroLength;
    f.required = changed.required;
    // The default values worked out from the old text are kept with the table; clearing the flag
    // has them worked out again at the next use.
    t->defaultsValid = false;
    // Records this database's own bump as seen. Without it the next lookup would find a newer
    // generation, reload, and leave open recordsets holding a TableMeta that later changes no
    // longer reach.
    sawGeneration(r, g);
}

void Database::resizeField(const QString &table, const QString &field, int size)
{
    checkWritable();
    auto t = tableMeta(table);
    const int at = t->fieldIndex.find(field);
    if (at < 0)
        throw Error(err::ItemNotFound, field);
    FieldDef &f = t->fields[size_t(at)];
    // Only Text has a size to change; Memo is refused although isText accepts it, and so are zero
    // and negative sizes.
    if (f.type != FieldType::Text || size <= 0)
        throw Error(err::InvalidOperation, field);
    const Route r = route();
    Connection::Write w(r.conn());
    // Only shrinking can cut stored text. Going from 50 to 20 looks for one value of more than 20
    // characters; going from 20 to 50 skips the scan. A null value has a null length, which is not
    // greater than anything, so it does not block the change.
    if (size < f.size) {
        sqlite3_stmt *st = r.conn().prepare("SELECT 1 FROM " + r.name(t->quoted) + " WHERE length(" +
                                            Schema::quote(f.name) + ") > ?1 LIMIT 1");
        sqlite3_bind_int(st, 1, size);
        bool longer = false;
        try {
            longer = r.conn().step(st);
        } catch (...) {
            // prepare hands over a statement that must be finalized on both paths, since one left
            // open would keep the connection from closing properly.
            sqlite3_finalize(st);
            throw;
        }
        sqlite3_finalize(st);
        if (longer)
            throw Error(err::FieldTooSmall, f.name);
    }
    Schema::resizeField(r, t->name, f.name, size);
    const int g = Schema::bump(r);
    w.done();
    // Like the rules, the size changes in place for the recordsets already open.
    f.size = size;
    sawGeneration(r, g);
}

void Database::appendIndex(const QString &table, Index &index)
{
    checkWritable();
    auto t = tableMeta(table);
    if (t->indexIndex.find(index.name()) >= 0)
        throw Error(err::IndexExists, index.name());
    // primaryIndex is negative while the table has no primary key.
    if (index.primary() && t->primaryIndex >= 0)
        throw Error(err::PrimaryKeyExists);
    IndexMeta m;
    m.name = index.name();
    m.primary = index.primary();
    m.unique = index.unique();
    for (const FieldPtr &f : index.Fields()) {
        const int at = t->fieldIndex.find(f->name());
        if (at < 0)
            throw Error(err::ItemNotFound, f->name());
        m.fields << t->fields[size_t(at)].name;
    }
    if (m.fields.isEmpty())
        throw Error(err::NoFields);
    const Route r = route();
    Connection::Write w(r.conn());
    // The last argument is the number of indexes so far, which is the new one's position: with two
    // present it passes 2.
    Schema::createIndex(r, t->name, m, int(t->indexes.size()));
    Schema::bump(r);
    w.done();
    refreshCatalogue(true);
}

void Database::dropIndex(const QString &table, const QString &index)
{
    checkWritable();
    auto t = tableMeta(table);
    const int at = t->indexIndex.find(index);
    if (at < 0)
        throw Error(err::ItemNotFound, index);
    const Route r = route();
    Connection::Write w(r.conn());
    Schema::dropIndex(r, t->name, t->indexes[size_t(at)]);
    Schema::bump(r);
    w.done();
    refreshCatalogue(true);
}

Ref<Recordset> Database::OpenRecordset(const QString &source, RecordsetType type, const Params &params)
{
    checkOpen();
    // Keeps the several table lookups below on a single catalogue check.
    CatalogueOnce once(*this);
    std::shared_ptr<Recordset> rs;
    // A query is not looked up as a table name.
    const QStringView texto = QStringView(source).trimmed();
    // More than seven characters means SELECT, a space and at least something after it, and makes
    // texto[6] valid. A table called SELECTA fails the space test and is looked up by name. A
    // request for the Table type is not treated as a query.
    const bool consulta = type != RecordsetType::Table && texto.size() > 7 &&
                          texto.left(6).compare(u"SELECT", Qt::CaseInsensitive) == 0 && texto[6].isSpace();
    // May be null or damaged at this point; the tableMeta call below turns those cases into
    // errors. A source that is no SELECT and no known table stays null and goes to SqlRecordset as
    // written.
    auto meta = consulta ? nullptr : tableMetaOrNull(texto);
    // A table whose catalogue lies, or that it lacks, is never read through it.
    if (meta || type == RecordsetType::Table || (!consulta && Schema::hasSqlTable(route(), texto.toString())))
        meta = tableMeta(texto);
    if (type == RecordsetType::Table) {
        rs = std::make_shared<TableRecordset>(shared_from_this(), meta);
    } else {
        // A table name asked for as a Dynaset or Snapshot becomes a SELECT over the whole table,
        // using the catalogue's quoted name and not the caller's spelling.
        QString sql = source;
        if (meta)
            sql = QStringLiteral("SELECT * FROM ") + QString::fromUtf8(meta->quoted);
        rs = SqlRecordset::open(shared_from_this(), sql, type, params);
    }
    registerRecordset(rs);
    return rs;
}

namespace {

// A query the route keeps, bound for one reading: reset and unbound when
// the reading ends, however it ends.
class KeptRead {
public:
    // release_ is complete before the body runs, so if a check or a bind throws, its destructor
    // still resets the kept statement for the next user.
    KeptRead(const Route &r, Database &db, const QString &sql, const Params &params)
        : keep_(ValueCodec::textBytes(params)), release_{r.cachedQuery(sql, db)}
    {
        // Lookup and AppendRows do not call checkWritable, so this is what keeps writing
        // statements out of them. A statement that returns no columns is refused as well.
        if (!sqlite3_stmt_readonly(release_.st) || sqlite3_column_count(release_.st) == 0)
            throw Error(err::InvalidOperation, sql);
        ValueCodec::bindParams(release_.st, params, &keep_);
    }
    sqlite3_stmt *st() const { return release_.st; }

private:
    // Must stay declared before release_: members are destroyed in reverse order, so the bindings
    // are cleared before the texts they point to are freed.
    KeptTexts keep_; // the texts bound, until the reading has unbound them
    struct Release {
        sqlite3_stmt *st;
        ~Release()
        {
            // The statement belongs to the route's cache, so it is reset and not finalized. Left
            // unreset, it would go on holding its read lock on the file.
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    } release_;
};

} // namespace

QVariant Database::Lookup(const QString &sql, const Params &params)
{
    checkOpen();
    CatalogueOnce once(*this);
    const Route r = route();
    const KeptRead read(r, *this, sql, params);
    sqlite3_stmt *st = read.st();
    // No row gives an invalid QVariant.
    if (!r.conn().step(st))
        return {};
    // Typed by the field it comes from, as the first step holding the file
    // shows the layout.
    const char *origin = sqlite3_column_origin_name(st, 0);
    // Both names are null for an expression such as COUNT(*), whose value goes to readAny below.
    // For a plain column they are the real names even when the query uses aliases.
    const char *table = sqlite3_column_table_name(st, 0);
    if (origin && table) {
        // The check made earlier may predate the step. If another user changed the layout in
        // between, the cached field type would no longer fit the value just read.
        recheckCatalogue();
        if (auto t = tableMetaOrNull(QUtf8StringView(table))) {
            const int f = t->fieldIndex.find(QUtf8StringView(origin));
            if (f >= 0)
                return ValueCodec::read(st, 0, t->fields[size_t(f)].type);
        }
    }
    return ValueCodec::readAny(st, 0);
}

// Adds the query's rows to the end of image. Each row starts with 0x1E, followed by one tagged
// value per column: z for null, n for a double, i for a large integer, t and b for text and blobs
// with a four-byte length. A row of 5, 'ab' and null takes 1 + 9 + 7 + 1 = 18 bytes. Numbers keep
// the machine's own byte order.
void Database::AppendRows(QByteArray &image, const QString &sql, const Params &params)
{
    checkOpen();
    CatalogueOnce once(*this);
    const Route r = route();
    const KeptRead read(r, *this, sql, params);
    sqlite3_stmt *st = read.st();
    bool more = r.conn().step(st);
    // Columns as the first step left them: a layout changed elsewhere is
    // prepared again there.
    const int n = sqlite3_column_count(st);
    std::vector<char> version(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        const char *origin = sqlite3_column_origin_name(st, i);
        // The version column is left out of the image, so rows that differ only in that counter
        // read the same. The origin name finds it even under an alias.
        version[size_t(i)] = origin && qstrcmp(origin, VersionColumn) == 0;
    }
    // Gathered in a plain buffer and added once: a save reads back some forty
    // fields a row, and QByteArray's appends cost more than the reading.
    std::string rows;
    const auto add = [&rows](char tag, const void *data, size_t size) {
        rows += tag;
        rows.append(static_cast<const char *>(data), size);
    };
    for (; more; more = r.conn().step(st)) {
        rows += '\x1e';
        for (int i = 0; i < n; ++i) {
            if (version[size_t(i)])
                continue;
            sqlite3_value *v = sqlite3_column_value(st, i);
            switch (sqlite3_value_type(v)) {
            case SQLITE_NULL:
                rows += 'z';
                break;
            case SQLITE_INTEGER: {
                // A whole number reads the same stored as an integer or as a real.
                const qint64 entero = sqlite3_value_int64(v);
                // Inside these bounds a double holds any integer exactly, so 5 and 5.0 give the
                // same bytes. Beyond them neighbours would merge, as 2^53 + 1 would round to 2^53,
                // so the full 64 bits are written under another tag.
                if (entero > -(qint64(1) << 53) && entero < (qint64(1) << 53)) {
                    const double d = double(entero);
                    add('n', &d, sizeof d);
                } else {
                    add('i', &entero, sizeof entero);
                }
                break;
            }
            case SQLITE_FLOAT: {
                const double d = sqlite3_value_double(v);
                add('n', &d, sizeof d);
                break;
            }
            case SQLITE_TEXT: {
                // The text is fetched before its size, because fetching may convert it to UTF-8
                // and the size must count the converted bytes. Writing the length first keeps
                // 'ab', 'c' apart from 'a', 'bc'.
                const char *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
                const qint32 size = sqlite3_value_bytes(v);
                add('t', &size, sizeof size);
                if (size > 0)
                    rows.append(t, size_t(size));
                break;
            }
            default: {
                const char *b = static_cast<const char *>(sqlite3_value_blob(v));
                const qint32 size = sqlite3_value_bytes(v);
                add('b', &size, sizeof size);
                // SQLite gives a null pointer for an empty blob, so there is nothing to append
                // from; the zero length already tells it from a null.
                if (size > 0)
                    rows.append(b, size_t(size));
                break;
            }
            }
        }
    }
    image.append(rows.data(), qsizetype(rows.size()));
}

void Database::registerRecordset(const std::shared_ptr<Recordset> &rs)
{
    // Held weakly: the list does not keep a recordset alive once its users let go.
    recordsets_.push_back(rs);
}

void Database::forgetRecordset(const Recordset *rs)
{
    for (auto it = recordsets_.begin(); it != recordsets_.end(); ++it) {
        auto p = it->lock();
        // A recordset that calls from its own destructor can no longer be locked, so a dead entry
        // counts as the one to forget. One entry goes per call.
        if (!p || p.get() == rs) {
            recordsets_.erase(it);
            return;
        }
    }
}

void Database::FollowLayout(const QString &table)
{
    // Only open table recordsets on this table take the new layout; SQL recordsets are passed
    // over.
    const auto meta = tableMeta(table);
    for (const auto &w : recordsets_)
        if (auto p = w.lock(); p && p->isOpen())
            if (auto *t = dynamic_cast<TableRecordset *>(p.get()); t && t->name().compare(meta->name, Qt::CaseInsensitive) == 0)
                t->takeLayout(meta);
}

std::vector<Ref<Recordset>> Database::recordsets() const
{
    std::vector<Ref<Recordset>> out;
    for (const auto &w : recordsets_)
        if (auto p = w.lock(); p && p->isOpen())
            out.emplace_back(p);
    return out;
}

namespace {

QString bareName(QString n)
{
    n = n.trimmed();
    // Takes off one matching pair only: [Mi Tabla] becomes Mi Tabla, while an unmatched or lone
    // bracket stays. The catalogue holds names without these marks.
    if (n.size() >= 2 && ((n.front() == QLatin1Char('[') && n.back() == QLatin1Char(']')) ||
                          (n.front() == QLatin1Char('"') && n.back() == QLatin1Char('"')) ||
                          (n.front() == QLatin1Char('`') && n.back() == QLatin1Char('`'))))
        n = n.mid(1, n.size() - 2);
    return n;
}

} // namespace

// Runs a statement that changes something and returns the number of rows affected, or 0 for the
// index, table and column changes handled through the catalogue. An UPDATE also advances the
// version column where the table has one. options has no effect.
qint64 Database::Execute(const QString &sql, const Params &params, int options)
{
    Q_UNUSED(options);
    checkWritable();
    // This pattern is itself a capture group, so each %1 counts when numbering the others. In
    // createIndexRe, 1 is UNIQUE, 2 the index, 3 the table, 4 the column list and 5 WITH PRIMARY;
    // in alterColumnRe, 1 is the table, 2 the column, 3 the type and 5 the size.
    static const QString name = QStringLiteral(R"((\[[^\]]+\]|"[^"]+"|`[^`]+`|[^\s()\[\]";,]+))");
    static const QRegularExpression dropIndexRe(
        QStringLiteral(R"(^\s*DROP\s+INDEX\s+%1\s+ON\s+%1\s*;?\s*$)").arg(name),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression createIndexRe(
        QStringLiteral(R"(^\s*CREATE\s+(UNIQUE\s+)?INDEX\s+%1\s+ON\s+%1\s*\(([^)]*)\)\s*(WITH\s+PRIMARY)?\s*;?\s*$)")
            .arg(name),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dropTableRe(QStringLiteral(R"(^\s*DROP\s+TABLE\s+%1\s*;?\s*$)").arg(name),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression alterColumnRe(
        QStringLiteral(R"(^\s*ALTER\s+TABLE\s+%1\s+ALTER\s+COLUMN\s+%1\s+(\w+)\s*(\(\s*(\d+)\s*\))?\s*;?\s*$)")
            .arg(name),
        QRegularExpression::CaseInsensitiveOption);
    // Index and table changes go through the catalogue; the patterns are
    // tried only on statements that begin as one of them.
    const QStringView texto = QStringView(sql).trimmed();
    qsizetype fin = 0;
    while (fin < texto.size() && !texto[fin].isSpace())
        ++fin;
    const QStringView verbo = texto.left(fin);
    const bool catalogo = verbo.compare(u"DROP", Qt::CaseInsensitive) == 0 ||
                          verbo.compare(u"CREATE", Qt::CaseInsensitive) == 0 ||
                          verbo.compare(u"ALTER", Qt::CaseInsensitive) == 0;
    // The empty branch skips the patterns for other verbs. A DROP, CREATE or ALTER that matches
    // none of them also falls through and runs as written.
    if (!catalogo) {
    } else if (auto m = dropIndexRe.match(sql); m.hasMatch()) {
        auto t = tableMeta(bareName(m.captured(2)));
        dropIndex(t->name, bareName(m.captured(1)));
        return recordsAffected_ = 0;
    } else if (auto m = createIndexRe.match(sql); m.hasMatch()) {
        auto t = tableMeta(bareName(m.captured(3)));
        Index ix(bareName(m.captured(2)));
        ix.setUnique(!m.captured(1).isEmpty());
        ix.setPrimary(!m.captured(5).isEmpty());
        for (QString f : m.captured(4).split(QLatin1Char(','))) {
            // The sort direction is removed, since an index here records only its field names:
            // '[A] DESC, B' gives A and B.
            f = f.trimmed();
            f.remove(QRegularExpression(QStringLiteral(R"(\s+(ASC|DESC)$)"), QRegularExpression::CaseInsensitiveOption));
            ix.Fields().Append(ix.CreateField(bareName(f)));
        }
        appendIndex(t->name, ix);
        return recordsAffected_ = 0;
    } else if (auto m = dropTableRe.match(sql); m.hasMatch()) {
        dropTable(tableMeta(bareName(m.captured(1)))->name);
        return recordsAffected_ = 0;
    } else if (auto m = alterColumnRe.match(sql); m.hasMatch()) {
        static const QStringList textTypes = {QStringLiteral("TEXT"), QStringLiteral("CHAR"),
                                              QStringLiteral("VARCHAR")};
        if (!textTypes.contains(m.captured(3), Qt::CaseInsensitive))
            throw Error(err::InvalidOperation, m.captured(3));
        // TEXT(40) gives 40 and plain TEXT gives 255. A number too large for an int converts to 0,
        // which resizeField refuses.
        const int size = m.captured(5).isEmpty() ? DefaultTextSize : m.captured(5).toInt();
        resizeField(tableMeta(bareName(m.captured(1)))->name, bareName(m.captured(2)), size);
        return recordsAffected_ = 0;
    }
    const Route r = route();
    sqlite3_stmt *st = nullptr;
    if (verbo.compare(u"UPDATE", Qt::CaseInsensitive) == 0) {
        // An unchanged text means there was nothing to add. If preparing the extended text fails,
        // st stays null and the original is prepared below, so an error in the user's own SQL is
        // reported against that SQL. The original is also remembered as its own result, which
        // spares the failed attempt next time.
        if (const QString v = versioned(sql); v != sql) {
            try {
                st = r.cachedUser(v, *this);
            } catch (const Error &) {
                versioned_.insert(sql, sql); // a table without the column: as written
            }
        }
    }
    if (!st)
        st = r.cachedUser(sql, *this);
    // Read-only with columns means a query. An UPDATE with RETURNING is not read-only, so it
    // passes and its rows are stepped over.
    if (sqlite3_stmt_readonly(st) && sqlite3_column_count(st) > 0)
        throw Error(err::SelectNotExecutable);
    KeptTexts keep(ValueCodec::textBytes(params)); // outlives the reset below
    StmtReset reset(st);
    ValueCodec::bindParams(st, params, &keep);
    Connection::Write w(r.conn());
    // Run to the end so that the statement has finished before w.done().
    while (r.conn().step(st)) {
    }
    // Read before w.done(), as another statement run on the connection could replace the count.
    const qint64 n = sqlite3_changes64(r.conn().handle());
    w.done();
    return recordsAffected_ = n;
}

// Puts an increment of the version column in front of the other assignments, so a plain UPDATE is
// noticed as a change to the row. 'UPDATE T SET A = 0' becomes 'UPDATE T SET v = v + 1, A = 0',
// with VersionColumn in place of v. Text that does not match, or that names a table not in the
// catalogue, comes back as it was; both outcomes are remembered.
QString Database::versioned(const QString &sql)
{
    if (auto it = versioned_.constFind(sql); it != versioned_.constEnd())
        return it.value();
    static const QRegularExpression head(
        QStringLiteral(R"(^\s*UPDATE\s+(?:OR\s+\w+\s+)?(\[[^\]]+\]|"[^"]+"|`[^`]+`|[^\s()\[\]";,.]+)(?:\s+(?:AS\s+)?\w+)?\s+SET\s)"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = sql;
    if (const auto m = head.match(sql); m.hasMatch() && tableMetaOrNull(bareName(m.captured(1))))
        out = sql.left(m.capturedEnd()) + QLatin1String(VersionColumn) + QStringLiteral(" = ") +
              QLatin1String(VersionColumn) + QStringLiteral(" + 1, ") + sql.mid(m.capturedEnd());
    // The whole memory is emptied once it holds more than 256 texts. That costs only time, as an
    // entry can be worked out again.
    if (versioned_.size() > 256)
        versioned_.clear();
    versioned_.insert(sql, out);
    return out;
}

// Adds step to the counter of the first row matching the key and returns the new value. Reading
// and writing are one statement, so no other writer can draw the same number in between. A null
// counter counts as 0: with step 1 it gives 1, then 2. No row is created; if none matches,
// NoCurrentRecord is thrown.
double Database::DrawNumber(const QString &table, const QStringList &keyFields, const QVariantList &keyValues,
                            const QString &counterField, double step)
{
    checkWritable();
    if (keyFields.size() != keyValues.size() || keyFields.isEmpty())
        throw Error(err::InvalidOperation);
    auto t = tableMeta(table);
    const int c = t->fieldIndex.find(counterField);
    if (c < 0)
        throw Error(err::ItemNotFound, counterField);
    const FieldDef &counter = t->fields[size_t(c)];
    if (!isNumeric(counter.type))
        throw Error(err::TypeMismatchInCriteria);
    // One statement per shape, kept with the table.
    quint64 key = (quint64(c) << 32) | quint64(keyFields.size());
    std::vector<int> cols;
    for (const QString &k : keyFields) {
        const int at = t->fieldIndex.find(k);
        if (at < 0)
            throw Error(err::ItemNotFound, k);
        cols.push_back(at);
        // Multiplying before adding makes the order of the columns count: positions 2, 5 add 2 *
        // 131 + 5 = 267, while 5, 2 add 657. The values are bound and not part of the key, so one
        // statement serves them all.
        key = key * 131 + quint64(at);
    }
    // The fixed top byte marks the keys made here among the others in the table's shapes; the
    // remaining 56 bits carry the counter and key columns.
    key = (key & 0x00FFFFFFFFFFFFFFull) | (quint64(0xD7) << 56);
    const Route r = route();
    // Taken from the route because the statement text carries that route's table name, which can
    // differ inside a unit.
    TableStatements &stmts = r.statements(*t);
    sqlite3_stmt *st = stmts.shapes.value(key);
    if (!st) {
        const QByteArray table = r.name(t->quoted);
        // The inner SELECT limits the change to one row, the lowest rowid, even if the key matches
        // several. IS is used instead of = so that a null key value finds a null field.
        QByteArray sql = "UPDATE " + table + " SET " + Schema::quote(counter.name) + " = COALESCE(" +
                         Schema::quote(counter.name) + ", 0) + ?1, " + VersionColumn + " = " + VersionColumn +
                         " + 1 WHERE rowid = (SELECT rowid FROM " + table + " WHERE ";
        // Parameter 1 is the step, so key number i is bound to i + 2, here and in the loop below.
        for (size_t i = 0; i < cols.size(); ++i)
            sql += (i ? " AND " : "") + Schema::quote(t->fields[size_t(cols[i])].name) + " IS ?" +
                   QByteArray::number(int(i) + 2);
        sql += " ORDER BY rowid LIMIT 1) RETURNING " + Schema::quote(counter.name);
        st = r.conn().prepare(sql);
        stmts.shapes.insert(key, st);
    }
    StmtReset reset(st);
    sqlite3_bind_double(st, 1, step);
    for (size_t i = 0; i < cols.size(); ++i)
        ValueCodec::bind(st, int(i) + 2,
                         ValueCodec::criteria(t->fields[size_t(cols[i])].type, keyValues[int(i)]),
                         t->fields[size_t(cols[i])].type);
    Connection::Write w(r.conn());
    // Throwing here leaves the Write without its done().
    if (!r.conn().step(st))
        throw Error(err::NoCurrentRecord);
    const double value = sqlite3_column_double(st, 0);
    // The value has been read; stepping on lets the statement finish before the Write is
    // completed.
    while (r.conn().step(st)) {
    }
    if (Recording *rec = r.conn().recording())
        rec->lastMeetsRow();
    w.done();
    return value;
}

void Database::Close()
{
    if (!conn_)
        return;
    // A unit of work this file takes part in cannot end whole any more.
    if (auto unit = unit_) {
        // Cleared before abandon(), so anything that comes back to this database meanwhile finds
        // no unit. The local copy keeps the unit alive until the call ends.
        unit_.reset();
        unit->abandon();
    }
    // Nothing keeps the file open once it is closed: it may be replaced.
    for (const auto &w : std::exchange(hosts_, {}))
        if (const auto host = w.lock(); host && host->conn_ && host->conn_->depth() == 0)
            host->conn_->dropKept(path_);
    // Recordsets last opened first, then the file.
    while (!recordsets_.empty()) {
        // The entry is removed before the recordset is closed, because closing may call
        // forgetRecordset and change the list. p keeps the recordset alive meanwhile.
        auto p = recordsets_.back().lock();
        recordsets_.pop_back();
        if (p) {
            // A recordset that fails to close must not keep the others, or the file, from closing.
            try {
                p->Close();
            } catch (...) {
            }
        }
    }
    tableDefs_.setItems({});
    tables_.clear();
    tableIndex_.clear();
    // conn_ stays set until here so that the recordsets could still use it while closing. The lock
    // goes after it, so the file is not open without its lock.
    conn_.reset();
    lock_.reset();
    if (workspace_)
        workspace_->forgetDatabase(this);
}

// Copies a table from another database with one INSERT from a SELECT. Each target field takes a
// computed expression, else the source field of the same name, else its default. Rows that cannot
// go in are skipped and counted in refused: of 100 source rows, 3 lacking a required value and 2
// repeating a key, 95 are added and 5 refused.
qint64 Database::AppendFrom(const QString &table, Database &source, const QString &sourceTable,
                            const std::vector<std::pair<QString, QString>> &computed, qint64 &refused)
{
    checkWritable();
    if (unit_ && unit_->running())
        throw Error(err::InvalidOperation, table); // a file cannot be attached inside a transaction
    const std::shared_ptr<TableMeta> t = tableMeta(table);
    const std::shared_ptr<TableMeta> s = source.tableMeta(sourceTable);
    const std::vector<QVariant> &defaults = TableWriter::defaults(*t);
    std::vector<bool> key(t->fields.size(), false);
    // Fields of the primary key are treated as required even when their own rule does not say so.
    // Negative positions point to no field and are passed over.
    if (t->primaryIndex >= 0)
        for (int c : t->indexes[size_t(t->primaryIndex)].columns)
            if (c >= 0)
                key[size_t(c)] = true;

    QByteArray cols, select, where;
    std::vector<std::pair<int, size_t>> boundDefaults; // parameter, field
    for (size_t i = 0; i < t->fields.size(); ++i) {
        const FieldDef &f = t->fields[i];
        QByteArray expr;
        const auto own = std::find_if(computed.begin(), computed.end(), [&](const auto &c) {
            return NameIndex::sameName(c.first, f.name);
        });
        // A computed field wins over a source field of the same name and must be a Double. Its
        // text goes in as SQL, not as a bound value, and can name source fields through the alias
        // o.
        if (own != computed.end()) {
            if (f.type != FieldType::Double)
                throw Error(err::InvalidOperation, f.name);
            expr = "(" + own->second.toUtf8() + ")";
        } else if (const int p = s->fieldIndex.find(f.name); p >= 0) {
            const FieldDef &o = s->fields[size_t(p)];
            // The definitions are compared so that no value needs checking while copying: a source
            // of 40 fits a target of 50, but not the reverse. A size of 0 counts as 255.
            const auto width = [](const FieldDef &d) { return d.size > 0 ? d.size : DefaultTextSize; };
            if (o.type != f.type || (isText(f.type) && width(o) > width(f)) ||
                (isText(f.type) && o.allowZeroLength && !f.allowZeroLength))
                throw Error(err::InvalidOperation, f.name);
            expr = "o." + Schema::quote(o.name);
        } else {
            // Parameters are numbered from 1, so the first default becomes ?1. The number lets the
            // same parameter appear in both the SELECT and the WHERE with a single bind.
            boundDefaults.push_back({int(boundDefaults.size()) + 1, i});
            expr = "?" + QByteArray::number(int(boundDefaults.size()));
        }
        cols += (i ? ", " : "") + Schema::quote(f.name);
        select += (i ? ", " : "") + expr;
        // The condition repeats the expression itself, so a required field left to a null default
        // leaves out every row.
        if (f.required || key[i])
            where += (where.isEmpty() ? " WHERE " : " AND ") + expr + " IS NOT NULL";
    }

    Route r = route();
    Connection &c = r.conn();
    const QByteArray alias = c.attach(source.name(), true);
    struct Release {
        Connection &c;
        QByteArray alias;
        // Detaches on any way out, a throw included. SQLite will not detach a file that a
        // statement is still reading, so both statements below are finalized before this runs.
        ~Release() { c.detach(alias); }
    } suelta{c, alias};
    const QByteArray from = " FROM " + alias + "." + s->quoted + " AS o";
    qint64 total = 0;
    {
        // Counts without the WHERE, so that rows left out by it show up in refused.
        sqlite3_stmt *st = c.prepare("SELECT COUNT(*)" + from);
        try {
            if (c.step(st))
                total = sqlite3_column_int64(st, 0);
        } catch (...) {
            sqlite3_finalize(st);
            throw;
        }
        sqlite3_finalize(st);
    }
    // OR IGNORE skips a row that breaks a unique or not-null constraint instead of ending the
    // copy. The rowid order means that of several source rows with the same key, the earliest goes
    // in.
    sqlite3_stmt *st = c.prepare("INSERT OR IGNORE INTO " + r.name(t->quoted) + " (" + cols + ") SELECT " + select +
                                 from + where + " ORDER BY o.rowid");
    qint64 added = 0;
    try {
        for (const auto &[param, field] : boundDefaults)
            ValueCodec::bind(st, param, defaults[field], t->fields[field].type);
        Connection::Write w(c);
        // One step completes the whole INSERT, since it returns no rows. The count read next does
        // not include the rows it ignored.
        c.step(st);
        added = sqlite3_changes64(c.handle());
        w.done();
    } catch (...) {
        sqlite3_finalize(st);
        throw;
    }
    sqlite3_finalize(st);
    refused = total - added;
    return recordsAffected_ = added;
}

} // namespace torvex::dao
