/*
 * Checks the data kept behind three company pages: fiscal data, numbering series and tax offices.
 * Apart from one table-driven check of field names, the tests start from closed databases, a fresh
 * company folder and a newly made companies file, then write through an Escribe function and read
 * back through its Lee counterpart or the raw recordset. The series and tax office tests also
 * create and open a database of their own, since the fixture opens just the companies one. The
 * session object and the global recordsets are shared state, so SetUp puts them in place before
 * the data calls.
 */
#include "data/CierraBases.h"
#include "data/companias/DatosFiscales.h"
#include "data/companias/Empresas.h"
#include "data/companias/Haciendas.h"
#include "data/companias/SeriesEmpresa.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/DatosAuxiliares.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "tests/support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::data;

namespace {

TEST(DatosFiscales, EachFieldNamesItsGridCell)
{
    // The two final digits are row and column; the row is kept and the column drops by one, so
    // casillaadm54 is row 5, column 3. Letter case and outer spaces do not matter. An unknown
    // group such as xx, or a single digit as in casillatf1, gives no cell.
    const struct {
        const char *campo;
        std::optional<CeldaFiscal> celda;
    } casos[] = {
        {"CASILLArep11", CeldaFiscal{"Grid2", 1, 0}},   {"casillaadm54", CeldaFiscal{"grid3", 5, 3}},
        {"casillabi45", CeldaFiscal{"Grid4", 4, 4}},    {"casillapar24", CeldaFiscal{"Grid5", 2, 3}},
        {"casillatf97", CeldaFiscal{"gRID6", 9, 6}},    {" CASILLATF11 ", CeldaFiscal{"gRID6", 1, 0}},
        {"NUMfiscal", std::nullopt},                    {"MEACTACTIVIDAD2", std::nullopt},
        {"CHEQUEO11", std::nullopt},                    {"casillaxx11", std::nullopt},
        {"casillatf1", std::nullopt},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CeldaDeCampoFiscal(QString::fromLatin1(c.campo)), c.celda) << c.campo;
}

class PaginasEmpresaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Databases left open by an earlier test are closed before the session points to another
        // folder and the companies file is removed.
        CIERRABASES();
        FijaBarraPrincipal(nullptr);
        sesion().CarpetaEmpresa = test::freshDir("emp") + "/";
        sesion().EjercicioActivo = "2026";
        // The fiscal test's "12,5" counts as twelve and a half because the comma is the decimal
        // separator here.
        sesion().DecimalDelSistema = ",";
        sesion().MilesDelSistema = ".";
        QFile::remove(RutaBDEmpresas());
        CreaBDEmpresas();
        AbreBDEmpresas();
    }
    void TearDown() override { CIERRABASES(); }
};

TEST_F(PaginasEmpresaTest, FiscalDataIsStoredWholeAndReadBack)
{
    EXPECT_FALSE(LeeDatosFiscales("00001"));
    FichaFiscal f;
    f.actividades = {" Venta al por menor ", "", "Reparación"};
    f.epigrafes = {"659.4", "", "691.2"};
    // Positions and field names are two apart: regimenes[0] is stored in CHEQUEO2 and regimenes[9]
    // in CHEQUEO11.
    f.regimenes[0] = true;
    f.regimenes[9] = true;
    f.celdas.insert(FichaFiscal::Clave("Grid2", 1, 0), "PÉREZ LUIS");
    f.celdas.insert(FichaFiscal::Clave("Grid2", 1, 2), "01/02/2020");
    f.celdas.insert(FichaFiscal::Clave("Grid4", 2, 3), "12,5");     // an amount in the system's form
    f.celdas.insert(FichaFiscal::Clave("gRID6", 9, 6), "50");
    f.celdas.insert(FichaFiscal::Clave("Grid5", 1, 4), "no es un número");
    EscribeDatosFiscales("00001", f);

    Rsdatosfiscales->setIndex("INDDFISCNOMBRE");
    Rsdatosfiscales->Seek("=", {"00001"});
    ASSERT_FALSE(Rsdatosfiscales->noMatch());
    // Row 2, column 3 of Grid4 lands in casillabi24 as a number, so the comma form was converted
    // on the way in.
    EXPECT_DOUBLE_EQ(Rsdatosfiscales->value("casillabi24").toDouble(), 12.5);
    EXPECT_EQ(Rsdatosfiscales->value("CHEQUEO2").toString(), "1");
    EXPECT_EQ(Rsdatosfiscales->value("CHEQUEO3").toString(), "0");
    EXPECT_EQ(Rsdatosfiscales->value("CHEQUEO11").toString(), "1");
    EXPECT_EQ(Rsdatosfiscales->value("casillatf97").toString(), "50");

    const auto l = LeeDatosFiscales("00001");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->actividades, f.actividades) << "spaces kept";
    EXPECT_EQ(l->epigrafes, f.epigrafes);
    EXPECT_EQ(l->regimenes, f.regimenes);
    EXPECT_EQ(l->celda("Grid2", 1, 0), "PÉREZ LUIS");
    EXPECT_EQ(l->celda("Grid2", 1, 2), "01/02/2020");
    EXPECT_EQ(l->celda("Grid4", 2, 3), "12,5");
    EXPECT_EQ(l->celda("Grid5", 1, 4), "0") << "not a number: the new record's 0 stays";
    EXPECT_EQ(l->celda("Grid4", 1, 3), "0");
    EXPECT_EQ(l->celda("grid3", 5, 4), "");
    // Five cells went in and 144 come back: those not given are present too, as 0 or as empty
    // text.
    EXPECT_EQ(l->celdas.size(), 144);

    // A flag stored by another writer as a letter, 0 or empty reads unticked; any other number ticks.
    Rsdatosfiscales->Seek("=", {"00001"});
    Rsdatosfiscales->Edit();
    Rsdatosfiscales->setValue("CHEQUEO2", "x");
    Rsdatosfiscales->setValue("CHEQUEO3", "2");
    Rsdatosfiscales->setValue("CHEQUEO11", "");
    Rsdatosfiscales->Update();
    const auto m = LeeDatosFiscales("00001");
    EXPECT_FALSE(m->regimenes[0]);
    EXPECT_TRUE(m->regimenes[1]);
    EXPECT_FALSE(m->regimenes[9]);

    // An over-long text is the engine's refusal; the record stays as it was.
    f.actividades[0] = QString(36, 'x');
    EXPECT_THROW(EscribeDatosFiscales("00001", f), dao::Error);
    EXPECT_EQ(LeeDatosFiscales("00001")->actividades[1], "");
}

TEST_F(PaginasEmpresaTest, ASeriesIsCreatedAndOnlyItsChangedCountersAreWritten)
{
    CreaBDContadores();
    AbreBDContadores();
    EXPECT_FALSE(LeeSerie("05"));
    SerieNumeracion nueva = SerieNumeracion::Nueva();
    EXPECT_EQ(nueva.celdas[5], "1");
    EXPECT_EQ(nueva.celdas[0], "0");
    nueva.descripcion = "Tienda";
    nueva.celdas[3] = "120";
    // With nullopt there is no earlier reading to compare with, and the series is created from the
    // values given.
    EscribeSerie("05", nueva, std::nullopt);
    auto leida = LeeSerie("05");
    ASSERT_TRUE(leida);
    EXPECT_EQ(leida->descripcion, "Tienda");
    EXPECT_EQ(leida->celdas[3], "120");
    EXPECT_EQ(leida->celdas[5], "1");

    // Another workstation draws an invoice number while the page is shown.
    EXPECT_EQ(SiguienteNumeroContador("EmpNumFacturaVentas", "05"), 121);
    // The page still holds the reading taken before the draw: 120 in celdas[3], while the file
    // already has 121.
    SerieNumeracion enPantalla = *leida;
    enPantalla.celdas[0] = "40";          // the user's change
    enPantalla.celdas[6] = "no";          // not a number: left as it was
    // The earlier reading is passed so that unchanged cells can be told apart. celdas[3] is 120 in
    // both, so the stored 121 survives; celdas[0] went from 0 to 40 and is written.
    EscribeSerie("05", enPantalla, leida);
    const auto despues = LeeSerie("05");
    EXPECT_EQ(despues->celdas[3], "121") << "an untouched counter is not set back";
    EXPECT_EQ(despues->celdas[0], "40");
    EXPECT_EQ(despues->celdas[6], "0");

    EscribeSerie("  ", nueva, std::nullopt);
    EXPECT_FALSE(LeeSerie("  ")) << "no series without a code";
    EXPECT_TRUE(LeeSerie("00")) << "the seeded series stay";
}

TEST_F(PaginasEmpresaTest, TaxOfficesAreAddedButNeverChangedFromTheCompany)
{
    // This path is in the program folder, not in the fresh company folder, so a file from an
    // earlier run has to go before a new one is made.
    QFile::remove(RutaEnPrograma("Datos auxiliares.MDB"));
    CreaBDDatosAuxiliares();
    AbreBDDatosAuxiliares();
    EXPECT_FALSE(LeeHacienda("42001"));
    EXPECT_TRUE(EscribeHacienda("42001", "Soria", "Administración de Soria"));
    // A second write under the same code returns false and leaves the first texts in place, as the
    // reading below confirms.
    EXPECT_FALSE(EscribeHacienda("42001", "Otra", "Otra"));
    EXPECT_FALSE(EscribeHacienda("  ", "x", "y"));
    EXPECT_FALSE(EscribeHacienda("123456", "x", "y")) << "wider than the code";
    const auto h = LeeHacienda("42001");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->delegacion, "Soria");
    EXPECT_EQ(h->administracion, "Administración de Soria");
}

} // namespace
