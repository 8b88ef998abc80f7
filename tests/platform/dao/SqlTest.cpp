/*
 * Runs SQL against database files through the layer's different ways in: Execute for changes,
 * Lookup for one value, AppendRows for an image of rows, OpenRecordset for snapshots, dynasets and
 * tables, and AppendFrom for copying between files. Most tests share a fixture whose four invoice
 * lines are known exactly, and their expected counts are worked out from those rows. Others reopen
 * the same query text after the table's layout changed, here or in a helper process, to show that
 * nothing kept from an earlier opening is used wrongly. The pattern matcher is also tested
 * directly, with no database.
 */
#include "DaoFixture.h"

#include "platform/dao/Collation.h"
#include "support/FailingVfs.h"

#include <QProcess>

#include <optional>

namespace torvex::dao::test {
namespace {

// Starts each test with the keys (1,1), (1,2), (2,1) and (3,1). Changing or adding a row here
// shifts the counts that the tests expect.
class SqlTest : public DaoTest {
protected:
    void SetUp() override
    {
        db = ws().CreateDatabase(dir() + "/FACTURAS.MDB");
        addTable(db, "FACTURASLineas",
                 {{"NUMERO", FieldType::Double, 0}, {"LINEA", FieldType::Double, 0},
                  {"TEXTO", FieldType::Text, 30}, {"FECHA", FieldType::Text, 10}, {"DocuViene", FieldType::Double, 0}},
                 {"NUMERO", "LINEA"});
        auto rs = db->OpenRecordset("FACTURASLineas");
        // The texts cover a decimal comma, a leading space, no number at all and an exponent; the
        // last date is not a date. The function tests filter on these differences.
        struct { double n, l; const char *texto, *fecha; } rows[] = {
            {1, 1, "12,5 kg", "05/01/2024"}, {1, 2, " 7 unidades", "31/12/2023"}, {2, 1, "abc", "10/02/2024"},
            {3, 1, "1.5e2", "no"}};
        for (const auto &r : rows) {
            rs->AddNew();
            rs->setValue("NUMERO", r.n);
            rs->setValue("LINEA", r.l);
            rs->setValue("TEXTO", r.texto);
            rs->setValue("FECHA", r.fecha);
            rs->Update();
        }
        rs->Close();
        // DocuViene was not set above, so the rows hold its default 0. This leaves exactly one
        // Null, in the row of number 3, which later tests count on.
        db->Execute("UPDATE FACTURASLineas SET DocuViene = NULL WHERE NUMERO = 3");
    }
    DatabaseRef db;
};

TEST_F(SqlTest, ExecuteBindsParametersAndCountsRows)
{
    EXPECT_EQ(db->Execute("UPDATE FACTURASLineas SET DocuViene = 0 WHERE DocuViene IS NULL"), 1);
    EXPECT_EQ(db->recordsAffected(), 1);
    // The value looks like SQL but is bound, so it is stored as plain text, and the query below
    // reads it back unchanged. Number 1 has two lines, hence 2.
    EXPECT_EQ(db->Execute("UPDATE FACTURASLineas SET TEXTO = ? WHERE NUMERO = ?", {"x'); DROP TABLE x; --", 1}), 2);
    EXPECT_EQ(db->Execute("DELETE FROM FACTURASLineas WHERE NUMERO = :n", QVariantMap{{"n", 2}}), 1);
    // The map's key has no colon and its case does not matter: "NUM" supplies :num.
    auto rs = db->OpenRecordset("SELECT TEXTO FROM FACTURASLineas WHERE NUMERO = :num", RecordsetType::Snapshot,
                                QVariantMap{{"NUM", 1}});
    EXPECT_EQ(rs->recordCount(), 2);
    EXPECT_EQ(rs->value(0).toString(), "x'); DROP TABLE x; --");
    EXPECT_DAO_ERROR(db->Execute("SELECT * FROM FACTURASLineas"), err::SelectNotExecutable);
    EXPECT_DAO_ERROR(db->Execute("UPDATE NOEXISTE SET A = 1"), err::TableNotFound);
    EXPECT_DAO_ERROR(db->Execute("UPDATE FACTURASLineas SET TEXTO = ? WHERE NUMERO = ?", {"a"}),
                     err::TooFewParameters);
    // Giving both lines of number 1 the same LINEA breaks the key. The statement must fail as a
    // whole, so one row with LINEA 2 is still counted afterwards.
    EXPECT_DAO_ERROR(db->Execute("UPDATE FACTURASLineas SET LINEA = 1"), err::DuplicateKey);
    EXPECT_EQ(db->OpenRecordset("SELECT COUNT(*) FROM FACTURASLineas WHERE LINEA = 2", RecordsetType::Snapshot)
                  ->value(0).toInt(), 1);
}

TEST_F(SqlTest, TextIsStoredAsGivenWhateverItsLengthOrLetters)
{
    addTable(db, "TEXTOS", {{"N", FieldType::Double, 0}, {"T", FieldType::Memo, 0}}, {"N"});
    const QString largo = QString(256, u'x');
    // Where utf8 is null the expected bytes are worked out from the text itself. The lengths go
    // just past 256 characters, in one case with a euro sign that takes three bytes: 256 + 3 =
    // 259. The accented literal is split in two because the "a" after \xad would otherwise be read
    // as one more hex digit.
    const struct {
        QVariant texto;
        const char *utf8;
    } casos[] = {
        {QStringLiteral("Ferretería Sol"), "Ferreter\xc3\xad" "a Sol"},
        {QStringLiteral("0000000042"), "0000000042"},
        {QString(), ""}, // a Null string is stored empty, not Null
        {largo, nullptr},
        {QString(largo + u'y'), nullptr},
        {QString(largo + u'\u20ac'), nullptr},
    };
    auto rs = db->OpenRecordset("TEXTOS");
    for (int i = 0; i < int(std::size(casos)); ++i) {
        rs->AddNew();
        rs->setValue("N", i);
        rs->setValue("T", casos[i].texto);
        rs->Update();
        // And bound as a parameter, to the same row.
        EXPECT_EQ(db->Execute("UPDATE TEXTOS SET T = ? WHERE N = ?", {casos[i].texto, i}), 1);
    }
    for (int i = 0; i < int(std::size(casos)); ++i) {
        SCOPED_TRACE(i);
        // Asks for the storage class as well as the content: "0000000042" kept as a number would
        // lose its leading zeros.
        const QVariant tipo = db->Lookup("SELECT typeof(T) FROM TEXTOS WHERE N = ?", {i});
        EXPECT_EQ(tipo.toString(), "text");
        // The cast gives the bytes as they are in the file, so the comparison also covers the
        // encoding.
        const QByteArray guardado = db->Lookup("SELECT CAST(T AS BLOB) FROM TEXTOS WHERE N = ?", {i}).toByteArray();
        const QByteArray esperado =
            casos[i].utf8 ? QByteArray(casos[i].utf8) : casos[i].texto.toString().toUtf8();
        EXPECT_EQ(guardado, esperado);
    }
}

TEST_F(SqlTest, RegisteredFunctions)
{
    // VAL reads a leading number and takes only the dot as decimal sign: "12,5 kg" gives 12,
    // "1.5e2" gives 150, "abc" gives 0. ISNUMERIC does accept the comma and surrounding spaces,
    // but wants the whole text to be a number. DATEVALUE counts days with 31/12/1899 as 1, reads
    // "24" as 2024, and gives Null for a day that does not exist.
    struct Case {
        const char *expr;
        QVariant param;
        QVariant expected;
    } cases[] = {
        {"VAL(?)", "12,5 kg", 12.0},
        {"VAL(?)", " 7 unidades", 7.0},
        {"VAL(?)", "1.5e2", 150.0},
        {"VAL(?)", "-3.25x", -3.25},
        {"VAL(?)", "abc", 0.0},
        {"VAL(?)", "", 0.0},
        {"ISNUMERIC(?)", "12,5", 1},
        {"ISNUMERIC(?)", " 42 ", 1},
        {"ISNUMERIC(?)", "12 kg", 0},
        {"ISNUMERIC(?)", "", 0},
        {"ISNUMERIC(?)", QVariant(), 0},
        {"DATEVALUE(?)", "31/12/1899", 1.0},
        {"DATEVALUE(?)", "05/01/2024", 45296.0},
        {"DATEVALUE(?)", "5/1/24", 45296.0},
        {"DATEVALUE(?)", "32/01/2024", QVariant()},
        {"DATEVALUE(?)", QVariant(), QVariant()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.expr) + " " + c.param.toString().toStdString());
        // The expression becomes part of the statement while its argument is bound, so Null and
        // texts with any characters need no quoting.
        auto rs = db->OpenRecordset(QString("SELECT %1").arg(c.expr), RecordsetType::Snapshot, {c.param});
        if (!c.expected.isValid())
            EXPECT_FALSE(rs->value(0).isValid());
        else
            EXPECT_EQ(rs->value(0).toDouble(), c.expected.toDouble());
    }
    // Dates stored by the layer compare with DATEVALUE of a text.
    auto t = db->CreateTableDef("CON_FECHA");
    t->Fields().Append(t->CreateField("F", FieldType::Date));
    db->TableDefs().Append(t);
    auto rs = db->OpenRecordset("CON_FECHA");
    rs->AddNew();
    // The time matters: 15:30 puts the value after 45296 and before 45297, so a test for equality
    // with the day would miss it and the query uses a range that excludes its upper end.
    rs->setValue("F", QDateTime(QDate(2024, 1, 5), QTime(15, 30)));
    rs->Update();
    auto q = db->OpenRecordset("SELECT COUNT(*) FROM CON_FECHA WHERE F >= DATEVALUE('05/01/2024') AND "
                               "F < DATEVALUE('06/01/2024')", RecordsetType::Snapshot);
    EXPECT_EQ(q->value(0).toInt(), 1);
    // Both lines of number 1 pass: their dates are earlier and "12,5 kg" and " 7 unidades" are not
    // numeric. Number 2 is dated later, and the "no" of number 3 gives Null, which satisfies no
    // comparison.
    auto lines = db->OpenRecordset("SELECT NUMERO FROM FACTURASLineas WHERE DATEVALUE(FECHA) < DATEVALUE(?) "
                                   "AND ISNUMERIC(TEXTO) = 0 ORDER BY NUMERO", RecordsetType::Snapshot, {"01/02/2024"});
    EXPECT_EQ(lines->recordCount(), 2);
}

// What a window loaded is compared with what is stored by an image of the
// rows: any change of a value, a row added or gone changes it; a write that
// leaves every value as it was, or a number stored the other way, does not.
TEST_F(SqlTest, AnImageOfRowsChangesOnlyWithWhatTheyHold)
{
    // Each call begins with an empty array because AppendRows adds to what it is given. The ORDER
    // BY keeps the row order fixed, so two images can differ only by content.
    const auto huella = [&] {
        QByteArray filas;
        db->AppendRows(filas, "SELECT * FROM FACTURASLineas WHERE NUMERO = ? ORDER BY LINEA", {1});
        return filas;
    };
    const QByteArray antes = huella();
    // cambia says whether the image must differ after the change; deshace restores the rows, and
    // is null when the image should not have moved. Writing 0.0 over 0 counts as no change, while
    // 1e-300 does, however small. Deleting number 2 touches no row of the image, which covers
    // number 1 only.
    struct Caso {
        const char *cambio, *deshace;
        bool cambia;
    } casos[] = {
        {"UPDATE FACTURASLineas SET TEXTO = 'otro' WHERE NUMERO = 1 AND LINEA = 1",
         "UPDATE FACTURASLineas SET TEXTO = '12,5 kg' WHERE NUMERO = 1 AND LINEA = 1", true},
        {"UPDATE FACTURASLineas SET TEXTO = TEXTO WHERE NUMERO = 1", nullptr, false},
        {"UPDATE FACTURASLineas SET DocuViene = NULL WHERE NUMERO = 1 AND LINEA = 2",
         "UPDATE FACTURASLineas SET DocuViene = 0 WHERE NUMERO = 1 AND LINEA = 2", true},
        {"UPDATE FACTURASLineas SET DocuViene = 0.0 WHERE NUMERO = 1", nullptr, false},
        {"UPDATE FACTURASLineas SET DocuViene = 1e-300 WHERE NUMERO = 1 AND LINEA = 2",
         "UPDATE FACTURASLineas SET DocuViene = 0 WHERE NUMERO = 1 AND LINEA = 2", true},
        {"INSERT INTO FACTURASLineas (NUMERO, LINEA, TEXTO) VALUES (1, 3, '')",
         "DELETE FROM FACTURASLineas WHERE NUMERO = 1 AND LINEA = 3", true},
        {"DELETE FROM FACTURASLineas WHERE NUMERO = 2", nullptr, false},
        {"UPDATE FACTURASLineas SET FECHA = '' WHERE NUMERO = 1 AND LINEA = 1",
         "UPDATE FACTURASLineas SET FECHA = '05/01/2024' WHERE NUMERO = 1 AND LINEA = 1", true},
    };
    for (const Caso &c : casos) {
        db->Execute(c.cambio);
        EXPECT_EQ(huella() != antes, c.cambia) << c.cambio;
        if (c.deshace)
            db->Execute(c.deshace);
        // Checked after each case, so a row not restored exactly is reported here and not in the
        // next case.
        EXPECT_EQ(huella(), antes) << c.cambio;
    }
    // Rows told apart only by where a value ends do not read the same.
    db->Execute("UPDATE FACTURASLineas SET TEXTO = 'ab', FECHA = 'c' WHERE NUMERO = 1 AND LINEA = 1");
    // "ab" with "c" and "a" with "bc" join to the same letters. The image must therefore mark
    // where each value ends.
    const QByteArray partida = huella();
    db->Execute("UPDATE FACTURASLineas SET TEXTO = 'a', FECHA = 'bc' WHERE NUMERO = 1 AND LINEA = 1");
    EXPECT_NE(huella(), partida);
    QByteArray filas;
    EXPECT_DAO_ERROR(db->AppendRows(filas, "DELETE FROM FACTURASLineas"), err::InvalidOperation);
}

// A lookup of one value gives what a recordset's first field would.
TEST_F(SqlTest, ALookupGivesTheFirstValueAsARecordsetWould)
{
    // Among them are a stored Null, a sum over no rows, which gives one row with Null, and a query
    // with no rows at all. In these three a lookup gives an invalid value.
    const char *consultas[] = {
        "SELECT TEXTO FROM FACTURASLineas WHERE NUMERO = 1 ORDER BY LINEA",
        "SELECT LINEA FROM FACTURASLineas WHERE NUMERO = 1 ORDER BY LINEA DESC",
        "SELECT DocuViene FROM FACTURASLineas WHERE NUMERO = 3",
        "SELECT SUM(LINEA) FROM FACTURASLineas",
        "SELECT SUM(LINEA) FROM FACTURASLineas WHERE NUMERO = 99",
        "SELECT COUNT(*) FROM FACTURASLineas",
        "SELECT TEXTO FROM FACTURASLineas WHERE NUMERO = 99",
        "SELECT TEXTO || '!' FROM FACTURASLineas WHERE NUMERO = 2",
    };
    // A text made of digits must come back as the text "0042", not as the number 42.
    db->Execute("UPDATE FACTURASLineas SET TEXTO = '0042' WHERE NUMERO = 1 AND LINEA = 1");
    for (const char *sql : consultas) {
        auto rs = db->OpenRecordset(sql, RecordsetType::Snapshot);
        const QVariant esperado = rs->eof() ? QVariant() : rs->value(0);
        const QVariant v = db->Lookup(sql);
        EXPECT_EQ(v.isValid(), esperado.isValid() && !esperado.isNull()) << sql;
        // Types are compared separately because QVariant finds 2 and 2.0 equal.
        EXPECT_EQ(v.metaType(), esperado.metaType()) << sql;
        EXPECT_EQ(v, esperado) << sql;
    }
    EXPECT_EQ(db->Lookup("SELECT TEXTO FROM FACTURASLineas WHERE NUMERO = ? AND LINEA = ?", {1, 1}), QVariant("0042"));
    EXPECT_DAO_ERROR(db->Lookup("DELETE FROM FACTURASLineas"), err::InvalidOperation);
}

// A query's columns take the type and size of the fields they come from,
// those of each of the tables it joins, names with accents among them; an
// expression is typed by its values.
TEST_F(SqlTest, AQuerysColumnsAreTypedByTheFieldsTheyComeFrom)
{
    addTable(db, "CUOTAS", {{"AÑO", FieldType::Integer, 0}, {"Descripción", FieldType::Text, 12}}, {"AÑO"});
    db->Execute("INSERT INTO CUOTAS (AÑO, Descripción) VALUES (1, 'primera')");
    for (const auto tipo : {RecordsetType::Snapshot, RecordsetType::Dynaset}) {
        // AÑO is 1 and matches the two lines of number 1, so two rows are expected, both joined to
        // the same CUOTAS row.
        auto rs = db->OpenRecordset("SELECT c.AÑO, c.Descripción, f.TEXTO, f.LINEA, c.AÑO + 1 AS SIGUIENTE "
                                    "FROM CUOTAS c JOIN FACTURASLineas f ON f.NUMERO = c.AÑO ORDER BY f.LINEA",
                                    tipo);
        ASSERT_EQ(rs->recordCount(), 2);
        EXPECT_EQ(rs->fieldType(0), FieldType::Integer);
        // Found by "año" although the field is AÑO: ignoring case has to work for Ñ as well as for
        // plain letters. An Integer field gives a 16-bit value.
        EXPECT_EQ(rs->value(QStringLiteral("año")).metaType(), QMetaType::fromType<qint16>());
        EXPECT_EQ(rs->fieldType(1), FieldType::Text);
        // The 12 comes from CUOTAS and the 30 below from the invoice lines, so each column must be
        // traced to its own table.
        EXPECT_EQ(rs->fieldSize(1), 12);
        EXPECT_EQ(rs->value(QStringLiteral("DESCRIPCIÓN")).toString(), QStringLiteral("primera"));
        EXPECT_EQ(rs->fieldSize(2), 30);
        EXPECT_EQ(rs->fieldType(3), FieldType::Double);
        EXPECT_EQ(rs->value(QStringLiteral("SIGUIENTE")).toInt(), 2);
    }
}

TEST_F(SqlTest, DynasetWritesToItsTableSnapshotDoesNot)
{
    // The descending order makes LINEA 2 the first row, the one edited; MoveNext then reaches
    // LINEA 1, which is deleted.
    auto dyn = db->OpenRecordset("SELECT FACTURASLineas.* FROM FACTURASLineas WHERE NUMERO = ? ORDER BY LINEA DESC",
                                 RecordsetType::Dynaset, {1});
    ASSERT_EQ(dyn->recordCount(), 2);
    EXPECT_EQ(dyn->fieldCount(), 5); // the hidden version column stays hidden
    EXPECT_EQ(dyn->value("LINEA").toDouble(), 2);
    dyn->Edit();
    dyn->setValue("TEXTO", "cambiado");
    // The field holds 30 characters and 31 are refused at once. The edit goes on with the value
    // set before, and Update stores "cambiado".
    EXPECT_DAO_ERROR(dyn->setValue("TEXTO", QString(31, 'x')), err::FieldTooSmall);
    dyn->Update();
    dyn->MoveNext();
    dyn->Delete();
    dyn->AddNew();
    // Number 9 does not satisfy the query's condition, yet the added row belongs to this dynaset:
    // 2 - 1 + 1 = 2 rows.
    dyn->setValue("NUMERO", 9);
    dyn->setValue("LINEA", 1);
    dyn->Update();
    EXPECT_EQ(dyn->recordCount(), 2);

    // A separate recordset on the table itself shows that the changes were written and do not just
    // live in the dynaset.
    auto check = db->OpenRecordset("FACTURASLineas");
    check->setIndex("FACTURASLineasIndice");
    check->Seek("=", {1, 2});
    EXPECT_EQ(check->value("TEXTO").toString(), "cambiado");
    check->Seek("=", {1, 1});
    EXPECT_TRUE(check->noMatch());
    check->Seek("=", {9, 1});
    ASSERT_FALSE(check->noMatch());
    EXPECT_EQ(check->value("DocuViene"), QVariant(0.0)); // defaults apply to rows a dynaset adds

    auto snap = db->OpenRecordset("SELECT * FROM FACTURASLineas", RecordsetType::Snapshot);
    EXPECT_DAO_ERROR(snap->Edit(), err::ReadOnlyRecordset);
    EXPECT_DAO_ERROR(snap->AddNew(), err::ReadOnlyRecordset);
    // Opening a grouped query as a dynaset is allowed, but its rows stand for several table rows,
    // so editing is refused.
    auto joined = db->OpenRecordset("SELECT NUMERO, COUNT(*) FROM FACTURASLineas GROUP BY NUMERO",
                                    RecordsetType::Dynaset);
    EXPECT_DAO_ERROR(joined->Edit(), err::ReadOnlyRecordset);
    EXPECT_DAO_ERROR(snap->Seek("=", {1}), err::NotSupported);
    // The table now has 4 - 1 + 1 = 4 rows; its name is accepted in lower case.
    auto table = db->OpenRecordset("facturaslineas", RecordsetType::Dynaset);
    EXPECT_EQ(table->recordCount(), 4);
}

TEST_F(SqlTest, AQueryOpenedAgainFollowsItsTableAndItsFile)
{
    // The text stays identical through the whole test, so a statement or column list kept from one
    // opening would be met again by the next.
    const QString query = QStringLiteral("SELECT * FROM FACTURASLineas WHERE NUMERO = ? ORDER BY LINEA");
    auto names = [&](RecordsetType type) {
        auto rs = db->OpenRecordset(query, type, {1});
        QStringList out;
        for (int i = 0; i < rs->fieldCount(); ++i)
            out << rs->fieldName(i);
        return out;
    };
    const QStringList before = {"NUMERO", "LINEA", "TEXTO", "FECHA", "DocuViene"};
    for (const RecordsetType type : {RecordsetType::Snapshot, RecordsetType::Dynaset})
        EXPECT_EQ(names(type), before);

    // A field appended, then one dropped: the same text reads the table as it is.
    auto table = db->TableDefs()["FACTURASLineas"];
    table->Fields().Append(table->CreateField("EXTRA", FieldType::Text, 10));
    for (const RecordsetType type : {RecordsetType::Snapshot, RecordsetType::Dynaset})
        EXPECT_EQ(names(type), before + QStringList{"EXTRA"});
    // The value goes in through a dynaset opened after the field was added, and must still be
    // found under its name once FECHA is dropped and EXTRA moves up a place.
    auto dyn = db->OpenRecordset(query, RecordsetType::Dynaset, {1});
    dyn->Edit();
    dyn->setValue("EXTRA", "nuevo");
    dyn->Update();
    db->TableDefs()["FACTURASLineas"]->Fields().Delete("FECHA");
    const QStringList after = {"NUMERO", "LINEA", "TEXTO", "DocuViene", "EXTRA"};
    for (const RecordsetType type : {RecordsetType::Snapshot, RecordsetType::Dynaset}) {
        EXPECT_EQ(names(type), after);
        EXPECT_EQ(db->OpenRecordset(query, type, {1})->value("EXTRA").toString(), "nuevo");
    }

    // In a unit with a file whose table has the same name, and after it.
    auto other = ws().CreateDatabase(dir() + "/A.MDB"); // runs the unit; this file is attached to it
    // This table is left empty, so the row count tells which file answered: 2 from one, 0 from the
    // other.
    addTable(other, "FACTURASLineas", {{"NUMERO", FieldType::Double, 0}, {"LINEA", FieldType::Double, 0}});
    auto rows = [&](const DatabaseRef &d) { return d->OpenRecordset(query, RecordsetType::Snapshot, {1})->recordCount(); };
    // The second round meets whatever the first one kept. Each round counts inside the unit and
    // again after the commit, when both files are back to being read outside it.
    for (int round = 0; round < 2; ++round) {
        UnitOfWork unit({other, db});
        EXPECT_EQ(rows(db), 2);
        EXPECT_EQ(rows(other), 0);
        unit.commit();
        EXPECT_EQ(rows(db), 2);
        EXPECT_EQ(rows(other), 0);
    }

    // Queries with their values in the text, more than are kept.
    for (int i = 0; i < 600; ++i) {
        // 300 different texts are opened twice, the second time 300 openings later. A result taken
        // from another text would show at once: for i = 305 the value must be 4 + 5 = 9.
        auto rs = db->OpenRecordset(QStringLiteral("SELECT COUNT(*) + %1 FROM FACTURASLineas").arg(i % 300),
                                    RecordsetType::Snapshot);
        ASSERT_EQ(rs->value(0).toInt(), 4 + i % 300) << i;
    }
}

TEST_F(SqlTest, AQueryReadsTheLayoutAnotherProcessLeftOnItsOwnAndOnAUnitsConnection)
{
    // On the file's own connection, and attached to another file's in a unit,
    // where the statements stay between units.
    auto other = ws().CreateDatabase(dir() + "/A.MDB");
    // Changes the table from a separate process and waits for it to end. An ASSERT inside a lambda
    // leaves only the lambda, so the caller has to ask HasFatalFailure before going on.
    const auto layout = [&](const QStringList &args) {
        QProcess p;
        p.start(QStringLiteral(TORVEX_LAYOUT_HELPER), QStringList{db->name(), "T"} + args);
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    };
    for (const bool inUnit : {false, true}) {
        SCOPED_TRACE(inUnit ? "unit" : "own");
        addTable(db, "T", {{"K", FieldType::Long, 0}, {"A", FieldType::Text, 5}, {"B", FieldType::Text, 5},
                           {"C", FieldType::Text, 5}});
        db->Execute("INSERT INTO T (K, A, B, C) VALUES (1, 'a', 'b', 'c')");
        // Each field's name with its value, as a snapshot and as a dynaset.
        const auto read = [&]() {
            // Holds a unit only on the second pass, so the same reading code covers both kinds of
            // connection. It stays open over both recordsets and is committed before returning.
            std::optional<UnitOfWork> unit;
            if (inUnit)
                unit.emplace(std::vector<DatabaseRef>{other, db});
            QStringList out;
            for (const RecordsetType type : {RecordsetType::Snapshot, RecordsetType::Dynaset}) {
                auto rs = db->OpenRecordset("SELECT * FROM T", type);
                QStringList row;
                for (int i = 0; i < rs->fieldCount(); ++i)
                    row << rs->fieldName(i) + "=" + rs->value(i).toString();
                out << row.join(' ');
            }
            if (unit)
                unit->commit();
            return out;
        };
        // The steps build on each other. The first changes nothing and just reads, so that there
        // is something to keep before the layout moves. Dropping B and adding D brings the count
        // back to four fields, which a check of the number of columns alone would not notice.
        const struct {
            QStringList change;
            QString expected;
        } steps[] = {
            {{}, "K=1 A=a B=b C=c"},
            {{"drop", "B"}, "K=1 A=a C=c"},
            {{"add", "D", "d"}, "K=1 A=a C=c D=d"},
            {{"drop", "A"}, "K=1 C=c D=d"},
        };
        for (const auto &step : steps) {
            if (!step.change.isEmpty()) {
                layout(step.change);
                if (HasFatalFailure())
                    return;
            }
            // The same line is expected twice, once from the snapshot and once from the dynaset.
            EXPECT_EQ(read(), QStringList({step.expected, step.expected})) << step.change.join(' ').toStdString();
        }
        // A copy of every field inside a save takes the new one too.
        {
            UnitOfWork unit(std::vector<DatabaseRef>{other, db});
            auto from = db->OpenRecordset("SELECT * FROM T", RecordsetType::Snapshot);
            auto to = db->OpenRecordset("T", RecordsetType::Table);
            to->AddNew();
            // The first field is the key and gets 2, as copying its 1 would repeat it. The others
            // are copied by name, D included, which only the helper process added.
            for (int i = 0; i < from->fieldCount(); ++i)
                to->setValue(from->fieldName(i), i == 0 ? QVariant(2) : from->value(i));
            to->Update();
            unit.commit();
        }
        EXPECT_EQ(db->OpenRecordset("SELECT D FROM T WHERE K = 2", RecordsetType::Snapshot)->value(0).toString(), "d");
        // The table has to go because the next pass creates it again under the same name.
        db->TableDefs().Delete("T");
    }
}

TEST_F(SqlTest, AFieldAddedAndRolledBackIsNotTakenForAnotherProcesssChange)
{
    addTable(db, "T", {{"K", FieldType::Long, 0}, {"A", FieldType::Text, 5}});
    db->Execute("INSERT INTO T (K, A) VALUES (1, 'a')");
    {
        // This unit is never committed, so leaving the block undoes the new field X.
        UnitOfWork unit(db);
        auto td = db->TableDefs()["T"];
        td->Fields().Append(td->CreateField("X", FieldType::Text, 5));
    } // rolled back
    // Another workstation's change takes the same place in the file's count.
    QProcess p;
    // The helper adds Y once X has been undone. If the definition read inside the unit were still
    // taken as current, the list below would show X and lack Y.
    p.start(QStringLiteral(TORVEX_LAYOUT_HELPER), {db->name(), "T", "add", "Y", "y"});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    QStringList fields;
    for (const FieldPtr &f : db->TableDefs()["T"]->Fields())
        fields << f->name();
    EXPECT_EQ(fields, QStringList({"K", "A", "Y"}));
    auto rs = db->OpenRecordset("T", RecordsetType::Table);
    EXPECT_EQ(rs->value("Y").toString(), "y");
}

// Calls the matcher directly, so a failure here points to the comparison itself and not to the way
// queries use it.
TEST(Like, ComparesAsTheFilesOrderText)
{
    // An escape of 0 means the pattern has none. An underscore stands for exactly one character
    // and a percent sign for any number, even zero: "P_z" asks for three characters and cannot
    // match "Pérez", while "a%%%b%" matches "ab".
    struct Case {
        const char *texto, *patron;
        char escape;
        bool coincide;
    } cases[] = {
        {"García López", "%garcia%", 0, true},      // case and accents ignored
        {"GARCÍA", "garcía", 0, true},
        {"Muñoz", "%MUÑ%", 0, true},                // ñ folds with Ñ
        {"Muñoz", "%mun%", 0, false},               // but stays apart from n
        {"Ñandú", "ñandu", 0, true},
        {"Pérez", "P_rez", 0, true},
        {"Pérez", "P_z", 0, false},
        {"50% dto", "%50!%%", '!', true},           // escaped wildcards are themselves
        {"500 dto", "%50!%%", '!', false},
        {"a_b", "a!_b", '!', true},
        {"axb", "a!_b", '!', false},
        {"O'Hara", "%o'h%", 0, true},
        {"abc", "%", 0, true},
        {"", "%", 0, true},
        {"", "_", 0, false},
        {"aaab", "%a%b", 0, true},
        {"ab", "a%%%b%", 0, true},
        {"abc", "abc!", '!', false},                // a pattern ending in its escape matches nothing
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.texto) + " LIKE " + c.patron);
        // The tables are UTF-8 literals, so they are converted explicitly; otherwise an accented
        // letter would count as two characters and "P_rez" would fail.
        EXPECT_EQ(Collation::like(Collation::Kind::Spanish, QString::fromUtf8(c.texto), QString::fromUtf8(c.patron),
                                  c.escape ? QChar(c.escape) : QChar()),
                  c.coincide);
    }
}

TEST_F(SqlTest, LikeInQueriesIgnoresCaseAndAccentsWithBoundPatterns)
{
    db->Execute("UPDATE FACTURASLineas SET TEXTO = ? WHERE NUMERO = 2", {"Camión ÑANDÚ"});
    // Gives the count as a number, and passes on the errors of the query, which the last check
    // relies on.
    const auto cuenta = [this](const QString &sql, const Params &p) {
        return db->OpenRecordset(sql, RecordsetType::Snapshot, p)->value(0).toInt();
    };
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM FACTURASLineas WHERE TEXTO LIKE ?", {"%camion ñ%"}), 1);
    // In the C++ literal each backslash is doubled: the pattern is a real percent sign anywhere in
    // the text, and no row has one.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM FACTURASLineas WHERE TEXTO LIKE ? ESCAPE '\\'", {"%\\%%"}), 0);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM FACTURASLineas WHERE TEXTO LIKE ?", {"%"}), 4);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM FACTURASLineas WHERE DocuViene LIKE ?", {"%"}), 3); // NULL never matches
    // An escape must be a single character; two are reported as a syntax error.
    EXPECT_DAO_ERROR(cuenta("SELECT COUNT(*) FROM FACTURASLineas WHERE TEXTO LIKE ? ESCAPE 'ab'", {"a"}),
                     err::SqlSyntax);
}

// The rows of another file of the layer in one statement: each field from the
// source field of its name, a computed one, or its default; a repeated key
// and a Null in the key left out; a field that could refuse a value refuses
// the whole append before anything is written.
class AppendFromTest : public DaoTest {};

TEST_F(AppendFromTest, AppendsAnotherFilesRowsByFieldName)
{
    const QString carpeta = dir();
    DatabaseRef origen = ws().CreateDatabase(carpeta + "/ANTES.MDB");
    // The false makes the key index accept repeats, which lets the source hold two rows with "A"
    // and one without a code.
    addTable(origen, "T", {{"COD", FieldType::Text, 5}, {"IMPORTE", FieldType::Double, 0},
                                       {"SOLO", FieldType::Text, 9}, {"LARGO", FieldType::Text, 20}},
                         {"COD"}, false);
    for (const auto &[cod, importe] : std::vector<std::pair<QVariant, double>>{
             {"A", 1.5}, {"B", 2.0}, {"A", 9.0}, {QVariant(), 4.0}}) {
        auto rs = origen->OpenRecordset("T", RecordsetType::Table);
        rs->AddNew();
        rs->setValue("COD", cod);
        rs->setValue("IMPORTE", importe);
        rs->setValue("SOLO", "x");
        rs->Update();
        rs->Close();
    }
    DatabaseRef nueva = ws().CreateDatabase(carpeta + "/NUEVA.MDB");
    // Differs from the source on purpose: names in another case, DOBLE and NUEVO that the source
    // lacks, and no place for SOLO and LARGO, which are left behind. Its index does refuse
    // repeats.
    addTable(nueva, "t", {{"cod", FieldType::Text, 5}, {"Importe", FieldType::Double, 0},
                                      {"DOBLE", FieldType::Double, 0}, {"NUEVO", FieldType::Double, 0}},
                         {"cod"}, true);
    // Starts at a value that no count can have, so the 2 checked below must have been written by
    // the call.
    qint64 rechazadas = -1;
    // The computed field reads the source row as "o". Of the four rows, A with 1.5 and B go in;
    // the second A and the Null code are counted as rejected.
    EXPECT_EQ(nueva->AppendFrom("T", *origen, "t", {{"doble", "o.IMPORTE * 2"}}, rechazadas), 2);
    EXPECT_EQ(rechazadas, 2);
    auto rs = nueva->OpenRecordset("SELECT cod, Importe, DOBLE, NUEVO FROM t ORDER BY cod", RecordsetType::Snapshot);
    QStringList filas;
    for (; !rs->eof(); rs->MoveNext())
        filas << QStringLiteral("%1|%2|%3|%4").arg(rs->value(0).toString()).arg(rs->value(1).toDouble())
                     .arg(rs->value(2).toDouble()).arg(rs->value(3).toDouble());
    rs->Close();
    // DOBLE is twice the amount, 1.5 giving 3, and NUEVO has neither a source nor an expression,
    // so it takes its default 0.
    EXPECT_EQ(filas, QStringList({"A|1.5|3|0", "B|2|4|0"}));

    // A text wider than its new field could be refused: nothing is written.
    DatabaseRef estrecha = ws().CreateDatabase(carpeta + "/ESTRECHA.MDB");
    // LARGO goes from 20 characters to 10. The source never gave it a value, so the refusal comes
    // from the definitions and not from the rows.
    addTable(estrecha, "T", {{"COD", FieldType::Text, 5}, {"LARGO", FieldType::Text, 10}}, {"COD"}, true);
    EXPECT_DAO_ERROR(estrecha->AppendFrom("T", *origen, "T", {}, rechazadas), err::InvalidOperation);
    EXPECT_DAO_ERROR(estrecha->AppendFrom("T", *origen, "NOESTA", {}, rechazadas), err::TableNotFound);
    EXPECT_EQ(estrecha->OpenRecordset("SELECT COUNT(*) FROM T", RecordsetType::Snapshot)->value(0).toInt(), 0);
}

// A file larger than SQLite's own 2 MiB of pages, read through twice: read
// again from the file, unless its connection keeps enough of its pages; a
// later, smaller request does not give them up.
TEST_F(SqlTest, KeepPagesHoldsAFileReadAgainInMemory)
{
    // Installed before the file is opened, since the page counts used below come from it.
    torvex::test::FailingVfs::install();
    const QString ruta = dir() + "/GRANDE.MDB";
    {
        auto g = ws().CreateDatabase(ruta);
        addTable(g, "G", {{"TEXTO", FieldType::Text, 250}});
        // 12000 rows of 240 digits are 2,880,000 bytes, above the 2,097,152 of 2 MiB and well
        // below the 8192 KiB requested later.
        g->Execute("INSERT INTO G (TEXTO) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                   "WHERE i < 12000) SELECT printf('%0240d', i) FROM n");
        g->Close();
    }
    // kib lists the requests made in turn. With 8192 followed by 64 the larger one must stay in
    // force, so nothing is read again.
    struct Case {
        std::vector<int> kib;
        bool leidaDeNuevo;
    } cases[] = {{{}, true}, {{8192}, false}, {{8192, 64}, false}};
    for (const Case &c : cases) {
        // Opened anew for each case, so that pages kept by the previous one do not count.
        auto g = ws().OpenDatabase(ruta);
        for (int kib : c.kib)
            g->KeepPages(kib);
        const auto recorre = [&] {
            // The pattern starts with a wildcard, so the whole table is read. Of the numbers up to
            // 9999, 10000 - 9^4 = 3439 contain a 7; from 10000 to 11999 there are 2 * 271 = 542
            // more, in all 3981.
            EXPECT_EQ(g->OpenRecordset("SELECT COUNT(*) FROM G WHERE TEXTO LIKE '%7%'", RecordsetType::Snapshot)
                          ->value(0).toInt(), 3981);
        };
        recorre();
        // Taken after the first pass, which has to read the file in any case; the difference is
        // what the second pass alone had to fetch.
        const long long antes = torvex::test::FailingVfs::pagesRead("/grande.mdb");
        recorre();
        const long long deNuevo = torvex::test::FailingVfs::pagesRead("/grande.mdb") - antes;
        EXPECT_EQ(deNuevo > 0, c.leidaDeNuevo) << c.kib.size() << " requests, " << deNuevo << " pages read again";
        g->Close();
        EXPECT_DAO_ERROR(g->KeepPages(8192), err::ObjectClosed);
    }
}

} // namespace
} // namespace torvex::dao::test
