#include "DaoFixture.h"

#include "platform/dao/FollowUp.h"
#include "platform/dao/ReadTransaction.h"
#include "platform/dao/SqlTableNames.h"
#include "platform/dao/SuperJournal.h"
#include "platform/dao/WriteTurn.h"
#include "support/FailingVfs.h"
#include "support/SeguimientoPlantado.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <sys/mount.h>
#include <map>
#include <optional>

namespace torvex::dao::test {
namespace {

using torvex::test::FailingVfs;

class UnitOfWorkTest : public DaoTest {
protected:
    // A file with a table T (K, TEXTO) keyed on K; the first also keeps a
    // counter row and the second a running sum S.Q.
    DatabaseRef makeFile(const QString &path, const QString &extra = {})
    {
        auto db = ws().CreateDatabase(path);
        addTable(db, "T", {{"K", FieldType::Double, 0}, {"TEXTO", FieldType::Text, 40}}, {"K"});
        if (extra == "CONT") {
            addTable(db, "CONT", {{"ID", FieldType::Long, 0}, {"N", FieldType::Double, 0}}, {"ID"});
            db->Execute("INSERT INTO CONT (ID, N) VALUES (1, 0)");
        } else if (extra == "S") {
            addTable(db, "S", {{"Q", FieldType::Double, 0}});
            db->Execute("INSERT INTO S (Q) VALUES (0)");
        }
        return db;
    }

    static qint64 count(const DatabaseRef &db, const QString &sql)
    {
        auto rs = db->OpenRecordset(sql, RecordsetType::Snapshot);
        return rs->eof() ? -1 : rs->value(0).toLongLong();
    }

    // Kills a saver of units over A, B and C (`third`, below `saveDir`) at random moments
    // and reads the files at `readDir` after each kill: the counter, the rows
    // of each file and the running sum tell the same number of units, and
    // every unit reported saved is there. `route(true)` makes the saver's
    // path before each run, `route(false)` the reader's after it. Returns
    // how many units were found whole, over all the kills.
    int killSavers(const QString &saveDir, const QString &readDir, int kills,
                   const std::function<bool(bool)> &route = {}, const QString &third = "C.MDB")
    {
        makeFile(readDir + "/A.MDB", "CONT");
        makeFile(readDir + "/B.MDB", "S");
        QDir().mkpath(QFileInfo(readDir + "/" + third).absolutePath());
        makeFile(readDir + "/" + third);
        ws().closeAll();

        const quint32 seed = QRandomGenerator::global()->generate();
        SCOPED_TRACE("seed " + std::to_string(seed));
        QRandomGenerator random(seed);
        double printed = 0;
        int checked = 0;
        for (int kill = 0; kill < kills; ++kill) {
            if (route && !route(true)) {
                ADD_FAILURE() << "the saver's path cannot be made";
                return checked;
            }
            QProcess saver;
            saver.start(QStringLiteral(TORVEX_UNIT_HELPER), {saveDir, third});
            if (!saver.waitForStarted()) {
                ADD_FAILURE() << "the saver does not start";
                return checked;
            }
            // Once the first unit is in, the kill falls anywhere in the later ones.
            while (!saver.canReadLine() && saver.state() == QProcess::Running)
                saver.waitForReadyRead(20000);
            QThread::usleep(random.bounded(15000));
            ::kill(pid_t(saver.processId()), SIGKILL);
            const bool ended = saver.waitForFinished(20000);
            if (route && !route(false)) {
                ADD_FAILURE() << "the reader's path cannot be made";
                return checked;
            }
            EXPECT_TRUE(ended);
            EXPECT_EQ(saver.exitStatus(), QProcess::CrashExit) << saver.readAllStandardError().toStdString();
            if (!ended || saver.exitStatus() != QProcess::CrashExit)
                return checked;
            for (const QByteArray &line : saver.readAllStandardOutput().split('\n'))
                if (!line.isEmpty())
                    printed = std::max(printed, line.toDouble());

            // The file in the folder below first: its journal names a
            // super-journal that lies a folder up.
            auto c = ws().OpenDatabase(readDir + "/" + third);
            auto a = ws().OpenDatabase(readDir + "/A.MDB");
            auto b = ws().OpenDatabase(readDir + "/B.MDB");
            const qint64 thirdRows = count(c, "SELECT COUNT(*) FROM T");
            const qint64 n = count(a, "SELECT N FROM CONT");
            bool whole = n >= qint64(printed) && count(b, "SELECT Q FROM S") == n && thirdRows == n;
            EXPECT_GE(n, qint64(printed)) << "after kill " << kill;
            EXPECT_EQ(count(b, "SELECT Q FROM S"), n) << "after kill " << kill;
            for (const auto &db : {a, b, c}) {
                const qint64 rows = count(db, "SELECT COUNT(*) FROM T");
                const qint64 last = count(db, "SELECT COALESCE(MAX(K), 0) FROM T");
                EXPECT_EQ(rows, n) << db->name().toStdString() << " after kill " << kill;
                EXPECT_EQ(last, n) << db->name().toStdString() << " after kill " << kill;
                whole = whole && rows == n && last == n;
            }
            ws().closeAll();
            if (!whole)
                return checked;
            checked += int(n);
        }
        // Every run saved at least its first unit; on a loaded machine that
        // may be all it saved before the kill, so no more is asked.
        EXPECT_GE(printed, kills);
        return checked;
    }
};

TEST_F(UnitOfWorkTest, FailedCommitLeavesEveryFileAsItWas)
{
    FailingVfs::install();
    // The commit writes the files in path order: A runs the unit, B and C are
    // attached to it. A failure on the last, on the first or on a journal.
    const struct {
        const char *file;
        FailingVfs::Op op;
    } cases[] = {
        {"C.MDB", FailingVfs::Op::Write}, {"C.MDB", FailingVfs::Op::Sync},   {"B.MDB", FailingVfs::Op::Write},
        {"A.MDB", FailingVfs::Op::Write}, {"C.MDB-journal", FailingVfs::Op::Sync},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.op == FailingVfs::Op::Write ? " write" : " sync"));
        dir_.clear();
        const QStringList paths = {dir() + "/A.MDB", dir() + "/B.MDB", dir() + "/C.MDB"};
        std::vector<DatabaseRef> dbs = {makeFile(paths[0], "CONT"), makeFile(paths[1], "S"), makeFile(paths[2])};
        for (const auto &db : dbs)
            db->Execute("INSERT INTO T (K, TEXTO) VALUES (0, 'antes')");
        std::vector<QByteArray> before;
        for (const QString &p : paths)
            before.push_back(bytesOf(p));

        auto t = dbs[2]->OpenRecordset("T");
        {
            UnitOfWork unit({dbs[2], dbs[1], dbs[0]});
            const double k = dbs[0]->DrawNumber("CONT", {"ID"}, {1}, "N");
            for (int i = 0; i < 300; ++i) // several pages in each file
                for (const auto &db : dbs)
                    db->Execute("INSERT INTO T (K, TEXTO) VALUES (?, ?)", {k * 1000 + i, QString(30, 'x')});
            dbs[1]->Execute("UPDATE S SET Q = Q + 1");
            t->Edit();
            t->setValue("TEXTO", "cambiado");
            t->Update();
            FailingVfs::failNext(c.file, c.op);
            EXPECT_DAO_ERROR(unit.commit(), err::TransactionFailed);
            FailingVfs::clear();
            EXPECT_EQ(FailingVfs::failures(), 1);
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(bytesOf(paths[i]) == before[size_t(i)]) << paths[i].toStdString() << " changed";
            EXPECT_FALSE(QFile::exists(paths[i] + "-journal"));
        }
        // The same handles go on: the next unit lands whole.
        t->MoveFirst();
        EXPECT_EQ(t->value("TEXTO").toString(), "antes");
        UnitOfWork unit(dbs);
        EXPECT_EQ(dbs[0]->DrawNumber("CONT", {"ID"}, {1}, "N"), 1);
        for (const auto &db : dbs)
            db->Execute("INSERT INTO T (K, TEXTO) VALUES (1, 'despues')");
        unit.commit();
        ws().closeAll();
        for (const QString &p : paths)
            EXPECT_EQ(count(ws().OpenDatabase(p), "SELECT COUNT(*) FROM T"), 2) << p.toStdString();
        ws().closeAll();
    }
}

TEST_F(UnitOfWorkTest, KilledSaverLeavesEveryUnitWholeOrAbsent)
{
    killSavers(dir(), dir(), 200);
}

// Another workstation, a moved or a restored folder reach the files by
// another path than the one the killed saver's super-journal recorded.
TEST_F(UnitOfWorkTest, KilledSaverLeavesEveryUnitWholeOrAbsentWhenReadFromAnotherPath)
{
    const QString datos = dir() + "/datos";
    const QString puesto = dir() + "/puesto";
    ASSERT_TRUE(QDir().mkpath(datos));
    ASSERT_TRUE(QDir().mkpath(puesto));
    // A bind mount where the system lets us make one; else the folder moves
    // between the saver's path and the reader's.
    const bool mounts = ::mount(QFile::encodeName(datos).constData(), QFile::encodeName(puesto).constData(), nullptr,
                                MS_BIND, nullptr) == 0;
    if (mounts)
        ASSERT_EQ(::umount2(QFile::encodeName(puesto).constData(), 0), 0);
    else
        ASSERT_TRUE(QDir().rmdir(puesto));
    std::printf("reopen path: %s\n", mounts ? "bind mount of the saver's folder taken away" : "folder moved");
    auto route = [&](bool saving) {
        const QByteArray from = QFile::encodeName(datos), to = QFile::encodeName(puesto);
        if (mounts)
            return saving ? ::mount(from.constData(), to.constData(), nullptr, MS_BIND, nullptr) == 0
                          : ::umount2(to.constData(), 0) == 0;
        return saving ? QDir().rename(datos, puesto) : QDir().rename(puesto, datos);
    };
    // The third file in a company folder below the others.
    const int checked = killSavers(puesto, datos, 200, route, "Empresa00001/C.MDB");
    std::printf("kills: 200; unit checks (every unit in the files, after each kill): %d\n", checked);

    // No hot journal is left to name a super-journal, and nobody holds the
    // files: every one left behind goes.
    const QStringList left = QDir(datos).entryList({"*-mj*"}, QDir::Files);
    std::printf("super-journals left after the kills: %lld\n", qlonglong(left.size()));
    EXPECT_EQ(SuperJournal::removeLeftovers(datos), left.size());
    EXPECT_TRUE(QDir(datos).entryList({"*-mj*"}, QDir::Files).isEmpty());
}

TEST_F(UnitOfWorkTest, EachFileFindsItsOwnTableWhenTwoFilesNameOneAlike)
{
    // A file and its temporary twin: the same tables, and one of their own.
    auto facturas = ws().CreateDatabase(dir() + "/FACTURAS.MDB");
    auto twin = ws().CreateDatabase(dir() + "/FACTURASTEMPORAL USUARIO 2024.MDB");
    for (const auto &db : {facturas, twin}) {
        addTable(db, "FacturaTabla", {{"NUMERO", FieldType::Double, 0}, {"CLIENTE", FieldType::Text, 20}}, {"NUMERO"});
        addTable(db, "FacturaLineas", {{"NUMERO", FieldType::Double, 0}, {"LINEA", FieldType::Double, 0}},
                 {"NUMERO", "LINEA"});
    }
    addTable(facturas, "SOLOFACTURAS", {{"X", FieldType::Double, 0}});
    addTable(twin, "SOLOTEMPORAL", {{"X", FieldType::Double, 0}});
    twin->Execute("INSERT INTO SOLOTEMPORAL (X) VALUES (7)");
    auto twinHeaders = twin->OpenRecordset("FacturaTabla");

    UnitOfWork unit({twin, facturas});
    // Each statement of a row runs on each file, with that file's name.
    const struct {
        const char *sql;
    } statements[] = {
        {"INSERT INTO FacturaTabla (NUMERO, CLIENTE) VALUES (1, :quien)"},
        {"INSERT INTO [FacturaLineas] (NUMERO, LINEA) VALUES (1, 1)"},
        {"INSERT INTO \"facturalineas\" (NUMERO, LINEA) SELECT NUMERO, 2 FROM FacturaTabla WHERE CLIENTE = :quien"},
        {"UPDATE FacturaTabla SET CLIENTE = CLIENTE || '+' WHERE NUMERO IN (SELECT NUMERO FROM FacturaLineas "
         "WHERE LINEA = 2) AND 'FROM FacturaTabla' <> ''"},
    };
    for (const auto &s : statements)
        for (const auto &[db, quien] : {std::pair{facturas, "facturas"}, std::pair{twin, "temporal"}})
            EXPECT_EQ(db->Execute(QString::fromUtf8(s.sql), QVariantMap{{"quien", quien}}), 1) << s.sql;
    twin->Execute("INSERT INTO FacturaTabla (NUMERO, CLIENTE) SELECT X, 'de solo' FROM SOLOTEMPORAL");
    twinHeaders->AddNew();
    twinHeaders->setValue("NUMERO", 2);
    twinHeaders->setValue("CLIENTE", "tabla");
    twinHeaders->Update();
    auto dynaset = twin->OpenRecordset("SELECT * FROM FacturaTabla WHERE NUMERO = 1", RecordsetType::Dynaset);
    dynaset->Edit();
    dynaset->setValue("CLIENTE", "temporal!");
    dynaset->Update();
    EXPECT_EQ(count(twin, "SELECT COUNT(*) FROM FacturaTabla f, FacturaLineas l WHERE f.NUMERO = l.NUMERO"), 2);

    // A name only the other file has is missing here, in the unit as outside.
    EXPECT_DAO_ERROR(facturas->OpenRecordset("SELECT * FROM SOLOTEMPORAL", RecordsetType::Snapshot),
                     err::TableNotFound);
    EXPECT_DAO_ERROR(twin->Execute("DELETE FROM SOLOFACTURAS"), err::TableNotFound);
    EXPECT_DAO_ERROR(twin->Execute("DELETE FROM FacturaTabla WHERE NUMERO IN (SELECT X FROM SOLOFACTURAS)"),
                     err::TableNotFound);
    unit.commit();
    EXPECT_DAO_ERROR(facturas->OpenRecordset("SELECT * FROM SOLOTEMPORAL", RecordsetType::Snapshot),
                     err::TableNotFound);

    auto clientes = [](const DatabaseRef &db) {
        QStringList out;
        auto rs = db->OpenRecordset("SELECT NUMERO, CLIENTE FROM FacturaTabla ORDER BY NUMERO", RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            out << QStringLiteral("%1 %2").arg(rs->value(0).toInt()).arg(rs->value(1).toString());
        return out;
    };
    EXPECT_EQ(clientes(facturas), QStringList({"1 facturas+"}));
    EXPECT_EQ(clientes(twin), QStringList({"1 temporal!", "2 tabla", "7 de solo"}));
    for (const auto &db : {facturas, twin})
        EXPECT_EQ(count(db, "SELECT COUNT(*) FROM FacturaLineas"), 2);
}

// The names a statement gives its tables, and only those, get the file's schema.
TEST(TableNamesOfAStatement, OnlyTablePlacesGetTheSchema)
{
    const struct {
        const char *sql;
        const char *qualified;
    } cases[] = {
        {"SELECT T.K, T FROM T, [u] x JOIN \"v\" ON x.K = v.K WHERE K IN (SELECT K FROM T)",
         "SELECT T.K, T FROM S.T, S.[u] x JOIN S.\"v\" ON x.K = v.K WHERE K IN (SELECT K FROM S.T)"},
        {"INSERT INTO t (K) SELECT K FROM main.T", "INSERT INTO S.t (K) SELECT K FROM main.T"},
        {"UPDATE T SET K = 1 WHERE X = 'FROM T' -- FROM T\n", "UPDATE S.T SET K = 1 WHERE X = 'FROM T' -- FROM T\n"},
        {"DELETE FROM /* T */ T WHERE K = (SELECT MAX(K) FROM OTRA)", "DELETE FROM /* T */ S.T WHERE K = (SELECT MAX(K) FROM OTRA)"},
        {"SELECT * FROM T AS a, T b, json_each(b.K) WHERE a.K = 'it''s, T'",
         "SELECT * FROM S.T AS a, S.T b, json_each(b.K) WHERE a.K = 'it''s, T'"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qualifyTableNames(QString::fromUtf8(c.sql), QStringLiteral("S"),
                                    [](const QString &n) { return n.compare("OTRA", Qt::CaseInsensitive) != 0; }),
                  QString::fromUtf8(c.qualified))
            << c.sql;
}

TEST_F(UnitOfWorkTest, RecordsetsOpenedBeforeTheUnitWorkInsideAndAfterIt)
{
    auto a = makeFile(dir() + "/A.MDB", "CONT");
    auto b = makeFile(dir() + "/B.MDB", "S");
    for (int k = 1; k <= 3; ++k)
        b->Execute("INSERT INTO T (K, TEXTO) VALUES (?, 'original')", {k});
    auto other = ws().OpenDatabase(dir() + "/B.MDB"); // another handle on B, outside the unit
    auto rb = b->OpenRecordset("T");
    rb->setIndex("TIndice");
    auto dyn = b->OpenRecordset("SELECT * FROM T WHERE K >= 2", RecordsetType::Dynaset);
    auto ra = a->OpenRecordset("T");

    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        {
            UnitOfWork unit({a, b});
            rb->Seek("=", {1});
            ASSERT_FALSE(rb->noMatch());
            rb->Edit();
            rb->setValue("TEXTO", "en la unidad");
            rb->Update();
            rb->AddNew();
            rb->setValue("K", 10);
            rb->Update();
            dyn->MoveFirst();
            dyn->Edit();
            dyn->setValue("TEXTO", "dynaset");
            dyn->Update();
            ra->AddNew();
            ra->setValue("K", 1);
            ra->Update();
            EXPECT_EQ(rb->recordCount(), 4);
            EXPECT_EQ(count(other, "SELECT COUNT(*) FROM T"), 3); // nothing is out before the commit
            if (commit)
                unit.commit();
        }
        rb->Seek("=", {1});
        EXPECT_EQ(rb->value("TEXTO").toString(), commit ? "en la unidad" : "original");
        EXPECT_EQ(count(other, "SELECT COUNT(*) FROM T WHERE TEXTO = 'dynaset'"), commit ? 1 : 0);
        EXPECT_EQ(count(other, "SELECT COUNT(*) FROM T"), commit ? 4 : 3);
        EXPECT_EQ(ra->recordCount(), commit ? 1 : 0);
    }
    // And on their own again afterwards.
    rb->Seek("=", {2});
    rb->Edit();
    rb->setValue("TEXTO", "fuera");
    rb->Update();
    EXPECT_EQ(count(other, "SELECT COUNT(*) FROM T WHERE TEXTO = 'fuera'"), 1);
}

// Inside a unit a row read by a seek is edited from what the file holds when
// the edit begins: a write of the unit's own in between (by SQL, by another
// recordset) is kept, and an edit of a row read before the unit still meets
// what another handle changed meanwhile.
TEST_F(UnitOfWorkTest, AnEditInsideAUnitStartsFromTheRowAsItStandsThen)
{
    auto b = makeFile(dir() + "/B.MDB");
    for (int k = 1; k <= 3; ++k)
        b->Execute("INSERT INTO T (K, TEXTO) VALUES (?, 'original')", {k});
    auto rb = b->OpenRecordset("T");
    rb->setIndex("TIndice");
    auto otro = b->OpenRecordset("T");
    otro->setIndex("TIndice");
    const struct {
        const char *caso;
        std::function<void()> entre;
        const char *texto;
    } casos[] = {
        {"nothing between", [] {}, "original"},
        {"SQL of the unit", [&] { b->Execute("UPDATE T SET TEXTO = 'por SQL' WHERE K = 1"); }, "por SQL"},
        {"another recordset", [&] {
             otro->Seek("=", {1});
             otro->Edit();
             otro->setValue("TEXTO", "por otro");
             otro->Update();
         }, "por otro"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        b->Execute("UPDATE T SET TEXTO = 'original' WHERE K = 1");
        {
            UnitOfWork unit({b});
            rb->Seek("=", {1});
            c.entre();
            rb->Edit();
            EXPECT_EQ(rb->value("TEXTO").toString(), QString::fromLatin1(c.texto));
            rb->setValue("K", 1);
            rb->Update();
            unit.commit();
        }
        EXPECT_EQ(count(b, "SELECT COUNT(*) FROM T WHERE K = 1 AND TEXTO = '" + QString::fromLatin1(c.texto) + "'"), 1);
    }
    // Read before the unit, changed by another handle before it began.
    auto ajeno = ws().OpenDatabase(dir() + "/B.MDB");
    rb->Seek("=", {2});
    ajeno->Execute("UPDATE T SET TEXTO = 'ajeno' WHERE K = 2");
    {
        UnitOfWork unit({b});
        rb->Edit();
        EXPECT_EQ(rb->value("TEXTO").toString(), "ajeno");
        rb->setValue("K", 2);
        rb->Update();
        unit.commit();
    }
    EXPECT_EQ(count(ajeno, "SELECT COUNT(*) FROM T WHERE K = 2 AND TEXTO = 'ajeno'"), 1);
}

// Follow-up records still pending in a file, read as another program would.
qint64 pendingIn(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    qint64 n = 0;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM __tvx_followup", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

QString fileName(int i)
{
    return QStringLiteral("/F%1.MDB").arg(i, 2, 10, QLatin1Char('0'));
}

TEST_F(UnitOfWorkTest, UnitsPastWhatAConnectionHoldsLandWholeThroughAFollowUp)
{
    // 13 files: the first 11 named make the primary unit, F11 and F12 follow.
    std::vector<DatabaseRef> dbs;
    for (int i = 0; i < 13; ++i)
        dbs.push_back(makeFile(dir() + fileName(i), i == 0 ? "CONT" : i == 12 ? "S" : ""));
    const QString text = QStringLiteral("o'Niño \"1\"");
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        {
            UnitOfWork unit(dbs);
            const double k = dbs[0]->DrawNumber("CONT", {"ID"}, {1}, "N");
            auto t12 = dbs[12]->OpenRecordset("T");
            for (size_t i = 0; i < 12; ++i)
                dbs[i]->Execute("INSERT INTO T (K, TEXTO) VALUES (?, ?)", {k, text});
            t12->AddNew();
            t12->setValue("K", k);
            t12->setValue("TEXTO", text);
            t12->Update();
            dbs[12]->Execute("UPDATE S SET Q = Q + 1234.56");
            {
                // A savepoint over both parts, rolled back: none of it follows.
                UnitOfWork inner({dbs[1], dbs[11], dbs[12]});
                for (int i : {1, 11, 12})
                    dbs[size_t(i)]->Execute("INSERT INTO T (K, TEXTO) VALUES (99, 'no')");
            }
            // A file that follows reads its own writes inside the unit.
            EXPECT_EQ(count(dbs[12], "SELECT COUNT(*) FROM T"), 1);
            EXPECT_EQ(count(dbs[11], "SELECT COUNT(*) FROM T WHERE K = 99"), 0);
            if (commit)
                unit.commit();
        }
        const qint64 n = commit ? 1 : 0;
        EXPECT_EQ(count(dbs[0], "SELECT N FROM CONT"), n);
        for (int i = 0; i < 13; ++i) {
            EXPECT_EQ(count(dbs[size_t(i)], "SELECT COUNT(*) FROM T WHERE K = 1 AND TEXTO = 'o''Niño \"1\"'"), n)
                << i;
            EXPECT_EQ(count(dbs[size_t(i)], "SELECT COUNT(*) FROM T WHERE K = 99"), 0) << i;
        }
        auto s = dbs[12]->OpenRecordset("S", RecordsetType::Snapshot);
        EXPECT_DOUBLE_EQ(s->value("Q").toDouble(), commit ? 1234.56 : 0);
        EXPECT_EQ(pendingIn(dir() + fileName(0)), 0);
    }

    // Past what a primary unit and its follow-up hold: refused before any
    // write, and nothing is held.
    for (int i = 13; i < 22; ++i)
        dbs.push_back(makeFile(dir() + fileName(i)));
    try {
        UnitOfWork unit(dbs);
        ADD_FAILURE() << "22 files accepted";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), err::TooManyDatabases);
        EXPECT_TRUE(e.description().contains("21")) << e.what();
    }
    for (const auto &db : dbs)
        db->Execute("INSERT INTO T (K, TEXTO) VALUES (7, 'sola')");
}

TEST_F(UnitOfWorkTest, KilledBeforeItsFollowUpTheNextOpeningCompletesEachOnce)
{
    for (int i = 0; i < 13; ++i)
        makeFile(dir() + fileName(i), i == 0 ? "CONT" : i == 12 ? "S" : "");
    ws().closeAll();
    for (int kills = 0; kills < 200; ++kills) {
        SCOPED_TRACE("kill " + std::to_string(kills));
        QProcess saver;
        saver.start(QStringLiteral(TORVEX_FOLLOWUP_HELPER), {dir(), QString::number(kills % 3 + 1)});
        ASSERT_TRUE(saver.waitForFinished(60000));
        ASSERT_EQ(saver.exitStatus(), QProcess::CrashExit) << saver.readAllStandardError().toStdString();
        // Killed after the primary commit of its last unit: that one waits.
        ASSERT_EQ(pendingIn(dir() + fileName(0)), 1);

        std::vector<DatabaseRef> dbs;
        if (kills % 2) {
            // A reader completes it before it reads.
            auto first = ws().OpenDatabase(dir() + fileName(0), OpenMode::ReadOnly);
            CompletePendingWrites(first);
            dbs.push_back(first);
        } else {
            dbs.push_back(ws().OpenDatabase(dir() + fileName(0)));
        }
        for (int i = 1; i < 13; ++i)
            dbs.push_back(ws().OpenDatabase(dir() + fileName(i)));
        EXPECT_EQ(pendingIn(dir() + fileName(0)), 0);
        const qint64 n = count(dbs[0], "SELECT N FROM CONT");
        ASSERT_GE(n, kills + 1);
        for (const auto &db : dbs) {
            ASSERT_EQ(count(db, "SELECT COUNT(*) FROM T"), n) << db->name().toStdString();
            ASSERT_EQ(count(db, "SELECT COUNT(DISTINCT K) FROM T"), n) << db->name().toStdString();
        }
        ASSERT_EQ(count(dbs[12], "SELECT Q FROM S"), n);
        ws().closeAll();
        // Opening again finds nothing more to do.
        auto again = ws().OpenDatabase(dir() + fileName(12));
        ASSERT_EQ(count(again, "SELECT Q FROM S"), n);
        ws().closeAll();
    }
}

// The other workstation of the case below: a connection of its own that
// never waits, and what its write gave.
sqlite3 *otroPuesto = nullptr;
int otroPuestoEscribe = SQLITE_OK;

TEST_F(UnitOfWorkTest, AFollowUpNeverLandsOverARowChangedSinceItsWrite)
{
    // A unit over 13 files raises F12's running sum through a recordset (a
    // row write the layer checks) while another workstation sets it to 7:
    // before the unit's write, between the primary commit and the
    // follow-up, or after a saver died there and before anyone completed it.
    enum class Cuando { Antes, Entre, TrasCaida };
    const struct {
        Cuando cuando;
        const char *nombre;
        int error;           // what the save, or the completion after the crash, fails with
        qint64 primario;     // the unit's rows in F00 to F10
        qint64 seguimiento;  // the unit's row in F11
        double suma;         // F12's running sum at the end
        qint64 pendiente;    // follow-up records left
    } casos[] = {
        {Cuando::Antes, "before the unit's write", err::WriteConflict, 0, 0, 7, 0},
        {Cuando::Entre, "between the two commits", 0, 1, 1, 1, 0},
        {Cuando::TrasCaida, "after the saver died", err::WriteConflict, 1, 0, 7, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString carpeta = torvex::test::freshDir(QStringLiteral("seguimiento"));
        std::vector<DatabaseRef> dbs;
        for (int i = 0; i < 13; ++i)
            dbs.push_back(makeFile(carpeta + fileName(i), i == 0 ? "CONT" : i == 12 ? "S" : ""));
        ASSERT_EQ(sqlite3_open(QFile::encodeName(carpeta + fileName(12)).constData(), &otroPuesto), SQLITE_OK);
        otroPuestoEscribe = -1;
        int error = 0;
        if (c.cuando == Cuando::TrasCaida) {
            ws().closeAll();
            dbs.clear();
            QProcess saver;
            saver.start(QStringLiteral(TORVEX_FOLLOWUP_HELPER), {carpeta, "1", "edita"});
            ASSERT_TRUE(saver.waitForFinished(60000));
            ASSERT_EQ(saver.exitStatus(), QProcess::CrashExit) << saver.readAllStandardError().toStdString();
            ASSERT_EQ(pendingIn(carpeta + fileName(0)), 1);
            otroPuestoEscribe = sqlite3_exec(otroPuesto, "UPDATE S SET Q = 7", nullptr, nullptr, nullptr);
            for (int i = 0; i < 13; ++i)
                dbs.push_back(ws().OpenDatabase(carpeta + fileName(i)));
            try {
                CompletePendingWrites(dbs[0]);
            } catch (const Error &e) {
                error = e.number();
            }
        } else {
            auto suma = dbs[12]->OpenRecordset("S");
            suma->Edit();
            if (c.cuando == Cuando::Antes)
                otroPuestoEscribe = sqlite3_exec(otroPuesto, "UPDATE S SET Q = 7", nullptr, nullptr, nullptr);
            else
                FollowUps::primaryCommitted = [] {
                    otroPuestoEscribe = sqlite3_exec(otroPuesto, "UPDATE S SET Q = 7", nullptr, nullptr, nullptr);
                };
            try {
                UnitOfWork unit(dbs);
                const double k = dbs[0]->DrawNumber("CONT", {"ID"}, {1}, "N");
                for (const DatabaseRef &db : dbs)
                    db->Execute("INSERT INTO T (K, TEXTO) VALUES (?, 'unidad')", {k});
                suma->setValue("Q", suma->value("Q").toDouble() + 1);
                suma->Update();
                unit.commit();
            } catch (const Error &e) {
                error = e.number();
            }
            FollowUps::primaryCommitted = nullptr;
        }
        sqlite3_close(otroPuesto);
        EXPECT_EQ(error, c.error);
        // The other workstation wrote, except while the follow-up's files were held.
        EXPECT_EQ(otroPuestoEscribe, c.cuando == Cuando::Entre ? SQLITE_BUSY : SQLITE_OK);
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(count(dbs[size_t(i)], "SELECT COUNT(*) FROM T"), c.primario) << i;
        EXPECT_EQ(count(dbs[11], "SELECT COUNT(*) FROM T"), c.seguimiento);
        EXPECT_EQ(count(dbs[12], "SELECT COUNT(*) FROM T"), c.seguimiento);
        auto s = dbs[12]->OpenRecordset("S", RecordsetType::Snapshot);
        EXPECT_DOUBLE_EQ(s->value("Q").toDouble(), c.suma);
        EXPECT_EQ(pendingIn(carpeta + fileName(0)), c.pendiente);
        ws().closeAll();
    }
}

// A save over 13 files whose saver stopped after its primary commit (the
// rest follows through the record in F00) or after the follow-up's own
// commit (F11 keeps the mark that says the rest is in, F00 the record still
// to clear), and then a file of it rebuilt by the repair, its catalogue
// having lost its table's fields. The repair lands the rest first; when a
// file of the rest is away at that moment it keeps the record in the
// rebuilt file for the next opening, and a rebuilt file keeps the marks:
// the save ends whole, and once. A record planted beside it that names a
// file of another folder goes unrun.
TEST_F(UnitOfWorkTest, ARepairedFileKeepsWhatItsSavesStillOwe)
{
    struct Para {};
    const struct {
        const char *name;
        void (**stop)();
        int repaired;   // the file rebuilt
        bool restAway;  // F12 is elsewhere while the repair runs
        qint64 pending; // records left in F00 after the repair
    } cases[] = {
        {"stopped after the primary commit, the record's file repaired", &FollowUps::primaryCommitted, 0, false, 0},
        {"the same while a file of the rest is away", &FollowUps::primaryCommitted, 0, true, 1},
        {"stopped after the follow-up's commit, its own file repaired", &FollowUps::followUpCommitted, 11, false, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = torvex::test::freshDir(QStringLiteral("reparado"));
        {
            std::vector<DatabaseRef> dbs;
            for (int i = 0; i < 13; ++i)
                dbs.push_back(makeFile(folder + fileName(i), i == 0 ? "CONT" : i == 12 ? "S" : ""));
            *c.stop = [] { throw Para{}; };
            try {
                UnitOfWork unit(dbs);
                const double k = dbs[0]->DrawNumber("CONT", {"ID"}, {1}, "N");
                for (const DatabaseRef &db : dbs)
                    db->Execute("INSERT INTO T (K, TEXTO) VALUES (?, 'unidad')", {k});
                dbs[12]->Execute("UPDATE S SET Q = Q + 1234.56");
                unit.commit();
                ADD_FAILURE() << "the saver was not stopped";
            } catch (const Para &) {
            }
            *c.stop = nullptr;
        }
        ws().closeAll();
        ASSERT_EQ(pendingIn(folder + fileName(0)), 1);
        ASSERT_EQ(torvex::test::CuentaEn(folder + fileName(11), "SELECT COUNT(*) FROM __tvx_followup_landed"),
                  c.stop == &FollowUps::followUpCommitted ? 1 : -1);
        const QString other = torvex::test::freshDir(QStringLiteral("otra carpeta")) + QStringLiteral("/F.MDB");
        makeFile(other)->Execute("INSERT INTO T (K, TEXTO) VALUES (7, 'ajeno')");
        ws().closeAll();
        torvex::test::PlantaSeguimiento(folder + fileName(0), QStringLiteral(R"([["", "%1"]])").arg(other),
                                        QStringLiteral(R"([{"sql": "DELETE FROM T"}])"));
        const QString repaired = folder + fileName(c.repaired);
        {
            sqlite3 *db = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(repaired).constData(), &db), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, "DELETE FROM __tvx_fields WHERE tbl = 'T'", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        const QString aside = folder + QStringLiteral("/aparte");
        if (c.restAway) {
            ASSERT_TRUE(QFile::rename(folder + fileName(12), aside));
        }
        const RepairResult r = DBEngine::RepairDatabase(repaired);
        EXPECT_TRUE(r.rebuilt);
        if (c.restAway) {
            ASSERT_TRUE(QFile::rename(aside, folder + fileName(12)));
        }
        EXPECT_EQ(pendingIn(folder + fileName(0)), c.pending);

        // As the next opening finds it.
        std::vector<DatabaseRef> dbs;
        for (int i = 0; i < 13; ++i)
            dbs.push_back(ws().OpenDatabase(folder + fileName(i)));
        EXPECT_EQ(pendingIn(folder + fileName(0)), 0);
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(count(dbs[size_t(i)], "SELECT COUNT(*) FROM T"), 1) << i;
        EXPECT_DOUBLE_EQ(dbs[12]->OpenRecordset("S", RecordsetType::Snapshot)->value("Q").toDouble(), 1234.56);
        EXPECT_EQ(count(ws().OpenDatabase(other), "SELECT COUNT(*) FROM T"), 1);
        ws().closeAll();
    }
}

TEST_F(UnitOfWorkTest, AReadTransactionOverAFileStillFollowingUpReadsTheSaveWhole)
{
    for (int i = 0; i < 13; ++i)
        makeFile(dir() + fileName(i), i == 0 ? "CONT" : i == 12 ? "S" : "");
    ws().closeAll();
    QProcess saver;
    saver.start(QStringLiteral(TORVEX_FOLLOWUP_HELPER), {dir(), "2"});
    ASSERT_TRUE(saver.waitForFinished(60000));
    ASSERT_EQ(saver.exitStatus(), QProcess::CrashExit) << saver.readAllStandardError().toStdString();
    ASSERT_EQ(pendingIn(dir() + fileName(0)), 1);
    // Files opened for reading only complete nothing as they open; what the
    // saver left unfinished in the follow-up's files goes first.
    for (int i : {11, 12}) {
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(dir() + fileName(i)).constData(), &db);
        sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    std::vector<DatabaseRef> dbs;
    for (int i = 0; i < 13; ++i)
        dbs.push_back(ws().OpenDatabase(dir() + fileName(i), OpenMode::ReadOnly));
    ASSERT_EQ(pendingIn(dir() + fileName(0)), 1);
    {
        ReadTransaction lectura({dbs[0], dbs[11], dbs[12]});
        EXPECT_EQ(pendingIn(dir() + fileName(0)), 0);
        EXPECT_EQ(count(dbs[0], "SELECT N FROM CONT"), 2);
        for (const auto &db : dbs)
            EXPECT_EQ(count(db, "SELECT COUNT(*) FROM T"), 2) << db->name().toStdString();
        EXPECT_EQ(count(dbs[12], "SELECT Q FROM S"), 2);
    }
}

// A reader that already looked for unfinished saves in its open files, and
// found none, looks again when another program has left one since.
TEST_F(UnitOfWorkTest, AReaderThatFoundNoFollowUpSeesOneLeftSince)
{
    for (int i = 0; i < 13; ++i)
        makeFile(dir() + fileName(i), i == 0 ? "CONT" : i == 12 ? "S" : "");
    ws().closeAll();
    std::vector<DatabaseRef> dbs;
    for (int i = 0; i < 13; ++i)
        dbs.push_back(ws().OpenDatabase(dir() + fileName(i), OpenMode::ReadOnly));
    for (int vez = 0; vez < 2; ++vez) {
        ReadTransaction lectura({dbs[0], dbs[11], dbs[12]});
        EXPECT_EQ(count(dbs[0], "SELECT COUNT(*) FROM T"), 0);
    }
    QProcess saver;
    saver.start(QStringLiteral(TORVEX_FOLLOWUP_HELPER), {dir(), "1"});
    ASSERT_TRUE(saver.waitForFinished(60000));
    ASSERT_EQ(saver.exitStatus(), QProcess::CrashExit) << saver.readAllStandardError().toStdString();
    ASSERT_EQ(pendingIn(dir() + fileName(0)), 1);
    {
        ReadTransaction lectura({dbs[0], dbs[11], dbs[12]});
        EXPECT_EQ(pendingIn(dir() + fileName(0)), 0);
        for (const auto &db : dbs)
            EXPECT_EQ(count(db, "SELECT COUNT(*) FROM T"), 1) << db->name().toStdString();
        EXPECT_EQ(count(dbs[12], "SELECT Q FROM S"), 1);
    }
}

// How many descriptors this process holds on a file.
int openCount(const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    int n = 0;
    for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
        n += fd.symLinkTarget() == target;
    return n;
}

TEST_F(UnitOfWorkTest, SuccessiveUnitsOverChangingFilesEachReachTheirOwnFiles)
{
    // Every file has a table T, so a statement that reached the wrong file
    // would land there quietly.
    std::map<char, DatabaseRef> db;
    for (const char f : {'A', 'B', 'C', 'D'})
        db[f] = makeFile(dir() + QStringLiteral("/%1.MDB").arg(f));
    std::map<char, QList<int>> expected;
    auto tb = db['B']->OpenRecordset("T");
    // A step's files; between some steps a plain write, or a new field on B
    // through its own connection.
    const struct {
        const char *files;
        const char *between;
    } steps[] = {
        {"ABC", ""}, {"AC", ""}, {"ABC", ""}, {"ABD", "write A"}, {"ABD", "field B"},
        {"BC", ""},  {"ABC", ""}, {"AB", "field B"}, {"ABCD", ""}, {"ABC", "write A"},
    };
    int k = 0;
    for (const auto &step : steps) {
        SCOPED_TRACE(std::string("unit ") + step.files + " after " + step.between);
        if (step.between == std::string("write A")) {
            db['A']->Execute("INSERT INTO T (K, TEXTO) VALUES (?, 'sola')", {++k});
            expected['A'] << k;
        } else if (step.between == std::string("field B")) {
            auto f = db['B']->TableDefs()["T"]->CreateField(QStringLiteral("F%1").arg(k), FieldType::Double);
            db['B']->TableDefs()["T"]->Fields().Append(f);
            tb = db['B']->OpenRecordset("T");
        }
        std::vector<DatabaseRef> files;
        for (const char *f = step.files; *f; ++f)
            files.push_back(db[*f]);
        UnitOfWork unit(files);
        ++k;
        for (const char *f = step.files; *f; ++f) {
            if (*f == 'B') { // through a table recordset opened outside the unit
                tb->AddNew();
                tb->setValue("K", k);
                tb->Update();
            } else {
                db[*f]->Execute("INSERT INTO T (K, TEXTO) VALUES (?, ?)", {k, QString(QChar(*f))});
            }
            expected[*f] << k;
        }
        unit.commit();
    }
    for (auto &[f, keys] : expected) {
        auto other = ws().OpenDatabase(dir() + QStringLiteral("/%1.MDB").arg(f));
        QList<int> stored;
        for (auto rs = other->OpenRecordset("SELECT K FROM T ORDER BY K", RecordsetType::Snapshot); !rs->eof();
             rs->MoveNext())
            stored << rs->value(0).toInt();
        EXPECT_EQ(stored, keys) << f;
        other->Close();
    }
}

TEST_F(UnitOfWorkTest, FilesLeftAttachedHoldNoLockAndLeaveWithTheirFile)
{
    auto a = makeFile(dir() + "/A.MDB");
    auto b = makeFile(dir() + "/B.MDB");
    auto c = makeFile(dir() + "/C.MDB");
    // While A writes, alone or with another file, B takes a write of its own
    // (a lock left on it would end that write with the busy error).
    for (const bool alone : {true, false}) {
        SCOPED_TRACE(alone ? "alone" : "with C");
        {
            UnitOfWork again({a, b});
            again.commit();
        }
        std::optional<UnitOfWork> unit;
        if (alone)
            unit.emplace(a);
        else
            unit.emplace(std::vector<DatabaseRef>{a, c});
        a->Execute("INSERT INTO T (K) VALUES (?)", {alone ? 2 : 3});
        EXPECT_NO_THROW(b->Execute("INSERT INTO T (K) VALUES (?)", {alone ? 2 : 3}));
    }
    // A plain write on A lets B go; closing B lets go of every descriptor on
    // it.
    const QString pathB = b->name();
    for (const bool close : {false, true}) {
        {
            UnitOfWork unit({a, b});
            unit.commit();
        }
        EXPECT_EQ(openCount(pathB), 2);
        if (close) {
            b->Close();
            EXPECT_EQ(openCount(pathB), 0);
        } else {
            a->Execute("INSERT INTO T (K) VALUES (4)");
            EXPECT_EQ(openCount(pathB), 1);
        }
    }

    // A file replaced while closed is the one the next unit writes.
    auto d = makeFile(dir() + "/D.MDB");
    d->Execute("INSERT INTO T (K, TEXTO) VALUES (9, 'nuevo')");
    d->Close();
    ASSERT_TRUE(QFile::remove(pathB));
    ASSERT_TRUE(QFile::rename(dir() + "/D.MDB", pathB));
    b = ws().OpenDatabase(pathB);
    {
        UnitOfWork unit({a, b});
        b->Execute("INSERT INTO T (K, TEXTO) VALUES (10, 'nuevo')");
        unit.commit();
    }
    b->Close();
    b = ws().OpenDatabase(pathB);
    EXPECT_EQ(count(b, "SELECT SUM(K) FROM T WHERE TEXTO = 'nuevo'"), 19);
    EXPECT_EQ(count(b, "SELECT COUNT(*) FROM T"), 2);
}

TEST_F(UnitOfWorkTest, FilesOnlyReadJoinTheUnitWithoutWriteAccess)
{
    auto a = makeFile(dir() + "/A.MDB");
    auto r = makeFile(dir() + "/R.MDB");
    r->Execute("INSERT INTO T (K, TEXTO) VALUES (1, 'leída')");
    auto rr = r->OpenRecordset("T");
    rr->setIndex("TIndice");
    auto other = ws().OpenDatabase(dir() + "/R.MDB");
    for (int k = 2; k <= 3; ++k) {
        SCOPED_TRACE(k);
        {
            UnitOfWork unit({a}, {r});
            rr->Seek("=", {k - 1});
            EXPECT_FALSE(rr->noMatch()) << "a row written between two units is read in the second";
            EXPECT_EQ(count(r, "SELECT COUNT(*) FROM T"), k - 1);
            a->Execute("INSERT INTO T (K) VALUES (?)", {k});
            try {
                r->Execute("INSERT INTO T (K) VALUES (99)");
                ADD_FAILURE() << "a file joined for reading took a write";
            } catch (const Error &e) {
                EXPECT_EQ(e.number(), err::ReadOnlyRecordset);
            }
            EXPECT_EQ(count(other, "SELECT COUNT(*) FROM T"), k - 1) << "others still read it";
            unit.commit();
        }
        EXPECT_EQ(count(a, "SELECT COUNT(*) FROM T WHERE K = " + QString::number(k)), 1);
        // On its own again, the file takes writes: the unit holds nothing of it.
        EXPECT_NO_THROW(r->Execute("INSERT INTO T (K) VALUES (?)", {k}));
    }
    EXPECT_EQ(count(other, "SELECT COUNT(*) FROM T WHERE K = 99"), 0);

    // A file named both ways is written; readers take no room on the unit's
    // connection, so a unit of as many files as it holds still reads them.
    {
        UnitOfWork unit({a, r}, {r});
        r->Execute("INSERT INTO T (K) VALUES (4)");
        unit.commit();
    }
    EXPECT_EQ(count(other, "SELECT COUNT(*) FROM T WHERE K = 4"), 1);
    std::vector<DatabaseRef> full{a};
    for (int i = 1; i <= 10; ++i) // what Debian's build attaches besides the first
        full.push_back(makeFile(dir() + fileName(i)));
    {
        UnitOfWork unit(full, {r});
        EXPECT_EQ(count(r, "SELECT COUNT(*) FROM T"), 4);
        EXPECT_THROW(r->Execute("INSERT INTO T (K) VALUES (5)"), Error);
        full.back()->Execute("INSERT INTO T (K) VALUES (5)");
        unit.commit();
    }
    EXPECT_EQ(count(other, "SELECT COUNT(*) FROM T WHERE K = 5"), 0);
    EXPECT_EQ(count(full.back(), "SELECT COUNT(*) FROM T WHERE K = 5"), 1);

    // A file another program is committing is not waited for while the unit
    // holds its writes (that program may be waiting for them): the unit goes
    // on, and the file is read on its own once it is free.
    sqlite3 *peer = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(dir() + "/R.MDB").constData(), &peer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(peer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    bool waited = false;
    WriteTurn::setNotice([&waited](bool waiting) { waited = waited || waiting; });
    {
        UnitOfWork unit({a}, {r});
        EXPECT_FALSE(waited);
        a->Execute("INSERT INTO T (K) VALUES (6)");
        sqlite3_exec(peer, "COMMIT", nullptr, nullptr, nullptr);
        EXPECT_EQ(count(r, "SELECT COUNT(*) FROM T"), 4);
        EXPECT_NO_THROW(r->Execute("INSERT INTO T (K) VALUES (6)")) << "not held: it is its own again";
        unit.commit();
    }
    WriteTurn::setNotice({});
    sqlite3_close(peer);
    EXPECT_EQ(count(a, "SELECT COUNT(*) FROM T WHERE K = 6"), 1);
}

TEST_F(UnitOfWorkTest, InnerUnitsAndFilesThatLeaveTheUnit)
{
    auto a = makeFile(dir() + "/A.MDB");
    auto b = makeFile(dir() + "/B.MDB");
    auto c = makeFile(dir() + "/C.MDB");
    {
        UnitOfWork outer({a, b});
        a->Execute("INSERT INTO T (K) VALUES (1)");
        {
            UnitOfWork inner(b); // a savepoint inside the running unit
            b->Execute("INSERT INTO T (K) VALUES (1)");
        } // rolled back alone
        {
            UnitOfWork inner({b, a});
            b->Execute("INSERT INTO T (K) VALUES (2)");
            inner.commit();
        }
        EXPECT_DAO_ERROR(UnitOfWork({a, c}), err::NotInTransaction);
        outer.commit();
    }
    EXPECT_EQ(count(a, "SELECT COUNT(*) FROM T"), 1);
    EXPECT_EQ(count(b, "SELECT SUM(K) FROM T"), 2);

    // A file closed in the middle takes the whole unit with it.
    {
        UnitOfWork unit({a, b, c});
        a->Execute("INSERT INTO T (K) VALUES (5)");
        c->Execute("INSERT INTO T (K) VALUES (5)");
        b->Close();
        EXPECT_DAO_ERROR(unit.commit(), err::TransactionFailed);
    }
    EXPECT_EQ(count(a, "SELECT COUNT(*) FROM T"), 1);
    EXPECT_EQ(count(c, "SELECT COUNT(*) FROM T"), 0);
    UnitOfWork again({a, c});
    c->Execute("INSERT INTO T (K) VALUES (6)");
    again.commit();
    EXPECT_EQ(count(c, "SELECT COUNT(*) FROM T"), 1);
}

// A file's companions (a later year's stock of a year's) join every unit
// over it, after the files named: their writes land or go with the unit.
// One that appeared since the last answer is taken in once the unit holds
// its files; a unit inside the running one adds nothing. A companion past
// what a connection holds follows up, and is still the same unit.
TEST_F(UnitOfWorkTest, AFilesCompanionsJoinEveryUnitOverIt)
{
    auto a = makeFile(dir() + "/A.MDB");
    auto b = makeFile(dir() + "/B.MDB");
    std::vector<DatabaseRef> companeros{b};
    a->setCompanions([&] { return companeros; });
    {
        UnitOfWork u(a);
        EXPECT_NE(b->unitSerial(), 0u);
        EXPECT_EQ(b->unitSerial(), a->unitSerial());
        b->Execute("INSERT INTO T (K) VALUES (1)");
    }
    EXPECT_EQ(count(b, "SELECT COUNT(*) FROM T"), 0);

    auto c = makeFile(dir() + "/C.MDB");
    companeros.push_back(c);
    {
        UnitOfWork u(a);
        EXPECT_EQ(c->unitSerial(), a->unitSerial());
        {
            UnitOfWork inner(a);
            c->Execute("INSERT INTO T (K) VALUES (1)");
            inner.commit();
        }
        b->Execute("INSERT INTO T (K) VALUES (2)");
        u.commit();
    }
    EXPECT_EQ(count(b, "SELECT SUM(K) FROM T"), 2);
    EXPECT_EQ(count(c, "SELECT SUM(K) FROM T"), 1);

    // Eleven files named fill the connection: the companions follow up.
    std::vector<DatabaseRef> nombrados{a};
    for (int i = 0; i < 10; ++i)
        nombrados.push_back(makeFile(dir() + QStringLiteral("/N%1.MDB").arg(i)));
    {
        UnitOfWork u(nombrados);
        EXPECT_EQ(c->unitSerial(), a->unitSerial());
        c->Execute("INSERT INTO T (K) VALUES (3)");
        u.commit();
    }
    EXPECT_EQ(count(c, "SELECT SUM(K) FROM T"), 4);
}

} // namespace
} // namespace torvex::dao::test
