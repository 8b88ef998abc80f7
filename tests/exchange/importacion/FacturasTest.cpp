/*
 * Runs the import of another program's invoices against real databases in fresh folders and checks
 * what lands in the invoice, article, chart and counter tables. The fixture builds a company and a
 * source folder, each test may add source rows, and a Traspaso then reads the source and returns a
 * report. Tests compare that report and the stored rows, flattened by Filas to text with fields
 * split by "|". The databases are reached through global handles, so they must be open before a
 * run and closed after it. Several tests import the same invoice twice, because a repeated run has
 * to rewrite it without adding to it.
 */
#include "tests/exchange/importacion/OrigenesDePrueba.h"

#include "data/companias/Caducidades.h"
#include "data/companias/Comisiones.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/TiposIva.h"
#include "data/ventas/Facturas.h"
#include "exchange/importacion/FacturasTraspasadas.h"
#include "exchange/importacion/Traspaso.h"
#include "tests/support/CasosIva.h"
#include "tests/support/FailingVfs.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

using namespace torvex;
using namespace torvex::exchange;

namespace {

using prueba::Filas;

// Every test gets the same start: typed invoice 7, own article ART3, a counter at 7 and a source
// company 00001 with four invoices. A run of that source yields one added invoice (10) and one
// failure (7), so a test that adds source rows to it must count those two in what it expects.
class FacturasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Put in place ahead of the databases created below, so that a test can later make the
        // writes to one of them fail.
        test::FailingVfs::install();
        prueba::EmpresaConClientes(test::freshDir(QStringLiteral("emp")), 250);
        data::CreaBDFacturas();
        data::AbreBDFacturas();
        data::CreaBDContadores();
        data::AbreBDContadores();
        data::InsertaSeriesPorDefecto();
        // The company's VAT table: 16, 7 and 4 % as the general, reduced and
        // super-reduced classes. It lives in the program folder, which the
        // tests share.
        data::CreaBDTiposIva();
        data::AbreBDTiposIva();
        // Rows left by another test would mix with the three codes inserted next; emptying the
        // table first gives each test the same rates.
        data::BaseTiposIva->Execute("DELETE FROM IVATAB");
        for (int codigo = 1; codigo <= 3; ++codigo)
            data::BaseTiposIva->Execute("INSERT INTO IVATAB (CodiIVA, TipoIVA, RecaIVA, AdonIVA) VALUES (?, ?, 0, ?)",
                                        {QString::number(codigo), test::TasaDeTipo(codigo), QString::number(codigo)});
        // An invoice typed in the program, and the counter that gave it its number.
        data::BaseFacturas->Execute("INSERT INTO FacturaTabla (FACTURANumero, FACTURACanal, FACTURANombrecli, "
                                    "FACTURATotal) VALUES (7, '00', 'Tecleada', 121)");
        // Matches the typed invoice's number. The starting value matters: a good run has to raise
        // it, and a failed one has to leave it at 7.
        data::BaseContadores->Execute("UPDATE ContadorTabla SET EmpNumFacturaVentas = 7 WHERE IdContador = '00'");
        // ART3 is the article the company already has. Its description, details and sales account
        // differ from what the source brings, so an import that overwrote it would show at once.
        data::BaseArticulos->Execute("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, Detalles, CuentaVentas) "
                                     "VALUES ('ART3', 'Propio', 'De la empresa', 7000000099)");
        // Of the four headers, 10 is imported, 11 is dated in another year, 12 has a tax number no
        // customer holds and 7 collides with the typed invoice. The figures of 10 add up: 100 + 50
        // + 9.375 is 159.375, plus 19.5 of VAT less 10 withheld is 168.875. Its third rate, 12 %,
        // has no line behind it.
        const QString fac = vq.empresa("FAC-00001.MDB");
        prueba::Escribe(fac, prueba::EsquemaFacturasVQ(), "FACTURA",
                        {{{"FCFAC", "00010"}, {"FCFEC", "15/03/2026"}, {"FCNIF", "B00000003"}, {"CAJABA", "B"},
                          {"FCNOBA", "Banco de nombre tan largo que no cabe entero"}, {"FCENTI", " 0049 "},
                          {"FCSUCU", "0001"}, {"FCDIGI", "12"}, {"FCCUEN", "1234567890"}, {"TIPOI1", 16.0},
                          {"BASE01", 100.0}, {"CUOII1", 16.0}, {"TIPOI2", 7.0}, {"BASE02", 50.0}, {"CUOII2", 3.5},
                          {"TIPOI3", 12.0}, {"CUAAA2", 10.0}, {"FCTOT2", 159.375}, {"FCIVA", 19.5},
                          {"FCIRPF", 10.0}, {"FCTOTAL", 168.875}},
                         {{"FCFAC", "11"}, {"FCFEC", "01/02/2025"}, {"FCNIF", "B00000003"}},
                         {{"FCFAC", "12"}, {"FCFEC", "10/05/2026"}, {"FCNIF", "Z99"}},
                         {{"FCFAC", "7"}, {"FCFEC", "20/01/2026"}, {"FCNIF", "B00000004"}, {"FCTOTAL", 50.0}}});
        prueba::Escribe(fac, prueba::EsquemaFacturasVQ(), "FACLINE",
                        {{{"FCFANU", "00010"}, {"FCNULI", 1.0}, {"FCCO1", "ART1"}, {"FCDE1", "Tornillo\r\nde acero"},
                          {"FCUNIDADES1", 2.0}, {"FCHON1", 50.0}, {"FCIM1", "1"}, {"FCTOTUDS1", 100.0}},
                         {{"FCFANU", "00010"}, {"FCNULI", 2.0}, {"FCCO1", "ART2"},
                          {"FCDE1", "Descripción de sesenta caracteres que no cabe en la ficha!!"},
                          {"FCUNIDADES1", 1.0}, {"FCHON1", 50.0}, {"FCIM1", "2"}, {"FCTOTUDS1", 50.0}, {"FCIP1", "11"}},
                         {{"FCFANU", "00010"}, {"FCNULI", 3.0}, {"FCCO1", "ART3"}, {"FCDE1", "Texto de VelQuor"},
                          {"FCUNIDADES1", 1.0}, {"FCHON1", 9.375}, {"FCIM1", "1"}, {"FCTOTUDS1", 9.375}},
                         {{"FCFANU", "11"}, {"FCNULI", 1.0}, {"FCCO1", "ART9"}, {"FCTOTUDS1", 5.0}},
                         {{"FCFANU", "7"}, {"FCNULI", 1.0}, {"FCCO1", "ART1"}, {"FCTOTUDS1", 50.0}}});
    }
    void TearDown() override
    {
        // Failures go first: one still set by a test that stopped halfway would otherwise be in
        // force while the databases close.
        test::FailingVfs::clear();
        CierraBDTraspasos();
        data::CIERRABASES();
    }

    // Runs the invoice step for source company 00001; settling and posting are separate calls that
    // a test makes itself. The report is handed back by value because the Traspaso that holds it
    // ends with this function.
    InformeTraspaso corre()
    {
        Traspaso t(vq.datos, QStringLiteral("00001"));
        t.LEERFACTURA();
        return t.Informe();
    }

    // Adds one invoice per case to the source of company 00001 and imports everything, so invoice
    // 10 of the fixture comes in with them. It counts on being the first run of its test, since it
    // expects all of them as added.
    void TraspasaCasosIva(const std::vector<test::CasoIva> &casos);

    // Built with the fixture object, before SetUp runs, which is why SetUp can already write the
    // source files into it.
    prueba::CarpetasVQ vq{test::freshDir(QStringLiteral("origen"))};
};

TEST_F(FacturasTest, CabecerasLineasYArticulosSinTocarLasFacturasTecleadas)
{
    const InformeTraspaso i = corre();
    // Invoice 10 alone. The other three headers each stop for a different reason, checked through
    // the failures and the notices.
    EXPECT_EQ(i.anadidos, 1);
    ASSERT_EQ(i.fallos.size(), 1);
    // A number clash with a typed invoice is a failure and keeps the typed row, while an unknown
    // tax number or a date in another year is a notice.
    EXPECT_EQ(i.fallos[0], "Factura 7: ya hay una factura con ese número en la serie 00 que no viene de un traspaso; "
                           "se ha dejado como estaba.");
    EXPECT_TRUE(i.avisos.contains(QString::fromUtf8("Factura 12: ningún cliente tiene el NIF «Z99»: no se ha traspasado")))
        << i.avisos.join('\n').toStdString();

    // Each band's key is its lines' class: band 3 (12 %) bears no line.
    EXPECT_EQ(Filas(data::BaseFacturas,
                    "SELECT FACTURANumero, FACTURACanal, FACTURAFecha, FACTURANumcli, FACTURANombrecli, FACTURANifCliente, "
                    "FACTURANumFPAGO, FACTURANombrefpago, FACTURABANCO, FACTURAENTIDAD, FACTURACC, FACTURATIPO1, "
                    "FACTURATIPO2, FACTURATIPO3, FACTURABases2, FACTURACuotas2, FACTURARetirpf2, FACTURATotal "
                    "FROM FacturaTabla ORDER BY FACTURANumero"),
              QStringList({"7|00|||Tecleada|||||||||||||121",
                           "10|00|15/03/2026|0000000003|Cliente 3|B00000003|0002|Giro|Banco de nombre tan largo que "
                           "no ca|0049|1234567890|1|2|0|50|3.5|10|168.875"}));
    // The company's own article describes its line. The VAT of each class is
    // rounded once to the cent and shared out: 16 + 1,50 on 109,375 at 16 %,
    // 3,50 on 50 at 7 %. The line's description is stored trimmed, as
    // every road stores one; the article keeps its blank.
    EXPECT_EQ(Filas(data::BaseFacturas,
                    "SELECT FACTURAS2Numero, FACTURAS2Linea, FACTURAS2Canal, FACTURAS2CodArticulo, FACTURAS2DesArticulo, "
                    "FACTURAS2Cantidad, FACTURAS2Precio, FACTURAS2Iva, FACTURAS2CuotaIVA, FACTURAS2RegIva, "
                    "FACTURAS2Irpf, FACTURAS2CuotaIRPF, FACTURAS2Importe, FACTURAS2Almacen, FACTURAS2cuentaventas1 "
                    "FROM FACTURASLineas ORDER BY FACTURAS2Numero, FACTURAS2Linea"),
              QStringList({"10|1|00|ART1|Tornillo|2|50|16|16|1|0|0|100|0001|7000000001",
                           "10|2|00|ART2|Descripción de sesenta caracteres que no cabe en|1|50|7|3.5|2|20|10|50|0001|"
                           "7000000002",
                           "10|3|00|ART3|Propio|1|9.375|16|1.5|1|0|0|9.375|0001|7000000099"}));
    // The line end is shown as "/" so that it can be compared: the article takes the text up to
    // the break, and the details keep the rest, break included. A description that is too long is
    // split in the same way, with its blank left at the end of the first part. ART3 stays as the
    // company wrote it.
    EXPECT_EQ(Filas(data::BaseArticulos, "SELECT ArtCodigo, Descripcion, REPLACE(Detalles, char(13) || char(10), '/'), CuentaVentas, "
                                         "CuentaCompras FROM "
                                         "ArticulosTabla ORDER BY ArtCodigo"),
              QStringList({"ART1|Tornillo|/de acero|7000000001|6000000001",
                           "ART2|Descripción de sesenta caracteres que no cabe en |la ficha!!|7000000002|6000000002",
                           "ART3|Propio|De la empresa|7000000099|"}));
    // New articles bring a sales and a purchase account each, with titles cut to 35 characters.
    // ART3 brings none: its account 7000000099 is not added to the chart, because the article was
    // there before the import.
    EXPECT_EQ(Filas(data::BasePlanContable, "SELECT numcuenta, titulodelacuenta FROM cta ORDER BY numcuenta"),
              QStringList({"6000000001|Compras Tornillo", "6000000002|Compras Descripción de sesenta cara",
                           "7000000001|Ventas Tornillo", "7000000002|Ventas Descripción de sesenta carac"}));
    // Raised from 7 to the number of the imported invoice. Neither 11 nor 12 moves it, though both
    // are higher, because they were not stored.
    EXPECT_EQ(Filas(data::BaseContadores, "SELECT EmpNumFacturaVentas FROM ContadorTabla WHERE IdContador = '00'"),
              QStringList({"10"}));

    // A second run rewrites the imported invoice and adds nothing.
    const QStringList antes[] = {Filas(data::BaseFacturas, "SELECT * FROM FacturaTabla ORDER BY FACTURANumero"),
                                 Filas(data::BaseFacturas, "SELECT * FROM FACTURASLineas ORDER BY FACTURAS2Numero, "
                                                           "FACTURAS2Linea"),
                                 Filas(data::BaseArticulos, "SELECT * FROM ArticulosTabla ORDER BY ArtCodigo"),
                                 Filas(data::BasePlanContable, "SELECT * FROM cta ORDER BY numcuenta")};
    // The source is unchanged, so invoice 10 counts as updated and invoice 7 is refused once more.
    const InformeTraspaso otra = corre();
    EXPECT_EQ(otra.anadidos, 0);
    EXPECT_EQ(otra.actualizados, 1);
    // Whole rows are compared here, so a column missing from the lists above would also show a
    // change, as would a VAT share that moved between lines or an account created twice.
    EXPECT_EQ(Filas(data::BaseFacturas, "SELECT * FROM FacturaTabla ORDER BY FACTURANumero"), antes[0]);
    EXPECT_EQ(Filas(data::BaseFacturas, "SELECT * FROM FACTURASLineas ORDER BY FACTURAS2Numero, FACTURAS2Linea"),
              antes[1]);
    EXPECT_EQ(Filas(data::BaseArticulos, "SELECT * FROM ArticulosTabla ORDER BY ArtCodigo"), antes[2]);
    EXPECT_EQ(Filas(data::BasePlanContable, "SELECT * FROM cta ORDER BY numcuenta"), antes[3]);
}

// Cases of the VAT table, each an invoice of the other program whose lines
// bring their amounts and VAT type codes: the lines stored add up, class by
// class, to the table's bases and VAT.
void FacturasTest::TraspasaCasosIva(const std::vector<test::CasoIva> &casos)
{
    // The cases go into the source file that SetUp filled, beside its own invoices.
    const QString fac = vq.empresa("FAC-00001.MDB");
    QList<QVariantMap> facturas, lineas;
    for (size_t n = 0; n < casos.size(); ++n) {
        // Numbers start at 20 to keep clear of 7, 10, 11 and 12, which the fixture uses. The same
        // 20 + n finds the case again when the stored lines are read back.
        const QString numero = QString::number(20 + n);
        // The header gives the three rates but no bases, VAT or total, so the stored figures have
        // to come from the lines.
        facturas.push_back({{"FCFAC", numero}, {"FCFEC", "15/03/2026"}, {"FCNIF", "B00000003"},
                            {"TIPOI1", test::TasaDeTipo(1)}, {"TIPOI2", test::TasaDeTipo(2)},
                            {"TIPOI3", test::TasaDeTipo(3)}});
        for (size_t i = 0; i < casos[n].lineas.size(); ++i) {
            const test::LineaCasoIva &l = casos[n].lineas[i];
            // ART3 already exists, so the cases create no articles or accounts. The line's amount
            // is given as the case states it, apart from quantity and price, and FCIM1 carries the
            // class as text.
            lineas.push_back({{"FCFANU", numero}, {"FCNULI", double(i + 1)}, {"FCCO1", "ART3"},
                              {"FCUNIDADES1", test::NumeroCaso(l.cantidad)}, {"FCHON1", test::NumeroCaso(l.precio)},
                              {"FCIM1", QString::number(l.tipo)}, {"FCTOTUDS1", l.importe}});
        }
    }
    prueba::Escribe(fac, prueba::EsquemaFacturasVQ(), "FACTURA", facturas);
    prueba::Escribe(fac, prueba::EsquemaFacturasVQ(), "FACLINE", lineas);
    const InformeTraspaso informe = corre();
    // The extra one is invoice 10 of the fixture. The failures are printed with a wrong count,
    // since a refused case would otherwise be hard to find among them.
    EXPECT_EQ(informe.anadidos, 1 + int(casos.size())) << informe.fallos.join('\n').toStdString();
    for (size_t n = 0; n < casos.size(); ++n) {
        const test::CasoIva &c = casos[n];
        SCOPED_TRACE(c.nombre);
        // One row per VAT class, in class order, with the sums over that invoice's lines. For two
        // lines of class 1 and one of class 2 it returns two rows.
        const QStringList filas = Filas(data::BaseFacturas,
                                        "SELECT FACTURAS2RegIva, SUM(FACTURAS2Importe), SUM(FACTURAS2CuotaIVA), "
                                        "SUM(FACTURAS2CuotaIRPF) FROM FACTURASLineas WHERE FACTURAS2Numero = ? "
                                        "GROUP BY FACTURAS2RegIva ORDER BY FACTURAS2RegIva",
                                        {double(20 + n)});
        std::vector<test::ClaseCasoIva> clases;
        double total = 0;
        for (const QString &f : filas) {
            const QStringList v = f.split(u'|');
            // Guards the indexing below. A failed ASSERT returns from this function, so the cases
            // after it are not checked.
            ASSERT_EQ(v.size(), 4);
            EXPECT_EQ(v[3].toDouble(), 0) << "no withholding";
            clases.push_back({v[0].toInt(), v[1].toDouble(), v[2].toDouble()});
            // The total is rebuilt as base plus VAT of each class. That holds because the line
            // above expects the withholding to be zero.
            total += v[1].toDouble() + v[2].toDouble();
        }
        // Both sides go through the same Figuras, so the stored sums and the table's figures are
        // compared in one form, classes and total together.
        EXPECT_EQ(test::Figuras(clases, total), test::Figuras(c.clases, c.total));
    }
}

// Each invoice goes into the files of its own year: one of 2025 is left for
// that year, and the report says so.
// Line 4 of invoice 10 twice in the source: the second row is stored over
// the first, so the class's VAT is shared among the lines that stay. With
// the first row counted, 10,05 would take the cent the class rounds to and
// 10,04 would keep 1,60 of its own 1,6064.
TEST_F(FacturasTest, UnaLineaRepetidaEnElOrigenSeTraspasaUnaVez)
{
    prueba::Escribe(vq.empresa("FAC-00001.MDB"), prueba::EsquemaFacturasVQ(), "FACLINE",
                    {{{"FCFANU", "00010"}, {"FCNULI", 4.0}, {"FCCO1", "ART3"}, {"FCUNIDADES1", 1.0}, {"FCHON1", 10.05},
                      {"FCIM1", "1"}, {"FCTOTUDS1", 10.05}},
                     {{"FCFANU", "00010"}, {"FCNULI", 4.0}, {"FCCO1", "ART3"}, {"FCUNIDADES1", 1.0}, {"FCHON1", 10.04},
                      {"FCIM1", "1"}, {"FCTOTUDS1", 10.04}}});
    const InformeTraspaso i = corre();
    // The repeated line does not refuse the invoice; it is told as a notice, which names the line
    // and says which of its rows was kept.
    EXPECT_EQ(i.anadidos, 1);
    EXPECT_TRUE(i.avisos.contains(QString::fromUtf8("Factura 10: la línea 4 está repetida en el origen: se ha traspasado la última")))
        << i.avisos.join('\n').toStdString();
    // 16 % on 100 + 9,375 + 10,04 is 19,1064: 19,11, of which 16, 1,50 and 1,61.
    EXPECT_EQ(Filas(data::BaseFacturas, "SELECT FACTURAS2Linea, FACTURAS2Importe, FACTURAS2CuotaIVA FROM FACTURASLineas "
                                        "WHERE FACTURAS2Numero = 10 AND FACTURAS2Iva = 16 ORDER BY FACTURAS2Linea"),
              QStringList({"1|100|16", "3|9.375|1.5", "4|10.04|1.61"}));
}

TEST_F(FacturasTest, UnaFacturaDeOtroEjercicioSeDejaParaElSuyo)
{
    // Invoice 11 is dated 01/02/2025, and the other source invoices are of 2026.
    const InformeTraspaso i = corre();
    EXPECT_TRUE(i.avisos.contains(QString::fromUtf8(
        "1 factura de otro ejercicio no se ha traspasado: se traspasa con el ejercicio de su fecha activo.")))
        << i.avisos.join('\n').toStdString();
    // The notice alone would not prove it: the row must be absent from the open year's table too.
    EXPECT_EQ(Filas(data::BaseFacturas, "SELECT FACTURANumero FROM FacturaTabla WHERE FACTURANumero = 11"),
              QStringList());
}

TEST_F(FacturasTest, CasosIvaPorLasLineasTraspasadas)
{
    // The fixed table of cases; a failure names its case through the trace set in
    // TraspasaCasosIva.
    TraspasaCasosIva(test::CasosIva());
}

TEST_F(FacturasTest, CasosIvaAlAzarPorLasLineasTraspasadas)
{
    // The same checks on generated cases. Their arguments are written out here, so each run of the
    // test asks for the same ones.
    TraspasaCasosIva(test::CasosIvaAlAzar(1219, 300));
}

TEST_F(FacturasTest, UnaFacturaQueFallaNoDejaNiLineasNiArticulosNiContador)
{
    // The chart cannot be written: the invoice's accounts fail when it commits.
    test::FailingVfs::failAlways(QStringLiteral("Plan Contable.MDB"), test::FailingVfs::Op::Write);
    // The run itself goes to its end: the write error becomes an entry in the report and does not
    // stop the test.
    const InformeTraspaso i = corre();
    // Lifted before the checks, because the second run further down needs to write the chart.
    test::FailingVfs::clear();
    EXPECT_EQ(i.anadidos, 0);
    // Invoice 10 for the chart and invoice 7 for its number clash. It is an ASSERT since the next
    // line reads the first entry.
    ASSERT_EQ(i.fallos.size(), 2);
    // Only the start is compared; the rest of the message depends on the error that the write
    // gives.
    EXPECT_TRUE(i.fallos[0].startsWith("Factura 10: ")) << i.fallos[0].toStdString();
    // From here on each database is checked for leftovers. The invoice is spread over several
    // files, so a failure in one of them has to undo what was meant for the others: invoice 7,
    // ART3 and the counter at 7 are what SetUp left.
    EXPECT_EQ(Filas(data::BaseFacturas, "SELECT FACTURANumero FROM FacturaTabla"), QStringList({"7"}));
    EXPECT_EQ(Filas(data::BaseFacturas, "SELECT COUNT(*) FROM FACTURASLineas"), QStringList({"0"}));
    EXPECT_EQ(Filas(data::BaseArticulos, "SELECT ArtCodigo FROM ArticulosTabla"), QStringList({"ART3"}));
    EXPECT_EQ(Filas(data::BasePlanContable, "SELECT COUNT(*) FROM cta"), QStringList({"0"}));
    EXPECT_EQ(Filas(data::BaseContadores, "SELECT EmpNumFacturaVentas FROM ContadorTabla WHERE IdContador = '00'"),
              QStringList({"7"}));
    // The import's own record must be undone too. The run below then counts invoice 10 as added,
    // not as updated.
    EXPECT_EQ(Filas(BaseTraspasos, "SELECT COUNT(*) FROM FacturasTraspasadas"), QStringList({"0"}));
    // Once the chart can be written, the same run brings the invoice whole.
    EXPECT_EQ(corre().anadidos, 1);
    EXPECT_EQ(Filas(data::BaseFacturas, "SELECT COUNT(*) FROM FACTURASLineas"), QStringList({"3"}));
}

TEST_F(FacturasTest, SoloSeSaldanLasLineasDeLasFacturasTraspasadas)
{
    // A line of the typed invoice, still open with 0. Settling must pass it by.
    data::BaseFacturas->Execute("INSERT INTO FACTURASLineas (FACTURAS2Numero, FACTURAS2Linea, FACTURAS2Canal, "
                                "FACTURAS2DocuVa) VALUES (7, 1, '00', 0)");
    ASSERT_EQ(corre().anadidos, 1);
    // A line already carried into another document keeps its link.
    data::BaseFacturas->Execute("UPDATE FACTURASLineas SET FACTURAS2DocuVa = 55 WHERE FACTURAS2Numero = 10 AND "
                                "FACTURAS2Linea = 3");
    // A new Traspaso that has read no invoices: settling has to find the imported ones from what
    // earlier runs stored.
    Traspaso t(vq.datos, QStringLiteral("00001"));
    t.SALDAFACTURAS();
    EXPECT_TRUE(t.Informe().fallos.isEmpty());
    EXPECT_EQ(Filas(data::BaseFacturas, "SELECT FACTURAS2Numero, FACTURAS2Linea, FACTURAS2DocuVa FROM FACTURASLineas "
                                        "ORDER BY FACTURAS2Numero, FACTURAS2Linea"),
              QStringList({"7|1|0", "10|1|2", "10|2|2", "10|3|55"}));
    // Once posted (and settled with it), a line typed in the window since
    // stays as typed when a later run posts and settles.
    data::BaseFacturas->Execute("UPDATE FacturaTabla SET FACTURANumeroAsiento = '0000001' WHERE FACTURANumero = 10");
    data::BaseFacturas->Execute("INSERT INTO FACTURASLineas (FACTURAS2Numero, FACTURAS2Linea, FACTURAS2Canal, "
                                "FACTURAS2DocuVa) VALUES (10, 4, '00', 0)");
    Traspaso otra(vq.datos, QStringLiteral("00001"));
    otra.contable();
    otra.SALDAFACTURAS();
    EXPECT_EQ(Filas(data::BaseFacturas, "SELECT FACTURAS2DocuVa FROM FACTURASLineas WHERE FACTURAS2Numero = 10 AND "
                                        "FACTURAS2Linea = 4"),
              QStringList({"0"}));
}


// Each case an invoice of its own source company beside a sound one: a value
// that cannot be stored as it is refuses its invoice, says which field and
// what was read, and leaves the counter and the sound invoice to the run.
TEST_F(FacturasTest, UnValorQueNoSeGuardaTalCualRechazaSuFactura)
{
    // An infinite double goes into the quantity directly; the texts "inf" and "NaN" further down
    // test the same refusal for a total stored as text.
    const double inf = std::numeric_limits<double>::infinity();
    // One refused value. The two maps hold just the fields that differ from a sound invoice, and
    // an empty map leaves that part as it is. Cases that change the invoice number change it in
    // the line as well, so that header and line still belong together.
    struct Caso {
        const char *nombre;
        QVariantMap cabecera; // over invoice "60" of customer 3
        QVariantMap linea;    // over its line 1 (ART3, 10 at 16 %)
        // The whole expected message, or its beginning when it ends in a blank; the loop then adds
        // the common ending held in numero.
        const char *fallo;
        const char *totalEscrito = nullptr; // the total as a text another tool left in its number field
    };
    const char *numero = "no es un número de documento (un entero de 1 a 999.999.999.999.999).";
    // The order counts: a case's position gives its source company and the number of its sound
    // invoice. Amounts are tried on both sides of the limit, with 1e308 above it and -2e12 below.
    // Numbers such as "1.000", "10.0" and "1e3" are refused even though they could be read as
    // whole numbers.
    const Caso casos[] = {
        {"a number that is no number", {{"FCFAC", "abc"}}, {{"FCFANU", "abc"}},
         "Factura «abc»: el número (FCFAC) «abc» no es un número de documento (un entero de 1 a "
         "999.999.999.999.999)."},
        {"a negative number", {{"FCFAC", "-5"}}, {{"FCFANU", "-5"}},
         "Factura «-5»: el número (FCFAC) «-5» no es un número de documento (un entero de 1 a 999.999.999.999.999)."},
        {"a fractional number", {{"FCFAC", "2.5"}}, {{"FCFANU", "2.5"}},
         "Factura «2.5»: el número (FCFAC) «2.5» no es un número de documento (un entero de 1 a "
         "999.999.999.999.999)."},
        {"number 0", {{"FCFAC", "0"}}, {{"FCFANU", "0"}},
         "Factura «0»: el número (FCFAC) «0» no es un número de documento (un entero de 1 a 999.999.999.999.999)."},
        {"twenty digits", {{"FCFAC", "99999999999999999999"}}, {{"FCFANU", "99999999999999999999"}},
         "Factura «99999999999999999999»: el número (FCFAC) «99999999999999999999» no es un número de documento (un "
         "entero de 1 a 999.999.999.999.999)."},
        {"a total past the money fields", {{"FCTOTAL", 1e308}}, {},
         "Factura 60: el total (FCTOTAL) «1e+308» pasa del mayor importe que se guarda (1.000.000.000.000, en más o "
         "en menos)."},
        {"a base past them below zero", {{"BASE01", -2e12}}, {},
         "Factura 60: la base 1 (BASE01) «-2e+12» pasa del mayor importe que se guarda (1.000.000.000.000, en más o "
         "en menos)."},
        {"a line's amount past them", {}, {{"FCTOTUDS1", 1e308}},
         "Factura 60: el importe de la línea 1 (FCTOTUDS1) «1e+308» pasa del mayor importe que se guarda "
         "(1.000.000.000.000, en más o en menos)."},
        {"a line's price past them", {}, {{"FCHON1", 1e13}},
         "Factura 60: el precio de la línea 1 (FCHON1) «1e+13» pasa del mayor importe que se guarda "
         "(1.000.000.000.000, en más o en menos)."},
        {"an endless quantity", {}, {{"FCUNIDADES1", inf}},
         "Factura 60: la cantidad de la línea 1 (FCUNIDADES1) «inf» no es un número."},
        {"a fractional line number", {}, {{"FCNULI", 1.5}},
         "Factura 60: el número de línea (FCNULI) «1.5» no es un número de línea (un entero de 0 a "
         "999.999.999.999.999)."},
        {"a negative line number", {}, {{"FCNULI", -1.0}},
         "Factura 60: el número de línea (FCNULI) «-1» no es un número de línea (un entero de 0 a "
         "999.999.999.999.999)."},
        {"a total with a decimal comma", {}, {}, "Factura 60: el total (FCTOTAL) «168,875» no es un número.", "168,875"},
        {"a total with thousands", {}, {}, "Factura 60: el total (FCTOTAL) «1.168,875» no es un número.", "1.168,875"},
        {"a total with a blank inside", {}, {}, "Factura 60: el total (FCTOTAL) «168 875» no es un número.", "168 875"},
        {"a total that is no number", {}, {}, "Factura 60: el total (FCTOTAL) «NaN» no es un número.", "NaN"},
        {"an endless total", {}, {}, "Factura 60: el total (FCTOTAL) «inf» no es un número.", "inf"},
        {"a total in hexadecimal", {}, {}, "Factura 60: el total (FCTOTAL) «0x10» no es un número.", "0x10"},
        {"a number with thousands", {{"FCFAC", "1.000"}}, {{"FCFANU", "1.000"}}, "Factura «1.000»: el número (FCFAC) «1.000» "},
        {"a number with decimals", {{"FCFAC", "10.0"}}, {{"FCFANU", "10.0"}}, "Factura «10.0»: el número (FCFAC) «10.0» "},
        {"a number with an exponent", {{"FCFAC", "1e3"}}, {{"FCFANU", "1e3"}}, "Factura «1e3»: el número (FCFAC) «1e3» "},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ++n;
        // A source company for each case, from 00101 on, so the refused invoice 60 of one case is
        // not read again by the next.
        const QString empresa = QStringLiteral("001%1").arg(n, 2, 10, QLatin1Char('0'));
        const QString fac = vq.datos + QStringLiteral("/FAC-%1.MDB").arg(empresa);
        // Cases 1 to 19 use 41 to 59 and from case 20 on 70 and up, skipping 60. The numbers keep
        // rising, which lets the checks below take the newest as both the last invoice and the
        // counter.
        const QString sana = QString::number(n < 20 ? 40 + n : 50 + n); // never the refused invoice's 60
        QVariantMap cabecera{{"FCFAC", "60"}, {"FCFEC", "15/03/2026"}, {"FCNIF", "B00000003"}, {"TIPOI1", 16.0},
                             {"BASE01", 10.0}, {"CUOII1", 1.6}, {"FCTOT2", 10.0}, {"FCIVA", 1.6}, {"FCTOTAL", 11.6}};
        QVariantMap linea{{"FCFANU", "60"}, {"FCNULI", 1.0}, {"FCCO1", "ART3"}, {"FCUNIDADES1", 1.0},
                          {"FCHON1", 10.0}, {"FCIM1", "1"}, {"FCTOTUDS1", 10.0}};
        // Copied before the case's fields are laid over the originals, so the sound invoice
        // differs from the plain one by its number alone.
        QVariantMap cabeceraSana = cabecera, lineaSana = linea;
        cabeceraSana["FCFAC"] = sana;
        lineaSana["FCFANU"] = sana;
        // QMap's insert replaces the values of keys already present and leaves the others, which
        // is how a case changes one field.
        cabecera.insert(c.cabecera);
        linea.insert(c.linea);
        prueba::Escribe(fac, prueba::EsquemaFacturasVQ(), "FACTURA", {cabeceraSana, cabecera});
        prueba::Escribe(fac, prueba::EsquemaFacturasVQ(), "FACLINE", {lineaSana, linea});
        if (c.totalEscrito) {
            // The text is put in after the file is written, straight into the number field. The
            // cases that use this keep the number 60, so the WHERE finds the refused invoice and
            // not the sound one. The file is closed again before the import opens it.
            dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(fac);
            b->Execute(QStringLiteral("UPDATE FACTURA SET FCTOTAL = ? WHERE FCFAC = '60'"),
                       {QString::fromUtf8(c.totalEscrito)});
            b->Close();
        }
        QString fallo = QString::fromUtf8(c.fallo);
        if (fallo.endsWith(u' '))
            fallo += QString::fromUtf8(numero);

        // corre() is bound to company 00001, so this test builds its own Traspaso for the case's
        // company.
        Traspaso t(vq.datos, empresa);
        t.LEERFACTURA();
        const InformeTraspaso &i = t.Informe();
        EXPECT_EQ(i.anadidos, 1);
        // The full list is compared: one message for the invoice, with no second one for its line.
        EXPECT_EQ(i.fallos, QStringList{fallo});
        // A refused invoice's line must not be taken for a repeated one.
        EXPECT_FALSE(i.Texto().contains(QStringLiteral("repetida"))) << i.Texto().toStdString();
        // The sound invoice whole; of the refused one nothing.
        EXPECT_EQ(Filas(data::BaseFacturas, "SELECT FACTURANumero, FACTURATotal FROM FacturaTabla WHERE FACTURANumero "
                                            "<> 7 ORDER BY FACTURANumero DESC LIMIT 1"),
                  QStringList{sana + "|11.6"});
        // Each sound invoice has one line, so after n cases there are n lines, from 41 to the
        // newest. A line of invoice 60 would raise the count.
        EXPECT_EQ(Filas(data::BaseFacturas, "SELECT COUNT(*), MIN(FACTURAS2Numero), MAX(FACTURAS2Numero) FROM "
                                            "FACTURASLineas"),
                  QStringList{QStringLiteral("%1|41|%2").arg(n).arg(sana)});
        // The n sound invoices so far and the typed invoice 7.
        EXPECT_EQ(Filas(data::BaseFacturas, "SELECT COUNT(*) FROM FacturaTabla"), QStringList{QString::number(n + 1)});
        // During the first 19 cases the sound number is below 60, so a refused invoice that moved
        // the counter would be seen here.
        EXPECT_EQ(Filas(data::BaseContadores, "SELECT EmpNumFacturaVentas FROM ContadorTabla WHERE IdContador = '00'"),
                  QStringList{sana});
    }
}

// What the source holds is what is stored: a double written with an
// exponent is that double, not the digits before its "e".
TEST_F(FacturasTest, UnaCifraDelOrigenSeGuardaTalCual)
{
    // Company 00002 has a source of its own, free of the four invoices that SetUp wrote for 00001.
    const QString fac = vq.empresa("FAC-00002.MDB");
    // The header's number has blanks and zeros around it and the line's has none; both must come
    // out as 61 for the line to find its invoice.
    prueba::Escribe(fac, prueba::EsquemaFacturasVQ(), "FACTURA",
                    {{{"FCFAC", " 0061 "}, {"FCFEC", "15/03/2026"}, {"FCNIF", "B00000003"}, {"TIPOI1", 16.0},
                      {"FCTOT2", 2e-5}, {"FCTOTAL", 2e-5}}});
    prueba::Escribe(fac, prueba::EsquemaFacturasVQ(), "FACLINE",
                    {{{"FCFANU", "61"}, {"FCNULI", 1.0}, {"FCCO1", "ART3"}, {"FCUNIDADES1", 2.0}, {"FCHON1", 1e-5},
                      {"FCIM1", "1"}, {"FCTOTUDS1", 2e-5}}});
    Traspaso t(vq.datos, QStringLiteral("00002"));
    t.LEERFACTURA();
    EXPECT_EQ(t.Informe().anadidos, 1) << t.Informe().Texto().toStdString();
    EXPECT_EQ(Filas(data::BaseFacturas, "SELECT FACTURASuma, FACTURATotal FROM FacturaTabla WHERE FACTURANumero = 61"),
              QStringList{"2e-05|2e-05"});
    // 2 units at 1e-5 make 2e-5. Read up to the "e", the price would be stored as 1 and the amount
    // as 2.
    EXPECT_EQ(Filas(data::BaseFacturas, "SELECT FACTURAS2Cantidad, FACTURAS2Precio, FACTURAS2Importe FROM "
                                        "FACTURASLineas WHERE FACTURAS2Numero = 61"),
              QStringList{"2|1e-05|2e-05"});
}

// Lines whose invoice the source lacks, or whose invoice number is none,
// are named as such; "repeated" is said of none of them.
TEST_F(FacturasTest, LasLineasSinSuFacturaSeNombranComoTales)
{
    // Both pairs repeat a line number, which is what could pass for a repeated line. "77" and
    // "077" are the same invoice number, so their lines are counted together in one notice.
    prueba::Escribe(vq.empresa("FAC-00001.MDB"), prueba::EsquemaFacturasVQ(), "FACLINE",
                    {{{"FCFANU", "xyz"}, {"FCNULI", 1.0}, {"FCCO1", "ART3"}, {"FCTOTUDS1", 1.0}},
                     {{"FCFANU", "xyz"}, {"FCNULI", 1.0}, {"FCCO1", "ART3"}, {"FCTOTUDS1", 2.0}},
                     {{"FCFANU", "77"}, {"FCNULI", 1.0}, {"FCCO1", "ART3"}, {"FCTOTUDS1", 1.0}},
                     {{"FCFANU", "077"}, {"FCNULI", 1.0}, {"FCCO1", "ART3"}, {"FCTOTUDS1", 2.0}}});
    const InformeTraspaso i = corre();
    // Invoice 10 still comes in: lines without an invoice are notices and do not hold up the rest.
    EXPECT_EQ(i.anadidos, 1);
    EXPECT_FALSE(i.Texto().contains(QStringLiteral("repetida"))) << i.Texto().toStdString();
    EXPECT_TRUE(i.avisos.contains(QString::fromUtf8(
        "Líneas de la factura «xyz»: el número de factura (FCFANU) «xyz» no es un número de documento (un entero de 1 "
        "a 999.999.999.999.999); no se ha traspasado ninguna de sus 2 líneas")))
        << i.avisos.join('\n').toStdString();
    EXPECT_TRUE(i.avisos.contains(QString::fromUtf8(
        "Factura 77: no está en las facturas del origen; no se ha traspasado ninguna de sus 2 líneas")))
        << i.avisos.join('\n').toStdString();
    // Not even the lines with a valid number, 77, are stored when their header is absent.
    EXPECT_EQ(Filas(data::BaseFacturas, "SELECT DISTINCT FACTURAS2Numero FROM FACTURASLineas"), QStringList{"10"});
}

// Imported again, an invoice whose source numbers its lines with gaps keeps
// them all: only lines the source no longer has leave.
TEST_F(FacturasTest, TraspasadaDeNuevoGuardaLasLineasDeNumerosSaltados)
{
    const QString fac = vq.empresa("FAC-00002.MDB");
    prueba::Escribe(fac, prueba::EsquemaFacturasVQ(), "FACTURA",
                    {{{"FCFAC", "62"}, {"FCFEC", "15/03/2026"}, {"FCNIF", "B00000003"}, {"TIPOI1", 16.0},
                      {"BASE01", 30.0}, {"CUOII1", 4.8}, {"FCTOT2", 30.0}, {"FCIVA", 4.8}, {"FCTOTAL", 34.8}}});
    prueba::Escribe(fac, prueba::EsquemaFacturasVQ(), "FACLINE",
                    {{{"FCFANU", "62"}, {"FCNULI", 1.0}, {"FCCO1", "ART3"}, {"FCIM1", "1"}, {"FCTOTUDS1", 10.0}},
                     {{"FCFANU", "62"}, {"FCNULI", 5.0}, {"FCCO1", "ART3"}, {"FCIM1", "1"}, {"FCTOTUDS1", 20.0}}});
    // Reads the table afresh at each call, so the same check serves after every import below.
    const auto lineas = [] {
        return Filas(data::BaseFacturas, "SELECT FACTURAS2Linea, FACTURAS2Importe FROM FACTURASLineas WHERE "
                                         "FACTURAS2Numero = 62 ORDER BY FACTURAS2Linea");
    };
    // The second pass is the one that matters. Two lines numbered 1 and 5 would lose the 5 if the
    // import removed the lines numbered above their count.
    for (const char *vez : {"first", "again"}) {
        SCOPED_TRACE(vez);
        Traspaso t(vq.datos, QStringLiteral("00002"));
        t.LEERFACTURA();
        EXPECT_TRUE(t.Informe().fallos.isEmpty()) << t.Informe().Texto().toStdString();
        EXPECT_EQ(lineas(), QStringList({"1|10", "5|20"}));
    }
    // A line typed in the office since is not the source's.
    data::BaseFacturas->Execute("INSERT INTO FACTURASLineas (FACTURAS2Numero, FACTURAS2Linea, FACTURAS2Canal, "
                                "FACTURAS2Importe) VALUES (62, 3, '00', 99)");
    Traspaso t(vq.datos, QStringLiteral("00002"));
    t.LEERFACTURA();
    EXPECT_EQ(lineas(), QStringList({"1|10", "5|20"}));
}

// A commission the office gave an imported invoice's line follows the line
// when the invoice is imported again, worked out on what it sells now to
// the cent (5 % of 28,50 is 1,425: 1,43); a line that now holds another
// article keeps none, and another invoice's rows are left as they were.
TEST_F(FacturasTest, TraspasadaDeNuevoRehaceLasComisionesDeSusLineas)
{
    // Opened before the first import, since the fixture does not do it and the test fills the
    // table between the two imports.
    data::CreaBDComisiones();
    data::AbreBDComisiones();
    const QString fac = vq.empresa("FAC-00002.MDB");
    // Writes invoice 63 and imports it. The first line is ART3 with the given units and amount;
    // the second is fixed at 20, and just its article changes. The header's base and total follow
    // as importe + 20, so they agree with the lines in both calls.
    const auto origen = [&](const char *segundo, double unidades, double importe) {
        prueba::Escribe(fac, prueba::EsquemaFacturasVQ(), "FACTURA",
                        {{{"FCFAC", "63"}, {"FCFEC", "15/03/2026"}, {"FCNIF", "B00000003"}, {"TIPOI1", 16.0},
                          {"BASE01", importe + 20}, {"FCTOT2", importe + 20}, {"FCTOTAL", importe + 20}}});
        prueba::Escribe(fac, prueba::EsquemaFacturasVQ(), "FACLINE",
                        {{{"FCFANU", "63"}, {"FCNULI", 1.0}, {"FCCO1", "ART3"}, {"FCUNIDADES1", unidades},
                          {"FCIM1", "1"}, {"FCTOTUDS1", importe}},
                         {{"FCFANU", "63"}, {"FCNULI", 2.0}, {"FCCO1", segundo}, {"FCUNIDADES1", 1.0},
                          {"FCIM1", "1"}, {"FCTOTUDS1", 20.0}}});
        Traspaso t(vq.datos, QStringLiteral("00002"));
        t.LEERFACTURA();
        EXPECT_TRUE(t.Informe().fallos.isEmpty()) << t.Informe().Texto().toStdString();
    };
    // Stored first, because the commissions below are given to lines that already exist.
    origen("ART3", 6, 162.42);
    // What the office gave both lines and invoice 7, the second settled.
    for (const auto &[documento, linea, tasa, importe] :
         {std::tuple{63, 1, 5.0, 8.121}, std::tuple{63, 2, 10.0, 2.0}, std::tuple{7, 1, 5.0, 2.5}})
        data::BaseComisiones->Execute(
            "INSERT INTO COMISIONESTAB (COMIDOCUMENTO, COMIARTICULO, COMILINEA, COMIREPRESENTANTE, COMICOMISION, "
            "COMIIMPCOMISION, COMILIQUIDADO, COMIPRECIOVENTA, COMIUNIDADCOSTE, COMISIONESDOCUMENTO, COMICANAL, "
            "COMIFECHALIQUID) VALUES (?, ?, ?, '01', ?, ?, ?, ?, 6, 'FACT', '00', '15/03/2026')",
            {documento, documento == 7 ? "ART1" : "ART3", linea, tasa, importe, linea == 2 ? "1" : "0",
             importe * 100 / tasa});
    origen("ART1", 3, 28.5);
    EXPECT_EQ(Filas(data::BaseComisiones, "SELECT COMIDOCUMENTO, COMILINEA, COMIARTICULO, COMIREPRESENTANTE, "
                                          "COMICOMISION, COMIIMPCOMISION, COMIPRECIOVENTA, COMIUNIDADCOSTE, "
                                          "COMILIQUIDADO, COMICODCLIENTE FROM COMISIONESTAB ORDER BY COMIDOCUMENTO"),
              QStringList({"7|1|ART1|01|5|2.5|50|6|0|", "63|1|ART3|01|5|1.43|28.5|3|0|0000000003"}));
}

// A serial number the office gave an imported invoice's line stays with the
// line while it holds its article; a line that now holds another article,
// or a line typed in the office that the import takes out, keeps none, and
// another invoice's rows are left as they were.
TEST_F(FacturasTest, TraspasadaDeNuevoDejaLosNumerosDeSerieConSuArticulo)
{
    // As with the commissions, this database is opened by the test that needs it, ahead of the
    // first import.
    data::CreaBDCaducidades();
    data::AbreBDCaducidades();
    const QString fac = vq.empresa("FAC-00002.MDB");
    // Writes invoice 64 and imports it. The second line's article is the one thing that varies, so
    // a serial number lost afterwards is lost for that reason or because its line left.
    const auto origen = [&](const char *segundo) {
        prueba::Escribe(fac, prueba::EsquemaFacturasVQ(), "FACTURA",
                        {{{"FCFAC", "64"}, {"FCFEC", "15/03/2026"}, {"FCNIF", "B00000003"}, {"TIPOI1", 16.0},
                          {"BASE01", 30.0}, {"FCTOT2", 30.0}, {"FCTOTAL", 30.0}}});
        prueba::Escribe(fac, prueba::EsquemaFacturasVQ(), "FACLINE",
                        {{{"FCFANU", "64"}, {"FCNULI", 1.0}, {"FCCO1", "ART3"}, {"FCUNIDADES1", 1.0},
                          {"FCIM1", "1"}, {"FCTOTUDS1", 10.0}},
                         {{"FCFANU", "64"}, {"FCNULI", 2.0}, {"FCCO1", segundo}, {"FCUNIDADES1", 1.0},
                          {"FCIM1", "1"}, {"FCTOTUDS1", 20.0}}});
        Traspaso t(vq.datos, QStringLiteral("00002"));
        t.LEERFACTURA();
        EXPECT_TRUE(t.Informe().fallos.isEmpty()) << t.Informe().Texto().toStdString();
    };
    origen("ART3");
    // A line typed in the office since, and what the office gave each line
    // and invoice 7.
    data::BaseFacturas->Execute("INSERT INTO FACTURASLineas (FACTURAS2Numero, FACTURAS2Linea, FACTURAS2Canal, "
                                "FACTURAS2CodArticulo, FACTURAS2Importe) VALUES (64, 3, '00', 'ART3', 5)");
    // One serial number per outcome: NS1 on a line that stays the same, NS2 on the line whose
    // article changes, NS3 on the typed line and NS7 on an invoice outside the import.
    for (const auto &[documento, linea, articulo, serie] :
         {std::tuple{64, 1, "ART3", "NS1"}, std::tuple{64, 2, "ART3", "NS2"}, std::tuple{64, 3, "ART3", "NS3"},
          std::tuple{7, 1, "ART1", "NS7"}})
        data::BaseCaducidades->Execute("INSERT INTO extendido (docuex, lineaex, canalex, articuloex, serieex, "
                                       "cadudidadex, extendocumento) VALUES (?, ?, '00', ?, ?, '01/01/2028', 'FACT')",
                                       {documento, linea, articulo, serie});
    origen("ART1");
    // NS1 and NS7 remain with their expiry dates untouched. NS2 went with the change of article
    // and NS3 with the line that the source does not have.
    EXPECT_EQ(Filas(data::BaseCaducidades, "SELECT docuex, lineaex, articuloex, serieex, cadudidadex FROM extendido "
                                           "ORDER BY docuex, lineaex"),
              QStringList({"7|1|ART1|NS7|01/01/2028", "64|1|ART3|NS1|01/01/2028"}));
}

TEST_F(FacturasTest, LoTraspasadoSeApuntaEnLaEmpresaAbierta)
{
    // An ASSERT, because the handle is used on the next line.
    ASSERT_TRUE(AbreBDTraspasos());
    // The name is kept as a copy: the same global handle must point to another file after the
    // second opening.
    const QString primera = BaseTraspasos->name();
    // Another company opens without the imports closing their file.
    sesion().CarpetaEmpresa = test::freshDir(QStringLiteral("otra")) + QStringLiteral("/");
    // Called with the first company's file still open. It has to notice the change of folder;
    // taking the open handle as good enough would record one company's imports in another's file.
    ASSERT_TRUE(AbreBDTraspasos());
    EXPECT_NE(BaseTraspasos->name(), primera);
    // A different name is not enough: the file must lie inside the folder of the company that is
    // now open.
    EXPECT_TRUE(BaseTraspasos->name().startsWith(sesion().CarpetaEmpresa));
}

} // namespace
