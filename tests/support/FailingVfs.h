#pragma once

#include <QString>

namespace torvex::test {

// A file layer under SQLite that fails on demand, as a full disk or a lost
// device would: installed as the default, it passes everything through until
// told to fail the next write or sync of one file (the name's end, in any
// letter case), and counts the pages read from each file. Every connection
// opened after install() goes through it.
class FailingVfs {
public:
    enum class Op { Write, Sync, Open };

    static void install();
    // Fails the next `op` on a file whose name ends with `suffix` with the
    // given SQLite result (SQLITE_FULL by default); later ones pass.
    static void failNext(const QString &suffix, Op op, int result = 13 /* SQLITE_FULL */);
    // Fails every `op` on such files until clear().
    static void failAlways(const QString &suffix, Op op, int result = 13);
    static void clear();
    // How many failures were handed out since the last arming.
    static int failures();
    // Pages read so far from files whose name ends with `suffix`, by every
    // connection (the small reads of a file's header left out).
    static long long pagesRead(const QString &suffix);
};

} // namespace torvex::test
