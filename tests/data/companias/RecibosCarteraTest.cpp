// The receipts and remittances file of a company: its layout as written
// down, what a new receipt holds, the keys, and a reopening that changes
// nothing.
#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/companias/RecibosCartera.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Error.h"
#include "platform/dao/Field.h"
#include "support/ExpectDaoError.h"
#include "support/HechosEsquema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::data;

namespace {

// Gives the tests the receipts file of company 00001, newly made and open, with the global tables
// TablaRecibos and TablaRemesas ready for use. The folder is emptied before each test, so record
// counts start from zero.
class RecibosCarteraFichero : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CIERRABASES();
        // The removal below works on the session's folder, so a company that cannot be set ends
        // SetUp here, before anything is deleted.
        ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
        QDir(sesion().CarpetaEmpresa).removeRecursively();
        QDir().mkpath(sesion().CarpetaEmpresa);
        abre();
    }
    void TearDown() override { CIERRABASES(); }
    // What every company opening does.
    static void abre()
    {
        // Closing first lets a test call this again while the file is open. Creating over an
        // existing file keeps its contents, which the last test relies on.
        CierraBDRecibosCartera();
        CreaBDRecibosCartera();
        AbreBDRecibosCartera();
    }
    // Hashes the whole file on disk. The test that uses it closes the database before each call,
    // so the bytes compared are those left after closing.
    static QByteArray huella()
    {
        QFile f(RutaEmpresa(QStringLiteral("RECIBOSCARTERA.MDB")));
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    // Adds a receipt holding just its key, at most four values given as year, portfolio, invoice
    // and receipt number. A repeated key makes Update throw with the new record still pending, so
    // the caller has to cancel it.
    static void recibo(const QVariantList &clave)
    {
        TablaRecibos->AddNew();
        // This is the order of the unique index, not of the table, where the receipt number is
        // stored before the invoice.
        const char *campos[] = {"ACUCARTERAEJERCICIO", "ACUCARTERACODIGO", "ACUCARTERAFACTURA", "ACUCARTERANUMRECIBO"};
        for (int i = 0; i < clave.size(); ++i)
            TablaRecibos->setValue(campos[i], clave[i]);
        TablaRecibos->Update();
    }
};

TEST_F(RecibosCarteraFichero, LasTablasSonComoSeEscribieron)
{
    using dao::FieldType;
    const FieldType T = FieldType::Text, D = FieldType::Double, F = FieldType::Date;
    // Each entry gives the table name, the fields by position with type and text size, and the
    // indexes with their key fields and two flags, both true for the keys that refuse duplicates.
    // A range shares one type: "11-13" stands for three consecutive Double fields.
    const test::TablaHechos tablas[] = {
        {"ACUCARTERATABLA",
         {{"1", "ACUCARTERAEJERCICIO", T, 4},
          {"2", "ACUCARTERACODIGO", T, 4},
          {"3", "ACUCARTERANUMRECIBO", T, 20},
          {"4", "ACUCARTERAFECHARECIBO", F},
          {"5", "ACUCARTERAFACTURA", D},
          {"6-7", "ACUCARTERAFECHAFACTURA, ACUCARTERAVENCIMIENTO", F},
          {"8", "ACUCARTERAALAVISTA", T, 1},
          {"9", "ACUCARTERACODIGOCLIENTE", T, 10},
          {"10", "ACUCARTERADESCRICLIENTE", T, 35},
          {"11-13", "ACUCARTERAIMPORTE, ACUCARTERAIMPPAGADO, ACUCARTERAIMPPENDIENTE", D},
          {"14", "ACUCARTERAESRECIBO", T, 1},
          {"15", "ACUCARTERABANCO", T, 4},
          {"16", "ACUCARTERARNUMREMESAS", T, 20},
          {"17-18", "ACUCARTERARECIBOIMPAGADO, ACUCARTERARECIBOABONADORECIBO", T, 1},
          {"19-20", "ACUCARTERAENTIDAD, ACUCARTERASUCURSAL", T, 4},
          {"21", "ACUCARTERADIGITO", T, 2},
          {"22", "ACUCARTERACUENTA", T, 20},
          {"23", "ACUCARTERANIFCLIENTE", T, 12},
          {"24", "ACUCARTERANOMBREBANCO", T, 35},
          {"25", "ACUCARTERACANAL", T, 2},
          {"26", "ACUCARTERALADO", T, 1}},
         {{"ACUCARTERINDICE",
           {"ACUCARTERAEJERCICIO", "ACUCARTERACODIGO", "ACUCARTERAFACTURA", "ACUCARTERANUMRECIBO"},
           true,
           true},
          {"ACUCARTERAINDICERECIBO", {"ACUCARTERANUMRECIBO"}, false, false},
          {"ACUCARTERAINDICEREMESAS", {"ACUCARTERARNUMREMESAS"}, false, false}}},
        // What each collection took off a receipt, and the entry that posted it.
        {"RECIBOSLIQUIDADOS",
         {{"1", "LIQUIEJERCICIO", T, 4},
          {"2", "LIQUILADO", T, 1},
          {"3", "LIQUIFACTURA", D},
          {"4", "LIQUICANAL", T, 2},
          {"5", "LIQUINUMRECIBO", T, 20},
          {"6", "LIQUICARTERA", T, 4},
          {"7", "LIQUICODIGOCLIENTE", T, 10},
          {"8", "LIQUIIMPORTE", D},
          {"9", "LIQUIFECHA", F},
          {"10", "LIQUIASIENTO", T, 7},
          {"11", "LIQUIEJERCICIOASIENTO", T, 4},
          {"12", "LIQUIQUITADO", T, 1}},
         {{"LIQUIINDICE", {"LIQUIEJERCICIO", "LIQUILADO", "LIQUIFACTURA", "LIQUICANAL"}, false, false},
          {"LIQUIASIENTOINDICE", {"LIQUIEJERCICIOASIENTO", "LIQUIASIENTO"}, false, false}}},
        {"REMESAS",
         {{"1", "REMESANUMERO", T, 20},
          {"2", "REMESABANCO", T, 4},
          {"3", "REMESACARTERA", T, 4},
          {"4", "REMESAFECHA", F},
          {"5-7", "REMESAIMPORTE, REMESAPAGADA, REMESAPENDIENTE", D},
          {"8", "REMESAREFERENCIA", T, 20},
          {"9", "REMESAABONADA", T, 1},
          {"10", "REMESAFECHAABONO", F},
          {"11-12", "REMESADISCO, REMESATIPOCOBRO", T, 1},
          {"13", "REMESAFECHACARGO", F}},
         {{"REMESAINDICE", {"REMESANUMERO", "REMESABANCO"}, true, true}}},
    };
    // An empty list means the stored table matches; otherwise the failure prints the differences
    // with the table's name.
    for (const test::TablaHechos &t : tablas)
        EXPECT_EQ(test::DiferenciasConHechos(*BDRecibosCartera, t), QStringList()) << t.tabla;
    // Only those three tables.
    EXPECT_EQ(BDRecibosCartera->TableDefs().count(), 3);
    // A SELECT * gives the fields in the stored order.
    dao::RecordsetRef q = BDRecibosCartera->OpenRecordset("SELECT * FROM ACUCARTERATABLA", dao::RecordsetType::Snapshot);
    // fieldName counts from 0 while the list above counts from 1, so position 5 is fieldName(4)
    // and position 25 is fieldName(24).
    EXPECT_EQ(q->fieldName(4), "ACUCARTERAFACTURA");
    EXPECT_EQ(q->fieldName(8), "ACUCARTERACODIGOCLIENTE");
    EXPECT_EQ(q->fieldName(24), "ACUCARTERACANAL");
}

TEST_F(RecibosCarteraFichero, UnReciboNuevoTieneCerosYNulos)
{
    // The invoice is part of the unique key but is not set here: its default of 0 completes the
    // key.
    TablaRecibos->AddNew();
    TablaRecibos->setValue("ACUCARTERAEJERCICIO", "2026");
    TablaRecibos->setValue("ACUCARTERACODIGO", "0001");
    TablaRecibos->setValue("ACUCARTERANUMRECIBO", "1");
    TablaRecibos->setValue("ACUCARTERAALAVISTA", "");
    TablaRecibos->Update();
    // The table holds a single record, so MoveFirst lands on the one just written.
    TablaRecibos->MoveFirst();
    for (const char *doble : {"ACUCARTERAFACTURA", "ACUCARTERAIMPORTE", "ACUCARTERAIMPPAGADO", "ACUCARTERAIMPPENDIENTE"}) {
        // A Null also converts to 0.0, so this check is what tells a stored zero from a missing
        // value.
        EXPECT_FALSE(TablaRecibos->value(doble).isNull()) << doble;
        EXPECT_EQ(TablaRecibos->value(doble).toDouble(), 0.0) << doble;
    }
    for (const char *nulo : {"ACUCARTERARNUMREMESAS", "ACUCARTERABANCO", "ACUCARTERAVENCIMIENTO", "ACUCARTERACANAL"})
        EXPECT_TRUE(TablaRecibos->value(nulo).isNull()) << nulo;
    EXPECT_FALSE(TablaRecibos->value("ACUCARTERAALAVISTA").isNull()) << "an empty text stays empty, not Null";
    EXPECT_EQ(TablaRecibos->value("ACUCARTERAALAVISTA").toString(), "");
}

TEST_F(RecibosCarteraFichero, LasClavesRechazanSoloLoRepetido)
{
    // The same receipt number in another year, portfolio or invoice is another receipt.
    recibo({"2026", "0001", 10.0, "7"});
    recibo({"2025", "0001", 10.0, "7"});
    recibo({"2026", "0004", 10.0, "7"});
    recibo({"2026", "0001", 11.0, "7"});
    // All four key parts equal those of the first receipt, while the three receipts before this
    // one differ from it in one part each.
    EXPECT_DAO_ERROR(recibo({"2026", "0001", 10.0, "7"}), dao::err::DuplicateKey);
    // The refused record is still being added; cancelling drops it before the table is used again.
    TablaRecibos->CancelUpdate();
    EXPECT_EQ(TablaRecibos->recordCount(), 4);

    // A remittance is identified by number and bank together, so number 3 can exist once in each
    // of the two banks.
    for (const char *banco : {"0001", "0002"}) {
        TablaRemesas->AddNew();
        TablaRemesas->setValue("REMESANUMERO", "3");
        TablaRemesas->setValue("REMESABANCO", banco);
        TablaRemesas->Update();
    }
    TablaRemesas->AddNew();
    TablaRemesas->setValue("REMESANUMERO", "3");
    TablaRemesas->setValue("REMESABANCO", "0001");
    EXPECT_DAO_ERROR(TablaRemesas->Update(), dao::err::DuplicateKey);
    TablaRemesas->CancelUpdate();
    EXPECT_EQ(TablaRemesas->recordCount(), 2);
}

TEST_F(RecibosCarteraFichero, LosRecibosDeUnaFacturaSonLosSuyosEnCualquierCartera)
{
    // One stored receipt: the four key parts plus the side, V or C, and the series, which are
    // outside the unique key but still decide which document the receipt belongs to.
    struct Fila {
        const char *ejercicio, *cartera;
        double factura;
        const char *numero, *lado, *serie;
    };
    // Invoice 10 of series "00" on the sales side, in 2026, in any portfolio;
    // the rest differ in one thing each.
    const Fila filas[] = {
        {"2026", "0001", 10, "1", "V", "00"}, {"2026", "0005", 10, "2", "V", "00"},
        {"2026", "0009", 10, "4", "V", "00"}, {"2025", "0001", 10, "5", "V", "00"},
        {"2026", "0001", 11, "6", "V", "00"}, {"2026", "0005", 10, "7", "C", "00"},
        {"2026", "0005", 10, "8", "V", "01"}, {"2026", "0003", 9, "10", "V", "00"},
        {"2027", "0001", 10, "9", "V", "00"},
    };
    for (const Fila &f : filas) {
        TablaRecibos->AddNew();
        TablaRecibos->setValue("ACUCARTERAEJERCICIO", QString::fromLatin1(f.ejercicio));
        TablaRecibos->setValue("ACUCARTERACODIGO", QString::fromLatin1(f.cartera));
        TablaRecibos->setValue("ACUCARTERAFACTURA", f.factura);
        TablaRecibos->setValue("ACUCARTERANUMRECIBO", QString::fromLatin1(f.numero));
        TablaRecibos->setValue("ACUCARTERALADO", QString::fromLatin1(f.lado));
        TablaRecibos->setValue("ACUCARTERACANAL", QString::fromLatin1(f.serie));
        TablaRecibos->Update();
    }
    // Written by other means, without a portfolio.
    BDRecibosCartera->Execute(QStringLiteral(
        "INSERT INTO ACUCARTERATABLA (ACUCARTERAEJERCICIO, ACUCARTERAFACTURA, ACUCARTERANUMRECIBO, ACUCARTERALADO, "
        "ACUCARTERACANAL) VALUES ('2026', 10, '3', 'V', '00')"));
    // The false argument picks the sales side, whose receipts carry V, and the spaces in " 2026 "
    // and "00 " must not prevent a match. The result holds SQL text starting at FROM, with its
    // parameters, so the same condition can follow a SELECT list or a DELETE.
    const RecibosDeDocumento suyos = RecibosDelDocumento(QStringLiteral(" 2026 "), false, 10, QStringLiteral("00 "));
    // Queries the file again on each call, so it also shows the state after the DELETE. Receipt 3,
    // which has no portfolio, has to appear along with those of portfolios 0001, 0005 and 0009.
    // The numbers sort as text, which is enough for single digits.
    const auto numeros = [&] {
        QStringList n;
        dao::RecordsetRef rs = BDRecibosCartera->OpenRecordset(
            QStringLiteral("SELECT ACUCARTERANUMRECIBO") + suyos.desde + QStringLiteral(" ORDER BY 1"),
            dao::RecordsetType::Snapshot, suyos.params);
        for (; !rs->eof(); rs->MoveNext())
            n << rs->value(0).toString();
        return n;
    };
    EXPECT_EQ(numeros(), QStringList({"1", "2", "3", "4"}));
    QStringList leidos;
    // The function is called with the recordset placed on each receipt in turn. The Null portfolio
    // of receipt 3 converts to empty text, which gives "3/".
    suyos.Lee(*BDRecibosCartera, QStringLiteral("ACUCARTERANUMRECIBO, ACUCARTERACODIGO"),
              [&leidos](dao::Recordset &rs) { leidos << rs.value(0).toString() + u'/' + rs.value(1).toString(); });
    // No order was asked of Lee, so the list is sorted before it is compared.
    leidos.sort();
    EXPECT_EQ(leidos, QStringList({"1/0001", "2/0005", "3/", "4/0009"}));
    // None of the invoice's receipts has a paid amount yet. The answer changes once receipt 3 gets
    // 5 in ACUCARTERAIMPPAGADO.
    EXPECT_FALSE(suyos.HayTocados(*BDRecibosCartera));
    BDRecibosCartera->Execute(
        QStringLiteral("UPDATE ACUCARTERATABLA SET ACUCARTERAIMPPAGADO = 5 WHERE ACUCARTERANUMRECIBO = '3'"));
    EXPECT_TRUE(suyos.HayTocados(*BDRecibosCartera));
    // The receipt keeps its paid amount but moves to invoice 12, so the answer has to depend on
    // the document as well as on the amount.
    BDRecibosCartera->Execute(
        QStringLiteral("UPDATE ACUCARTERATABLA SET ACUCARTERAIMPPAGADO = 5, ACUCARTERAFACTURA = 12 "
                       "WHERE ACUCARTERANUMRECIBO = '3'"));
    EXPECT_FALSE(suyos.HayTocados(*BDRecibosCartera)) << "a paid receipt of another invoice is not its";

    // Receipt 3 now belongs to invoice 12, so the DELETE takes 1, 2 and 4. Of the ten receipts
    // stored, seven stay.
    BDRecibosCartera->Execute(QStringLiteral("DELETE") + suyos.desde, suyos.params);
    EXPECT_TRUE(numeros().isEmpty());
    EXPECT_EQ(TablaRecibos->recordCount(), 7);
}

TEST_F(RecibosCarteraFichero, AbrirOtraVezNoCambiaNada)
{
    recibo({"2026", "0001", 10.0, "7"});
    CierraBDRecibosCartera();
    const QByteArray antes = huella();
    // Runs creation and opening again over a file that already holds a receipt; equal hashes mean
    // that neither changed its contents.
    abre();
    CierraBDRecibosCartera();
    EXPECT_EQ(huella(), antes);
    // Closing what is closed says nothing.
    CierraBDRecibosCartera();
    // Opened without the creation step, the same file still gives back its one receipt.
    AbreBDRecibosCartera();
    EXPECT_EQ(TablaRecibos->recordCount(), 1);
}

} // namespace
