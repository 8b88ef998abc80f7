#include "DaoFixture.h"

#include <QDir>
#include <QFileInfo>

namespace torvex::dao::test {
namespace {

using RepairTest = DaoTest;

// Overwrites one page in the middle of the file with garbage.
void damagePage(const QString &path, int page)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GT(f.size(), qint64(page + 1) * 4096);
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
