/*
 * Checks how a recordset moves, seeks, edits and reports errors over a real database file. The
 * fixture builds one stock table with a three-field index and six rows added out of order, and
 * leaves the recordset positioned by that index, so most tests only seek or walk and compare the
 * joined key. Tests that need other column types or null keys create their own tables in the same
 * database. A recordset has at most one pending add or edit, which setValue fills and Update or
 * CancelUpdate ends, and several tests depend on what a refused call leaves behind.
 */
#include "DaoFixture.h"

namespace torvex::dao::test {
namespace {

class RecordsetTest : public DaoTest {
protected:
    void SetUp() override
    {
        db = ws().CreateDatabase(dir() + "/STOCK.MDB");
        addTable(db, "STOCK",
                 {{"ARTICULO", FieldType::Text, 10}, {"ALMACEN", FieldType::Text, 4}, {"LOTE", FieldType::Text, 6},
                  {"CANTIDAD", FieldType::Double, 0}},
                 {"ARTICULO", "ALMACEN", "LOTE"}, true, "STOCKINDICE");
        // The table was created as "STOCK" and is opened as "stock", so this also needs table
        // names to match without regard to case; setIndex below does the same for the index name.
        rs = db->OpenRecordset("stock");
        rs->setLockEdits(false);
        // Inserted out of order and in mixed case.
        const char *rows[][3] = {{"b", "0002", "L1"}, {"A", "0001", "L2"}, {"a", "0001", "l1"},
                                 {"B", "0001", "L1"}, {"a", "0002", "L1"}, {"C", "0001", "L1"}};
        // Numbers the rows in insertion order, so B/0001/L1, the fourth, holds 4.
        // AnEditKnowsWhetherItChangesTheRow relies on that value, so adding a row above it breaks
        // that test.
        double n = 1;
        for (const auto &r : rows) {
            rs->AddNew();
            rs->setValue("ARTICULO", r[0]);
            rs->setValue("ALMACEN", r[1]);
            rs->setValue("LOTE", r[2]);
            rs->setValue("CANTIDAD", n++);
            rs->Update();
        }
        // Chosen only after the rows are in; from here on moves and seeks follow the key instead
        // of the order of insertion.
        rs->setIndex("StockIndice");
    }
    // Joins the three key fields by position and keeps the stored case, which lets a test tell
    // "a/0001/l1" from "A/0001/L2" although the index treats both letters alike.
    QString key() const
    {
        return rs->value(0).toString() + "/" + rs->value(1).toString() + "/" + rs->value(2).toString();
    }
    // Leaves the recordset at eof, so a caller must move or seek before it reads a value again.
    QStringList walk()
    {
        QStringList out;
        for (rs->MoveFirst(); !rs->eof(); rs->MoveNext())
            out << key();
        return out;
    }
    DatabaseRef db;
    RecordsetRef rs;
};

TEST_F(RecordsetTest, MovesFollowTheIndexWithoutRegardToCase)
{
    // "a" and "A" compare equal, so LOTE decides between a/0001/l1, inserted third, and A/0001/L2,
    // inserted second.
    EXPECT_EQ(walk(), QStringList({"a/0001/l1", "A/0001/L2", "a/0002/L1", "B/0001/L1", "b/0002/L1", "C/0001/L1"}));
    rs->MoveLast();
    EXPECT_EQ(key(), "C/0001/L1");
    rs->MovePrevious();
    EXPECT_EQ(key(), "b/0002/L1");
    rs->MoveFirst();
    // Stepping back from the first record is allowed once and reaches bof, where there is nothing
    // to read. A second step back raises an error, and MoveNext from bof returns to the first
    // record.
    rs->MovePrevious();
    EXPECT_TRUE(rs->bof());
    EXPECT_DAO_ERROR(rs->value(0), err::NoCurrentRecord);
    EXPECT_DAO_ERROR(rs->MovePrevious(), err::NoCurrentRecord);
    rs->MoveNext();
    EXPECT_EQ(key(), "a/0001/l1");
    EXPECT_EQ(rs->recordCount(), 6);
}

TEST_F(RecordsetTest, SeekOnAThreeFieldKey)
{
    // The values may be fewer than the index has fields, and then compare as a prefix: ">" with
    // {"A"} passes over the three A records to B/0001/L1, while "<" with {"B"} stops at a/0002/L1.
    // Text compares character by character, so "L15" lies between "L1" and "L2" and ">=" lands on
    // A/0001/L2.
    struct Case {
        const char *op;
        QVariantList values;
        const char *found; // nullptr: NoMatch
    } cases[] = {
        {"=", {"A", "0001", "L1"}, "a/0001/l1"},
        {"=", {"b", "0001", "l1"}, "B/0001/L1"},
        {"=", {"A", "0001", "L3"}, nullptr},
        {"=", {"a"}, "a/0001/l1"},             // fewer values: the first with that prefix
        {"=", {"A", "0002"}, "a/0002/L1"},
        {">=", {"A", "0001", "L15"}, "A/0001/L2"},
        {">=", {"B"}, "B/0001/L1"},
        {">", {"a", "0001", "L1"}, "A/0001/L2"},
        {">", {"A"}, "B/0001/L1"},
        {">", {"c", "9999", "Z"}, nullptr},
        {"<=", {"B", "0001", "L9"}, "B/0001/L1"},
        {"<=", {"a"}, "a/0002/L1"},            // the last with that prefix
        {"<", {"B"}, "a/0002/L1"},
        {"<", {"a", "0001", "L1"}, nullptr},
        {"<", {"ZZ"}, "C/0001/L1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + QVariant(c.values).toStringList().join(",").toStdString());
        rs->Seek(c.op, c.values);
        if (c.found) {
            ASSERT_FALSE(rs->noMatch());
            EXPECT_EQ(key(), c.found);
        } else {
            EXPECT_TRUE(rs->noMatch());
            // A failed seek does not fall back to the record found by the case before: there is no
            // current record until the next successful move or seek.
            EXPECT_DAO_ERROR(rs->value(0), err::NoCurrentRecord);
        }
    }
    // Walking on from a seek follows the index.
    rs->Seek(">=", {"B"});
    rs->MoveNext();
    EXPECT_EQ(key(), "b/0002/L1");
}

TEST_F(RecordsetTest, SeekErrors)
{
    rs->setIndex("");
    // Seek compares against the current index, so without one it fails before any value matters.
    EXPECT_DAO_ERROR(rs->Seek("=", {"A"}), err::NoCurrentIndex);
    EXPECT_DAO_ERROR(rs->setIndex("NOEXISTE"), err::ItemNotFound);
    rs->setIndex("stockindice");
    // Four values for an index of three fields, and on the next line an operator Seek does not
    // know, raise the same error.
    EXPECT_DAO_ERROR(rs->Seek("=", {"A", "1", "2", "3"}), err::InvalidOperation);
    EXPECT_DAO_ERROR(rs->Seek("~", {"A"}), err::InvalidOperation);
    auto nums = db->CreateTableDef("N");
    nums->Fields().Append(nums->CreateField("V", FieldType::Double));
    auto ix = nums->CreateIndex("NI");
    ix->Fields().Append(ix->CreateField("V"));
    nums->Indexes().Append(ix);
    db->TableDefs().Append(nums);
    auto n = db->OpenRecordset("N");
    n->setIndex("NI");
    // The key field is a Double, so a seek value must convert to a number; "abc" cannot, and that
    // is an error rather than a mere NoMatch.
    EXPECT_DAO_ERROR(n->Seek("=", {"abc"}), err::TypeMismatchInCriteria);
}

TEST_F(RecordsetTest, NullKeysSortFirstAndAreWalkedPast)
{
    auto td = db->CreateTableDef("NULOS");
    td->Fields().Append(td->CreateField("K1", FieldType::Text, 5));
    td->Fields().Append(td->CreateField("K2", FieldType::Long));
    auto ix = td->CreateIndex("NI");
    ix->Fields().Append(ix->CreateField("K1"));
    ix->Fields().Append(ix->CreateField("K2"));
    td->Indexes().Append(ix);
    db->TableDefs().Append(td);
    auto n = db->OpenRecordset("NULOS");
    // The pair of null and 2 appears twice on purpose: this index accepts duplicates and null
    // keys, and the walks must return both copies.
    const QVariant rows[][2] = {{"b", 1}, {QVariant(), 2}, {"a", QVariant()}, {QVariant(), QVariant()},
                                {"a", 1},  {QVariant(), 2}, {"b", QVariant()}};
    for (const auto &r : rows) {
        n->AddNew();
        n->setValue(0, r[0]);
        n->setValue(1, r[1]);
        n->Update();
    }
    n->setIndex("NI");
    // Writes a null as "-", so "-2" means a null K1 with K2 equal to 2, not a negative number.
    auto show = [&] {
        return (n->value(0).isValid() ? n->value(0).toString() : "-") + (n->value(1).isValid() ? n->value(1).toString() : "-");
    };
    QStringList fwd, back;
    for (n->MoveFirst(); !n->eof(); n->MoveNext())
        fwd << show();
    // Walking backwards has to pass through the nulls at the front and reach bof after them;
    // reversed, the result must equal the forward walk, with no row skipped or repeated.
    for (n->MoveLast(); !n->bof(); n->MovePrevious())
        back << show();
    EXPECT_EQ(fwd, QStringList({"--", "-2", "-2", "a-", "a1", "b-", "b1"}));
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, fwd);
    // Null works as a seek value and sorts below any text here: ">" passes the three rows whose K1
    // is null and lands on "a-". The "<" below goes the other way and finds the last of those
    // three.
    n->Seek(">", {QVariant()});
    EXPECT_EQ(show(), "a-");
    n->Seek("<", {"a"});
    EXPECT_EQ(show(), "-2");
}

TEST_F(RecordsetTest, EditsDeletesAndThePositionAfterAddNew)
{
    rs->Seek("=", {"B", "0001", "L1"});
    // Taken before the add, to show that a bookmark survives other changes to the table and stops
    // working only when its own row is deleted.
    const QByteArray here = rs->bookmark();
    rs->AddNew();
    rs->setValue("ARTICULO", "Z");
    rs->setValue("ALMACEN", "0001");
    rs->setValue("LOTE", "L1");
    rs->Update();
    EXPECT_EQ(key(), "B/0001/L1"); // the current record stays
    // After an add, lastModified is the way to the new row, since Update does not move there.
    rs->setBookmark(rs->lastModified());
    EXPECT_EQ(key(), "Z/0001/L1");
    rs->setBookmark(here);
    rs->Edit();
    rs->setValue("CANTIDAD", 40.5);
    rs->Update();
    EXPECT_EQ(rs->value("CANTIDAD").toDouble(), 40.5);
    rs->Delete();
    // Delete leaves the position on the removed record, where reading fails; MoveNext then goes to
    // the record that followed it in the index.
    EXPECT_DAO_ERROR(rs->value(0), err::RecordDeleted);
    rs->MoveNext();
    EXPECT_EQ(key(), "b/0002/L1");
    EXPECT_DAO_ERROR(rs->setBookmark(here), err::RecordDeleted);
    // Six rows, plus Z added and B/0001/L1 deleted, make six again.
    EXPECT_EQ(rs->recordCount(), 6);
    EXPECT_DAO_ERROR(rs->Update(), err::UpdateWithoutEdit);
    EXPECT_DAO_ERROR(rs->setValue(0, "x"), err::UpdateWithoutEdit);
    rs->AddNew();
    rs->setValue("ARTICULO", "a");
    rs->setValue("ALMACEN", "0001");
    rs->setValue("LOTE", "L1");
    // The new key a/0001/L1 collides with the stored a/0001/l1 because the unique key ignores
    // case. The refused Update keeps the add pending, which is why the next setValue needs no
    // second AddNew.
    EXPECT_DAO_ERROR(rs->Update(), err::DuplicateKey);
    rs->setValue("ARTICULO", QVariant());
    EXPECT_DAO_ERROR(rs->Update(), err::NullInKey);
    rs->CancelUpdate();
    EXPECT_EQ(rs->recordCount(), 6);
}

// An edit tells whether it would store anything new: a value given again,
// even as another type that converts to it, is no change; case is.
TEST_F(RecordsetTest, AnEditKnowsWhetherItChangesTheRow)
{
    EXPECT_DAO_ERROR(rs->EditChangesRow(), err::UpdateWithoutEdit);
    struct Caso {
        const char *campo;
        QVariant valor;
        bool cambia;
    };
    // The row sought holds CANTIDAD 4 and LOTE "L1". The number 4 and the text "4" both convert to
    // the stored 4.0 and change nothing, while "l1" differs in case from "L1" and counts as a
    // change even though the index would treat them as equal.
    const Caso casos[] = {
        {"CANTIDAD", 4.0, false},   {"CANTIDAD", 4, false},     {"CANTIDAD", "4", false},
        {"CANTIDAD", 4.5, true},    {"CANTIDAD", QVariant(), true}, {"LOTE", "L1", false},
        {"LOTE", "l1", true},       {"ARTICULO", "B", false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.campo) + " " + k.valor.toString().toStdString());
        rs->Seek("=", {"B", "0001", "L1"});
        ASSERT_FALSE(rs->noMatch());
        rs->Edit();
        // Edit alone changes nothing; only a value that differs from the stored one does.
        EXPECT_FALSE(rs->EditChangesRow());
        rs->setValue(k.campo, k.valor);
        EXPECT_EQ(rs->EditChangesRow(), k.cambia);
        // Dropping the edit keeps the row at its original values, which the next case compares
        // against.
        rs->CancelUpdate();
        EXPECT_EQ(rs->value("CANTIDAD").toDouble(), 4.0);
    }
    // A row being added counts as a change before any value is set, because storing it is itself
    // new.
    rs->AddNew();
    EXPECT_TRUE(rs->EditChangesRow());
    rs->CancelUpdate();
}

TEST_F(RecordsetTest, AssignmentChecksKeepTheOldValue)
{
    auto td = db->CreateTableDef("TIPOS");
    td->Fields().Append(td->CreateField("T", FieldType::Text, 5));
    td->Fields().Append(td->CreateField("Z", FieldType::Text, 5)); // zero length not allowed
    td->Fields().Append(td->CreateField("D", FieldType::Double));
    td->Fields().Append(td->CreateField("L", FieldType::Long));
    td->Fields().Append(td->CreateField("I", FieldType::Integer));
    td->Fields().Append(td->CreateField("B", FieldType::Byte));
    td->Fields().Append(td->CreateField("F", FieldType::Date));
    td->Fields().Append(td->CreateField("M", FieldType::Memo));
    db->TableDefs().Append(td);
    // Done through the table's own definition after it was appended, and before the recordset is
    // opened; Z keeps the default, which refuses a zero-length text.
    db->TableDefs()["TIPOS"]->Fields()["T"]->setAllowZeroLength(true);
    auto t = db->OpenRecordset("TIPOS");
    t->AddNew();
    // The cases run in order on one pending add, so a refused value must leave what the last
    // accepted case for that field stored: "abcdef" is too long for T and leaves "abcde". "3,25"
    // is read with a decimal comma, 2.5 becomes 2 in a Long, and 40000 exceeds the 32767 of an
    // Integer, which therefore stays null.
    struct Case {
        const char *field;
        QVariant value;
        int error;        // 0: accepted
        QVariant stored;  // what the field holds afterwards
    } cases[] = {
        {"T", "abcde", 0, "abcde"},
        {"T", "abcdef", err::FieldTooSmall, "abcde"},
        {"T", "", 0, ""},
        {"T", 12, 0, "12"},
        {"Z", "x", 0, "x"},
        {"Z", "", err::ZeroLengthNotAllowed, "x"},
        {"D", "12.5", 0, 12.5},
        {"D", "3,25", 0, 3.25},
        {"D", "doce", err::ConversionError, 3.25},
        {"D", "", err::ConversionError, 3.25},
        {"D", QVariant(), 0, QVariant()},
        {"L", 2.5, 0, QVariant::fromValue<qint32>(2)},
        {"L", "1e12", err::NumericOverflow, QVariant::fromValue<qint32>(2)},
        {"I", 40000, err::NumericOverflow, QVariant()},
        {"I", -7, 0, QVariant::fromValue<qint16>(-7)},
        {"B", 256, err::NumericOverflow, QVariant()},
        {"B", 255, 0, QVariant::fromValue<quint8>(255)},
        {"F", "31/12/2024", 0, QDateTime(QDate(2024, 12, 31), QTime(0, 0))},
        {"F", "31/02/2024", err::ConversionError, QDateTime(QDate(2024, 12, 31), QTime(0, 0))},
        {"M", QString(300, QChar('m')), 0, QString(300, QChar('m'))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.value.toString().toStdString());
        if (c.error)
            EXPECT_DAO_ERROR(t->setValue(c.field, c.value), c.error);
        else
            t->setValue(c.field, c.value);
        // Read while the add is still pending, so this sees the value as converted to the field's
        // type, before anything is written.
        EXPECT_EQ(t->value(c.field), c.stored);
    }
    t->Update();
    // Moving to the row after Update checks that the values come back from the table with their
    // types, not just from the pending add.
    t->MoveFirst();
    EXPECT_EQ(t->value("F").toDateTime(), QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    EXPECT_EQ(t->value("B"), QVariant::fromValue<quint8>(255));
    EXPECT_EQ(t->field("L").type(), FieldType::Long);
    EXPECT_EQ(t->field(0).size(), 5);
}

// Texts are bound where the row holds them until its statement has run:
// each row keeps its own, whatever the rows written after it bind, a text
// longer than the room kept on the stack and one that is not ASCII included.
TEST_F(RecordsetTest, EachRowKeepsTheTextsItWasWrittenWith)
{
    addTable(db, "NOTAS", {{"CLAVE", FieldType::Text, 10}, {"NOMBRE", FieldType::Text, 40}, {"TEXTO", FieldType::Memo, 0}},
             {"CLAVE"}, true, "NOTASINDICE");
    // 9000 characters plus "fin" make 9003; the distinct ending shows whether the tail of the long
    // text arrived.
    const QString largo = QString(9000, u'x') + QStringLiteral("fin");
    const struct {
        const char *clave;
        QString nombre, texto;
    } filas[] = {{"1", QStringLiteral("Ferretería Peña"), largo},
                 {"2", QStringLiteral("Lozano"), QString()},
                 {"3", QString(), QStringLiteral("corto")},
                 {"4", QStringLiteral("Lozano e hijos"), largo.left(10)}};
    RecordsetRef notas = db->OpenRecordset("NOTAS");
    for (const auto &f : filas) {
        notas->AddNew();
        notas->setValue("CLAVE", QString::fromLatin1(f.clave));
        notas->setValue("NOMBRE", f.nombre);
        notas->setValue("TEXTO", f.texto);
        notas->Update();
    }
    // An edit binds its texts the same way.
    notas->setIndex("NotasIndice");
    notas->Seek("=", {QStringLiteral("2")});
    ASSERT_FALSE(notas->noMatch());
    notas->Edit();
    // Only NOMBRE is set, so TEXTO must come through the edit as it was.
    notas->setValue("NOMBRE", QStringLiteral("Lozano y Peña"));
    notas->Update();
    QStringList leidas;
    // LENGTH and SUBSTR let SQLite measure what was really stored: the long text must give 9003
    // and "fin", and "corto" gives 5 and "rto". Row 2, written with a default QString, gives 0, so
    // it was stored as an empty text and not as null.
    auto todas = db->OpenRecordset("SELECT CLAVE, NOMBRE, LENGTH(TEXTO), SUBSTR(TEXTO, -3) FROM NOTAS ORDER BY CLAVE",
                                   RecordsetType::Snapshot);
    // No MoveFirst is needed, because a freshly opened snapshot with rows already stands on its
    // first.
    for (; !todas->eof(); todas->MoveNext())
        leidas << QStringLiteral("%1|%2|%3|%4")
                      .arg(todas->value(0).toString(), todas->value(1).toString(), todas->value(2).toString(),
                           todas->value(3).toString());
    EXPECT_EQ(leidas, QStringList({"1|Ferretería Peña|9003|fin", "2|Lozano y Peña|0|", "3||5|rto",
                                   "4|Lozano e hijos|10|xxx"}));
}

TEST_F(RecordsetTest, ClosedAndEmptyHandles)
{
    // A handle never assigned raises ObjectNotSet when used, instead of dereferencing nothing.
    RecordsetRef empty;
    EXPECT_DAO_ERROR(empty->MoveFirst(), err::ObjectNotSet);
    auto other = db->OpenRecordset("STOCK");
    // Two open recordsets: the one from SetUp and the one just opened.
    ASSERT_EQ(db->recordsets().size(), 2u);
    // Closing the workspace closes its databases and their recordsets too. Handles still held stay
    // usable as objects: isOpen answers false, other calls raise ObjectClosed, and closing again
    // does nothing.
    ws().closeAll();
    EXPECT_FALSE(rs->isOpen());
    EXPECT_FALSE(db->isOpen());
    EXPECT_DAO_ERROR(rs->MoveNext(), err::ObjectClosed);
    EXPECT_DAO_ERROR(other->value(0), err::ObjectClosed);
    EXPECT_DAO_ERROR(db->OpenRecordset("STOCK"), err::ObjectClosed);
    EXPECT_NO_THROW(rs->Close());
    EXPECT_NO_THROW(db->Close());
    EXPECT_NO_THROW(ws().closeAll());
    EXPECT_TRUE(ws().databases().empty());
}

} // namespace
} // namespace torvex::dao::test
