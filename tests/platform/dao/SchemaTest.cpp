/*
 * Exercises stored table definitions end to end: a test builds tables, fields and indexes, puts
 * them in a database file, and usually closes and reopens that file to see what was really kept.
 * Definitions are made first by a Create call and take effect when appended to their collection;
 * setters called on an already stored definition act on the file directly. Names are deliberately
 * given in differing letter case, because files, tables, fields and indexes are all looked up
 * without regard to it. The rejected operations are followed by checks that nothing of them
 * remained.
 */
#include "DaoFixture.h"

#include <QDir>
#include <QFileInfo>

namespace torvex::dao::test {
namespace {

using SchemaTest = DaoTest;

TEST_F(SchemaTest, DefinitionsSurviveAReopenExactly)
{
    // Created in upper case here and reopened below in lower case, so the test also depends on
    // file names matching whatever their case.
    const QString path = dir() + "/ALMACENES.MDB";
    {
        auto db = ws().CreateDatabase(path, LangSpanish, dbVersion40);
        auto td = db->CreateTableDef("ALMACEN");
        // A size of 0 leaves the size to the type: after reopening, ALMDESCRI reports 255, the
        // Double 8, the Long 4, and the memo and binary fields 0. ALMCODIGO is the one field that
        // asks for a width.
        struct { const char *name; FieldType type; int size; } fields[] = {
            {"ALMCODIGO", FieldType::Text, 4},   {"ALMDESCRI", FieldType::Text, 0},
            {"ALMNOTAS", FieldType::Memo, 0},    {"ALMSTOCK", FieldType::Double, 0},
            {"ALMALTA", FieldType::Date, 0},     {"ALMNUM", FieldType::Long, 0},
            {"ALMCORTO", FieldType::Integer, 0}, {"ALMBYTE", FieldType::Byte, 0},
            {"ALMFOTO", FieldType::LongBinary, 0}};
        for (const auto &f : fields)
            td->Fields().Append(td->CreateField(f.name, f.type, f.size));
        auto pk = td->CreateIndex("ALMACENINDICE");
        pk->setPrimary(true);
        pk->setUnique(true);
        pk->Fields().Append(pk->CreateField("ALMCODIGO"));
        td->Indexes().Append(pk);
        auto ix = td->CreateIndex("ALMPORNOMBRE");
        ix->Fields().Append(ix->CreateField("ALMDESCRI"));
        ix->Fields().Append(ix->CreateField("ALMNUM"));
        td->Indexes().Append(ix);
        db->TableDefs().Append(td);
        // These three properties are set after the table was appended, and no further Append
        // follows, so the setters themselves must carry the change into the file.
        auto stored = db->TableDefs()["almacen"];
        stored->Fields()["ALMSTOCK"]->setDefaultValue(0);
        stored->Fields()["ALMDESCRI"]->setAllowZeroLength(true);
        stored->Fields()["ALMNUM"]->setRequired(true);
        // Closing before the reopening makes the checks below read what was stored, not the
        // objects built above.
        db->Close();
    }
    auto db = ws().OpenDatabase(dir() + "/almacenes.mdb");
    ASSERT_EQ(db->TableDefs().count(), 1);
    auto td = db->TableDefs()[0];
    EXPECT_EQ(td->name(), "ALMACEN");
    // Listed in the order the fields were appended, since the loop pairs entry i with field i and
    // also expects i as the ordinal position.
    struct Expect { const char *name; FieldType type; int size; const char *def; bool azl; bool req; } expect[] = {
        {"ALMCODIGO", FieldType::Text, 4, "", false, false},
        {"ALMDESCRI", FieldType::Text, 255, "", true, false},
        {"ALMNOTAS", FieldType::Memo, 0, "", false, false},
        {"ALMSTOCK", FieldType::Double, 8, "0", false, false},
        {"ALMALTA", FieldType::Date, 8, "", false, false},
        {"ALMNUM", FieldType::Long, 4, "", false, true},
        {"ALMCORTO", FieldType::Integer, 2, "", false, false},
        {"ALMBYTE", FieldType::Byte, 1, "", false, false},
        {"ALMFOTO", FieldType::LongBinary, 0, "", false, false}};
    // Must be fatal: with more fields than entries the loop would index past the end of the array.
    ASSERT_EQ(td->Fields().count(), int(std::size(expect)));
    for (int i = 0; i < td->Fields().count(); ++i) {
        SCOPED_TRACE(expect[i].name);
        const FieldPtr &f = td->Fields()[i];
        EXPECT_EQ(f->name(), expect[i].name);
        EXPECT_EQ(f->type(), expect[i].type);
        EXPECT_EQ(f->size(), expect[i].size);
        // A default set as the number 0 comes back as the text "0"; a field without one gives an
        // empty text.
        EXPECT_EQ(f->defaultValue().toString(), expect[i].def);
        EXPECT_EQ(f->allowZeroLength(), expect[i].azl);
        EXPECT_EQ(f->required(), expect[i].req);
        EXPECT_EQ(f->ordinalPosition(), i);
    }
    ASSERT_EQ(td->Indexes().count(), 2);
    EXPECT_EQ(td->Indexes()[0]->name(), "ALMACENINDICE");
    EXPECT_TRUE(td->Indexes()[0]->primary());
    EXPECT_TRUE(td->Indexes()[0]->unique());
    EXPECT_EQ(td->Indexes()[1]->fieldNames(), QStringList({"ALMDESCRI", "ALMNUM"}));
    EXPECT_FALSE(td->Indexes()[1]->unique());

    // The stored rules act on new rows.
    auto rs = db->OpenRecordset("Almacen");
    EXPECT_EQ(rs->fieldName(3), "ALMSTOCK");
    rs->AddNew();
    EXPECT_EQ(rs->value("ALMSTOCK"), QVariant(0.0)); // unset Double reads its default
    EXPECT_FALSE(rs->value("ALMDESCRI").isValid());   // unset Text is Null
    rs->setValue("ALMCODIGO", "0001");
    rs->setValue("ALMDESCRI", "");
    // ALMNUM is required and still unset. The refused row stays pending, which is why setting
    // ALMNUM and calling Update again stores it without a second AddNew.
    EXPECT_DAO_ERROR(rs->Update(), err::FieldRequired);
    rs->setValue("ALMNUM", 7);
    rs->Update();
    // The table holds a single row, so moving to the first one lands on the row just added.
    rs->MoveFirst();
    EXPECT_EQ(rs->value("ALMDESCRI"), QVariant(QString("")));
    EXPECT_TRUE(rs->value("ALMDESCRI").isValid()); // empty text is not Null
}

TEST_F(SchemaTest, CreateOnAnExistingFileLeavesItByteForByte)
{
    const QString path = dir() + "/ARTICULOS.MDB";
    auto db = ws().CreateDatabase(path);
    addTable(db, "ArticulosTabla", {{"ARTCODIGO", FieldType::Text, 20}}, {"ARTCODIGO"});
    db->Close();
    const QByteArray before = bytesOf(path);
    // Two empty reads would compare equal and prove nothing, so the content has to be there first.
    ASSERT_FALSE(before.isEmpty());
    // Hidden entries are listed too, so a temporary or side file left by a refused creation would
    // show up as a difference.
    const QStringList entries = QDir(dir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // The exact path, another letter case, and a backslash as separator with lower case: all three
    // must be recognised as the existing file, even where the file system itself would see
    // different names.
    for (const QString &name : {path, dir() + "/Articulos.MDB", dir() + "\\articulos.mdb"}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_DAO_ERROR(ws().CreateDatabase(name), err::DatabaseExists);
        EXPECT_EQ(bytesOf(path), before);
        EXPECT_EQ(QDir(dir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);
    }
    // The other letter case opens the same file.
    auto again = ws().OpenDatabase(dir() + "/Articulos.MDB");
    // The name reported is the one the file has on disk, not the spelling it was opened with.
    EXPECT_EQ(QFileInfo(again->name()).fileName(), "ARTICULOS.MDB");
    EXPECT_EQ(again->TableDefs()["ARTICULOSTABLA"]->name(), "ArticulosTabla");
}

TEST_F(SchemaTest, CreateInAMissingFolderLeavesNothing)
{
    // A missing folder is an error of the path and must not be created on the way; a missing file
    // in a folder that exists gives FileNotFound further down.
    EXPECT_DAO_ERROR(ws().CreateDatabase(dir() + "/Empresa99999/ALMACENES.MDB"), err::InvalidPath);
    EXPECT_FALSE(QFileInfo::exists(dir() + "/Empresa99999"));
    EXPECT_TRUE(QDir(dir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_DAO_ERROR(ws().OpenDatabase(dir() + "/NADA.MDB"), err::FileNotFound);
    // Neither the failed creation nor the failed opening may leave an entry in the list of open
    // databases.
    EXPECT_TRUE(ws().databases().empty());
}

TEST_F(SchemaTest, FieldAppendedToATableWithRows)
{
    auto db = ws().CreateDatabase(dir() + "/CLIENTES.MDB");
    addTable(db, "ClientesTabla", {{"CLICODIGO", FieldType::Text, 6}, {"CLINOMBRE", FieldType::Text, 40}},
             {"CLICODIGO"});
    auto rs = db->OpenRecordset("ClientesTabla");
    for (const char *code : {"000001", "000002"}) {
        rs->AddNew();
        rs->setValue("CLICODIGO", code);
        rs->setValue("CLINOMBRE", QString("Cliente ") + code);
        rs->Update();
    }
    rs->Close();
    auto td = db->TableDefs()["clientestabla"];
    td->Fields().Append(td->CreateField("CLIIMPORTE", FieldType::Double));
    // The default arrives when two rows already exist. They are not filled in: they read Null in
    // the new field, and only rows added later get 0.
    td->Fields()["CLIIMPORTE"]->setDefaultValue(0);
    // "clinombre" clashes with CLINOMBRE because case is ignored. The refused field adds nothing,
    // so the count after reopening is 2 + 2 = 4.
    EXPECT_DAO_ERROR(td->Fields().Append(td->CreateField("clinombre", FieldType::Text, 5)), err::FieldExists);
    td->Fields().Append(td->CreateField("CampoOleImagen", FieldType::LongBinary));
    db->Close();

    db = ws().OpenDatabase(dir() + "/clientes.mdb");
    td = db->TableDefs()["ClientesTabla"];
    ASSERT_EQ(td->Fields().count(), 4);
    EXPECT_EQ(td->Fields()[2]->name(), "CLIIMPORTE");
    EXPECT_EQ(td->Fields()[3]->type(), FieldType::LongBinary);
    rs = db->OpenRecordset("ClientesTabla");
    // This is the name addTable gives the key index when none is passed: the table's name followed
    // by "Indice". Seek searches by the index chosen here.
    rs->setIndex("ClientesTablaIndice");
    rs->Seek("=", {"000002"});
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->value(1).toString(), "Cliente 000002");
    EXPECT_FALSE(rs->value("CLIIMPORTE").isValid()); // old rows: Null in the new field
    rs->Edit();
    rs->setValue("CLIIMPORTE", 12.5);
    // The length is passed explicitly and the chunks are joined in order: 4 + 1000 = 1004 bytes,
    // the size checked below.
    rs->field("CampoOleImagen").AppendChunk(QByteArray("\x89PNG", 4));
    rs->field("CampoOleImagen").AppendChunk(QByteArray(1000, 'x'));
    rs->Update();
    rs->AddNew();
    rs->setValue("CLICODIGO", "000003");
    rs->Update();
    rs->Seek("=", {"000003"});
    EXPECT_EQ(rs->value("CLIIMPORTE"), QVariant(0.0)); // new rows take the default
    rs->Seek("=", {"000002"});
    EXPECT_EQ(rs->value(2).toDouble(), 12.5);
    EXPECT_EQ(rs->FieldSize(3), 1004);
    EXPECT_EQ(rs->GetChunk(3, 0, 4), QByteArray("\x89PNG", 4));
    // Asking for 100 bytes from offset 1000 gives just the 4 that remain of 1004.
    EXPECT_EQ(rs->GetChunk(3, 1000, 100), QByteArray(4, 'x'));
}

TEST_F(SchemaTest, IndexesDroppedAndCreatedOnAStoredTable)
{
    auto db = ws().CreateDatabase(dir() + "/clientes.mdb");
    // The flag after the key list makes the index refuse repeated keys; the last argument replaces
    // the default index name, so that the DROP INDEX below can refer to it.
    addTable(db, "clientescyctabla",
             {{"clientescyccodigo", FieldType::Text, 6}, {"clientescyccliente", FieldType::Text, 6}},
             {"clientescyccodigo"}, true, "clientescyccodigoindice");
    auto rs = db->OpenRecordset("clientescycTabla");
    rs->AddNew();
    rs->setValue(0, "1");
    rs->setValue(1, "A");
    rs->Update();
    rs->AddNew();
    rs->setValue(0, "1");
    rs->setValue(1, "B");
    EXPECT_DAO_ERROR(rs->Update(), err::DuplicateKey);
    // The refused row is still pending after the failed Update and has to be abandoned explicitly.
    rs->CancelUpdate();
    rs->Close();

    // Dropping the index by SQL affects no rows, hence 0, and the definition fetched next must
    // already show it gone.
    EXPECT_EQ(db->Execute("DROP INDEX clientescyccodigoindice ON clientescyctabla"), 0);
    auto td = db->TableDefs()["clientescyctabla"];
    EXPECT_EQ(td->Indexes().count(), 0);
    rs = db->OpenRecordset("clientescyctabla");
    // The same row that was refused above is now accepted, leaving two rows with code "1" for the
    // unique index tried later.
    rs->AddNew();
    rs->setValue(0, "1");
    rs->setValue(1, "B");
    rs->Update();
    rs->Close();

    auto ix = td->CreateIndex("PorCliente");
    ix->Fields().Append(ix->CreateField("CLIENTESCYCCLIENTE"));
    ix->Fields().Append(ix->CreateField("clientescyccodigo"));
    td->Indexes().Append(ix);
    auto dup = td->CreateIndex("Unico");
    dup->setUnique(true);
    dup->Fields().Append(dup->CreateField("clientescyccodigo"));
    EXPECT_DAO_ERROR(td->Indexes().Append(dup), err::DuplicateKey); // the rows already repeat it
    db->Close();
    db = ws().OpenDatabase(dir() + "/CLIENTES.MDB");
    td = db->TableDefs()["CLIENTESCYCTABLA"];
    // The index that failed on repeated codes must not have reached the file: PorCliente alone is
    // left.
    ASSERT_EQ(td->Indexes().count(), 1);
    // The field was appended as CLIENTESCYCCLIENTE but is listed with the table's own spelling.
    EXPECT_EQ(td->Indexes()["porcliente"]->fieldNames(),
              QStringList({"clientescyccliente", "clientescyccodigo"}));
    td->Indexes().Delete("PORCLIENTE");
    EXPECT_EQ(db->TableDefs()["clientescyctabla"]->Indexes().count(), 0);
}

TEST_F(SchemaTest, RulesOnFieldsAndNames)
{
    auto db = ws().CreateDatabase(dir() + "/x.mdb");
    auto td = db->CreateTableDef("T");
    td->Fields().Append(td->CreateField("A", FieldType::Text, 10));
    EXPECT_DAO_ERROR(td->Fields().Append(td->CreateField("a", FieldType::Double)), err::FieldExists);
    auto bad = td->CreateIndex("I");
    // A field unknown to the table is not noticed while the index is being built; the error comes
    // when the whole table is appended.
    bad->Fields().Append(bad->CreateField("NOEXISTE"));
    td->Indexes().Append(bad);
    EXPECT_DAO_ERROR(db->TableDefs().Append(td), err::ItemNotFound);
    EXPECT_EQ(db->TableDefs().count(), 0);
    // After the refusal the definition is still usable: without the bad index the same object can
    // be appended.
    td->Indexes().Delete("I");
    db->TableDefs().Append(td);
    // The clash with "T" is reported although this definition has no fields yet.
    EXPECT_DAO_ERROR(db->TableDefs().Append(db->CreateTableDef("t")), err::TableExists);
    auto stored = db->TableDefs()["t"];
    EXPECT_DAO_ERROR(stored->Fields()[0]->setSize(20), err::InvalidOperation);
    // The object that was appended now stands for the stored table, so a field added through it is
    // found through the database on the next line.
    td->Fields().Append(td->CreateField("D", FieldType::Date));
    EXPECT_DAO_ERROR(db->TableDefs()["T"]->Fields()["D"]->setAllowZeroLength(true), err::InvalidOperation);
    EXPECT_DAO_ERROR(db->TableDefs()["NOEXISTE"], err::ItemNotFound);
    EXPECT_DAO_ERROR(db->OpenRecordset("NOEXISTE"), err::TableNotFound);
}

} // namespace
} // namespace torvex::dao::test
