#pragma once

#include "platform/dao/Error.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace torvex::dao {

// Internal to the layer: the order in which writers begin their write
// transactions on a database file (the first file of a unit of work).
// SQLite lets a waiting writer poll for the lock, so a workstation that
// saves again and again takes it back before the others wake; here each
// writer draws a ticket and goes after the one drawn before it, whichever
// workstation that is. The tickets live as byte-range locks in the file's
// lock file (whose whole-file locks tell who holds the database open), so a
// writer that dies gives its turn up with its locks. Where that file is
// missing or cannot be written, writers go unordered, as SQLite alone would
// have them.
class WriteTurn {
public:
    // Draws a ticket for the database file and waits for the writers before
    // it; nothing when the wait passed `limit` (the caller then reports the
    // file as busy). A thread that already holds a turn (another file
    // written inside its transaction) goes straight on: it must never wait
    // behind a writer that waits for it.
    static std::unique_ptr<WriteTurn> take(const QString &databasePath, std::chrono::milliseconds limit);
    ~WriteTurn();
    WriteTurn(const WriteTurn &) = delete;
    WriteTurn &operator=(const WriteTurn &) = delete;

    // Told when a writer starts waiting for others (true) and when its wait
    // ends (false), so that the program can show it; one per process.
    using Notice = std::function<void(bool waiting)>;
    static void setNotice(Notice notice);
    // Told from inside a long wait (the busy lock of SQLite too).
    static void notify(bool waiting);

    // How long a save waits for others before it fails (long enough while
    // other workstations save in turn), and how long before the wait is
    // shown (shorter ones would only flicker).
    static constexpr std::chrono::milliseconds Limit{60000};
    static constexpr std::chrono::milliseconds ShowAfter{250};
    // One step of a wait that lets its thread work in between.
    static constexpr std::chrono::milliseconds Step{50};

    // While one lives on a thread, that thread's writers wait for other
    // workstations (their turn, and the file's lock) in short steps:
    // between them, once the wait is long enough to show, `meanwhile` hears
    // which file it waits for (a window paints and says so there), and when
    // it answers false the wait stops and the write fails with
    // StoppedError, having written nothing. As ReadTransaction::Waiting
    // does for a read.
    class Waiting {
    public:
        // Past `limit` the write fails with TimedOutError.
        explicit Waiting(std::function<bool(const QString &file)> meanwhile,
                         std::chrono::milliseconds limit = Limit);
        ~Waiting();
        Waiting(const Waiting &) = delete;
        Waiting &operator=(const Waiting &) = delete;

        // For the layer: the thread's scope, or none; whether to go on
        // waiting for `file` (false once the caller stopped).
        static Waiting *current();
        bool goOn(const QString &file);
        bool stopped() const { return stopped_; }
        std::chrono::milliseconds limit() const { return limit_; }

    private:
        std::function<bool(const QString &)> meanwhile_;
        std::chrono::milliseconds limit_;
        Waiting *previous_;
        bool stopped_ = false;
    };
    // What a write whose wait was stopped fails with: 3218, saying so and
    // naming the file.
    static Error StoppedError(const QString &path);
    // What it fails with when the other workstation did not end within the
    // wait: 3218, naming the file and saying nothing was written.
    static Error TimedOutError(const QString &path);

private:
    explicit WriteTurn(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace torvex::dao
