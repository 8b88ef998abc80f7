#include "DaoFixture.h"

#include "platform/dao/FileLock.h"
#include "platform/dao/WriteTurn.h"

#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <memory>
#include <sqlite3.h>

namespace torvex::dao::test {
namespace {

class WriteTurnTest : public DaoTest {
protected:
    // The file the writers write; its lock file holds the turns.
    QString file()
    {
        const QString path = dir() + "/A.MDB";
        if (!QFile::exists(path)) {
            auto db = ws().CreateDatabase(path);
            addTable(db, "T", {{"K", FieldType::Long, 0}}, {"K"});
        }
        return path;
    }

    // A writer in another process, once it says `what` ("esperando" when
    // it waits behind others, "turno" when its turn came).
    std::unique_ptr<QProcess> writer(const char *name, const char *what)
    {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(TORVEX_TURN_HELPER), {file(), name, dir() + "/orden.txt"});
        EXPECT_TRUE(p->waitForStarted());
        while (p->state() == QProcess::Running && !p->canReadLine())
            p->waitForReadyRead(20000);
        EXPECT_EQ(p->readLine().trimmed(), QByteArray(what)) << name;
        return p;
    }
    QByteArray order() { return bytesOf(dir() + "/orden.txt"); }
};

// A workstation that saves again and again goes behind those that asked
// while it was writing, instead of taking the file back before they wake.
TEST_F(WriteTurnTest, WritersOfAFileGoInTheOrderTheyAsked)
{
    auto mine = WriteTurn::take(file(), WriteTurn::Limit);
    ASSERT_TRUE(mine);
    auto b = writer("B", "esperando");
    auto c = writer("C", "esperando");
    mine.reset();
    mine = WriteTurn::take(file(), WriteTurn::Limit);
    ASSERT_TRUE(mine);
    EXPECT_EQ(order(), "B\nC\n");
    for (auto *p : {b.get(), c.get()}) {
        ASSERT_TRUE(p->waitForFinished(20000));
        EXPECT_EQ(p->exitCode(), 0);
    }

    // The same thread writing another file inside its transaction goes on.
    auto d = writer("D", "esperando");
    EXPECT_TRUE(WriteTurn::take(file(), std::chrono::milliseconds(0)));
    mine.reset();
    ASSERT_TRUE(d->waitForFinished(20000));
}

TEST_F(WriteTurnTest, AWriterThatDiesGivesItsTurnUpAndAWaitHasALimit)
{
    auto holder = writer("retiene", "turno");
    // The limit is the caller's: the save then reports the folder as busy.
    EXPECT_FALSE(WriteTurn::take(file(), std::chrono::milliseconds(300)));
    ::kill(pid_t(holder->processId()), SIGKILL);
    ASSERT_TRUE(holder->waitForFinished(20000));
    EXPECT_TRUE(WriteTurn::take(file(), WriteTurn::Limit));
}

// A transaction holds its turn from its beginning to its end.
TEST_F(WriteTurnTest, AUnitOfWorkHoldsTheTurnUntilItEnds)
{
    auto db = ws().OpenDatabase(file());
    for (const bool commits : {true, false}) {
        QFile::remove(dir() + "/orden.txt");
        std::unique_ptr<QProcess> b;
        {
            UnitOfWork unit(db);
            db->Execute("INSERT INTO T (K) VALUES (?)", {commits ? 1 : 2});
            b = writer("B", "esperando");
            EXPECT_EQ(order(), "");
            if (commits)
                unit.commit();
        }
        ASSERT_TRUE(b->waitForFinished(20000));
        EXPECT_EQ(order(), "B\n");
    }
    // A file without its lock file is nobody else's: its writer goes on.
    EXPECT_TRUE(WriteTurn::take(dir() + "/B.MDB", std::chrono::milliseconds(0)));
    EXPECT_FALSE(QFile::exists(FileLock::lockPathFor(dir() + "/B.MDB")));
}

// Another holds the lock of one of a unit's files, its own or another: a
// unit that waits in steps hears that file named, and past its limit fails
// saying so and that nothing was written; let go within the wait, the unit
// is written. So too where the other file joins a connection that has
// already run units without it: it reads that file before it writes it.
TEST_F(WriteTurnTest, AWaitInStepsNamesTheFileHeldAndSaysWhenItRanOut)
{
    auto enUso = ws().OpenDatabase(file());
    auto b = ws().CreateDatabase(dir() + "/B.MDB");
    addTable(b, "T", {{"K", FieldType::Long, 0}}, {"K"});
    const struct {
        const char *caso;
        const char *retenido;
        int sueltaTras; // calls back after which the other lets go; 0: never
        bool solaAntes; // a unit over A alone ran on its connection first
    } casos[] = {{"its own file, held past the wait", "/A.MDB", 0, false},
                 {"another of its files, held past the wait", "/B.MDB", 0, false},
                 {"another of its files, let go within the wait", "/B.MDB", 3, false},
                 {"another file joining later, held past the wait", "/B.MDB", 0, true},
                 {"another file joining later, let go within the wait", "/B.MDB", 3, true}};
    int k = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Past its own units: a connection of its own.
        auto a = c.solaAntes ? DBEngine::instance().CreateWorkspace().OpenDatabase(file()) : enUso;
        if (c.solaAntes) {
            UnitOfWork sola(a);
            a->Execute("INSERT INTO T (K) VALUES (?)", {100 + k});
            sola.commit();
        }
        sqlite3 *otro = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(dir() + c.retenido).constData(), &otro), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(otro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        QStringList nombrados;
        int llamadas = 0;
        const WriteTurn::Waiting espera(
            [&](const QString &fichero) {
                nombrados << QFileInfo(fichero).fileName();
                if (++llamadas == c.sueltaTras)
                    sqlite3_exec(otro, "ROLLBACK", nullptr, nullptr, nullptr);
                return true;
            },
            std::chrono::milliseconds(800));
        ++k;
        try {
            UnitOfWork unit({a, b});
            a->Execute("INSERT INTO T (K) VALUES (?)", {k});
            EXPECT_EQ(b->Lookup("SELECT COUNT(*) FROM T WHERE K = ?", {k}).toString(), "0");
            b->Execute("INSERT INTO T (K) VALUES (?)", {k});
            unit.commit();
            EXPECT_NE(c.sueltaTras, 0) << "written once let go";
        } catch (const Error &e) {
            EXPECT_EQ(c.sueltaTras, 0) << e.what();
            EXPECT_EQ(e.number(), err::Locked);
            EXPECT_EQ(e.description(), QStringLiteral("Otro puesto está guardando en %1 y no ha terminado a tiempo: no "
                                                      "se ha guardado nada. Lo escrito sigue en la ventana; vuelva a "
                                                      "grabar cuando quiera.")
                                           .arg(QString::fromLatin1(c.retenido + 1)));
            sqlite3_exec(otro, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_close(otro);
        EXPECT_GT(llamadas, 2);
        nombrados.removeDuplicates();
        EXPECT_EQ(nombrados, QStringList{QString::fromLatin1(c.retenido + 1)});
        const QString escritas = c.sueltaTras ? QStringLiteral("1") : QStringLiteral("0");
        EXPECT_EQ(a->Lookup("SELECT COUNT(*) FROM T WHERE K = ?", {k}).toString(), escritas);
        EXPECT_EQ(b->Lookup("SELECT COUNT(*) FROM T WHERE K = ?", {k}).toString(), escritas);
        if (c.solaAntes)
            a->Close();
    }
}

} // namespace
} // namespace torvex::dao::test
