/*
 * Checks the two shop databases, settings and families: their tables and files once the company is
 * open, then how their rows fare across reopenings. One helper flattens the families table into
 * strings and the other closes, creates and opens both databases again, so the checks after it
 * read what the files kept. The test is one sequence, each step starting from the rows the
 * previous one left.
 */
#include "EmpresaTienda.h"

#include "data/ModuloFichero.h"
#include "support/HechosEsquema.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace torvex;

namespace {

QStringList familiasTienda()
{
    QStringList t;
    // Ordered by code so that the list can be compared whole against a literal one.
    dao::RecordsetRef rs = data::BaseFamiliasEcommerce->OpenRecordset(
        QStringLiteral("SELECT ECOMERCEFAMICODIGO, ECOMERCEFAMIDESCRIPCION FROM ECOMERCEFAMITABLA ORDER BY ECOMERCEFAMICODIGO"),
        dao::RecordsetType::Snapshot);
    // Each row becomes "code|description", such as "0001|Principal"; an empty table gives an empty
    // list.
    for (; !rs->eof(); rs->MoveNext())
        t << rs->value(0).toString() + u'|' + rs->value(1).toString();
    rs->Close();
    return t;
}

// The create calls run here with the files already on disk, so they must leave existing rows
// alone.
void reabre()
{
    data::CierraBDEcommerce();
    data::CreaBDEcommerce();
    data::AbreBDEcommerce();
    data::CierraBDFamiliasEcommerce();
    data::CreaBDFamiliasEcommerce();
    data::AbreBDFamiliasEcommerce();
}

} // namespace

TEST(TablasTienda, FicherosConSusCamposYLaFamiliaPrincipal)
{
    // Closing what was never opened is harmless.
    data::CierraBDEcommerce();
    data::CierraBDFamiliasEcommerce();
    test::abreEmpresaTienda();

    const dao::FieldType T = dao::FieldType::Text;
    // The password is wider than 15 so that its protected form fits.
    const test::TablaHechos ajustes{"ECOMERCETABLA",
                                    {{"1", "ECOMERCEEMPRESA", T, 5},
                                     {"2-4", "ECOMERCESERVDATOS, ECOMERCEBASEDATOS, ECOMERCESERVIDOXML", T, 35},
                                     {"5", "ECOMERCEMETODO", T, 1},
                                     {"6", "ECOMERCELOGIN", T, 15},
                                     {"7", "ECOMERCEPASSWORD", T, 255},
                                     {"8", "ECOMERCEPUERTO", T, 5},
                                     {"9-13", "ECOMERCELIBRE1 to ECOMERCELIBRE5", T, 35}},
                                    {{"ECOMERCEINDICE", {"ECOMERCEEMPRESA"}, true, true}}};
    const test::TablaHechos familias{"ECOMERCEFAMITABLA",
                                     {{"1", "ECOMERCEFAMICODIGO", T, 4}, {"2", "ECOMERCEFAMIDESCRIPCION", T, 35}},
                                     {{"ECOMERCEFAMIINDICE", {"ECOMERCEFAMICODIGO"}, true, true}}};
    // An empty list means no differences from the expected fields and indexes.
    EXPECT_EQ(test::DiferenciasConHechos(*data::BaseEcommerce, ajustes), QStringList());
    EXPECT_EQ(test::DiferenciasConHechos(*data::BaseFamiliasEcommerce, familias), QStringList());
    // The name is appended directly, so CarpetaEmpresa has to end in a separator.
    EXPECT_TRUE(QFileInfo::exists(sesion().CarpetaEmpresa + QStringLiteral("ECOMMERCE.MDB")));
    EXPECT_TRUE(QFileInfo::exists(sesion().CarpetaEmpresa + QStringLiteral("FAMILIAS ECOMMERCER.MDB")));
    for (const dao::FieldPtr &f : data::BaseEcommerce->TableDefs()[QStringLiteral("ECOMERCETABLA")]->Fields())
        EXPECT_TRUE(f->allowZeroLength()) << f->name().toStdString();

    // No settings row until the company window saves one; the shop family seeded.
    EXPECT_EQ(data::RsECOMERCETABLA->recordCount(), 0);
    EXPECT_EQ(familiasTienda(), QStringList{"0001|Principal"});
    // A seeding that repeated itself would show up below as a second family.
    reabre();
    EXPECT_EQ(data::RsECOMERCETABLA->recordCount(), 0);
    EXPECT_EQ(familiasTienda(), QStringList{"0001|Principal"});

    // Deleted, it comes back at the next opening; changed, it stays changed.
    data::BaseFamiliasEcommerce->Execute(QStringLiteral("DELETE FROM ECOMERCEFAMITABLA"));
    reabre();
    EXPECT_EQ(familiasTienda(), QStringList{"0001|Principal"});
    // Only the description changes. Seeding that rewrote 0001 would bring "Principal" back and
    // fail the last check.
    data::BaseFamiliasEcommerce->Execute(
        QStringLiteral("UPDATE ECOMERCEFAMITABLA SET ECOMERCEFAMIDESCRIPCION = ? WHERE ECOMERCEFAMICODIGO = ?"),
        {QStringLiteral("Catálogo web"), QStringLiteral("0001")});
    reabre();
    EXPECT_EQ(familiasTienda(), QStringList{"0001|Catálogo web"});
}
