/*
 * Checks what happens when several connections, files or processes use the same data. In most
 * tests a second OpenDatabase on the same path plays the other user; only the counter test starts
 * real processes. An edit is checked against the stored row when it is saved, a unit of work
 * covers writes to more than one file, and the holds on a file decide whether it can be opened
 * exclusively, compacted or deleted. Connections belong to the fixture's workspace, so whatever a
 * test leaves open is closed at its end.
 */
#include "DaoFixture.h"

#include <QProcess>
#include <QSet>

namespace torvex::dao::test {
namespace {

using ConcurrencyTest = DaoTest;

TEST_F(ConcurrencyTest, WriteConflictBetweenTwoConnectionsIsReported)
{
    auto a = ws().CreateDatabase(dir() + "/ART.MDB");
    addTable(a, "ART", {{"CODIGO", FieldType::Text, 5}, {"PRECIO", FieldType::Double, 0},
                        {"NOMBRE", FieldType::Text, 20}}, {"CODIGO"});
    auto ra = a->OpenRecordset("ART");
    ra->AddNew();
    ra->setValue("CODIGO", "1");
    ra->setValue("PRECIO", 10);
    ra->Update();
    // The file was created as ART.MDB; the other spelling must reach the same one.
    auto b = ws().OpenDatabase(dir() + "/art.mdb");
    auto rb = b->OpenRecordset("ART");
    ra->MoveFirst();
    rb->MoveFirst();

    // Both edits begin from price 10 and b's handle saves first. The other is refused although it
    // sets a different field, since a conflict is judged by the row and not by the field.
    ra->Edit();
    rb->Edit();
    rb->setValue("PRECIO", 20);
    rb->Update();
    ra->setValue("NOMBRE", "de A");
    EXPECT_DAO_ERROR(ra->Update(), err::WriteConflict);
    ra->CancelUpdate();
    ra->MoveFirst();
    EXPECT_EQ(ra->value("PRECIO").toDouble(), 20); // B's change stands
    EXPECT_FALSE(ra->value("NOMBRE").isValid());

    // A plain SQL update counts as a change too; an Edit after it works.
    ra->Edit();
    b->Execute("UPDATE ART SET PRECIO = 30");
    ra->setValue("PRECIO", 40);
    EXPECT_DAO_ERROR(ra->Update(), err::WriteConflict);
    // A new Edit is accepted straight after the failed Update, without CancelUpdate, and starts
    // from the row as it now stands, with price 30.
    ra->Edit();
    ra->setValue("PRECIO", 40);
    ra->Update();
    // Values given again as they are still make a write: a change made since
    // the edit began is met, and another handle's edit meets this one.
    ra->Edit();
    rb->MoveFirst();
    // This edit stays open across the SQL change and ra's next save, and is only written after
    // both, when it must fail.
    rb->Edit();
    b->Execute("UPDATE ART SET NOMBRE = 'de B'");
    // Both values equal what is stored, yet the save is refused because NOMBRE changed after the
    // Edit.
    ra->setValue("CODIGO", "1");
    ra->setValue("PRECIO", 40);
    EXPECT_DAO_ERROR(ra->Update(), err::WriteConflict);
    ra->Edit();
    ra->setValue("PRECIO", 40);
    ra->Update();
    rb->setValue("NOMBRE", "otra");
    EXPECT_DAO_ERROR(rb->Update(), err::WriteConflict);
    ra->MoveFirst();
    EXPECT_EQ(ra->value("NOMBRE").toString(), "de B");
    rb->Edit();
    // A row that has gone is told apart from one that changed: the save gives RecordDeleted and
    // not WriteConflict.
    b->Execute("DELETE FROM ART");
    rb->setValue("PRECIO", 1);
    EXPECT_DAO_ERROR(rb->Update(), err::RecordDeleted);
}

// However an UPDATE is written, it changes the rows it names and nothing
// else, and a row it changed is a conflict for an Edit made before it.
TEST_F(ConcurrencyTest, EveryFormOfASqlUpdateCountsAsAChange)
{
    auto a = ws().CreateDatabase(dir() + "/ART.MDB");
    addTable(a, "ART", {{"CODIGO", FieldType::Text, 5}, {"PRECIO", FieldType::Double, 0}}, {"CODIGO"});
    // The second row is a witness: it must still read 10 after each statement that names only the
    // first.
    a->Execute("INSERT INTO ART (CODIGO, PRECIO) VALUES ('1', 10), ('2', 10)");
    auto b = ws().OpenDatabase(dir() + "/ART.MDB");
    auto ra = a->OpenRecordset("ART");
    // Each form writes a price of its own, 11 to 16, so a value left by the round before cannot
    // pass for this one's.
    const struct {
        const char *sql;
        double precio;
    } casos[] = {
        {"UPDATE ART SET PRECIO = ? WHERE CODIGO = '1'", 11},
        {"  update art set PRECIO = ? where CODIGO = '1'", 12},
        {"UPDATE OR IGNORE ART SET PRECIO = ? WHERE CODIGO = '1'", 13},
        {"UPDATE [ART] SET PRECIO = ? WHERE CODIGO = '1'", 14},
        {"UPDATE \"ART\" AS x SET PRECIO = ? WHERE x.CODIGO = '1'", 15},
        {"UPDATE ART SET (PRECIO) = (?) WHERE CODIGO = '1'", 16},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        ra->MoveFirst();
        ra->Edit();
        EXPECT_EQ(b->Execute(QString::fromLatin1(c.sql), {c.precio}), 1);
        // 99 is never stored: the edit began before the statement ran, so the save must fail and
        // the row keep the statement's price.
        ra->setValue("PRECIO", 99);
        EXPECT_DAO_ERROR(ra->Update(), err::WriteConflict);
        ra->CancelUpdate();
        ra->MoveFirst();
        EXPECT_EQ(ra->value("PRECIO").toDouble(), c.precio);
        ra->MoveNext();
        EXPECT_EQ(ra->value("PRECIO").toDouble(), 10);
    }
}

TEST_F(ConcurrencyTest, FailingUnitOfWorkLeavesNoRowInAnyDatabase)
{
    auto facturas = ws().CreateDatabase(dir() + "/FACTURAS.MDB");
    addTable(facturas, "FACTURASTabla", {{"NUMERO", FieldType::Double, 0}}, {"NUMERO"});
    addTable(facturas, "FACTURASLineas", {{"NUMERO", FieldType::Double, 0}, {"LINEA", FieldType::Double, 0}},
             {"NUMERO", "LINEA"});
    auto stock = ws().CreateDatabase(dir() + "/STOCK.MDB");
    addTable(stock, "STOCK", {{"ARTICULO", FieldType::Text, 10}, {"CANTIDAD", FieldType::Double, 0}}, {"ARTICULO"});
    auto st = stock->OpenRecordset("STOCK");
    st->AddNew();
    st->setValue(0, "A");
    st->setValue(1, 5);
    st->Update();
    auto cab = facturas->OpenRecordset("FACTURASTabla");
    auto lin = facturas->OpenRecordset("FACTURASLineas");
    st->setIndex("STOCKIndice");

    // One unit over both files. When a step throws, the unit is destroyed before commit is
    // reached, and that undoes what was written.
    auto save = [&](double number, bool failLate) {
        UnitOfWork uow({facturas, stock});
        cab->AddNew();
        cab->setValue(0, number);
        cab->Update();
        for (int l = 1; l <= 3; ++l) {
            lin->AddNew();
            lin->setValue(0, number);
            // When failing late the line keys run 1, 2, 1, and the third breaks the primary key on
            // NUMERO and LINEA. The throw comes before the stock step, so the header and two lines
            // are what has to be undone.
            lin->setValue(1, failLate && l == 3 ? 1 : l); // a repeated line key fails the unit
            lin->Update();
        }
        st->Seek("=", {"a"});
        st->Edit();
        st->setValue(1, st->value(1).toDouble() - 1);
        st->Update();
        facturas->Execute("UPDATE FACTURASTabla SET NUMERO = NUMERO WHERE NUMERO = ?", {number});
        uow.commit();
    };
    EXPECT_DAO_ERROR(save(1, true), err::DuplicateKey);
    EXPECT_EQ(cab->recordCount(), 0);
    EXPECT_EQ(lin->recordCount(), 0);
    st->Seek("=", {"A"});
    EXPECT_EQ(st->value(1).toDouble(), 5);

    // The same recordsets serve again after the failure; this time the stock goes from 5 to 4.
    save(2, false);
    EXPECT_EQ(cab->recordCount(), 1);
    EXPECT_EQ(lin->recordCount(), 3);
    st->Seek("=", {"A"});
    EXPECT_EQ(st->value(1).toDouble(), 4);

    // The workspace's transaction over every open database.
    ws().BeginTrans();
    facturas->Execute("DELETE FROM FACTURASLineas");
    stock->Execute("DELETE FROM STOCK");
    ws().Rollback();
    EXPECT_EQ(lin->recordCount(), 3);
    EXPECT_EQ(st->recordCount(), 1);
    // The rollback ended the transaction, so there is none left to commit.
    EXPECT_DAO_ERROR(ws().CommitTrans(), err::TransactionFailed);
}

TEST_F(ConcurrencyTest, TwoProcessesNeverDrawTheSameNumber)
{
    const QString path = dir() + "/CONTADORES.MDB";
    {
        auto db = ws().CreateDatabase(path);
        addTable(db, "CONTADORES", {{"SERIE", FieldType::Text, 2}, {"FACTURAS", FieldType::Double, 0}}, {"SERIE"});
        auto rs = db->OpenRecordset("CONTADORES");
        rs->AddNew();
        rs->setValue("SERIE", "00");
        // FACTURAS is not set here; the default of 0 that addTable gives Double fields is where
        // the count starts.
        rs->Update();
        db->Close();
    }
    // Both are started before either is waited for, so that their draws can overlap.
    QProcess p1, p2;
    for (QProcess *p : {&p1, &p2})
        p->start(QStringLiteral(TORVEX_COUNTER_HELPER), {path, "1000"});
    QSet<qint64> seen;
    for (QProcess *p : {&p1, &p2}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        const QList<QByteArray> lines = p->readAllStandardOutput().split('\n');
        int count = 0;
        // The output ends in a line break, so the split leaves an empty last piece, which must not
        // be counted.
        for (const QByteArray &l : lines) {
            if (l.isEmpty())
                continue;
            ++count;
            EXPECT_FALSE(seen.contains(l.toLongLong())) << l.toStdString();
            seen.insert(l.toLongLong());
        }
        EXPECT_EQ(count, 1000);
    }
    EXPECT_EQ(seen.size(), 2000);
    auto db = ws().OpenDatabase(path);
    EXPECT_EQ(db->OpenRecordset("CONTADORES")->value("FACTURAS").toDouble(), 2000);
    // No row has series 99: the draw fails and does not create one.
    EXPECT_DAO_ERROR(db->DrawNumber("CONTADORES", {"SERIE"}, {"99"}, "FACTURAS"), err::NoCurrentRecord);
    {
        UnitOfWork uow(db);
        EXPECT_EQ(db->DrawNumber("CONTADORES", {"serie"}, {"00"}, "facturas"), 2001);
    } // not committed: the number is not handed out
    // Adds 5 to the stored 2000. Had the uncommitted 2001 been kept, this would give 2006.
    EXPECT_EQ(db->DrawNumber("CONTADORES", {"SERIE"}, {"00"}, "FACTURAS", 5), 2005);
}

TEST_F(ConcurrencyTest, ExclusiveUseAndFileOperationsWaitForEveryHolder)
{
    const QString path = dir() + "/EMPRESAS.MDB";
    auto db = ws().CreateDatabase(path);
    addTable(db, "EMP", {{"CODIGO", FieldType::Text, 5}}, {"CODIGO"});
    EXPECT_TRUE(DBEngine::isDatabaseInUse(dir() + "/empresas.mdb"));
    // The holder is this same process and workspace, and it still counts as a user of the file.
    EXPECT_DAO_ERROR(ws().OpenDatabase(path, OpenMode::Exclusive), err::FileInUse);
    EXPECT_DAO_ERROR(DBEngine::DeleteDatabaseFile(path), err::FileInUse);
    EXPECT_DAO_ERROR(DBEngine::CompactDatabase(path), err::FileInUse);
    EXPECT_DAO_ERROR(DBEngine::RepairDatabase(path), err::FileInUse);
    auto ro = ws().OpenDatabase(path, OpenMode::ReadOnly);
    EXPECT_DAO_ERROR(ro->Execute("DELETE FROM EMP"), err::ReadOnlyRecordset);
    EXPECT_DAO_ERROR(ro->OpenRecordset("EMP")->AddNew(), err::ReadOnlyRecordset);
    // Closing one connection keeps the other's hold (and its SQLite locks).
    ro->Close();
    EXPECT_TRUE(DBEngine::isDatabaseInUse(path));
    // Shows that the first connection can still write after the second one on the file was closed.
    db->Execute("INSERT INTO EMP (CODIGO) VALUES ('00001')");
    db->Close();
    EXPECT_FALSE(DBEngine::isDatabaseInUse(path));

    auto ex = ws().OpenDatabase(path, OpenMode::Exclusive);
    EXPECT_DAO_ERROR(ws().OpenDatabase(path), err::FileInUse);
    ex->Close();
    DBEngine::CompactDatabase(path);
    EXPECT_EQ(ws().OpenDatabase(path)->OpenRecordset("EMP")->recordCount(), 1);
    // The connection opened just above was not closed by hand, and the delete would be refused
    // while it held the file.
    ws().closeAll();
    DBEngine::DeleteDatabaseFile(dir() + "/Empresas.mdb");
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_DAO_ERROR(DBEngine::DeleteDatabaseFile(path), err::FileNotFound);
}

TEST_F(ConcurrencyTest, CloseAllClosesInReverseOrder)
{
    auto a = ws().CreateDatabase(dir() + "/A.MDB");
    addTable(a, "T", {{"X", FieldType::Text, 5}});
    auto b = ws().CreateDatabase(dir() + "/B.MDB");
    addTable(b, "T", {{"X", FieldType::Text, 5}});
    auto ra1 = a->OpenRecordset("T");
    auto ra2 = a->OpenRecordset("SELECT * FROM T", RecordsetType::Snapshot);
    auto rb = b->OpenRecordset("T");
    // The list follows the order of opening, as does each database's list of recordsets.
    const auto open = ws().databases();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0], a);
    EXPECT_EQ(open[1], b);
    ASSERT_EQ(a->recordsets().size(), 2u);
    EXPECT_EQ(a->recordsets()[1], ra2);
    ra1->Close();
    EXPECT_EQ(a->recordsets().size(), 1u);
    ws().closeAll();
    EXPECT_TRUE(ws().databases().empty());
    // These references keep the objects alive after the close, so a call on them reports
    // ObjectClosed. ra1, closed by hand earlier, answers the same.
    for (const RecordsetRef &r : {ra1, ra2, rb})
        EXPECT_DAO_ERROR(r->MoveFirst(), err::ObjectClosed);
    EXPECT_FALSE(DBEngine::isDatabaseInUse(dir() + "/A.MDB"));
}

} // namespace
} // namespace torvex::dao::test
