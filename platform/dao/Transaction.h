#pragma once

#include "platform/dao/Route.h"

#include <QString>

#include <memory>
#include <unordered_map>
#include <vector>

namespace torvex::dao {

class Connection;
class Database;
struct TableMeta;

// Internal to the layer: one file attached to a unit's connection, with the
// statements prepared for it there. They are finalized before the file is
// detached. A unit that ends well leaves it attached (idle, holding no lock)
// for the next unit over the same files, so that neither the attach nor the
// statements are paid again.
class Attachment {
public:
    Attachment(const QByteArray &alias, const QString &path, bool readOnly);
    ~Attachment();
    Attachment(const Attachment &) = delete;
    Attachment &operator=(const Attachment &) = delete;

    const QByteArray &alias() const { return alias_; }   // bare
    const QByteArray &quoted() const { return quoted_; } // for SQL
    const QString &path() const { return path_; }
    bool readOnly() const { return readOnly_; }
    // Whether one of these databases is one this attachment served: a file
    // closed and opened again may have been replaced in between.
    bool serves(const std::vector<std::shared_ptr<Database>> &dbs) const;
    void remember(const std::vector<std::shared_ptr<Database>> &dbs);

    TableStatements &statements(TableMeta &t);
    QHash<QByteArray, sqlite3_stmt *> layer;  // the layer's own statements, by text
    QHash<QString, sqlite3_stmt *> user;      // the caller's statements, by their text as given
    QueryStatements queries;

private:
    QByteArray alias_;
    QByteArray quoted_;
    QString path_;
    bool readOnly_;
    std::vector<std::weak_ptr<Database>> served_;
    struct Slot {
        std::shared_ptr<TableMeta> meta;
        std::unique_ptr<TableStatements> statements;
    };
    std::unordered_map<const TableMeta *, Slot> tables_;
};

// Internal to the layer: the running outer unit of work. Its files share the
// connection of one of them, the others attached to it, so that SQLite
// commits them all or none (a super-journal in rollback-journal mode). The
// files join in path order, so two programs taking the same files take their
// locks in the same order.
class Transaction {
public:
    // Attaches the files and begins (BEGIN IMMEDIATE). Refuses with 3048,
    // before touching anything, when the files exceed what a connection can
    // attach.
    // `readers`: files the unit only reads (none of them one of `databases`).
    // Each that can be read at once is held for reading on its own
    // connection until the unit ends, so that its reads take no lock each.
    static std::shared_ptr<Transaction> start(const std::vector<std::shared_ptr<Database>> &databases,
                                              const std::vector<std::shared_ptr<Database>> &readers = {});
    bool contains(const Database *db) const;
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool running() const { return running_; }
    // Tells this unit apart from every other one of the process, also from a
    // later one at the same address.
    quint64 serial() const { return serial_; }
    Connection &connection() const { return *conn_; }
    Database *host() const { return host_.get(); }
    Route routeFor(const Database *db) const;

    // Commits (3034 with the cause when it fails: then nothing is written)
    // or rolls back, and detaches the files.
    void commit();
    void rollback();
    // A file of the unit is closing: everything is rolled back.
    void abandon();

    // The unit of work this transaction is a part of: the primary one, for
    // the part whose writes follow up on it.
    const Transaction *leader() const { return leader_ ? leader_ : this; }
    void follow(const Transaction *leader) { leader_ = leader; }
    // The connection's files: its own first (no alias), then those attached.
    std::vector<std::pair<QByteArray, QString>> files() const;

private:
    Transaction() = default;
    // keep: the attachments stay on the connection for the next unit.
    void end(bool keep);

    struct Member {
        std::shared_ptr<Database> db; // kept alive while the unit runs
        Attachment *attachment;       // none for the file whose connection runs the unit
    };
    Connection *conn_ = nullptr;
    std::shared_ptr<Database> host_; // owns the connection
    std::vector<Member> members_;
    std::vector<std::unique_ptr<Attachment>> attachments_; // in attach order
    std::vector<std::shared_ptr<Database>> readers_;        // held for reading
    bool running_ = false;
    quint64 serial_ = 0;
    const Transaction *leader_ = nullptr;
};

} // namespace torvex::dao
