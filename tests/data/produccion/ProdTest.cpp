/*
 * Checks the production database from two sides: the tables and field rules a new company gets,
 * and what opening does to a file with an older layout. The company's base is already open when a
 * test body starts. Tests that need a different file close the base, delete the file and write
 * their own at data::RutaProd. AbreBDProd then runs the conversion as part of the opening, and the
 * results are read back through BaseProd. Whatever the conversion reads, such as bills and
 * customers, therefore has to be on disk before that call.
 */
#include "tests/data/produccion/EmpresaProduccion.h"

#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/produccion/MProduccion.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Field.h"
#include "platform/dao/TableDef.h"
#include "tests/support/BasePrueba.h"
#include "tests/support/ExpectDaoError.h"

#include <QDir>
#include <QFileInfo>

namespace torvex::test {
namespace {

using data::BaseProd;

// Adds nothing to the fixture; it gives these tests a suite name of their own, because googletest
// wants one fixture class per suite name.
class BaseProduccion : public EmpresaProduccion {};

TEST_F(BaseProduccion, UnaEmpresaNuevaTieneLasCincoTablasVaciasYSusReglas)
{
    // A missing table would make its query fail, so the loop also proves that the five tables
    // exist.
    for (const char *t : {"PRODUCCION", "PRODUCCIONLINEAS", "OPERARIOS", "OPERCOD", "ARTPROD"})
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt(), 0) << t;
    EXPECT_EQ(BaseProd->TableDefs()[QStringLiteral("PRODUCCION")]->Fields().count(), 17);
    EXPECT_TRUE(BaseProd->name().endsWith(QLatin1String("Empresa00001/PROD.MDB"), Qt::CaseInsensitive));

    // Only CANAL of the order takes the empty text.
    auto orden = BaseProd->OpenRecordset(QStringLiteral("PRODUCCION"));
    orden->AddNew();
    // Error 3315 is DAO's refusal of a zero-length string. It has to come from setValue itself,
    // before any Update, and a null QString has to count as empty text too.
    for (const char *campo : {"CODCLI", "DESCLI", "DOCUVATIPO"})
        EXPECT_DAO_ERROR(orden->setValue(campo, QString()), 3315);
    orden->setValue("CANAL", QString(""));
    // Drops the pending row, so the order table stays empty.
    orden->CancelUpdate();
    orden->Close();

    // A line's numbers default to 0 but its line number has no default.
    BaseProd->Execute(QStringLiteral("INSERT INTO PRODUCCIONLINEAS (PROLINEASORDEN, PROLINEASNUMLI) VALUES ('A', 1)"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT PROLINEASUNI + PROLINEASPRECIO + PROLINEASIMPORTE FROM PRODUCCIONLINEAS"))
                  .toDouble(),
              0.0);
    EXPECT_DAO_ERROR(BaseProd->Execute(QStringLiteral("INSERT INTO PRODUCCIONLINEAS (PROLINEASORDEN, PROLINEASNUMLI) "
                                                      "VALUES ('A', 1)")),
                     3022);
    // Time rows have no unique key: the same operator can appear twice on one order with identical
    // values, and both rows are kept.
    for (int i = 0; i < 2; ++i)
        BaseProd->Execute(QStringLiteral("INSERT INTO OPERCOD (NORDEN, CODOP, IMPORTE) VALUES ('A', '00001', 3)"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OPERCOD")).toInt(), 2);
}

TEST_F(BaseProduccion, CrearNoTocaUnFicheroQueYaExisteYCerrarDosVecesNoFalla)
{
    // The second call finds nothing open and must simply return. The base also has to be closed
    // before its file is deleted and replaced below.
    data::CierraBDProd();
    data::CierraBDProd();
    const QString ruta = data::RutaProd;
    QFile::remove(dao::DBEngine::resolvePath(ruta));
    { BasePrueba(ruta).tabla("OTRA", {{"X", dao::FieldType::Text, 5}}, {{QStringLiteral("a")}}); }
    // The file now at the path holds a single table, OTRA. Creation must see that a file exists
    // and stop there, so one table is still expected; running the creation would have added the
    // production tables.
    data::CreaBDProd();
    auto base = data::EspacioTrabajo().OpenDatabase(ruta, dao::OpenMode::ReadOnly);
    EXPECT_EQ(base->TableDefs().count(), 1);
    base->Close();
}

// A file of the earlier layout: ten order fields with a numeric customer
// code, no material lines table.
class BaseProduccionAntigua : public EmpresaProduccion {
protected:
    void SetUp() override
    {
        // Goes first, because the bills and paths used below depend on the company that it sets
        // up.
        EmpresaProduccion::SetUp();
        // The components are given with 0000000005 before 0000000004, the reverse of the order in
        // which the converted lines are expected, so the numbering cannot just follow the order of
        // entry.
        Escandallo(QStringLiteral("E000000002"), QStringLiteral("0000000003"),
                   {{QStringLiteral("0000000005"), 0.5, QStringLiteral("0001")},
                    {QStringLiteral("0000000004"), 2, QStringLiteral("0002")}});
        // An empty bill is enough to make component 0000000005 an article that is itself made by a
        // bill, which the converted line shows as 1 in PROLINEASESCAN.
        Escandallo(QStringLiteral("E000000007"), QStringLiteral("0000000005"), {});
        // Everything is closed before the file is deleted; RutaProd still gives the path
        // afterwards.
        data::CIERRABASES();
        QFile::remove(dao::DBEngine::resolvePath(data::RutaProd));
        using dao::FieldType;
        // The first order uses bill E000000002 and has two time rows, one of them without a price.
        // The second names bill E000000099, which is not set up here, and has no time rows. CODCLI
        // is a number, so 43.0 has to become the text 43.
        BasePrueba(data::RutaProd)
            .tabla("PRODUCCION",
                   {{"NORDEN", FieldType::Text, 10}, {"CODART", FieldType::Text, 10}, {"DESCART", FieldType::Text, 50},
                    {"UNIDADES", FieldType::Double}, {"ESTADO", FieldType::Text, 1},
                    {"CODALMADEST", FieldType::Text, 4}, {"TOTAL", FieldType::Double}, {"FORDEN", FieldType::Date},
                    {"FCIERRE", FieldType::Date}, {"CODCLI", FieldType::Double}},
                   {{QStringLiteral("2600000001"), QStringLiteral("E000000002"), QStringLiteral("Mesa"), 2.0,
                     QStringLiteral("1"), QStringLiteral("0001"), 99.0, QVariant(), QVariant(), 43.0},
                    {QStringLiteral("2600000002"), QStringLiteral("E000000099"), QStringLiteral("Silla"), 1.0,
                     QStringLiteral("0"), QStringLiteral("0001"), 7.0, QVariant(), QVariant(), 8.0}})
            .tabla("OPERARIOS",
                   {{"CODOP", FieldType::Text, 5}, {"NOMOP", FieldType::Text, 50}, {"APEOP", FieldType::Text, 50},
                    {"PHORA", FieldType::Double}},
                   {{QStringLiteral("00001"), QStringLiteral("Ana"), QStringLiteral("Gil"), 14.0}})
            .tabla("OPERCOD",
                   {{"NORDEN", FieldType::Text, 10}, {"CODOP", FieldType::Text, 5}, {"PHORA", FieldType::Double},
                    {"IMPORTE", FieldType::Double}},
                   {{QStringLiteral("2600000001"), QStringLiteral("00001"), 12.0, 10.0},
                    {QStringLiteral("2600000001"), QStringLiteral("00001"), QVariant(), 15.5}});
        // Customer 43 matches the converted code exactly. The other is stored as 0000000008 while
        // the order's code becomes 8; codes are compared as they stand, without padding, so that
        // order gets no customer name.
        BasePrueba(data::RutaEmpresa(QStringLiteral("CLIENTES.mdb")))
            .tabla("ClientesTabla", {{"CliCodigo", dao::FieldType::Text, 10}, {"CliNombre", dao::FieldType::Text, 50}},
                   {{QStringLiteral("43"), QStringLiteral("Cliente cuarenta y tres")},
                    {QStringLiteral("0000000008"), QStringLiteral("No coincide")}});
        // Has to come last: the conversion runs here and reads the bills, operators and customers
        // written above.
        data::AbreBDProd();
    }
};

TEST_F(BaseProduccionAntigua, LaAperturaLlevaElFicheroALaFormaActual)
{
    auto def = BaseProd->TableDefs()[QStringLiteral("PRODUCCION")];
    EXPECT_EQ(def->Fields().count(), 17);
    EXPECT_EQ(def->Fields()[QStringLiteral("CODCLI")]->type(), dao::FieldType::Text);
    EXPECT_EQ(def->Fields()[QStringLiteral("CODCLI")]->size(), 10);
    EXPECT_TRUE(def->Indexes().contains(QStringLiteral("INDICLI")));
    // The old file had no material lines table, so a set recordset means that the opening created
    // the table and then opened it.
    EXPECT_TRUE(data::RsPRODUCCIONLINEAS.isSet());

    // Expected values for one order after the conversion. obra adds up the amounts of its time
    // rows, 10 + 15.5 = 25.5 for the first order and 0 for the second. total is the stored figure,
    // 99 or 7, which is carried over and not worked out again.
    struct Caso {
        const char *orden, *codcli;
        QVariant descli;
        double obra, prima, total;
    };
    // E000000002: 0.5 x 1.5 + 2 x 1.5 = 3.75; a missing bill gives 0.
    for (const Caso &c : {Caso{"2600000001", "43", QStringLiteral("Cliente cuarenta y tres"), 25.5, 3.75, 99},
                          Caso{"2600000002", "8", QVariant(), 0, 0, 7}}) {
        // The bill's cost of 3.75 is for one unit: the first order has UNIDADES 2, yet TOTALPRIMA
        // is not doubled.
        auto rs = BaseProd->OpenRecordset(QStringLiteral("SELECT CODCLI, DESCLI, TOTALOBRA, TOTALPRIMA, TOTAL "
                                                         "FROM PRODUCCION WHERE NORDEN = ?"),
                                          dao::RecordsetType::Snapshot, {QString::fromLatin1(c.orden)});
        ASSERT_FALSE(rs->eof()) << c.orden;
        EXPECT_EQ(rs->value(0).toString(), QString::fromLatin1(c.codcli)) << c.orden;
        EXPECT_EQ(rs->value(1), c.descli) << c.orden;
        EXPECT_DOUBLE_EQ(rs->value(2).toDouble(), c.obra) << c.orden;
        EXPECT_DOUBLE_EQ(rs->value(3).toDouble(), c.prima) << c.orden;
        EXPECT_DOUBLE_EQ(rs->value(4).toDouble(), c.total) << c.orden;
    }

    // The bill's lines, numbered in component order; the second is made by a bill.
    auto rs = BaseProd->OpenRecordset(QStringLiteral("SELECT PROLINEASORDEN, PROLINEASNUMLI, PROLINEASCODARTI, "
                                                     "PROLINEASESCAN, PROLINEASUNI, PROLINASALMACEN FROM "
                                                     "PRODUCCIONLINEAS ORDER BY PROLINEASORDEN, PROLINEASNUMLI"),
                                      dao::RecordsetType::Snapshot);
    QStringList lineas;
    for (; !rs->eof(); rs->MoveNext()) {
        QStringList f;
        for (int i = 0; i < 6; ++i)
            f << rs->value(i).toString();
        lineas << f.join(u' ');
    }
    // Each string reads order, line number, article, made-by-a-bill flag, units and store.
    // Quantities are those of the bill, not multiplied by the order's units. The second order adds
    // no lines, as its bill does not exist.
    EXPECT_EQ(lineas, (QStringList{"2600000001 1 0000000004 0 2 0002", "2600000001 2 0000000005 1 0.5 0001"}));

    // Only the time row without a price takes the operator's.
    auto t = BaseProd->OpenRecordset(QStringLiteral("SELECT PHORA, IMPORTE FROM OPERCOD ORDER BY IMPORTE"),
                                     dao::RecordsetType::Snapshot);
    // Pairs of price and amount. The row with 12 keeps it, the empty one takes 14 from operator
    // 00001, and neither amount is recalculated.
    QList<QPair<double, double>> tiempos;
    for (; !t->eof(); t->MoveNext())
        tiempos.append({t->value(0).toDouble(), t->value(1).toDouble()});
    EXPECT_EQ(tiempos, (QList<QPair<double, double>>{{12, 10}, {14, 15.5}}));
}

TEST_F(BaseProduccionAntigua, UnaSegundaAperturaNoCambiaNada)
{
    // The operator's price changes after the conversion has filled the time rows with 12 and 14.
    // If the next opening filled them again, the sum would no longer be 26; if it expanded the
    // bill again, there would be more than two lines.
    data::BaseProd->Execute(QStringLiteral("UPDATE OPERARIOS SET PHORA = 20"));
    data::CierraBDProd();
    data::AbreBDProd();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PRODUCCIONLINEAS")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(PHORA) FROM OPERCOD")).toDouble(), 26.0);
    EXPECT_EQ(BaseProd->TableDefs()[QStringLiteral("PRODUCCION")]->Fields().count(), 17);
}

// A file whose orders' link to their delivery note names no year: the
// opening adds the year, an order's number's when the program numbered it,
// else its closing's or its date's; an order without a note, or one nothing
// dates, is left without.
TEST_F(BaseProduccion, LaAperturaDaASuEjercicioElAlbaranDeCadaOrden)
{
    // Closed first so that the file can be deleted and one with the intermediate layout put in its
    // place.
    data::CierraBDProd();
    QFile::remove(dao::DBEngine::resolvePath(data::RutaProd));
    using dao::FieldType;
    const QVariant nada;
    const QVariant alba = QStringLiteral("ALBA");
    // One order and the year expected for its note. 2600000001 gives 2026 although both its dates
    // are in 2027, so the number wins; 9900000004 gives 1999, not 2099. A-1 takes 2027 from its
    // closing rather than 2025 from its date. 2700000002 has a usable number and date but no note,
    // so it stays empty.
    struct Orden {
        const char *numero;
        QVariant forden, fcierre, docuva;
        const char *ano; // expected
    } ordenes[] = {
        {"2600000001", QDate(2027, 1, 2), QDate(2027, 1, 3), 1.0, "2026"},
        {"9900000004", nada, nada, 4.0, "1999"},
        {"A-1", QDate(2025, 5, 1), QDate(2027, 3, 1), 2.0, "2027"},
        {"A-2", QDate(2025, 5, 1), nada, 3.0, "2025"},
        {"A-3", nada, nada, 5.0, ""},
        {"2700000002", QDate(2027, 1, 2), nada, nada, ""},
    };
    // The values follow the column order of the INSERT below. Type, channel and number of the note
    // are either all filled or all null, depending on docuva.
    QList<QVariantList> filas;
    for (const Orden &o : ordenes)
        filas.append({QString::fromLatin1(o.numero), o.forden, o.fcierre, o.docuva.isNull() ? nada : alba,
                      o.docuva.isNull() ? nada : QVariant(QStringLiteral("AB")), o.docuva});
    // Sixteen order fields, lacking only DOCUVAEJER, so the count of 17 after opening means that
    // just this one was added.
    BasePrueba(data::RutaProd)
        .tabla("PRODUCCION",
               {{"NORDEN", FieldType::Text, 10}, {"CODART", FieldType::Text, 10}, {"DESCART", FieldType::Text, 50},
                {"UNIDADES", FieldType::Double}, {"ESTADO", FieldType::Text, 1}, {"CODALMADEST", FieldType::Text, 4},
                {"TOTALOBRA", FieldType::Double}, {"TOTALPRIMA", FieldType::Double}, {"TOTAL", FieldType::Double},
                {"FORDEN", FieldType::Date}, {"FCIERRE", FieldType::Date}, {"CODCLI", FieldType::Text, 10},
                {"DESCLI", FieldType::Text, 50}, {"DOCUVATIPO", FieldType::Text, 4}, {"CANAL", FieldType::Text, 2},
                {"DOCUVA", FieldType::Double}},
               {})
        .tabla("PRODUCCIONLINEAS", {{"PROLINEASORDEN", FieldType::Text, 10}}, {});
    {
        // Written through a separate connection, closed before AbreBDProd so that nothing else
        // holds the file while it is converted.
        dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(data::RutaProd);
        for (const QVariantList &f : filas)
            b->Execute(QStringLiteral("INSERT INTO PRODUCCION (NORDEN, FORDEN, FCIERRE, DOCUVATIPO, CANAL, DOCUVA) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                       dao::Params(f));
        b->Close();
    }
    data::AbreBDProd();
    // Stops the test if the field was not added, because the queries below name it.
    ASSERT_EQ(BaseProd->TableDefs()[QStringLiteral("PRODUCCION")]->Fields().count(), 17);
    // COALESCE turns a null year into empty text, so orders left without a year can be compared
    // with an empty string.
    for (const Orden &o : ordenes)
        EXPECT_EQ(Valor(QStringLiteral("SELECT COALESCE(DOCUVAEJER, '') FROM PRODUCCION WHERE NORDEN = ?"),
                        {QString::fromLatin1(o.numero)})
                      .toString(),
                  QString::fromLatin1(o.ano))
            << o.numero;
    // What the link held is as it was.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PRODUCCION WHERE CANAL = 'AB' AND DOCUVATIPO = 'ALBA'"))
                  .toInt(),
              5);
}

} // namespace
} // namespace torvex::test
