/*
 * Registers a default SQLite VFS that sits in front of the previous default one, makes chosen
 * opens, writes and syncs return an error code, and counts page reads by file name. SQLite calls
 * the shim's functions, which consult one shared arming record and then hand the call to the real
 * file stored behind the shim's own. A test installs it before opening the connections it wants to
 * affect, then arms a failure by file name suffix. Arming replaces the previous arming and its
 * failure count.
 */
#include "support/FailingVfs.h"

#include "support/TestEnv.h"

#include <sqlite3.h>

#include <cctype>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <string>

namespace torvex::test {

namespace {

struct Arming {
    std::string suffix; // lower case
    FailingVfs::Op op = FailingVfs::Op::Write;
    int result = SQLITE_FULL;
    bool armed = false;
    bool always = false;
    int failures = 0;
};

Arming &arming()
{
    static Arming a;
    return a;
}

// Pages read, by lower-case file name; connections may read from threads.
std::mutex readsLock;
std::map<std::string, long long> &reads()
{
    static std::map<std::string, long long> l;
    return l;
}

sqlite3_vfs *real = nullptr;
sqlite3_vfs shim;

// SQLite allocates szOsFile raw bytes per file: this struct first, the real VFS's file right after
// it. No constructor runs on that memory, so the name is a heap pointer that xOpen creates and
// xClose deletes.
struct ShimFile {
    sqlite3_file base;
    sqlite3_file *real;
    std::string *name; // lower case
};

// Null gives an empty string: SQLite opens temporary files without a name.
std::string lower(const char *s)
{
    std::string out = s ? s : "";
    for (char &c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The size test comes first because the subtraction would wrap on a shorter name. With suffix
// ".db", "datos.db" matches and "datos.db-journal" does not, so a database and its journal can be
// failed separately. An empty suffix matches every name.
bool endsWith(const std::string &name, const std::string &suffix)
{
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool shouldFail(const std::string &name, FailingVfs::Op op)
{
    Arming &a = arming();
    if (!a.armed || a.op != op || !endsWith(name, a.suffix))
        return false;
    // A one-shot failure is spent at its first match, so SQLite's later calls, such as those of
    // its rollback, reach the real file.
    if (!a.always)
        a.armed = false;
    ++a.failures;
    return true;
}

sqlite3_file *inner(sqlite3_file *f)
{
    return reinterpret_cast<ShimFile *>(f)->real;
}

int xClose(sqlite3_file *f)
{
    auto *s = reinterpret_cast<ShimFile *>(f);
    const int rc = s->real->pMethods ? s->real->pMethods->xClose(s->real) : SQLITE_OK;
    delete s->name;
    s->name = nullptr;
    return rc;
}
int xRead(sqlite3_file *f, void *p, int n, sqlite3_int64 o)
{
    // No page is smaller than 512 bytes; the header's checks read less.
    if (n >= 512) {
        const std::lock_guard<std::mutex> hold(readsLock);
        ++reads()[*reinterpret_cast<ShimFile *>(f)->name];
    }
    return inner(f)->pMethods->xRead(inner(f), p, n, o);
}
int xWrite(sqlite3_file *f, const void *p, int n, sqlite3_int64 o)
{
    // Returns before the real write, so a failed write leaves the file's bytes untouched.
    if (shouldFail(*reinterpret_cast<ShimFile *>(f)->name, FailingVfs::Op::Write))
        return arming().result;
    return inner(f)->pMethods->xWrite(inner(f), p, n, o);
}
int xTruncate(sqlite3_file *f, sqlite3_int64 n) { return inner(f)->pMethods->xTruncate(inner(f), n); }
int xSync(sqlite3_file *f, int flags)
{
    if (shouldFail(*reinterpret_cast<ShimFile *>(f)->name, FailingVfs::Op::Sync))
        return arming().result;
    return inner(f)->pMethods->xSync(inner(f), flags);
}
int xFileSize(sqlite3_file *f, sqlite3_int64 *n) { return inner(f)->pMethods->xFileSize(inner(f), n); }
int xLock(sqlite3_file *f, int l) { return inner(f)->pMethods->xLock(inner(f), l); }
int xUnlock(sqlite3_file *f, int l) { return inner(f)->pMethods->xUnlock(inner(f), l); }
int xCheckReservedLock(sqlite3_file *f, int *r) { return inner(f)->pMethods->xCheckReservedLock(inner(f), r); }
int xFileControl(sqlite3_file *f, int op, void *a) { return inner(f)->pMethods->xFileControl(inner(f), op, a); }
int xSectorSize(sqlite3_file *f) { return inner(f)->pMethods->xSectorSize(inner(f)); }
int xDeviceCharacteristics(sqlite3_file *f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); }
int xShmMap(sqlite3_file *f, int i, int sz, int e, void volatile **pp)
{
    return inner(f)->pMethods->xShmMap(inner(f), i, sz, e, pp);
}
int xShmLock(sqlite3_file *f, int o, int n, int fl) { return inner(f)->pMethods->xShmLock(inner(f), o, n, fl); }
void xShmBarrier(sqlite3_file *f) { inner(f)->pMethods->xShmBarrier(inner(f)); }
int xShmUnmap(sqlite3_file *f, int d) { return inner(f)->pMethods->xShmUnmap(inner(f), d); }
int xFetch(sqlite3_file *f, sqlite3_int64 o, int n, void **pp) { return inner(f)->pMethods->xFetch(inner(f), o, n, pp); }
int xUnfetch(sqlite3_file *f, sqlite3_int64 o, void *p) { return inner(f)->pMethods->xUnfetch(inner(f), o, p); }

// Filled by position, in the order SQLite declares the members. The leading 3 is the interface
// version, which tells SQLite that the shared-memory and fetch entries are present.
const sqlite3_io_methods methods = {
    3,          xClose,      xRead,     xWrite,      xTruncate,  xSync,   xFileSize, xLock, xUnlock,
    xCheckReservedLock, xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier,
    xShmUnmap,  xFetch,      xUnfetch,
};

int xOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    auto *s = reinterpret_cast<ShimFile *>(f);
    s->real = reinterpret_cast<sqlite3_file *>(s + 1);
    s->name = nullptr;
    // SQLite calls xClose only when pMethods is set, so an open refused here needs no cleanup.
    s->base.pMethods = nullptr;
    const std::string lowered = lower(name);
    if (shouldFail(lowered, FailingVfs::Op::Open))
        return arming().result;
    // Passes the name pointer as received, since SQLite may keep URI parameters behind it, and
    // real rather than the shim, whose pAppData is cleared.
    const int rc = real->xOpen(real, name, s->real, flags, outFlags);
    // A real open can fail and still set its methods; that file must be closed, so the test is on
    // pMethods and not on rc.
    if (s->real->pMethods) {
        s->name = new std::string(lowered);
        s->base.pMethods = &methods;
    }
    return rc;
}

} // namespace

void FailingVfs::install()
{
    // A second run would find the shim itself as the default, and its opens would call themselves
    // without end.
    if (real)
        return;
    real = sqlite3_vfs_find(nullptr);
    shim = *real;
    shim.zName = "torvex-failing";
    shim.szOsFile = int(sizeof(ShimFile)) + real->szOsFile;
    shim.xOpen = xOpen;
    shim.pAppData = nullptr;
    sqlite3_vfs_register(&shim, 1);
}

void FailingVfs::failNext(const QString &suffix, Op op, int result)
{
    Arming &a = arming();
    a = Arming{lower(suffix.toUtf8().constData()), op, result, true, false, 0};
    // A failure the test did not use must not reach the next test.
    alTerminar(&FailingVfs::clear);
}

void FailingVfs::failAlways(const QString &suffix, Op op, int result)
{
    failNext(suffix, op, result);
    // Set after failNext, which rewrites the whole record with always false.
    arming().always = true;
}

void FailingVfs::clear()
{
    // Only disarms: the failure count stays readable until the next arming.
    arming().armed = false;
}

int FailingVfs::failures()
{
    return arming().failures;
}

// Adds up every file whose name ends so, in any letter case. Counts grow for the life of the
// process, so one operation's reads are the difference between two calls.
long long FailingVfs::pagesRead(const QString &suffix)
{
    const std::string end = lower(suffix.toUtf8().constData());
    long long n = 0;
    const std::lock_guard<std::mutex> hold(readsLock);
    for (const auto &[name, pages] : reads())
        if (endsWith(name, end))
            n += pages;
    return n;
}

} // namespace torvex::test
