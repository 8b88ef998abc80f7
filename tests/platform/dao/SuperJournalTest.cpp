#include "DaoFixture.h"

#include "platform/dao/SuperJournal.h"
#include "platform/dao/UnitOfWork.h"

#include <QDir>
#include <QtEndian>

namespace torvex::dao::test {
namespace {

class SuperJournalTest : public DaoTest {
protected:
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A journal whose last record names `super`, as SQLite leaves it once a
    // unit's commit has begun; `hot` false leaves its header zero, as it is
    // before its file is first written.
    static QByteArray journalNaming(const QByteArray &super, bool hot)
    {
        QByteArray j(hot ? "\xd9\xd5\x05\xf9" : "\0\0\0\0", 4);
        j += QByteArray(508, '\0');
        quint32 sum = 0;
        for (const char c : super)
            sum += quint32(static_cast<unsigned char>(c));
        j += QByteArray(4, '\0') + super;
        char tail[8];
        qToBigEndian(quint32(super.size()), tail);
        qToBigEndian(sum, tail + 4);
        j += QByteArray(tail, 8) + QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
        return j;
    }
};

TEST(SuperJournalName, OnlyTheNamesSqliteGivesThem)
{
    EXPECT_TRUE(SuperJournal::isSuperJournalName("A.MDB-mjE10014971"));
    EXPECT_TRUE(SuperJournal::isSuperJournalName("FACTURAS2026.MDB-mj0A0B0C90D"));
    for (const char *other : {"A.MDB-journal", "A.MDB-mjE1001497", "A.MDB-mjE100149711", "A.MDB-mjE1001497x", "A.MDB"})
        EXPECT_FALSE(SuperJournal::isSuperJournalName(other)) << other;
}

// Written by a workstation that reached the folder as /antes/datos: the
// journals it lists are found in the folder as it is reached now.
TEST_F(SuperJournalTest, LeftoversGoUnlessAHotJournalNamesThemOrTheirFileIsHeld)
{
    const QString datos = dir() + "/datos";
    ASSERT_TRUE(QDir().mkpath(datos));
    ws().CreateDatabase(datos + "/A.MDB");
    ws().CreateDatabase(datos + "/H.MDB");
    ws().closeAll();
    const QByteArray listed = "/antes/datos/A.MDB-journal\0/antes/datos/B.MDB-journal\0"
                              "/antes/datos/C.MDB-journal\0"_qba;
    const struct {
        const char *super;
        const char *journal; // the one among B and C that names it, if any
        bool hot;
        bool kept;
    } cases[] = {
        {"A.MDB-mj0000019AA", nullptr, false, false}, // cut before any journal named it
        {"A.MDB-mj0000029AA", "B.MDB-journal", true, true},
        {"A.MDB-mj0000039AA", "C.MDB-journal", false, false}, // its file never written
        {"G.MDB-mj0000049AA", nullptr, false, false},          // its unit's file is gone
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.super);
        for (const char *j : {"B.MDB-journal", "C.MDB-journal"})
            QFile::remove(datos + "/" + j);
        write(datos + "/" + c.super, QByteArray(c.super).startsWith("G") ? "/antes/datos/G.MDB-journal\0"_qba : listed);
        if (c.journal)
            write(datos + "/" + c.journal, journalNaming("/antes/datos/" + QByteArray(c.super), c.hot));
        EXPECT_EQ(SuperJournal::removeLeftovers(datos), c.kept ? 0 : 1);
        EXPECT_EQ(QFile::exists(datos + "/" + c.super), c.kept);
        QFile::remove(datos + "/" + c.super);
    }
    EXPECT_FALSE(QFile::exists(datos + "/.G.MDB.tvxlock"));

    // A workstation holds the unit's file: it may be writing the super-journal
    // right now, before any journal names it.
    write(datos + "/H.MDB-mj0000059AA", "/antes/datos/H.MDB-journal\0"_qba);
    write(datos + "/A.MDB-mjnothex99", "x");
    {
        auto held = ws().OpenDatabase(datos + "/H.MDB");
        EXPECT_EQ(SuperJournal::removeLeftovers(datos), 0);
        EXPECT_TRUE(QFile::exists(datos + "/H.MDB-mj0000059AA"));
        ws().closeAll();
    }
    EXPECT_EQ(SuperJournal::removeLeftovers(datos), 1);
    EXPECT_FALSE(QFile::exists(datos + "/H.MDB-mj0000059AA"));
    EXPECT_TRUE(QFile::exists(datos + "/A.MDB-mjnothex99"));
}

// A commit asks whether its new super-journal's name is free: answered
// where it asks, without a look in the folders around (each one a round trip
// on a shared folder). A hot journal naming one that is no longer where it
// was written is still followed to where it lies now.
TEST_F(SuperJournalTest, OnlyAHotJournalsSuperJournalIsLookedForElsewhere)
{
    const QString datos = dir() + "/datos";
    ASSERT_TRUE(QDir().mkpath(datos + "/Empresa00001"));
    std::vector<DatabaseRef> dbs;
    for (const QString &f : {datos + "/A.MDB", datos + "/B.MDB", datos + "/Empresa00001/C.MDB"}) {
        dbs.push_back(ws().CreateDatabase(f));
        addTable(dbs.back(), "T", {{"K", FieldType::Double, 0}}, {"K"});
    }
    const int antes = SuperJournal::searchesElsewhere();
    for (int k = 1; k <= 3; ++k) {
        UnitOfWork unit(dbs);
        for (const auto &db : dbs)
            db->Execute("INSERT INTO T (K) VALUES (?)", {k});
        unit.commit();
    }
    EXPECT_EQ(SuperJournal::searchesElsewhere(), antes);
    for (const auto &db : dbs)
        EXPECT_EQ(db->Lookup("SELECT COUNT(*) FROM T").toInt(), 3) << db->name().toStdString();
    EXPECT_TRUE(QDir(datos).entryList({"*-mj*"}, QDir::Files).isEmpty());
    ws().closeAll();

    // Left by a workstation that reached the folder as /antes/datos.
    const QByteArray super = "A.MDB-mj0000079AA";
    write(datos + "/" + super, "/antes/datos/A.MDB-journal\0"_qba);
    write(datos + "/A.MDB-journal", journalNaming("/antes/datos/" + super, true));
    auto a = ws().OpenDatabase(datos + "/A.MDB");
    EXPECT_EQ(a->Lookup("SELECT COUNT(*) FROM T").toInt(), 3);
    EXPECT_EQ(SuperJournal::searchesElsewhere(), antes + 1);
    EXPECT_FALSE(QFile::exists(datos + "/A.MDB-journal"));
}

} // namespace
} // namespace torvex::dao::test
