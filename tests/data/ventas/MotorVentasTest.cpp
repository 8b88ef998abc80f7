// The engine calls the sales document modules and their users make, spelled
// as they spell them, on a small invoice-like table.
#include "VentasFixture.h"

#include "platform/dao/Field.h"
#include "platform/dao/Index.h"
#include "platform/dao/TableDef.h"

#include <QFile>

namespace torvex::data::test {

using namespace torvex::dao;

// Builds a file, closes it and reopens it, so that the properties checked are those stored on
// disk, and then works on the rows through a table recordset.
TEST(MotorVentas, OperacionesDeLosModulosDeDocumentos)
{
    const QString ruta = torvex::test::freshDir(QStringLiteral("motor")) + "/Prueba2026.MDB";
    Workspace &ws = DBEngine::instance().workspace(0);
    {
        DatabaseRef db = ws.CreateDatabase(ruta, LangSpanish, dbVersion40);
        // The definition only takes shape in memory here. Fields and index are added to it first,
        // and the append to TableDefs stores it.
        TableDefPtr td = db->CreateTableDef("FacturaTabla");
        td->Fields().Append(td->CreateField("FACTURANumero", FieldType::Double));
        FieldPtr canal = td->CreateField("FACTURACanal", FieldType::Text);
        canal->setSize(2); // size set on the field before the append
        td->Fields().Append(canal);
        td->Fields().Append(td->CreateField("FACTURAFecha", FieldType::Text, 10));
        td->Fields().Append(td->CreateField("FACTURACampoLibreMemo1", FieldType::Memo));
        td->Fields().Append(td->CreateField("FACTURAFechaVto1", FieldType::Date));
        IndexPtr ix = td->CreateIndex("FacturaNumIndice");
        EXPECT_FALSE(ix->primary());
        EXPECT_FALSE(ix->unique());
        ix->setPrimary(true);
        ix->setUnique(true);
        // The append order is the key order: number first, then series. The Seek calls below pass
        // their values in that order.
        ix->Fields().Append(ix->CreateField("FACTURANumero"));
        ix->Fields().Append(ix->CreateField("FACTURACanal"));
        td->Indexes().Append(ix);
        db->TableDefs().Append(td);

        // The property pass over the stored table, by position.
        const auto &campos = db->TableDefs()["FacturaTabla"]->Fields();
        ASSERT_EQ(campos.count(), 5);
        for (int i = 0; i < campos.count(); ++i) {
            // Double gets a default of 0, and Date refuses the zero-length property with
            // InvalidOperation. The remaining fields, Text and Memo, accept it.
            if (campos[i]->type() == FieldType::Double)
                campos[i]->setDefaultValue(0);
            else if (campos[i]->type() == FieldType::Date)
                EXPECT_DAO_ERROR(campos[i]->setAllowZeroLength(true), err::InvalidOperation);
            else
                campos[i]->setAllowZeroLength(true);
        }
        // Closed before the file's bytes are read directly below.
        db->Close();
    }

    // 3204 on an existing file, which stays as it was.
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    EXPECT_DAO_ERROR(ws.CreateDatabase(ruta, LangSpanish, dbVersion40), err::DatabaseExists);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    f.close();

    // Opening with only a path gives shared, writable access.
    DatabaseRef db = ws.OpenDatabase(ruta);
    EXPECT_EQ(db->mode(), OpenMode::Shared);
    EXPECT_FALSE(db->readOnly());
    // Tables are found whatever the case of the name, and so are the index and the fields further
    // down.
    const TableDefPtr td = db->TableDefs()["FACTURAtabla"];
    struct Esperado {
        const char *nombre;
        FieldType tipo;
        int tamano;
        QString defecto;
        bool vacio;
    };
    // A field without a default reads as an empty string, while the 0 set above reads as "0". The
    // size is compared only for Text, so the zeros in the other rows are not checked.
    const Esperado esperados[] = {
        {"FACTURANumero", FieldType::Double, 0, "0", false},
        {"FACTURACanal", FieldType::Text, 2, "", true},
        {"FACTURAFecha", FieldType::Text, 10, "", true},
        {"FACTURACampoLibreMemo1", FieldType::Memo, 0, "", true},
        {"FACTURAFechaVto1", FieldType::Date, 0, "", false},
    };
    ASSERT_EQ(td->Fields().count(), 5);
    for (int i = 0; i < 5; ++i) {
        const Esperado &e = esperados[i];
        const FieldPtr &c = td->Fields()[i];
        SCOPED_TRACE(e.nombre);
        EXPECT_EQ(c->name(), e.nombre);
        EXPECT_EQ(c->type(), e.tipo);
        if (e.tipo == FieldType::Text) {
            EXPECT_EQ(c->size(), e.tamano);
        }
        EXPECT_EQ(c->defaultValue().toString(), e.defecto);
        EXPECT_EQ(c->allowZeroLength(), e.vacio);
        EXPECT_FALSE(c->required());
    }
    const IndexPtr ix = td->Indexes()["facturanumindice"];
    EXPECT_TRUE(ix->primary());
    EXPECT_TRUE(ix->unique());
    EXPECT_EQ(ix->fieldNames(), QStringList({"FACTURANumero", "FACTURACanal"}));

    // The number 1 is the table type, as the next line confirms; setIndex and Seek need a
    // recordset of that type.
    RecordsetRef rs = db->OpenRecordset("FACTURAtabla", RecordsetType(1));
    EXPECT_EQ(rs->type(), RecordsetType::Table);
    rs->setLockEdits(false);
    EXPECT_FALSE(rs->lockEdits());
    rs->setIndex("FACTURANumIndice");
    rs->AddNew();
    rs->setValue("facturanumero", 7);
    rs->setValue("FACTURACANAL", "00");
    // An empty text is stored on purpose, to tell it apart below from the memo and the date, which
    // are never set and stay null.
    rs->setValue("FACTURAFecha", "");
    rs->Update();
    rs->AddNew();
    rs->setValue("FACTURANumero", 7);
    rs->setValue("FACTURACanal", "AB");
    rs->Update();
    rs->AddNew();
    rs->setValue("FACTURANumero", 7);
    rs->setValue("FACTURACanal", "00");
    EXPECT_DAO_ERROR(rs->Update(), err::DuplicateKey);
    // Three characters do not fit in a field of size 2, and this is refused on assignment, without
    // waiting for Update. The record refused by the duplicate key is still being edited at this
    // point, until CancelUpdate drops it.
    EXPECT_DAO_ERROR(rs->setValue("FACTURACanal", "000"), err::FieldTooSmall);
    rs->CancelUpdate();

    rs->Seek("=", {7, "00"});
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->value("FACTURAFecha").toString(), "");
    EXPECT_FALSE(rs->value("FACTURAFecha").isNull());
    EXPECT_TRUE(rs->value("FACTURACampoLibreMemo1").isNull());
    EXPECT_TRUE(rs->value("FACTURAFechaVto1").isNull());
    // Text keys compare without regard to case: "ab" finds the record, which keeps its stored
    // "AB".
    rs->Seek("=", {7, "ab"});
    EXPECT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->value(1).toString(), "AB");
    rs->Seek("=", {8, "00"});
    EXPECT_TRUE(rs->noMatch());

    // The print copies are emptied with a statement, in the engine's dialect.
    EXPECT_EQ(db->Execute("DELETE FROM facturaTABLA"), 2);
    EXPECT_EQ(rs->recordCount(), 0);

    rs->Close();
    db->Close();
    // Use after closing is an error, whereas closing the database a second time does nothing.
    EXPECT_DAO_ERROR(rs->MoveFirst(), err::ObjectClosed);
    EXPECT_NO_THROW(db->Close());
}

} // namespace torvex::data::test
