/*
 * Holds the text orders and the name lookup to tables of expected answers, first by direct calls
 * and then through stored data. The direct tests call the comparison and the name index with no
 * database open. The database tests create a file with a language constant, insert names out of
 * order and read them back through an index, and in the Spanish case also by Seek and SQL. There
 * the index walk and ORDER BY must match the same expected list, so a difference between the two
 * paths fails the test.
 */
#include "DaoFixture.h"

#include "platform/dao/Collation.h"
#include "platform/dao/NameIndex.h"

#include <algorithm>
#include <string>

namespace torvex::dao::test {
namespace {

using CollationTest = DaoTest;

TEST(Collation, SpanishAndGeneralOrders)
{
    // The two numbers are signs: -1 when a sorts before b, 0 when equal, 1 when after. For "nz"
    // against "ña" the general order takes ñ as n at first, so z against a decides and gives 1.
    // For "cámara" against "camas" the first four letters tie once the accent is set aside, and r
    // before s gives -1; an accent weighed at once would give 1.
    struct Case {
        const char *a;
        const char *b;
        int spanish;
        int general;
    } cases[] = {
        {"nz", "ña", -1, 1},   // ñ is its own letter after n in Spanish
        {"ña", "o", -1, -1},
        {"Ña", "ñA", 0, 0},    // letter case is ignored
        {"ABC", "abc", 0, 0},
        {"abc", "abd", -1, -1},
        {"ab", "abc", -1, -1},
        {"cámara", "camas", -1, -1}, // accents only break ties
        {"camion", "camión", -1, -1},
        {"Árbol", "arbol", 1, 1},
        {"zeta", "Ñu", 1, 1},
        {"0001", "A", -1, -1},
        {"", "a", -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        // Only the sign of a comparison is checked, not its size: 5 becomes 1 - 0 = 1 and -3
        // becomes 0 - 1 = -1.
        auto sign = [](int v) { return (v > 0) - (v < 0); };
        EXPECT_EQ(sign(Collation::compare(Collation::Kind::Spanish, c.a, c.b)), c.spanish);
        // Swapping the arguments must flip the sign; sorting and index searches go wrong with an
        // order that lacks this.
        EXPECT_EQ(sign(Collation::compare(Collation::Kind::Spanish, c.b, c.a)), -c.spanish);
        EXPECT_EQ(sign(Collation::compare(Collation::Kind::General, c.a, c.b)), c.general);
    }
}

// Field and table names are found whatever their letter case and whatever
// form the caller's text takes (UTF-16, Latin-1, UTF-8).
TEST(Collation, NamesAreFoundRegardlessOfCaseAndForm)
{
    NameIndex index;
    ASSERT_TRUE(index.add(QStringLiteral("CliNombre"), 0));
    ASSERT_TRUE(index.add(QStringLiteral("Año"), 1));
    ASSERT_TRUE(index.add(QStringLiteral("FACTURAS2Linea"), 2));
    // Only letters fold: the signs beside 'A' and 'Z' stay as they are.
    ASSERT_TRUE(index.add(QStringLiteral("Campo@Zona[Azul]1234"), 3));
    // Differs from the name at position 0 only in letter case, so it counts as a duplicate and is
    // refused.
    EXPECT_FALSE(index.add(QStringLiteral("clinombre"), 4));
    // A position of -1 means not found. The misses are one letter short, one letter long or
    // changed in the last letter. The signs `, { and } lie exactly 0x20 above @, [ and ], the same
    // distance as between small and capital ASCII letters, so folding by that bit alone would
    // match them wrongly.
    struct Case {
        QAnyStringView name;
        int position;
    } cases[] = {
        {QStringLiteral("clinombre"), 0},
        {QLatin1StringView("CLINOMBRE"), 0},
        {u8"CliNombre", 0},
        {u8"CLINOMBRE", 0},
        {u8"CliNombrf", -1},
        {QStringLiteral("AÑO"), 1},
        {QLatin1StringView("a\xf1o"), 1},
        {u8"año", 1},
        {QLatin1StringView("facturas2linea"), 2},
        {QStringLiteral("CliNombr"), -1},
        {QStringLiteral("CliNombres"), -1},
        {QLatin1StringView("ano"), -1},
        {QLatin1StringView("FACTURAS2Lineb"), -1},
        {QStringView(), -1},
        {QStringLiteral("CAMPO@ZONA[AZUL]1234"), 3},
        {QLatin1StringView("campo@zona[azul]1234"), 3},
        {QStringLiteral("Campo`Zona[Azul]1234"), -1},
        {QStringLiteral("Campo@Zona{Azul]1234"), -1},
        {QStringLiteral("Campo@Zona[Azul}1234"), -1},
        {QStringLiteral("Campo@Zona[Azul]123"), -1},
        {QStringLiteral("CAMPO@ZONA[AZUL]1234\u00d1"), -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(index.find(c.name), c.position) << c.name.toString().toStdString();
}

// A lookup remembers where a text was found by the text's address: the same
// buffer holding another name next time, or the same name in another index,
// still finds what it holds now.
TEST(Collation, ANameFoundBeforeFromTheSameTextIsCheckedAgain)
{
    // Both indexes hold ARTNOMBRE, at 1 and at 7, so a position remembered for one and used in the
    // other shows up.
    NameIndex index, otra;
    const char16_t *names[] = {u"ARTCODIGO", u"ARTNOMBRE", u"A\u00c3\u00a9"};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(index.add(QString::fromUtf16(names[i]), i));
    ASSERT_TRUE(otra.add(QStringLiteral("ARTNOMBRE"), 7));
    // These buffers keep their addresses through all the steps, and the names copied in are all
    // nine letters long, so neither address nor length tells one from the next.
    char16_t buffer[16] = {};
    char utf8[16] = {};
    const struct {
        const char16_t *text;
        int position, inOther;
    } steps[] = {
        {u"ARTCODIGO", 0, -1}, {u"ARTNOMBRE", 1, 7}, {u"ARTCODIGO", 0, -1}, {u"artnombre", 1, 7},
        {u"ARTNOMBRX", -1, -1}, {u"ARTNOMBRE", 1, 7}, {u"ARTCODIGO", 0, -1},
    };
    for (const auto &s : steps) {
        const qsizetype n = qsizetype(std::char_traits<char16_t>::length(s.text));
        std::copy(s.text, s.text + n, buffer);
        // The step names are plain ASCII, so each UTF-16 unit becomes one UTF-8 byte and n is the
        // length of both views.
        for (qsizetype i = 0; i < n; ++i)
            utf8[i] = char(s.text[i]);
        const QStringView text(buffer, n);
        EXPECT_EQ(index.find(text), s.position) << text.toString().toStdString();
        EXPECT_EQ(index.find(QUtf8StringView(utf8, n)), s.position) << text.toString().toStdString();
        EXPECT_EQ(otra.find(text), s.inOther) << text.toString().toStdString();
    }
    // A UTF-8 text whose bytes read as another name's Latin-1 units is not that name.
    const char acute[] = "A\xc3\xa9";
    // The same three bytes are asked for in two forms: as UTF-8 they are two characters and match
    // nothing, as Latin-1 they are three and match position 2. The UTF-8 question is repeated
    // after the match to show that the answer does not carry over.
    EXPECT_EQ(index.find(QUtf8StringView(acute, 3)), -1);
    EXPECT_EQ(index.find(QStringView(u"A\u00c3\u00a9")), 2);
    EXPECT_EQ(index.find(QUtf8StringView(acute, 3)), -1);
    EXPECT_EQ(index.find(QLatin1StringView(acute, 3)), 2);
    // A name in another case with a letter past ASCII, from the same text.
    NameIndex acentos;
    ASSERT_TRUE(acentos.add(QStringLiteral("Año"), 0));
    char16_t otro[3] = {u'A', u'\u00d1', u'O'};
    for (int vez = 0; vez < 2; ++vez)
        EXPECT_EQ(acentos.find(QStringView(otro, 3)), 0);
    // Changed in place after two successful lookups, so address and length are as before but the
    // name is now AÑA.
    otro[2] = u'A';
    EXPECT_EQ(acentos.find(QStringView(otro, 3)), -1);
    // After the index is made again, what it held before is gone.
    index.clear();
    ASSERT_TRUE(index.add(QStringLiteral("OTRO"), 0));
    // This name was at position 0 when last found from this buffer. Position 0 exists again but
    // holds OTRO, so the remembered place must be compared and not just trusted.
    std::copy(u"ARTCODIGO", u"ARTCODIGO" + 9, buffer);
    EXPECT_EQ(index.find(QStringView(buffer, 9)), -1);
}

TEST_F(CollationTest, IndexSeekAndSqlFollowTheSpanishOrder)
{
    auto db = ws().CreateDatabase(dir() + "/NOMBRES.MDB", LangSpanish);
    // The false makes a plain index that is neither primary nor unique; its name is later selected
    // in capitals.
    addTable(db, "NOMBRES", {{"NOMBRE", FieldType::Text, 20}, {"GRUPO", FieldType::Text, 2}}, {"NOMBRE"}, false,
             "PorNombre");
    auto rs = db->OpenRecordset("NOMBRES");
    const char *names[][2] = {{"o", "2"}, {"ÑA", "1"}, {"nz", "1"}, {"Nada", "2"}, {"ñu", "1"}, {"OCA", "2"}};
    for (const auto &n : names) {
        rs->AddNew();
        rs->setValue(0, QString::fromUtf8(n[0]));
        rs->setValue(1, n[1]);
        rs->Update();
    }
    rs->setIndex("PORNOMBRE");
    QStringList order;
    for (rs->MoveFirst(); !rs->eof(); rs->MoveNext())
        order << rs->value(0).toString();
    const QStringList expected = {"Nada", "nz", "ÑA", "ñu", "o", "OCA"};
    EXPECT_EQ(order, expected);
    rs->Seek("=", {QString("ña")});
    EXPECT_EQ(rs->value(0).toString(), "ÑA");
    // "nzz" is not stored: it falls after nz and before every name in ñ, so the first record
    // beyond it is ÑA.
    rs->Seek(">", {QString("nzz")});
    EXPECT_EQ(rs->value(0).toString(), "ÑA");

    QStringList sqlOrder;
    for (auto q = db->OpenRecordset("SELECT NOMBRE FROM NOMBRES ORDER BY NOMBRE", RecordsetType::Snapshot);
         !q->eof(); q->MoveNext())
        sqlOrder << q->value(0).toString();
    EXPECT_EQ(sqlOrder, expected);
    auto eq = db->OpenRecordset("SELECT COUNT(*) FROM NOMBRES WHERE NOMBRE = ?", RecordsetType::Snapshot, {"ÑU"});
    EXPECT_EQ(eq->value(0).toInt(), 1);
    // The strict limit leaves Nada, nz, ÑA and ñu. A byte order would put ñ after o and lose the
    // maximum expected here.
    auto mm = db->OpenRecordset("SELECT MIN(NOMBRE), MAX(NOMBRE) FROM NOMBRES WHERE NOMBRE < 'o'",
                                RecordsetType::Snapshot);
    EXPECT_EQ(mm->value(0).toString(), "Nada");
    EXPECT_EQ(mm->value(1).toString(), "ñu");
    auto grouped = db->OpenRecordset("SELECT UPPER(GRUPO) AS G, COUNT(*) AS N FROM NOMBRES "
                                     "WHERE NOMBRE IN ('NADA', 'nZ', 'ña') GROUP BY GRUPO ORDER BY GRUPO",
                                     RecordsetType::Snapshot);
    EXPECT_EQ(grouped->recordCount(), 2);
    // The current record is group 1, which holds nz and ÑA; Nada is alone in group 2.
    EXPECT_EQ(grouped->value("N").toInt(), 2);
}

TEST_F(CollationTest, GeneralOrderKeepsNWithN)
{
    auto db = ws().CreateDatabase(dir() + "/general.mdb", LangGeneral);
    addTable(db, "T", {{"N", FieldType::Text, 10}}, {"N"}, true);
    auto rs = db->OpenRecordset("T");
    for (const char *n : {"nz", "ña", "NB"}) {
        rs->AddNew();
        rs->setValue(0, QString::fromUtf8(n));
        rs->Update();
    }
    QStringList order;
    for (rs->MoveFirst(); !rs->eof(); rs->MoveNext())
        order << rs->value(0).toString();
    // With ñ taken as n, the second letters a, b, z decide. The Spanish order would give NB, nz,
    // ña.
    EXPECT_EQ(order, QStringList({"ña", "NB", "nz"}));
}

} // namespace
} // namespace torvex::dao::test
