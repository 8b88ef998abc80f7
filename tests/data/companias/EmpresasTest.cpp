/*
 * Checks the companies database through its life: CreaBDEmpresas lays out the tables EMP, CUENTASP
 * and datosfiscales, AbreBDEmpresas opens them as shared recordsets, and CIERRABASES closes them.
 * One test compares a new file with its layout, one shows that creating again does not alter an
 * existing file, and one writes rows to see which values the engine takes or refuses. Each test
 * starts with no file, and creation has to come before opening.
 */
#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/companias/Empresas.h"
#include "platform/dao/Error.h"
#include "platform/ui/DialogosGuion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::data;

namespace {

// Bases are closed before the file is removed, so that no open recordset still holds it. The guion
// member collects the messages shown during a test, and an empty list means that creation had
// nothing to report.
class EmpresasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CIERRABASES();
        QFile::remove(RutaBDEmpresas());
    }
    void TearDown() override { CIERRABASES(); }
    ui::DialogosGuion guion;
};

TEST_F(EmpresasTest, CreatesTheThreeTablesAsLaidOut)
{
    CreaBDEmpresas();
    ASSERT_TRUE(QFileInfo::exists(RutaBDEmpresas()));
    EXPECT_TRUE(guion.Mensajes().isEmpty());
    auto db = EspacioTrabajo().OpenDatabase(RutaBDEmpresas());
    // An empty list of differences means the file matches the layout data. That cannot reveal a
    // mistake in the data itself, which is why the counts and positions below are written out by
    // hand.
    EXPECT_EQ(DiferenciasConEsquema(*db, EsquemaEmpresas()), QStringList());

    // Facts stated for the file, checked apart from the layout data.
    struct Hecho {
        const char *tabla;
        int campos;
        const char *indice;
        const char *clave;
    };
    for (const Hecho &h : {Hecho{"EMP", 82, "INDMENUM", "MENUMEMPRESA"}, Hecho{"CUENTASP", 71, "CTANUMP", "NUMcuentap"},
                           Hecho{"datosfiscales", 161, "INDDFISCNOMBRE", "NUMfiscal"}}) {
        auto &t = *db->TableDefs()[h.tabla];
        EXPECT_EQ(t.Fields().count(), h.campos) << h.tabla;
        auto &i = *t.Indexes()[h.indice];
        EXPECT_TRUE(i.primary()) << h.tabla;
        // Both sides are put in upper case, so the spelling of the key's name may differ in case.
        EXPECT_EQ(i.fieldNames().join(',').toUpper(), QString(h.clave).toUpper()) << h.tabla;
        EXPECT_EQ(t.recordCount(), 0);
    }
    struct Campo {
        const char *tabla;
        const char *nombre;
        int posicion;
        dao::FieldType tipo;
        int tamano;
    };
    using dao::FieldType;
    // Positions count from 0, so 81 is the last of the 82 fields of EMP. In CUENTASP the key comes
    // before the boxes: nine rows of five put CASILLAIVA101 at 1 + 45 = 46. The positions need not
    // follow the names: casillapar15 stands before casillapar14.
    for (const Campo &c : {Campo{"EMP", "MENUMDIG", 20, FieldType::Text, 50},
                           Campo{"EMP", "MENUMDIG2", 21, FieldType::Double, 8},
                           Campo{"EMP", "empdatosregistro", 51, FieldType::Memo, 0},
                           Campo{"EMP", "EMPLANZARIMPRESIONETIQUETAS", 80, FieldType::Text, 255},
                           Campo{"EMP", "PermitirCambiosTerminal", 81, FieldType::Text, 12},
                           Campo{"CUENTASP", "CASILLAIVA101", 46, FieldType::Double, 8},
                           Campo{"CUENTASP", "CASILLAIRPF102", 70, FieldType::Double, 8},
                           Campo{"datosfiscales", "CHEQUEO11", 16, FieldType::Text, 1},
                           Campo{"datosfiscales", "casillapar15", 77, FieldType::Double, 8},
                           Campo{"datosfiscales", "casillapar14", 78, FieldType::Text, 10}}) {
        auto &f = *db->TableDefs()[c.tabla]->Fields()[c.nombre];
        EXPECT_EQ(f.ordinalPosition(), c.posicion) << c.nombre;
        EXPECT_EQ(f.type(), c.tipo) << c.nombre;
        // The sizes listed for Double and Memo fields are not compared.
        if (c.tipo == FieldType::Text) {
            EXPECT_EQ(f.size(), c.tamano) << c.nombre;
        }
    }
    for (const char *falta : {"CASILLAIVA16", "CASILLAIRPF13"})
        EXPECT_FALSE(db->TableDefs()["CUENTASP"]->Fields().contains(falta));
    for (const char *falta : {"CHEQUEO1", "CHEQUEO12"})
        EXPECT_FALSE(db->TableDefs()["datosfiscales"]->Fields().contains(falta));
}

// The file gets a row first, so that creating it anew would show up as a change. The comparison is
// byte by byte, which also catches a rewrite that leaves the same rows.
TEST_F(EmpresasTest, AnExistingFileIsLeftUntouched)
{
    CreaBDEmpresas();
    AbreBDEmpresas();
    RsEMP->AddNew();
    RsEMP->setValue("MENUMEMPRESA", "00001");
    RsEMP->Update();
    // The bases are closed before reading, so that the row is on disk and no open recordset
    // changes the file between the two readings.
    CIERRABASES();
    QFile f(RutaBDEmpresas());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    CreaBDEmpresas();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    EXPECT_TRUE(guion.Mensajes().isEmpty());
}

TEST_F(EmpresasTest, RowsFollowTheFileRules)
{
    CreaBDEmpresas();
    AbreBDEmpresas();
    ASSERT_TRUE(RsEMP.isSet() && Rsdatosfiscales.isSet() && Rscuentasp.isSet());
    // When Update throws, the lambda leaves its new record pending, and the caller has to cancel
    // it.
    auto anade = [](const QString &codigo, const QString &nombre) {
        RsEMP->AddNew();
        RsEMP->setValue("MENUMEMPRESA", codigo);
        RsEMP->setValue("MENOMBRE", nombre);
        RsEMP->setValue("MECIF", "B00000000");
        RsEMP->Update();
    };
    anade("00001", "Uno");
    anade("00002", "Uno"); // names and tax identities may repeat
    // The inner handler checks the error number and then rethrows, so that EXPECT_THROW still sees
    // the exception and fails if the duplicate is accepted.
    EXPECT_THROW(
        {
            try {
                anade("00001", "Otro");
            } catch (const dao::Error &e) {
                EXPECT_EQ(e.number(), dao::err::DuplicateKey);
                // Drops the pending record, so that the shared recordset can be used again for the
                // Seek and Edit below.
                RsEMP->CancelUpdate();
                throw;
            }
        },
        dao::Error);

    RsEMP->setIndex("INDMENUM");
    RsEMP->Seek("=", {"00001"});
    ASSERT_FALSE(RsEMP->noMatch());
    for (const char *d : {"MENUMDIG2", "MENUMDIG8", "MEPERYGAN", "CUENTEMP1", "CUENTEMP6"})
        EXPECT_EQ(RsEMP->value(d).toDouble(), 0.0) << d;
    EXPECT_TRUE(RsEMP->value("MEDOMICILIO").isNull());

    RsEMP->Edit();
    // An empty string is stored as such and stays distinct from the null that a field never set
    // gives.
    RsEMP->setValue("MEDOMICILIO", "");
    RsEMP->setValue("empdatosregistro", "");
    // Over-long text is refused by the engine, and the field keeps its value.
    try {
        // The refusal comes from setValue itself, not from Update. The edit stays open, so the
        // Update below still saves the empty address while MECIF keeps B00000000.
        RsEMP->setValue("MECIF", "B123456789012");
        ADD_FAILURE() << "over-long text accepted";
    } catch (const dao::Error &e) {
        EXPECT_EQ(e.number(), dao::err::FieldTooSmall);
    }
    RsEMP->Update();
    RsEMP->Seek("=", {"00001"});
    EXPECT_EQ(RsEMP->value("MEDOMICILIO").toString(), "");
    EXPECT_FALSE(RsEMP->value("MEDOMICILIO").isNull());
    EXPECT_EQ(RsEMP->value("MECIF").toString(), "B00000000");
}

} // namespace
