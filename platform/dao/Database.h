#pragma once

#include "platform/dao/Collection.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/Error.h"
#include "platform/dao/Params.h"
#include "platform/dao/Ref.h"
#include "platform/dao/TableDef.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace torvex::dao {

class Connection;
class FileLock;
class Recordset;
class Route;
class Transaction;
class Workspace;
struct TableMeta;


// An open database: one file, one SQLite connection, the file's catalogue of
// tables and the recordsets opened on it in opening order.
class Database : public std::enable_shared_from_this<Database> {
public:
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    QString name() const { return path_; } // the resolved file path
    bool isOpen() const { return conn_ != nullptr; }
    bool readOnly() const { return mode_ == OpenMode::ReadOnly; }
    OpenMode mode() const { return mode_; }
    // What a write is refused with: 3033 with the file's name where the user
    // may read the file but not write it (it was opened for reading only),
    // else 3027.
    Error writeRefusal() const;
    bool spanish() const { return spanish_; }

    // Table definitions in creation order; Append writes a new table with its
    // fields and indexes in one transaction; Delete drops a table.
    Collection<TableDef> &TableDefs();
    TableDefPtr CreateTableDef(const QString &name) const;

    // A table name opens a table-type recordset (type Table) or a dynaset
    // over the whole table; anything else is SQL, opened as a Dynaset
    // (updatable when it reads one table) or a Snapshot.
    Ref<Recordset> OpenRecordset(const QString &source, RecordsetType type = RecordsetType::Table,
                                 const Params &params = {});
    // The first value of the first row a query reads, typed as its field is
    // (as a recordset would give it), or an invalid value when it reads no
    // row: a lookup of one value without building a recordset for it.
    QVariant Lookup(const QString &sql, const Params &params = {});
    // Appends the rows a query reads to `image`, each value as stored, the
    // layer's row version left out: two images of the same query are equal
    // exactly when its rows hold the same values, so a window can tell
    // whether what it loaded changed without building a recordset for it.
    void AppendRows(QByteArray &image, const QString &sql, const Params &params = {});
    // Open recordsets of this database, in opening order.
    std::vector<Ref<Recordset>> recordsets() const;
    // After the layout of `table` changed on this file (an upgrade added a
    // field or an index), its open table-type recordsets take the stored
    // layout as a fresh open would: at the first row, keeping their chosen
    // index while it exists. Those who hold them need not reopen them.
    void FollowLayout(const QString &table);

    // Runs one action statement with bound parameters; returns the rows it
    // changed (also kept as recordsAffected()). "CREATE [UNIQUE] INDEX i ON
    // t (f, ...) [WITH PRIMARY]", "DROP INDEX i ON t", "DROP TABLE t" and
    // "ALTER TABLE t ALTER COLUMN f TEXT(n)" keep the catalogue in step (the
    // last changes a text field's size in place: 3219 for another type, 3163
    // when a stored value is longer than the new size). Options
    // (dbFailOnError and the like) are accepted; a failing statement always
    // changes nothing. Table names resolve in this database only, also inside
    // a unit of work with other files.
    qint64 Execute(const QString &sql, const Params &params = {}, int options = 0);
    qint64 recordsAffected() const { return recordsAffected_; }
    // Appends every row of a table of another file of the layer in one
    // statement, outside any unit of work: each field takes the source field
    // of its name (without regard to case), or the expression of `computed`
    // written over the source's fields (the caller's own text, never input),
    // or else its default. Only where every value is one the field accepts as
    // it stands (same type, a text no longer, an empty text allowed where the
    // source allows it), else 3219 before anything is written; a row the table
    // refuses as a whole (a duplicate key, a Null where a value is required)
    // is left out. Gives the rows added and, in `refused`, those left out.
    qint64 AppendFrom(const QString &table, Database &source, const QString &sourceTable,
                      const std::vector<std::pair<QString, QString>> &computed, qint64 &refused);

    // Atomic counter draw: in a write transaction (its own, or the unit of
    // work it runs in), adds step to the number field of the row whose key
    // fields equal the key values, writes it back and returns the new value.
    // Error 3021 when no row matches; nothing is handed out on failure.
    double DrawNumber(const QString &table, const QStringList &keyFields, const QVariantList &keyValues,
                      const QString &counterField, double step = 1);

    // A value the file keeps of itself, apart from its tables (who made it,
    // say); empty when it keeps none under `key`. SetProperty writes one, in
    // the running unit of work or a transaction of its own.
    QString Property(const QString &key);
    void SetProperty(const QString &key, const QString &value);

    // Closes the recordsets (last opened first), then the file. A second call
    // does nothing.
    void Close();

    // The running unit of work the file takes part in (its follow-up part
    // too), told apart from every other unit of the process; 0 outside any.
    quint64 unitSerial() const;

    // Files whose rows follow this file's (a later year's stock follows the
    // year before): every unit of work over this file takes them in too, as
    // they are once the unit holds its files. Asked once the unit holds
    // them; the unit starts with those the last answer gave.
    using Companions = std::function<std::vector<Ref<Database>>()>;
    void setCompanions(Companions companions)
    {
        companions_ = std::move(companions);
        knownCompanions_.clear();
    }
    const Companions &companions() const { return companions_; }
    std::vector<Ref<Database>> &knownCompanions() { return knownCompanions_; }

    // Lets the file's own connection keep at least `kib` KiB of its pages
    // between statements (SQLite keeps 2 MiB): for a reader that pages back
    // and forth through a large table by an index, whose pages would else be
    // pushed out by the index and read from the file again. Never lowers it.
    void KeepPages(int kib);

    // ---- for the layer's own classes ----
    // Where statements run now: the own connection, or the running unit's.
    Route route();
    Connection &connection(); // the own connection
    const std::shared_ptr<Transaction> &unit() const { return unit_; }
    void setUnit(std::shared_ptr<Transaction> unit) { unit_ = std::move(unit); }
    // A database whose connection this file is attached to between units.
    void attachedTo(const std::shared_ptr<Database> &host);
    std::shared_ptr<TableMeta> tableMeta(QAnyStringView table); // 3078 when missing
    std::shared_ptr<TableMeta> tableMetaOrNull(QAnyStringView table);
    // Changes whenever a table, field or index of the file does.
    int catalogueGeneration();
    // While one lives the catalogue is read from the file at most once, so
    // that the lookups preparing one statement share a single read of it
    // (each outside a unit of work is a read transaction of its own).
    class CatalogueOnce {
    public:
        explicit CatalogueOnce(Database &db) : db_(db)
        {
            if (db_.onceDepth_++ == 0)
                db_.onceChecked_ = false;
        }
        ~CatalogueOnce() { --db_.onceDepth_; }
        CatalogueOnce(const CatalogueOnce &) = delete;
        CatalogueOnce &operator=(const CatalogueOnce &) = delete;

    private:
        Database &db_;
    };
    // Reads the catalogue's generation again even within a CatalogueOnce:
    // after a statement's first step, which holds the file, to see the
    // layout its rows come from.
    void recheckCatalogue();
    void appendTable(TableDef &def);
    void dropTable(const QString &table);
    void appendField(const QString &table, Field &field);
    void dropField(const QString &table, const QString &field);
    void updateField(const QString &table, const FieldDef &changed);
    void resizeField(const QString &table, const QString &field, int size);
    void appendIndex(const QString &table, Index &index);
    void dropIndex(const QString &table, const QString &index);
    void registerRecordset(const std::shared_ptr<Recordset> &rs);
    void forgetRecordset(const Recordset *rs);
    void checkOpen() const;
    void checkWritable() const;

    static std::shared_ptr<Database> open(Workspace *ws, const QString &resolvedPath, OpenMode mode);

private:
    Database();
    void refreshCatalogue(bool force = false);
    void readCatalogue(bool force);
    // An UPDATE of one of the file's tables with its row version raised in
    // the statement itself: the trigger that raises it otherwise writes the
    // row a second time.
    QString versioned(const QString &sql);
    // The catalogue's generation as read now on a connection, noting where.
    void sawGeneration(const Route &r, int generation);

    Workspace *workspace_ = nullptr;
    QString path_;
    OpenMode mode_ = OpenMode::Shared;
    bool writeDenied_ = false;
    bool spanish_ = true;
    std::unique_ptr<Connection> conn_;
    std::shared_ptr<Transaction> unit_;
    std::vector<std::weak_ptr<Database>> hosts_;
    std::unique_ptr<FileLock> lock_;
    std::vector<std::shared_ptr<TableMeta>> tables_; // creation order
    NameIndex tableIndex_;
    // The generation the catalogue was read at, and the connection it was
    // read on with its rollbacks then: each connection sees the file as it
    // stands for it, and a change it rolled back may share its number with
    // another process's later one, so a rollback there makes it read anew.
    int generation_ = -1;
    std::shared_ptr<const quint64> seenRollbacks_;
    quint64 seenAt_ = 0;
    // The unit of work the catalogue was last checked in: while it runs it
    // holds the file for writing, so no other connection changes it.
    quint64 checkedInUnit_ = 0;
    int onceDepth_ = 0;
    bool onceChecked_ = false;
    QHash<QString, QString> versioned_; // by the caller's text
    Collection<TableDef> tableDefs_;
    int tableDefsGeneration_ = -2;
    std::vector<std::weak_ptr<Recordset>> recordsets_;
    qint64 recordsAffected_ = 0;
    int keptKib_ = 2000; // what SQLite keeps by itself
    Companions companions_;
    std::vector<Ref<Database>> knownCompanions_;

    friend class Workspace;
};

using DatabaseRef = Ref<Database>;

} // namespace torvex::dao
