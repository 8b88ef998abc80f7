#include "DaoFixture.h"

#include "platform/dao/FileLock.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torvex::dao::test {
namespace {

class SharedFolderTest : public DaoTest {
protected:
    void TearDown() override
    {
        ::umask(savedMask_);
        DaoTest::TearDown();
    }
    void setUmask(mode_t m) { ::umask(m); }

    static mode_t modeOf(const QString &path)
    {
        struct stat st;
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 07777;
    }

    DatabaseRef makeFile(const QString &path, int rows = 0)
    {
        auto db = ws().CreateDatabase(path);
        addTable(db, "T", {{"K", FieldType::Long, 0}, {"TEXTO", FieldType::Text, 200}}, {"K"});
        UnitOfWork unit(db);
        for (int k = 1; k <= rows; ++k)
            db->Execute("INSERT INTO T (K, TEXTO) VALUES (?, ?)", {k, QString(150, 'x')});
        unit.commit();
        return db;
    }

    // What a writer killed in the middle of its save leaves: pages of the
    // file already written over and the journal that would undo them.
    void leaveHotJournal(const QString &path)
    {
        const QString journal = path + "-journal";
        const QString keptFile = dir() + "/mitad.MDB", keptJournal = dir() + "/mitad.MDB-journal";
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA cache_size = 2; BEGIN; UPDATE T SET TEXTO = upper(TEXTO);", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        ASSERT_GT(QFileInfo(journal).size(), 0);
        ASSERT_TRUE(QFile::copy(path, keptFile));
        ASSERT_TRUE(QFile::copy(journal, keptJournal));
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::rename(keptFile, path));
        ASSERT_TRUE(QFile::rename(keptJournal, journal));
    }

    mode_t savedMask_ = [] {
        const mode_t m = ::umask(022);
        ::umask(m);
        return m;
    }();
};

TEST_F(SharedFolderTest, NewFilesTakeTheUmaskAndRebuiltFilesKeepTheirMode)
{
    for (const mode_t mask : {mode_t(002), mode_t(022), mode_t(027)}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        setUmask(mask);
        dir_.clear();
        const QString path = dir() + "/CLIENTES.MDB";
        makeFile(path, 1000)->Close();
        EXPECT_EQ(modeOf(path), 0666 & ~mask);
        EXPECT_EQ(modeOf(FileLock::lockPathFor(path)), 0666 & ~mask);
        DBEngine::CompactDatabase(path, dir() + "/COPIA.MDB");
        EXPECT_EQ(modeOf(dir() + "/COPIA.MDB"), 0666 & ~mask);

        // A mode someone gave the file stays through compaction and repair.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0660), 0);
        DBEngine::CompactDatabase(path);
        EXPECT_EQ(modeOf(path), mode_t(0660));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.seek(f.size() / 2 / 4096 * 4096);
            f.write(QByteArray(4096, '\xA5'));
        }
        ASSERT_TRUE(DBEngine::RepairDatabase(path).rebuilt);
        EXPECT_EQ(modeOf(path), mode_t(0660));
    }
}

TEST_F(SharedFolderTest, AnotherUserOfTheGroupWorksOnTheFilesOrIsToldItLacksPermission)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs to start the other user as root";
    constexpr int nobody = 65534;
    QTemporaryDir shared(QDir::tempPath() + "/torvex-compartida-XXXXXX");
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 0777), 0);
    // The test's temporary folder lies in folders of the test's owner alone:
    // the other user, of the owner's group, may pass through them (not list
    // them) while this runs.
    torvex::test::DejaPasarHasta(shared.path());
    setUmask(002);

    const struct {
        const char *name;
        mode_t mode;     // 0: as the layer made it
        mode_t lockMode; // of its lock file; 0: as made
        mode_t folderMode;
        const char *use; // "read" opens it for reading only, "shared read" as a save would
        const char *answer;
        const char *left = ""; // "journal": a killed writer's; "no lock file": the file came without one
    } cases[] = {
        {"as made, writing", 0, 0, 0777, "write", "ok"},
        {"group may only read, reading", 0640, 0, 0777, "read", "ok"},
        {"group may only read, writing", 0640, 0, 0777, "write", "3033 fichero"},
        {"group may only read, shared read", 0640, 0, 0777, "shared read", "ok"},
        {"owner only, reading", 0600, 0, 0777, "read", "3033 fichero"},
        {"lock file read-only, writing", 0, 0644, 0777, "write", "ok"},
        {"lock file owner only, reading", 0, 0600, 0777, "shared read", "3033 fichero"},
        {"folder read-only, writing", 0, 0, 0755, "write", "3033 fichero"},
        {"folder read-only, shared read", 0, 0, 0755, "shared read", "ok"},
        // Permission failures, said as such: neither is a read-only file nor a wrong path.
        {"killed writer's journal, reading", 0644, 0, 0755, "read", "3033 fichero", "journal"},
        {"killed writer's journal, shared read", 0644, 0, 0755, "shared read", "3033 fichero", "journal"},
        {"killed writer's journal, file writable, folder read-only", 0666, 0, 0755, "shared read", "3033 fichero",
         "journal"},
        {"folder read-only without the lock file, shared read", 0, 0, 0755, "shared read", "3033 fichero",
         "no lock file"},
        {"folder read-only without the lock file, reading", 0, 0, 0755, "read", "3033 fichero", "no lock file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = shared.path() + "/" + QString::fromUtf8(c.name);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + "/EMPRESA.MDB";
        const bool journal = QByteArray(c.left) == "journal";
        // Rows enough for the killed writer's pages to reach the file.
        makeFile(path, journal ? 200 : 0)->Close();
        if (journal)
            leaveHotJournal(path);
        if (QByteArray(c.left) == "no lock file") {
            ASSERT_TRUE(QFile::remove(FileLock::lockPathFor(path)));
        }
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        if (c.mode) {
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);
        }
        if (c.lockMode) {
            ASSERT_EQ(::chmod(QFile::encodeName(FileLock::lockPathFor(path)).constData(), c.lockMode), 0);
        }
        QProcess other;
        other.start(QStringLiteral(TORVEX_OPEN_AS_HELPER),
                    {QString::number(nobody), QString::number(::getegid()), path, QString::fromUtf8(c.use)});
        ASSERT_TRUE(other.waitForFinished(20000));
        ASSERT_EQ(other.exitCode(), 0);
        EXPECT_EQ(other.readAllStandardOutput().trimmed(), QByteArray(c.answer));
        ::chmod(QFile::encodeName(folder).constData(), 0777);
    }
}

TEST_F(SharedFolderTest, LockFilesStayWhileAnyoneMayHoldThemAndSoDoTheirDatabases)
{
    const QString path = dir() + "/ALMACENES.MDB";
    const QString other = dir() + "/FAMILIAS.MDB";
    const QString lock = FileLock::lockPathFor(path);
    makeFile(path)->Close();
    makeFile(other)->Close();
    EXPECT_TRUE(DBEngine::isLockFile(lock));
    EXPECT_FALSE(DBEngine::isLockFile(path));

    // Another workstation has the file open: its lock file is no database to
    // delete, and while it stands the database cannot go either.
    auto workstation = DBEngine::instance().CreateWorkspace().OpenDatabase(path);
    EXPECT_DAO_ERROR(DBEngine::DeleteDatabaseFile(lock), err::InvalidOperation);
    EXPECT_DAO_ERROR(DBEngine::HoldExclusively({other, lock}), err::InvalidOperation);
    DBEngine::RemoveStaleLockFiles(dir());
    EXPECT_TRUE(QFile::exists(lock));
    EXPECT_DAO_ERROR(DBEngine::DeleteDatabaseFile(path), err::FileInUse);
    // Holding is all or nothing: the free file is not kept held.
    EXPECT_DAO_ERROR(DBEngine::HoldExclusively({other, path}), err::FileInUse);
    ws().OpenDatabase(other, OpenMode::Exclusive)->Close();
    workstation->Execute("INSERT INTO T (K) VALUES (1)");
    workstation->Close();

    {
        HeldFiles held = DBEngine::HoldExclusively({other, path});
        EXPECT_DAO_ERROR(ws().OpenDatabase(path), err::FileInUse);
        EXPECT_TRUE(held.deleteAll().isEmpty());
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(QFile::exists(lock)) << "held until let go";
    }
    EXPECT_FALSE(QFile::exists(lock));
    EXPECT_FALSE(QFile::exists(FileLock::lockPathFor(other)));

    // A lock file left without its database goes once nobody holds it.
    const QString gone = dir() + "/VIEJO.MDB";
    int e = 0;
    std::unique_ptr<FileLock> opening(FileLock::tryLock(gone, FileLock::Kind::Shared, e));
    ASSERT_TRUE(opening);
    DBEngine::RemoveStaleLockFiles(dir());
    EXPECT_TRUE(QFile::exists(FileLock::lockPathFor(gone)));
    opening.reset();
    DBEngine::RemoveStaleLockFiles(dir());
    EXPECT_FALSE(QFile::exists(FileLock::lockPathFor(gone)));
}

} // namespace
} // namespace torvex::dao::test
