#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

struct sqlite3_stmt;

namespace torvex::dao {

class Connection;
class Route;

// Internal to the layer: the writes a connection made since recording began,
// as the statements it ran with their values, so that they can be run again
// elsewhere. A savepoint rolled back takes its statements with it.
class Recording {
public:
    struct Write {
        QByteArray sql;
        // A write of one row the layer checked (a recordset's update or
        // delete, a counter drawn): run again, it must meet its row again.
        bool meetsRow = false;
    };
    void add(sqlite3_stmt *st); // a write that stepped without error
    void lastMeetsRow()
    {
        if (!statements_.empty())
            statements_.back().meetsRow = true;
    }
    void mark() { marks_.push_back(statements_.size()); }
    void release() { if (!marks_.empty()) marks_.pop_back(); }
    void rollbackToMark();
    const std::vector<Write> &statements() const { return statements_; }

private:
    std::vector<Write> statements_;
    std::vector<size_t> marks_;
};

// A unit of work over more files than one connection holds commits its first
// files (the primary unit) together with a follow-up record, kept in the
// primary unit's main file, that names the other files and the writes they
// still need. The saver keeps the other files locked, its writes made, while
// the primary unit commits, and commits them right after with a mark of the
// record in their main file: nobody can change their rows in between. The
// record then only needs clearing. Should the saver stop first, a follow-up
// unit runs the recorded writes on one connection over the other files and
// the record's file, and deletes the record in the same commit, so each
// follow-up lands once, whoever runs it: whoever opens the file or reads a
// document first. A recorded row write that no longer meets its row fails it
// (3197), and it stays pending rather than land without it. Every file a
// record names lies in the record's own folder: one that names a file
// anywhere else (another company's, one outside the program folder) is
// none of the suite's, and is dropped unrun.
class FollowUps {
public:
    struct File {
        QByteArray alias; // empty for the main file of the follow-up unit
        QString path;
    };

    // Inside the primary unit: stores the record on the route of its main
    // file, under a mark of its own. Returns the record's id. 3219 (before
    // anything is stored) when a file lies outside that file's folder.
    static qint64 store(const Route &r, const std::vector<File> &files, const QByteArray &mark,
                        const std::vector<Recording::Write> &writes);
    // Inside the saver's follow-up transaction, its writes made: notes the
    // record's mark in the follow-up's main file, to commit with them.
    static void markLanded(Connection &c, const QByteArray &mark);
    // A fresh mark for a record.
    static QByteArray newMark();
    // Runs the follow-up of one record of the file at recordPath; nothing
    // happens when it is gone (somebody ran it). Errors leave it pending;
    // one that names no file, or a file outside the record's folder, is
    // dropped.
    static void run(const QString &recordPath, qint64 id);
    // Runs every follow-up pending in the file at path; returns how many
    // this call ran. A cheap check when there are none.
    static int runPending(const QString &path);
    // Whether the file (on a connection of its own) holds pending follow-ups.
    static bool pending(Connection &c);
    // Into `into`, a file being rebuilt from the one `from` reads at
    // recordPath: its follow-ups still pending that name only files of its
    // own folder, and the marks of the saves that landed with their saver's
    // commit, so that the rebuilt file neither loses the rest of a save nor
    // lands one twice.
    static void carry(Connection &from, Connection &into, const QString &recordPath);

    static const char *const Table;
    static const char *const LandedTable; // in a follow-up's main file
    // Their columns, as their CREATE statements give them after the name.
    static const char *const TableColumns;
    static const char *const LandedColumns;
    // Called between a primary unit's commit and its follow-up: a test stops
    // the process there.
    static void (*primaryCommitted)();
    // Called between the follow-up's commit with its mark and the clearing
    // of the record: the same.
    static void (*followUpCommitted)();
};

} // namespace torvex::dao
