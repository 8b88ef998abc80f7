// The company's bank entities, payment methods and zones files: their
// layouts as written down, and the default rows each opening puts back.
#include "data/CierraBases.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Zonas.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "support/HechosEsquema.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace torvex;

namespace {

// Works on the files of company 00001, which are open when a test body starts and closed again in
// TearDown. Tests reach the tables through the shared recordsets of the data namespace, so a row
// change made in one step is seen by the next.
class BancosYFormasPago : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The company comes first because the folder path is read from the session afterwards. A
        // failure here ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
        // The folder has to exist before abre() creates files in it; mkpath accepts one that is
        // already there.
        QDir().mkpath(sesion().CarpetaEmpresa);
        abre();
    }
    void TearDown() override { data::CIERRABASES(); }
    // A company opening: close, create, open.
    static void abre()
    {
        // Closing first lets a test call this again while the files are open, which is how
        // reopening a company is played out below.
        data::CierraBDEntidadesBancarias();
        data::CreaBDEntidadesBancarias();
        data::AbreBDEntidadesBancarias();
        data::CierraBDFormasPago();
        data::CreaBDFormasPago();
        data::AbreBDFormasPago();
        data::CierraBDZonas();
        data::CreaBDZonas();
        data::AbreBDZonas();
    }
    // Seek works on the current index, so the index is set before it. On success the recordset
    // stands on the row found, and callers go straight on to value(), Edit() or Delete(); after a
    // miss there is no row to use, hence the ASSERT_TRUE around the calls that lead to one.
    static bool busca(dao::RecordsetRef &rs, const char *indice, const char *codigo)
    {
        rs->setIndex(indice);
        rs->Seek("=", {codigo});
        return !rs->noMatch();
    }
};

TEST_F(BancosYFormasPago, LasTablasSonComoSeEscribieron)
{
    using dao::FieldType;
    const FieldType T = FieldType::Text, D = FieldType::Double, M = FieldType::Memo;
    // A field entry can cover several columns with the same type and width: "2-3" with two names,
    // or "25-29" with a first and last name joined by "to". Text entries give a width, while
    // Double and Memo entries have none. The base is held as a pointer to the shared reference, so
    // it takes two dereferences to reach the database.
    const struct {
        dao::DatabaseRef *base;
        test::TablaHechos tabla;
    } casos[] = {
        {&data::BaseEntidadesBancarias,
         {"ENTIDAD",
          {{"1", "ENTCODIGO", T, 4},
           {"2-3", "ENTDESCRI, ENTCALLE", T, 35},
           {"4", "ENTCODPOSTAL", T, 5},
           {"5-6", "ENTPOBLACION, ENTDOMSUCUR", T, 35},
           {"7-8", "ENTTELEFONO, ENTFAX", T, 14},
           {"9", "ENTCIF", T, 9},
           {"10-11", "ENTAPODERADO, ENTDIRECTOR", T, 35},
           {"12-13", "ENTENTIDAD, ENTSUCURSAL", T, 4},
           {"14", "ENTDIGCONT", T, 2},
           {"15", "ENTCUENTA", T, 10},
           {"16", "ENTCTACONTABLE", D},
           {"17-21", "ENTCTAAHORRO, ENTCTARIESGO, ENTCTARIESGODTO, ENTCTARIESGOPAG, ENTCTAGTOSBANC", T, 10},
           {"22-23", "ENTRIESGOSCONCED, ENTCTARIESGOCONSU", D},
           {"24", "ENTDEMORAIMPAGAD", T, 10},
           {"25-29", "ENTINTDE1 to ENTINTDE5", T, 4},
           {"30-34", "ENTINTAS1 to ENTINTAS5", T, 4},
           {"35-39", "ENTINTPOR1 to ENTINTPOR5", D},
           {"40-44", "ENTCOMISTEF1 to ENTCOMISTEF5", T, 7},
           {"45-49", "ENTCOMISTEFPTAS1 to ENTCOMISTEFPTAS5", D},
           {"50-54", "ENTCOMISOTROS1 to ENTCOMISOTROS5", T, 10},
           {"55-59", "ENTCOMISOTROSPTAS1 to ENTCOMISOTROSPTAS5", D},
           {"60", "ENTPRESENNIF", T, 9},
           {"61", "ENTPRESENNOMBRE", T, 35},
           {"62", "ENTPRESENENTIDAD", T, 4},
           {"63", "ENTPRESENDIGITO", T, 2},
           {"64", "ENTPRESENOFICINA", T, 4},
           {"65", "ENTPRESENSUFIJO", T, 3},
           {"66-67", "ENTPRESENCODREGIS, ENTPRESENCODIGDATO", T, 2},
           {"68", "ENTORDENANIF", T, 9},
           {"69", "ENTORDENANOMBRE", T, 35},
           {"70-71", "ENTORDENAENTIDAD, ENTORDENASUCURSAL", T, 4},
           {"72", "ENTORDENADIGITO", T, 2},
           {"73", "ENTORDENACUENTA", T, 10},
           {"74", "ENTORDENASUFIJO", T, 3},
           {"75-76", "ENTORDENACODREGIS, ENTORDENACODIGDATO", T, 2}},
          // One row per code: the primary index is unique.
          {{"ENTIDADINDICE", {"ENTCODIGO"}, true, true}, {"ENTIDADINDICEALF", {"ENTDESCRI"}, false, false}}}},
        {&data::BaseFormasPago,
         {"FORMASPAGO",
          {{"1", "FORMCODIGO", T, 4},
           {"2", "FORMDESCRI", T, 35},
           {"3-8", "FORMINCLREMESAS, FORMOPCPREPAGO, FORMIMPRECIBOS, FORMTPV, FORMIMPRITALON, FORMIMPRIPAGARE", T, 1},
           {"9-13", "FORMNUMPLAZOS, FORMDIASENTPAGOS, FORMDIASDESDEFACT, FORMDIAPRIMERPAGO, FORMDIASEGUNDOPAGO", D},
           {"14", "FORMCARTERACONTAB", T, 4},
           {"15", "OPCIONTRANSFERENCIA", T, 1},
           {"16", "FORMCARTERACOMPRAS", T, 4}},
          {{"FORMASPAGOINDICE", {"FORMCODIGO"}, true, true}}}},
        {&data::BaseZonas,
         {"ZONATAB",
          {{"1", "ZONCODIGO", T, 10}, {"2", "ZONDESCRIPCION", T, 35}, {"3", "ZONampli", M}},
          {{"ZONASINDICE", {"ZONCODIGO"}, true, true}, {"zonasindial", {"ZONDESCRIPCION"}, false, true}}}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabla.tabla);
        // Comparing with an empty list, rather than checking a flag, makes a failure print the
        // differences themselves.
        EXPECT_EQ(test::DiferenciasConHechos(**c.base, c.tabla), QStringList());
    }

    // A new row: every number reads 0 and every text may be empty.
    data::RsENTIDAD->AddNew();
    // Just the code and the description are set; what the other columns read back comes from the
    // table's own defaults.
    data::RsENTIDAD->setValue("ENTCODIGO", "0001");
    data::RsENTIDAD->setValue("ENTDESCRI", "");
    data::RsENTIDAD->Update();
    ASSERT_TRUE(busca(data::RsENTIDAD, "ENTIDADINDICE", "0001"));
    EXPECT_EQ(data::RsENTIDAD->value("ENTRIESGOSCONCED").toDouble(), 0.0);
    EXPECT_FALSE(data::RsENTIDAD->value("ENTRIESGOSCONCED").isNull());
    // A text column nobody set stays null, unlike the numbers.
    EXPECT_TRUE(data::RsENTIDAD->value("ENTCUENTA").isNull());
    EXPECT_EQ(data::RsENTIDAD->value("ENTDESCRI").toString(), "");
    // A second row with the code is refused.
    data::RsENTIDAD->AddNew();
    data::RsENTIDAD->setValue("ENTCODIGO", "0001");
    // The key is checked when the row is stored, so the error is expected from Update() and not
    // from AddNew(). If nothing is thrown, ADD_FAILURE reports it.
    try {
        data::RsENTIDAD->Update();
        ADD_FAILURE() << "a duplicate code was stored";
    } catch (const dao::Error &e) {
        EXPECT_EQ(e.number(), dao::err::DuplicateKey);
        // Drops the pending new row, so the recordset isn't left halfway through an AddNew.
        data::RsENTIDAD->CancelUpdate();
    }
}

TEST_F(BancosYFormasPago, LasFilasPorDefectoVuelvenYLasCambiadasSeQuedan)
{
    // The seven default payment methods. A nullptr means the column is expected to be null, not
    // empty or "0".
    const struct {
        const char *codigo, *nombre, *tpv, *prepago;
    } metodos[] = {{"0001", "Contado", "1", "1"},
                   {"0002", "Giro", nullptr, nullptr},
                   {"0003", "Letra de Crédito", nullptr, nullptr},
                   {"0004", "Mixto (Efectivo-Tarjeta Crédito)", nullptr, nullptr},
                   {"0005", "Efectivo (Paga y Señal)", nullptr, nullptr},
                   {"0006", "Tarjeta (Paga y Señal)", "1", nullptr},
                   {"0007", "A la Vista", nullptr, nullptr}};
    // Expects eight rows, the seven defaults plus the user's 0008, so it holds only after that row
    // has been added and the files reopened. An ASSERT that fails in here leaves the lambda, not
    // the test.
    const auto comprueba = [&] {
        EXPECT_EQ(data::RsFORMASPAGO->recordCount(), 8);
        for (const auto &m : metodos) {
            SCOPED_TRACE(m.codigo);
            ASSERT_TRUE(busca(data::RsFORMASPAGO, "FORMASPAGOINDICE", m.codigo));
            // 0001 is renamed by the test and its name is checked separately; its flags must still
            // match. The QByteArray makes this a comparison of text, where two char pointers would
            // compare addresses.
            if (QByteArray(m.codigo) != "0001") {
                EXPECT_EQ(data::RsFORMASPAGO->value("FORMDESCRI").toString(), QString::fromUtf8(m.nombre));
            }
            // Turns nullptr into a null QVariant, so one comparison serves both for set flags and
            // for nulls.
            const auto marca = [](const char *v) { return v ? QVariant(QString::fromLatin1(v)) : QVariant(); };
            EXPECT_EQ(data::RsFORMASPAGO->value("FORMTPV"), marca(m.tpv));
            EXPECT_EQ(data::RsFORMASPAGO->value("FORMOPCPREPAGO"), marca(m.prepago));
            EXPECT_TRUE(data::RsFORMASPAGO->value("FORMINCLREMESAS").isNull());
            EXPECT_EQ(data::RsFORMASPAGO->value("FORMNUMPLAZOS").toDouble(), 0.0);
            EXPECT_TRUE(data::RsFORMASPAGO->value("FORMCARTERACONTAB").isNull());
        }
    };
    // The user's own method, a renamed default, a deleted default and the cash entity gone.
    data::RsFORMASPAGO->AddNew();
    data::RsFORMASPAGO->setValue("FORMCODIGO", "0008");
    data::RsFORMASPAGO->setValue("FORMDESCRI", "Propia");
    data::RsFORMASPAGO->Update();
    // Edit() and Delete() act on the current row, so each change is preceded by a search that must
    // succeed.
    ASSERT_TRUE(busca(data::RsFORMASPAGO, "FORMASPAGOINDICE", "0001"));
    data::RsFORMASPAGO->Edit();
    data::RsFORMASPAGO->setValue("FORMDESCRI", "Al contado");
    data::RsFORMASPAGO->Update();
    ASSERT_TRUE(busca(data::RsFORMASPAGO, "FORMASPAGOINDICE", "0003"));
    data::RsFORMASPAGO->Delete();
    ASSERT_TRUE(busca(data::RsENTIDAD, "ENTIDADINDICE", "9999"));
    data::RsENTIDAD->Delete();

    // The table now holds seven rows: seven defaults plus 0008, less the deleted 0003. Reopening
    // has to add 0003 alone to reach the eight that comprueba() expects.
    abre();
    comprueba();
    ASSERT_TRUE(busca(data::RsFORMASPAGO, "FORMASPAGOINDICE", "0001"));
    // The default name would be "Contado": a code that is present keeps its text, and only missing
    // codes are filled in.
    EXPECT_EQ(data::RsFORMASPAGO->value("FORMDESCRI").toString(), "Al contado");
    ASSERT_TRUE(busca(data::RsFORMASPAGO, "FORMASPAGOINDICE", "0008"));
    EXPECT_EQ(data::RsFORMASPAGO->value("FORMDESCRI").toString(), "Propia");
    // The bank table was emptied of 9999 above, so this single row is the one the opening put
    // back.
    EXPECT_EQ(data::RsENTIDAD->recordCount(), 1);
    ASSERT_TRUE(busca(data::RsENTIDAD, "ENTIDADINDICE", "9999"));
    EXPECT_EQ(data::RsENTIDAD->value("ENTDESCRI").toString(), "CAJA");
    EXPECT_EQ(data::RsENTIDAD->value("ENTCTACONTABLE").toDouble(), 0.0);

    // Opening again adds nothing twice; closing twice says nothing.
    abre();
    comprueba();
    EXPECT_EQ(data::RsENTIDAD->recordCount(), 1);
    data::CierraBDFormasPago();
    data::CierraBDFormasPago();
    data::CierraBDEntidadesBancarias();
    data::CierraBDEntidadesBancarias();
}

} // namespace
