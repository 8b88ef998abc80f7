/*
 * Damages database files on purpose and checks that the damage is reported and that RepairDatabase
 * brings back what can be saved. Tests build a file through the layer, close it, then spoil it
 * from outside, by overwriting a page or by running SQL through SQLite directly. They repair the
 * closed file and reopen it to compare rows, fields and indexes. The file must be closed before it
 * is damaged or repaired, and the unreadable or wrong file is expected to survive as a separate
 * copy.
 */
#include "DaoFixture.h"

#include "platform/dao/CatalogueFaults.h"
#include "platform/dao/TableDef.h"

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
    // The page number counts from zero and assumes pages of 4096 bytes. If the file is too short
    // the assertion ends this helper only, not the test that called it.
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
            // Padding to six digits makes text order equal to numeric order, so "000000", sought
            // after the repair, is the first key.
            rs->setValue(0, QString::number(i).rightJustified(6, '0'));
            // 2000 names of 150 characters take about 300,000 bytes, over 70 pages, so one lost
            // page costs only a small part of the rows.
            rs->setValue(1, QString(150, QChar('a' + i % 26)));
            rs->Update();
        }
        uow.commit();
        db->Close();
    }
    EXPECT_FALSE(DBEngine::RepairDatabase(path).damaged); // a sound file is left alone
    const QFileInfo before(path);
    // Half the page count, so the damage falls in the middle of the file: with 100 pages, page 50.
    damagePage(path, int(before.size() / 4096 / 2));

    int seen = 0;
    // Which step meets the bad page depends on whether it belongs to the table or to an index, so
    // opening, walking and updating share one try. The test only requires that one of them raises
    // Damaged before the end is reached.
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
    // The throw may have left the database open, and the repair has to replace the file.
    ws().closeAll();

    // The name is given in lower case although the file was created in upper case; the repair must
    // find the same file.
    const RepairResult r = DBEngine::RepairDatabase(dir() + "/datos auxiliares.mdb");
    EXPECT_TRUE(r.damaged);
    EXPECT_TRUE(r.rebuilt);
    EXPECT_TRUE(QFileInfo::exists(r.damagedCopy));
    // The exact loss depends on what the damaged page held, so only bounds are checked: some rows
    // are gone, but most are kept.
    EXPECT_GT(r.rowsRecovered, 1500);
    EXPECT_LT(r.rowsRecovered, 2000);
    // The rebuilt file must itself pass as sound, so a second repair finds nothing to do.
    EXPECT_FALSE(DBEngine::RepairDatabase(path).damaged);

    auto db = ws().OpenDatabase(path);
    // The rebuilt table must keep its definition as well as its rows: the declared size of 200 and
    // the index under its old name.
    auto td = db->TableDefs()["DELEGA"];
    EXPECT_EQ(td->Fields()[1]->size(), 200);
    EXPECT_EQ(td->Indexes()[0]->name(), "DELEGAIndice");
    auto rs = db->OpenRecordset("DELEGA");
    EXPECT_EQ(rs->recordCount(), r.rowsRecovered);
    rs->setIndex("DELEGAIndice");
    rs->Seek("=", {"000000"});
    EXPECT_FALSE(rs->noMatch());
    // The statement that could not complete on the damaged file now reaches the recovered rows,
    // and Execute returns how many it changed.
    EXPECT_EQ(db->Execute("UPDATE DELEGA SET NOMBRE = 'x'"), r.rowsRecovered);
}

// The leaf pages of a table, in key order, with the rows each holds.
std::vector<std::pair<int, int>> leavesOf(const QString &path, const char *table)
{
    // Asks SQLite's dbstat table, which has one row per page: on a table leaf ncell is the number
    // of rows, and ordering by path gives key order. Page numbers start at 1. SQLite must be built
    // with dbstat; if the prepare fails, the result is empty and the caller's size check stops the
    // test.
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

// Runs SQL on a connection of its own, behind the layer's back, so the layer must have closed the
// file first.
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
        // The two spread statements keep the row order and stay within 64 bits. In the first, row
        // 1 moves to -1499 times the step and row 3000 to 1500 times the step, about 4.5e18 either
        // side of zero. In the second, row 3000 gets the largest row number there is and row 1
        // still stays positive.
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
            // K grows with the order of insertion, and so with the row number, which makes the
            // rows of one leaf an unbroken run of K.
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
        // Read after the spread, because rewriting the row numbers moves rows to other pages.
        const auto leaves = leavesOf(path, "T");
        // More than 50 leaves guarantees that positions 45 and 30 exist.
        ASSERT_GT(leaves.size(), 50u);
        const auto [page, rows] = leaves[c.leaf < 0 ? leaves.size() - 1 : size_t(c.leaf)];
        // SQLite counts pages from 1 and damagePage from 0.
        damagePage(path, page - 1);

        const RepairResult r = DBEngine::RepairDatabase(path);
        ASSERT_TRUE(r.rebuilt);
        // Exact, unlike the bounds in the first test: whatever stood before or after the bad page
        // must be recovered.
        EXPECT_EQ(r.rowsRecovered, 3000 - rows);
        EXPECT_EQ(r.path, path);
        EXPECT_TRUE(QFileInfo::exists(r.damagedCopy));

        // What is missing is one run of keys: the rows of that page.
        auto db = ws().OpenDatabase(path);
        auto rs = db->OpenRecordset("SELECT K FROM T ORDER BY K", RecordsetType::Snapshot);
        EXPECT_EQ(rs->recordCount(), 3000 - rows);
        // Follows the keys with the number expected next. If 40 to 75 are gone, 76 arrives when 40
        // is expected: one gap, 36 missing, and counting resumes from 76.
        int expected = 1, gaps = 0, missing = 0;
        for (; !rs->eof(); rs->MoveNext(), ++expected) {
            const int k = rs->value(0).toInt();
            if (k != expected) {
                ++gaps;
                missing += k - expected;
                expected = k;
            }
        }
        // Rows lost at the end leave no later key to reveal them. If the last key read is 2964,
        // expected stops at 2965 and 3001 - 2965 adds the 36 missing; with the end intact expected
        // is 3001 and nothing is added.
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
    // Two pages' worth of bytes without the header of an SQLite file.
    f.write(QByteArray(8192, 'z'));
    f.close();
    EXPECT_DAO_ERROR(ws().OpenDatabase(path), err::Damaged);
    // The refused open must not leave the file held, or the repair could not move it.
    EXPECT_FALSE(DBEngine::isDatabaseInUse(path));
    const RepairResult r = DBEngine::RepairDatabase(path);
    EXPECT_TRUE(r.damaged);
    // With nothing to recover there is no rebuild: the path is left free and the old content
    // survives only as the copy.
    EXPECT_FALSE(r.rebuilt);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QFileInfo::exists(r.damagedCopy));
    EXPECT_NO_THROW(ws().CreateDatabase(path)); // the next create makes it anew
}

// A file whose catalogue of its tables lies about them, as anyone who edits
// the file with another tool can leave it: a table read through it is never
// read (the layer used to follow it past the end of the fields), its open
// says the file is damaged and names the repair, and the repair rebuilds
// the catalogue from what the table holds, every row kept.
TEST_F(RepairTest, ACatalogueThatLiesAboutItsTableIsReportedAndRepairedFromTheTable)
{
    // A field as it should be defined after the repair.
    struct Campo {
        const char *nombre;
        FieldType tipo;
        int tamano;
    };
    const struct {
        const char *caso;
        const char *sql;
        const char *falta; // what CatalogueFaults says; "" when the catalogue agrees
        // The repair keeps what the catalogue still says credibly and takes the rest from the
        // table, which knows the kind of value but not the declared length. So NOMBRE, falsely
        // described as type 4, comes back as Text 255, while CODIGO keeps its 10.
        std::vector<Campo> despues;
        // False only where the index names a field that does not exist, CODIGOX: that index cannot
        // be rebuilt and is dropped.
        bool conIndice;
    } casos[] = {
        {"sin filas de campos", "DELETE FROM __tvx_fields WHERE tbl = 'CLI'",
         "la tabla CLI no coincide con su catálogo (la tabla tiene los campos CODIGO, NOMBRE y SALDO, que el catálogo no "
         "describe)",
         {{"CODIGO", FieldType::Text, 255}, {"NOMBRE", FieldType::Text, 255}, {"SALDO", FieldType::Double, 8}}, true},
        {"sin fila de tabla", "DELETE FROM __tvx_tables WHERE name = 'CLI'", "la tabla CLI no está en su catálogo",
         {{"CODIGO", FieldType::Text, 10}, {"NOMBRE", FieldType::Text, 40}, {"SALDO", FieldType::Double, 8}}, true},
        {"un campo de otra clase", "UPDATE __tvx_fields SET type = 4, size = 4 WHERE name = 'NOMBRE'",
         "la tabla CLI no coincide con su catálogo (el campo NOMBRE guarda en la tabla valores de otra clase que la del "
         "catálogo)",
         {{"CODIGO", FieldType::Text, 10}, {"NOMBRE", FieldType::Text, 255}, {"SALDO", FieldType::Double, 8}}, true},
        {"un campo que la tabla no tiene",
         "INSERT INTO __tvx_fields (tbl, pos, name, type, size, defval, azl, req) VALUES ('CLI', 3, 'NOTAS', 10, 50, "
         "NULL, 1, 0)",
         "la tabla CLI no coincide con su catálogo (el catálogo describe el campo NOTAS, que la tabla no tiene)",
         {{"CODIGO", FieldType::Text, 10}, {"NOMBRE", FieldType::Text, 40}, {"SALDO", FieldType::Double, 8}}, true},
        {"un índice sobre un campo que no describe", "UPDATE __tvx_indexes SET fields = 'CODIGOX'",
         "la tabla CLI no coincide con su catálogo (el índice CLIIndice usa el campo CODIGOX, que el catálogo no "
         "describe)",
         {{"CODIGO", FieldType::Text, 10}, {"NOMBRE", FieldType::Text, 40}, {"SALDO", FieldType::Double, 8}}, false},
        // What the table itself cannot contradict is the catalogue's to say.
        {"un campo hecho obligatorio", "UPDATE __tvx_fields SET req = 1 WHERE name = 'NOMBRE'", "",
         {{"CODIGO", FieldType::Text, 10}, {"NOMBRE", FieldType::Text, 40}, {"SALDO", FieldType::Double, 8}}, true},
        {"un doble que dice ser fecha", "UPDATE __tvx_fields SET type = 8 WHERE name = 'SALDO'", "",
         {{"CODIGO", FieldType::Text, 10}, {"NOMBRE", FieldType::Text, 40}, {"SALDO", FieldType::Date, 8}}, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString path = torvex::test::freshDir(QStringLiteral("catalogo")) + "/CLIENTES.MDB";
        {
            auto db = ws().CreateDatabase(path);
            addTable(db, "CLI", {{"CODIGO", FieldType::Text, 10}, {"NOMBRE", FieldType::Text, 40}, {"SALDO", FieldType::Double, 0}},
                     {"CODIGO"});
            // Accented letters, a negative number and a null, so that the comparison at the end
            // would show a value altered by the rebuild.
            db->Execute("INSERT INTO CLI (CODIGO, NOMBRE, SALDO) VALUES ('001', 'Peña', 12.5), ('002', 'Ñandú', -3), "
                        "('003', NULL, 0)");
            db->Close();
        }
        rawExec(path, c.sql);

        // Opening the database succeeds even with a wrong catalogue; the error comes when the
        // table is opened.
        auto db = ws().OpenDatabase(path);
        const QString falta = QString::fromUtf8(c.falta);
        EXPECT_EQ(CatalogueFaults(*db), falta.isEmpty() ? QStringList() : QStringList{falta});
        if (falta.isEmpty()) {
            auto rs = db->OpenRecordset("CLI");
            EXPECT_EQ(rs->recordCount(), 3);
            db->Close();
            // A catalogue that agrees with its table must not trigger a rebuild, even if it was
            // edited by hand.
            EXPECT_FALSE(DBEngine::RepairDatabase(path).damaged);
            continue;
        }
        const QString texto = QStringLiteral("La base de datos 'CLIENTES.MDB' está dañada: %1. Repárela con Utilidades → "
                                             "Mantenimiento de Bases de Datos, en TORVEX.")
                                  .arg(falta);
        // Both kinds take the field definitions from the catalogue, so both must refuse, with the
        // same number and the whole message, including the fault found.
        for (const RecordsetType tipo : {RecordsetType::Table, RecordsetType::Dynaset}) {
            try {
                db->OpenRecordset("CLI", tipo);
                ADD_FAILURE() << "opened through the catalogue";
            } catch (const Error &e) {
                EXPECT_EQ(e.number(), err::Damaged);
                EXPECT_EQ(e.description().toStdString(), texto.toStdString());
            }
        }
        // Plain SQL reads the table as it stands.
        EXPECT_EQ(db->OpenRecordset("SELECT COUNT(*) FROM CLI", RecordsetType::Snapshot)->value(0).toInt(), 3);
        db->Close();

        const RepairResult r = DBEngine::RepairDatabase(path);
        EXPECT_TRUE(r.damaged);
        EXPECT_TRUE(r.rebuilt);
        // No page was harmed, so unlike the tests above no row may be lost.
        EXPECT_EQ(r.rowsRecovered, 3);
        EXPECT_TRUE(QFileInfo::exists(r.damagedCopy));
        db = ws().OpenDatabase(path);
        // The catalogue written by the repair must agree with the table, or the next open would be
        // refused again.
        EXPECT_EQ(CatalogueFaults(*db), QStringList());
        const auto &campos = db->TableDefs()["CLI"]->Fields();
        ASSERT_EQ(campos.count(), int(c.despues.size()));
        for (int i = 0; i < campos.count(); ++i) {
            EXPECT_EQ(campos[i]->name(), QString::fromLatin1(c.despues[size_t(i)].nombre)) << i;
            EXPECT_EQ(campos[i]->type(), c.despues[size_t(i)].tipo) << i;
            EXPECT_EQ(campos[i]->size(), c.despues[size_t(i)].tamano) << i;
        }
        EXPECT_EQ(db->TableDefs()["CLI"]->Indexes().count(), c.conIndice ? 1 : 0);
        auto rs = db->OpenRecordset("CLI");
        QStringList filas;
        for (rs->MoveFirst(); !rs->eof(); rs->MoveNext())
            filas << rs->value("CODIGO").toString() + u'|' + rs->value("NOMBRE").toString() + u'|'
                         + rs->value("SALDO").toString();
        // The null NOMBRE of 003 shows as an empty text. The extra parentheses keep the macro from
        // splitting the braced list at its commas.
        EXPECT_EQ(filas, (QStringList{"001|Peña|12.5", "002|Ñandú|-3", "003||0"}));
        db->Close();
    }
}

} // namespace
} // namespace torvex::dao::test
