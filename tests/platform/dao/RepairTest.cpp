#include "DaoFixture.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <limits>

namespace torvex::dao::test {
namespace {

using RepairTest = DaoTest;

// Overwrites one page in the middle of the file with garbage.
void damagePage(const QString &path, int page)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GE(f.size(), qint64(page + 1) * 4096);
    f.seek(qint64(page) * 4096);
    f.write(QByteArray(4096, '\xA5'));
}

TEST_F(RepairTest, DamagedFileIsDetectedAndRepaired)
{
    const QString path = dir() + "/DATOS AUXILIARES.MDB";
    {
        auto db = ws().CreateDatabase(path);
        addTable(db, "DELEGA", {{"CODIGO", FieldType::Text, 10}, {"NOMBRE", FieldType::Text, 200}}, {"CODIGO"});
        UnitOfWork uow(db);
        auto rs = db->OpenRecordset("DELEGA");
        for (int i = 0; i < 2000; ++i) {
            rs->AddNew();
            rs->setValue(0, QString::number(i).rightJustified(6, '0'));
            rs->setValue(1, QString(150, QChar('a' + i % 26)));
            rs->Update();
        }
        uow.commit();
        db->Close();
    }
    EXPECT_FALSE(DBEngine::RepairDatabase(path).damaged); // a sound file is left alone
    const QFileInfo before(path);
    damagePage(path, int(before.size() / 4096 / 2));

    int seen = 0;
    try {
        auto db = ws().OpenDatabase(path);
        auto rs = db->OpenRecordset("DELEGA");
        rs->setIndex("DELEGAIndice");
        for (rs->MoveFirst(); !rs->eof(); rs->MoveNext())
            ++seen;
        db->Execute("UPDATE DELEGA SET NOMBRE = 'x'");
        ADD_FAILURE() << "damage not detected";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), err::Damaged) << e.what();
    }
    ws().closeAll();

    const RepairResult r = DBEngine::RepairDatabase(dir() + "/datos auxiliares.mdb");
    EXPECT_TRUE(r.damaged);
    EXPECT_TRUE(r.rebuilt);
    EXPECT_TRUE(QFileInfo::exists(r.damagedCopy));
    EXPECT_GT(r.rowsRecovered, 1500);
    EXPECT_LT(r.rowsRecovered, 2000);
    EXPECT_FALSE(DBEngine::RepairDatabase(path).damaged);

    auto db = ws().OpenDatabase(path);
    auto td = db->TableDefs()["DELEGA"];
    EXPECT_EQ(td->Fields()[1]->size(), 200);
    EXPECT_EQ(td->Indexes()[0]->name(), "DELEGAIndice");
    auto rs = db->OpenRecordset("DELEGA");
    EXPECT_EQ(rs->recordCount(), r.rowsRecovered);
    rs->setIndex("DELEGAIndice");
    rs->Seek("=", {"000000"});
    EXPECT_FALSE(rs->noMatch());
    EXPECT_EQ(db->Execute("UPDATE DELEGA SET NOMBRE = 'x'"), r.rowsRecovered);
}

// The leaf pages of a table, in key order, with the rows each holds.
std::vector<std::pair<int, int>> leavesOf(const QString &path, const char *table)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT pageno, ncell FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' ORDER BY path",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
    std::vector<std::pair<int, int>> out;
    while (sqlite3_step(st) == SQLITE_ROW)
        out.emplace_back(sqlite3_column_int(st, 0), sqlite3_column_int(st, 1));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

void rawExec(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST_F(RepairTest, OneDamagedPageLosesOnlyItsRows)
{
    // Rows one after another, or spread over the whole range of row numbers
    // (where skipping ahead by growing steps overflows and jumps far past the
    // rows that follow the damage).
    const struct {
        const char *name;
        const char *spread; // run on the closed file before the damage
        int leaf;           // -1: the last
    } cases[] = {
        {"first page", nullptr, 0},
        {"middle page", nullptr, 45},
        {"last page", nullptr, -1},
        {"spread rows, middle page", "UPDATE T SET rowid = (rowid - 1500) * 3000000000000000", 30},
        {"spread rows, last page", "UPDATE T SET rowid = 9223372036854775807 - (3000 - rowid) * 3000000000000000", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dir_.clear();
        const QString path = dir() + "/DELEGACIONES.MDB";
        {
            auto db = ws().CreateDatabase(path);
            addTable(db, "T", {{"K", FieldType::Long, 0}, {"TEXTO", FieldType::Text, 200}}, {"K"});
            UnitOfWork uow(db);
            auto rs = db->OpenRecordset("T");
            for (int k = 1; k <= 3000; ++k) {
                rs->AddNew();
                rs->setValue(0, k);
                rs->setValue(1, QString(100, QChar('a' + k % 26)));
                rs->Update();
            }
            uow.commit();
            db->Close();
        }
        if (c.spread)
            rawExec(path, c.spread);
        const auto leaves = leavesOf(path, "T");
        ASSERT_GT(leaves.size(), 50u);
        const auto [page, rows] = leaves[c.leaf < 0 ? leaves.size() - 1 : size_t(c.leaf)];
        damagePage(path, page - 1);

        const RepairResult r = DBEngine::RepairDatabase(path);
        ASSERT_TRUE(r.rebuilt);
        EXPECT_EQ(r.rowsRecovered, 3000 - rows);
        EXPECT_EQ(r.path, path);
        EXPECT_TRUE(QFileInfo::exists(r.damagedCopy));

        // What is missing is one run of keys: the rows of that page.
        auto db = ws().OpenDatabase(path);
        auto rs = db->OpenRecordset("SELECT K FROM T ORDER BY K", RecordsetType::Snapshot);
        EXPECT_EQ(rs->recordCount(), 3000 - rows);
        int expected = 1, gaps = 0, missing = 0;
        for (; !rs->eof(); rs->MoveNext(), ++expected) {
            const int k = rs->value(0).toInt();
            if (k != expected) {
                ++gaps;
                missing += k - expected;
                expected = k;
            }
        }
        missing += 3001 - expected;
        gaps += expected <= 3000 ? 1 : 0;
        EXPECT_EQ(missing, rows);
        EXPECT_EQ(gaps, 1);
        ws().closeAll();
    }
}

TEST_F(RepairTest, FileThatIsNoDatabaseIsMovedAside)
{
    const QString path = dir() + "/TIPOS DE IVA.MDB";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, 'z'));
    f.close();
    EXPECT_DAO_ERROR(ws().OpenDatabase(path), err::Damaged);
    EXPECT_FALSE(DBEngine::isDatabaseInUse(path));
    const RepairResult r = DBEngine::RepairDatabase(path);
    EXPECT_TRUE(r.damaged);
    EXPECT_FALSE(r.rebuilt);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QFileInfo::exists(r.damagedCopy));
    EXPECT_NO_THROW(ws().CreateDatabase(path)); // the next create makes it anew
}

} // namespace
} // namespace torvex::dao::test
