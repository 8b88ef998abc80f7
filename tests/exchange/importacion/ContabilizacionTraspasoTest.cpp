// Imported invoices posted through the document engine, on the accounting
// company of the document tests.
#include "documents/contabilizacion/Contabilizacion.h"
#include "documents/carga/CargaVentas.h"
#include "documents/contabilizacion/Asiento.h"

#include "exchange/importacion/FacturasTraspasadas.h"
#include "exchange/importacion/Traspaso.h"
#include "exchange/traspaso/TRASPASOVQ.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "tests/exchange/importacion/OrigenesDePrueba.h"

#include <QCheckBox>
#include <QTabWidget>

#include <cmath>

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::exchange;

namespace {

// The journal's lines as the pattern writes them: %1 entry, %2 line, %3 date,
// %4 account, %5 document, %6 concept, %7 series, %8 debit, %9 credit.
QStringList Lineas(const std::vector<test::ApunteGuardado> &diario, const QString &patron)
{
    // A pattern may leave out any marker, since replace() then finds nothing to do. The
    // replacements run one after another over the same text, so a value must not itself contain a
    // later marker. Amounts print without trailing zeros: 121, 181.5.
    QStringList t;
    for (const test::ApunteGuardado &a : diario)
        t << QString(patron)
                 .replace("%1", a.asiento)
                 .replace("%2", a.linea)
                 .replace("%3", a.fecha)
                 .replace("%4", a.cuenta)
                 .replace("%5", a.documento)
                 .replace("%6", a.concepto)
                 .replace("%7", a.canal)
                 .replace("%8", QString::number(a.debe))
                 .replace("%9", QString::number(a.haber));
    return t;
}

// Joins the test framework with the accounting company of the document tests, and adds a source
// folder of its own holding invoices 45 and 46. Journal entries start at 0000123, because the
// counter stands at 122.
struct ContabilizacionTraspaso : ::testing::Test, test::Contabilizacion {
    prueba::CarpetasVQ vq{test::freshDir(QStringLiteral("origen"))};

    ContabilizacionTraspaso()
    {
        // Gives all articles one sales account, so TORNILLO and TALADRO both credit 7000000001 and
        // the expected entries need a single sales line per invoice.
        data::BaseArticulos->Execute("UPDATE ArticulosTabla SET CuentaVentas = 7000000001");
        // Invoice 45 is 100 plus 21 % = 121, and its payment goes to cash, 5700000000. Invoice 46
        // is 200 plus 42 = 242 and carries CAJABA "B" and FCENTI "2100"; its payment goes to
        // 5720000001 instead.
        prueba::Escribe(vq.empresa("FAC-00001.MDB"), prueba::EsquemaFacturasVQ(), "FACTURA",
                        {{{"FCFAC", "45"}, {"FCFEC", "10/06/2026"}, {"FCNIF", "B12345678"}, {"TIPOI1", 21.0},
                          {"BASE01", 100.0}, {"CUOII1", 21.0}, {"FCTOT2", 100.0}, {"FCIVA", 21.0}, {"FCTOTAL", 121.0}},
                         {{"FCFAC", "46"}, {"FCFEC", "11/06/2026"}, {"FCNIF", "B12345678"}, {"CAJABA", "B"},
                          {"FCENTI", "2100"}, {"TIPOI1", 21.0}, {"BASE01", 200.0}, {"CUOII1", 42.0},
                          {"FCTOT2", 200.0}, {"FCIVA", 42.0}, {"FCTOTAL", 242.0}}});
        // The lines add up to the bases of their headers: 100 units at 1,00 for invoice 45 and 2
        // at 100,00 for invoice 46. A line that disagreed would leave the entry unbalanced.
        prueba::Escribe(vq.empresa("FAC-00001.MDB"), prueba::EsquemaFacturasVQ(), "FACLINE",
                        {{{"FCFANU", "45"}, {"FCNULI", 1.0}, {"FCCO1", "TORNILLO"}, {"FCUNIDADES1", 100.0},
                          {"FCHON1", 1.0}, {"FCIM1", "1"}, {"FCTOTUDS1", 100.0}},
                         {{"FCFANU", "46"}, {"FCNULI", 1.0}, {"FCCO1", "TALADRO"}, {"FCUNIDADES1", 2.0},
                          {"FCHON1", 100.0}, {"FCIM1", "1"}, {"FCTOTUDS1", 200.0}}});
    }
    // The body runs before the members and bases are destroyed, so the import's database is closed
    // while the company and the source folder are still there.
    ~ContabilizacionTraspaso() override { CierraBDTraspasos(); }

    // One full run: read the invoices, post them, settle them. The order is fixed, since posting
    // needs the stored invoices. Each call makes a new Traspaso, so the report returned counts
    // this run alone.
    InformeTraspaso corre()
    {
        Traspaso t(vq.datos, QStringLiteral("00001"));
        t.LEERFACTURA();
        t.contable();
        t.SALDAFACTURAS();
        return t.Informe();
    }
};

TEST_F(ContabilizacionTraspaso, CadaFacturaConSuAsientoYSuPagoUnaSolaVez)
{
    Serie("AB"); // the user's series is not the imported invoices'
    const InformeTraspaso i = corre();
    EXPECT_EQ(i.anadidos, 2);
    EXPECT_TRUE(i.fallos.isEmpty()) << i.fallos.join('\n').toStdString() << Mensajes().toStdString();
    // The import works in series "00" but must leave the series chosen in the main bar as the user
    // had it.
    EXPECT_EQ(data::HerramientaBanda("CANAL")->Text(), "AB");

    const std::vector<test::ApunteGuardado> diario = Diario();
    // Each invoice takes two consecutive entries, its own and its payment's: 123 and 124 for
    // invoice 45, 125 and 126 for 46. The customer is debited 121 against 100 of sales and 21 of
    // VAT, then credited 121 when the payment comes in.
    EXPECT_EQ(Lineas(diario, "%1 %2 %4 %5 %7 %8 %9"), QStringList({"0000123 00001 4300000042 0000000045 00 121 0",
                                   "0000123 00002 7000000001 0000000045 00 0 100",
                                   "0000123 00003 4770000021 0000000045 00 0 21",
                                   "0000124 00001 5700000000 0000000045 00 121 0",
                                   "0000124 00002 4300000042 0000000045 00 0 121",
                                   "0000125 00001 4300000042 0000000046 00 242 0",
                                   "0000125 00002 7000000001 0000000046 00 0 200",
                                   "0000125 00003 4770000021 0000000046 00 0 42",
                                   "0000126 00001 5720000001 0000000046 00 242 0",
                                   "0000126 00002 4300000042 0000000046 00 0 242"}));
    for (const char *asiento : {"0000123", "0000124", "0000125", "0000126"})
        EXPECT_EQ(Descuadre(Diario(asiento)), 0) << asiento;
    EXPECT_EQ(Diario("0000124")[0].concepto, "Pago Ntra.Fra. 0000000045");
    // The counter holds the last entry number used, not the next free one.
    EXPECT_EQ(Contador("proximoapunte"), 126);
    // The sales invoice counter moves up to the highest number imported.
    EXPECT_EQ(Contador("EmpNumFacturaVentas"), 46);
    // The invoice keeps the numbers of both its entries, the link a later run needs to post over
    // them instead of adding new ones.
    EXPECT_EQ(prueba::Filas(data::BaseFacturas, "SELECT FACTURANumero, FACTURANumeroAsiento, FACTURANumeroAsientoDos "
                                                "FROM FacturaTabla ORDER BY FACTURANumero"),
              QStringList({"45|0000123|0000124", "46|0000125|0000126"}));
    EXPECT_EQ(prueba::Filas(data::BaseFacturas, "SELECT FACTURAS2Numero, FACTURAS2DocuVa FROM FACTURASLineas "
                                                "ORDER BY FACTURAS2Numero"),
              QStringList({"45|1", "46|2"}));

    // A second run rewrites the invoices and posts nothing again.
    const InformeTraspaso otra = corre();
    EXPECT_EQ(otra.actualizados, 2);
    EXPECT_EQ(otra.avisos, QStringList()); // unchanged: not posted again
    // Same number of lines and same counter: nothing was appended, and no entry number was used
    // up.
    EXPECT_EQ(Diario().size(), diario.size());
    EXPECT_EQ(Contador("proximoapunte"), 126);
    EXPECT_EQ(prueba::Filas(data::BaseFacturas, "SELECT FACTURANumeroAsiento FROM FacturaTabla ORDER BY FACTURANumero"),
              QStringList({"0000123", "0000125"}));
}

// The source corrects invoice 45 from 121,00 to 181,50 after it was posted:
// the re-import posts it again over its own entries, or, when its period is
// locked, refuses the update and says why; the invoice and the ledger agree.
TEST_F(ContabilizacionTraspaso, UnaFacturaCorregidaLlevaSuAsientoConElla)
{
    // Both cases start from the same posted company and the same correction; they differ in
    // whether the month is locked before the second run.
    struct Caso {
        const char *nombre;
        bool bloquea;
        QStringList diario45; // entries 123 and 124 after the re-import
        double total45;
        // Invoice 46 is unchanged and counts as updated in both cases, so a refused 45 leaves 1
        // and not 0.
        int actualizados;
        QStringList fallos;
        QStringList avisos;
    } casos[] = {
        {"corregida", false,
         {"0000123 00001 4300000042 0000000045 181.5 0", "0000123 00002 7000000001 0000000045 0 150",
          "0000123 00003 4770000021 0000000045 0 31.5", "0000124 00001 5700000000 0000000045 181.5 0",
          "0000124 00002 4300000042 0000000045 0 181.5"},
         181.5, 2, {},
         {"Factura 45: estaba contabilizada y ha cambiado: su asiento 0000123 y su pago 0000124 se han vuelto a "
          "grabar con lo que dice ahora"}},
        {"periodo bloqueado", true,
         {"0000123 00001 4300000042 0000000045 121 0", "0000123 00002 7000000001 0000000045 0 100",
          "0000123 00003 4770000021 0000000045 0 21", "0000124 00001 5700000000 0000000045 121 0",
          "0000124 00002 4300000042 0000000045 0 121"},
         121, 1,
         {"Factura 45: La operación no es válida. (estaba contabilizada y ha cambiado, pero no se ha actualizado "
          "porque su asiento no se puede grabar de nuevo: El periodo o apunte que está intentando grabar está "
          "bloqueado)"},
         {}},
    };
    // Each case rebuilds its start by emptying the journal, the export lines, the invoices and the
    // record of what was imported. If one of these kept its rows, the first run would meet traces
    // of the previous case.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A company posted by a first run, then the source's correction.
        data::BaseApuntes->Execute("DELETE FROM lineaapunte");
        data::BaseExportTxt->Execute("DELETE FROM EXPORTXTTABLADIARIO");
        data::BaseFacturas->Execute("DELETE FROM FacturaTabla");
        data::BaseFacturas->Execute("DELETE FROM FACTURASLineas");
        // BaseTraspasos is opened here because the DELETE below needs it before any import of this
        // case has run.
        ASSERT_TRUE(AbreBDTraspasos());
        BaseTraspasos->Execute("DELETE FROM FacturasTraspasadas");
        // Back to 122, so that the first run numbers its entries from 123 again, as the expected
        // texts say.
        FijaContador("proximoapunte", 122);
        corre();
        ASSERT_EQ(Contador("proximoapunte"), 126);
        // Posting also queues lines for the outside accounting export. The count is kept because a
        // re-posting must replace the lines of invoice 45 there, not add a second set.
        const qint64 exportadas = Filas(data::BaseExportTxt, "EXPORTXTTABLADIARIO");
        {
            // The inner block releases the source database before the import opens the same file.
            dao::DatabaseRef origen = data::EspacioTrabajo().OpenDatabase(vq.empresa("FAC-00001.MDB"));
            // Header and line change together: 150 units at 1,00 give a base of 150, VAT of 31,50
            // and a total of 181,50, so the corrected invoice still balances.
            origen->Execute("UPDATE FACTURA SET BASE01 = 150, CUOII1 = 31.5, FCTOT2 = 150, FCIVA = 31.5, "
                            "FCTOTAL = 181.5 WHERE FCFAC = '45'");
            origen->Execute("UPDATE FACLINE SET FCUNIDADES1 = 150, FCTOTUDS1 = 150 WHERE FCFANU = '45'");
            origen->Close();
        }
        if (c.bloquea) {
            // June is the month of both invoices, 10/06 and 11/06. The queued OK answers the
            // message shown when the entry is refused.
            BloqueaMes(6);
            guion.Responde(ui::vbOK);
        }

        const InformeTraspaso i = corre();
        EXPECT_EQ(i.actualizados, c.actualizados);
        EXPECT_EQ(i.fallos, c.fallos);
        EXPECT_EQ(i.avisos, c.avisos);
        // The first five lines are those of invoice 45: three of entry 123 and two of its payment,
        // 124.
        EXPECT_EQ(Lineas(Diario(), "%1 %2 %4 %5 %8 %9").mid(0, 5), c.diario45);
        EXPECT_EQ(Descuadre(Diario("0000123")), 0);
        // Five lines for each invoice, before and after. Together with the counter still at 126,
        // this shows that the re-posting used the same entry numbers.
        EXPECT_EQ(Diario().size(), 10u);
        EXPECT_EQ(Contador("proximoapunte"), 126);
        EXPECT_EQ(Filas(data::BaseExportTxt, "EXPORTXTTABLADIARIO"), exportadas);
        // The stored total must agree with the journal: 181.5 when the correction went in, 121
        // when it was refused.
        EXPECT_EQ(prueba::Filas(data::BaseFacturas, "SELECT FACTURATotal, FACTURANumeroAsiento, FACTURANumeroAsientoDos "
                                                    "FROM FacturaTabla WHERE FACTURANumero = 45"),
                  QStringList{QStringLiteral("%1|0000123|0000124").arg(c.total45)});

        // The source back as it was, for the next case.
        dao::DatabaseRef origen = data::EspacioTrabajo().OpenDatabase(vq.empresa("FAC-00001.MDB"));
        // Undoes the correction in header and line alike, because the source file is shared by the
        // cases.
        origen->Execute("UPDATE FACTURA SET BASE01 = 100, CUOII1 = 21, FCTOT2 = 100, FCIVA = 21, FCTOTAL = 121 "
                        "WHERE FCFAC = '45'");
        origen->Execute("UPDATE FACLINE SET FCUNIDADES1 = 100, FCTOTUDS1 = 100 WHERE FCFANU = '45'");
        origen->Close();
        // A lock left behind would also refuse the first run of a following case.
        data::BaseBloqueos->Execute("DELETE FROM BLOQUEOS");
    }
}

// An expense and its payment go into one entry, unlike an invoice, and running the step twice must
// post it once.
TEST_F(ContabilizacionTraspaso, LosGastosDelDiarioUnaSolaVezYEnteros)
{
    // Expenses find their supplier by tax number. This one leads to account 4000000007 in the
    // entries below.
    data::BaseProveedores->Execute("UPDATE ProveedoresTabla SET ProvCif = 'B99999999'");
    // Two of the five rows are posted. The first has blanks around its tax number, which must
    // still match. The third has ER "E" and the fourth OP "01": both are passed over without a
    // word in the report. The last has the tax number Z1, which no supplier has, and is reported.
    prueba::Escribe(vq.empresa("EA2600001"), prueba::EsquemaDiarioVQ(), "APUNTES",
                    {{{"ER", "R"}, {"OP", "09"}, {"FECHAS", "20/03/2026"}, {"DOCUM", "123"}, {"BASES1", 100.0},
                      {"CUOTIVA1", 21.0}, {"TFACTURA", 121.0}, {"CODCUENT", " B99999999 "}},
                     {{"ER", "R"}, {"OP", "09"}, {"FECHAS", "05/01/2026"}, {"DOCUM", "7"}, {"BASES1", 50.0},
                      {"TFACTURA", 50.0}, {"CODCUENT", "B99999999"}},
                     {{"ER", "E"}, {"OP", "09"}, {"FECHAS", "06/01/2026"}, {"DOCUM", "8"}, {"TFACTURA", 5.0}},
                     {{"ER", "R"}, {"OP", "01"}, {"FECHAS", "06/01/2026"}, {"DOCUM", "8"}, {"TFACTURA", 5.0}},
                     {{"ER", "R"}, {"OP", "09"}, {"FECHAS", "01/02/2026"}, {"DOCUM", "9"}, {"BASES1", 10.0},
                      {"TFACTURA", 10.0}, {"CODCUENT", "Z1"}}});
    // The second run adds nothing, yet reports expense 9 again, since it still has no supplier.
    for (int vez = 0; vez < 2; ++vez) {
        Traspaso t(vq.datos, QStringLiteral("00001"));
        t.TRASPASAGASTOS();
        EXPECT_EQ(t.Informe().anadidos, vez == 0 ? 2 : 0);
        EXPECT_EQ(t.Informe().fallos,
                  QStringList({QString::fromUtf8("Gasto 0000000009 del 01/02/2026: ningún proveedor con cuenta "
                                                 "contable tiene el NIF «Z1».")}));
    }
    // Entries follow the date and not the order of the source: the expense of 05/01 takes 123
    // although it comes after the one of 20/03. Without VAT it has four lines, with VAT five.
    // Entry 124 balances at 242: debits 100 + 21 + 121, credits 121 + 121.
    EXPECT_EQ(Lineas(Diario(), "%1 %2 %3 %4 %5 %6 %8 %9"), QStringList({"0000123 00001 05/01/2026 6000000001 0000000007 Compra de Merc. Fra. 0000000007 50 0",
                                   "0000123 00002 05/01/2026 4000000007 0000000007 Total Fra. 0000000007 0 50",
                                   "0000123 00003 05/01/2026 4000000007 0000000007 Pago s/Fra. 0000000007 50 0",
                                   "0000123 00004 05/01/2026 5700000000 0000000007 Pago s/Fra. 0000000007 0 50",
                                   "0000124 00001 20/03/2026 6000000001 0000000123 Compra de Merc. Fra. 0000000123 100 0",
                                   "0000124 00002 20/03/2026 4720000016 0000000123 IVA Sop. Fra. 0000000123 21 0",
                                   "0000124 00003 20/03/2026 4000000007 0000000123 Total Fra. 0000000123 0 121",
                                   "0000124 00004 20/03/2026 4000000007 0000000123 Pago s/Fra. 0000000123 121 0",
                                   "0000124 00005 20/03/2026 5700000000 0000000123 Pago s/Fra. 0000000123 0 121"}));
    EXPECT_EQ(Contador("proximoapunte"), 124);
    // The accounts used for the purchase and its VAT must be in the chart as well as in the
    // journal.
    EXPECT_TRUE(EnPlan("6000000001"));
    EXPECT_TRUE(EnPlan("4720000016"));
}

// An amount the journal cannot take as the source holds it refuses its
// expense, naming the field and what was read; the others are posted.
TEST_F(ContabilizacionTraspaso, UnImporteQueNoCabeRechazaSuGasto)
{
    data::BaseProveedores->Execute("UPDATE ProveedoresTabla SET ProvCif = 'B99999999'");
    // Expense 40 has two amounts far above the limit of 1.000.000.000.000. Expense 41 has one far
    // below its negative, so the size counts and not the sign. Expense 42 is ordinary, 10 + 2,10 =
    // 12,10, and comes last to show that the refusals before it do not stop the run.
    prueba::Escribe(vq.empresa("EA2600001"), prueba::EsquemaDiarioVQ(), "APUNTES",
                    {{{"ER", "R"}, {"OP", "09"}, {"FECHAS", "05/01/2026"}, {"DOCUM", "40"}, {"BASES1", 1e308},
                      {"TFACTURA", 1e308}, {"CODCUENT", "B99999999"}},
                     {{"ER", "R"}, {"OP", "09"}, {"FECHAS", "06/01/2026"}, {"DOCUM", "41"}, {"BASES1", 50.0},
                      {"CUOTIVA1", -3e12}, {"TFACTURA", 50.0}, {"CODCUENT", "B99999999"}},
                     {{"ER", "R"}, {"OP", "09"}, {"FECHAS", "07/01/2026"}, {"DOCUM", "42"}, {"BASES1", 10.0},
                      {"CUOTIVA1", 2.1}, {"TFACTURA", 12.1}, {"CODCUENT", "B99999999"}}});
    Traspaso t(vq.datos, QStringLiteral("00001"));
    t.TRASPASAGASTOS();
    EXPECT_EQ(t.Informe().anadidos, 1);
    // One report line per expense: the two bad fields of expense 40 are joined in the same line,
    // separated by a semicolon.
    EXPECT_EQ(t.Informe().fallos,
              QStringList({QString::fromUtf8("Gasto 0000000040 del 05/01/2026: la base (BASES1) «1e+308» pasa del "
                                             "mayor importe que se guarda (1.000.000.000.000, en más o en menos); el "
                                             "total (TFACTURA) «1e+308» pasa del mayor importe que se guarda "
                                             "(1.000.000.000.000, en más o en menos)."),
                           QString::fromUtf8("Gasto 0000000041 del 06/01/2026: la cuota de IVA (CUOTIVA1) «-3e+12» "
                                             "pasa del mayor importe que se guarda (1.000.000.000.000, en más o en "
                                             "menos).")}));
    // The journal holds the five lines of expense 42 and nothing of the other two.
    EXPECT_EQ(Lineas(Diario(), "%5 %4 %8 %9"), QStringList({"0000000042 6000000001 10 0",
                                                            "0000000042 4720000016 2.1 0",
                                                            "0000000042 4000000007 0 12.1",
                                                            "0000000042 4000000007 12.1 0",
                                                            "0000000042 5700000000 0 12.1"}));
}

// An expense of the active year's journal file dated in another year is
// not posted into this year's journal: the report says why, and the
// expenses of the year are posted as ever.
TEST_F(ContabilizacionTraspaso, UnGastoDeOtroEjercicioNoEntraEnElDiarioDelActivo)
{
    data::BaseProveedores->Execute("UPDATE ProveedoresTabla SET ProvCif = 'B99999999'");
    // Both rows are in the journal file of the active year, 2026, so it is the date of each row
    // that decides, not the file it comes from. The refused one is first in the source.
    prueba::Escribe(vq.empresa("EA2600001"), prueba::EsquemaDiarioVQ(), "APUNTES",
                    {{{"ER", "R"}, {"OP", "09"}, {"FECHAS", "02/01/2027"}, {"DOCUM", "31"}, {"BASES1", 100.0},
                      {"TFACTURA", 100.0}, {"CODCUENT", "B99999999"}},
                     {{"ER", "R"}, {"OP", "09"}, {"FECHAS", "30/12/2026"}, {"DOCUM", "30"}, {"BASES1", 50.0},
                      {"TFACTURA", 50.0}, {"CODCUENT", "B99999999"}}});
    Traspaso t(vq.datos, QStringLiteral("00001"));
    t.TRASPASAGASTOS();
    EXPECT_EQ(t.Informe().anadidos, 1);
    EXPECT_EQ(t.Informe().fallos,
              QStringList({QString::fromUtf8("Gasto 0000000031 del 02/01/2027: La fecha 02/01/2027 no está en el "
                                             "ejercicio activo, 2026: el documento no se ha grabado.\nPara grabarlo "
                                             "con esa fecha, elija el ejercicio 2027 en la lista de ejercicios de la "
                                             "barra principal.")}));
    // Four lines, all of expense 30: it has no VAT, so just the purchase, the supplier's total and
    // the two lines of the payment.
    EXPECT_EQ(Lineas(Diario(), "%3 %5"), QStringList({"30/12/2026 0000000030", "30/12/2026 0000000030",
                                                      "30/12/2026 0000000030", "30/12/2026 0000000030"}));
}

// The import window runs the expenses step when "VelQuor" is ticked, after the
// other steps; with only the other boxes ticked it leaves the journal alone.
TEST_F(ContabilizacionTraspaso, LaVentanaTraspasaLosGastosSoloConSuCasilla)
{
    data::BaseProveedores->Execute("UPDATE ProveedoresTabla SET ProvCif = 'B99999999'");
    // The window fills its grid of companies from this file; row 1 below is the company written
    // here.
    prueba::Escribe(vq.empresa("VQ-EMPR.MDB"), prueba::EsquemaEmpresasVQ(), "EMP",
                    {{{"NUMEMP", "00001"}, {"RAZSOC", "Primera"}}});
    prueba::Escribe(vq.empresa("EA2600001"), prueba::EsquemaDiarioVQ(), "APUNTES",
                    {{{"ER", "R"}, {"OP", "09"}, {"FECHAS", "05/01/2026"}, {"DOCUM", "7"}, {"BASES1", 50.0},
                      {"TFACTURA", 50.0}, {"CODCUENT", "B99999999"}}});
    prueba::SinOrigenElegido();
    ui::DialogosGuion dialogos;
    // Taken before both runs, so that the final check looks at the lines added since then.
    const std::size_t antes = Diario().size();
    // The run without the box comes first. The other way round the expense would be posted
    // already, and a window that ignored the box would go unnoticed.
    for (const bool velquor : {false, true}) {
        SCOPED_TRACE(velquor);
        TRASPASOVQ v;
        v.show();
        EXPECT_EQ(v.Check(5)->objectName(), "Check5");
        EXPECT_EQ(v.Check(5)->text(), "VelQuor");
        // The source folder is given before the company tab is looked at, because the companies
        // listed there come from it.
        v.Dir1_Change(vq.datos);
        v.SSTab1()->setCurrentIndex(2);
        ui::FlexGrid *g = v.Rejilla(1);
        // The test stops here when the company is not in row 1, as the tick below would fall on
        // something else.
        ASSERT_EQ(g->TextMatrix(1, 0), "00001");
        g->setCellChecked(ui::CellRange(1, 2), ui::FlexGrid::Checked);
        v.SSTab1()->setCurrentIndex(3);
        v.Check(6)->setChecked(true);
        v.Check(5)->setChecked(velquor);
        // One OK for each run, for the message the window shows.
        dialogos.Responde(ui::vbOK);
        v.Comando("EMPEZAR");
        EXPECT_EQ(v.Informe().anadidos, velquor ? 1 : 0);
    }
    EXPECT_EQ(Lineas(Diario(), "%1 %2 %4 %8 %9").mid(static_cast<int>(antes)),
              QStringList({"0000123 00001 6000000001 50 0", "0000123 00002 4000000007 0 50",
                           "0000123 00003 4000000007 50 0", "0000123 00004 5700000000 0 50"}));
}

// An imported invoice's figures as stored: the three VAT bands (key, base,
// rate, VAT, surcharge rate, surcharge, withholding), then the sum, the VAT,
// the withholding and the total.
QStringList FigurasFactura(double numero)
{
    // Returns four texts, one for each band and one for the totals, with fields joined by "|". An
    // invoice that is not stored gives no rows and so an empty list, which is what the refused
    // cases expect.
    QStringList f;
    for (int b = 1; b <= 3; ++b)
        f << prueba::Filas(data::BaseFacturas,
                           QString("SELECT FACTURATIPO%1, FACTURABases%1, FACTURAPorCuotas%1, FACTURACuotas%1, "
                                   "FACTURAPorRequiv%1, FACTURARecequiv%1, FACTURARetirpf%1 FROM FacturaTabla "
                                   "WHERE FACTURANumero = ? AND FACTURACanal = '00'")
                               .arg(b),
                           {numero});
    f << prueba::Filas(data::BaseFacturas,
                       "SELECT FACTURASuma, FACTURAIVA, FACTURARetirpf, FACTURATotal FROM FacturaTabla "
                       "WHERE FACTURANumero = ? AND FACTURACanal = '00'",
                       {numero});
    return f;
}

// Its lines, every field stored.
QStringList LineasFactura(double numero)
{
    // Takes all columns in line order, so that comparing the list before and after a save shows a
    // change in any field, not just in the amounts.
    return prueba::Filas(data::BaseFacturas,
                         "SELECT * FROM FACTURASLineas WHERE FACTURAS2Numero = ? AND FACTURAS2Canal = '00' "
                         "ORDER BY FACTURAS2Linea",
                         {numero});
}

// The source's header of one line of 100 in band 1 at that rate and
// surcharge, and band 2 at a rate of its own with nothing in it.
QVariantMap Cien(double iva, double recargo = 0, double otraBanda = 0)
{
    // With a base of 100 the rate and the amount of VAT are the same number. Cien(21, 5.2) gives
    // FCIVA 26,20 and FCTOTAL 126,20. A rate in otraBanda goes in without a base for it.
    return {{"TIPOI1", iva},          {"BASE01", 100.0},         {"CUOII1", iva},
            {"TIPOR1", recargo},      {"CUOIR1", recargo},       {"TIPOI2", otraBanda},
            {"FCTOT2", 100.0},        {"FCIVA", iva + recargo},  {"FCTOTAL", 100 + iva + recargo}};
}

// Each line keeps the rate of its source band, keyed by the company's row at
// that rate: opened in the document window, recalculated and saved, the
// invoice keeps every figure. A rate the company's table lacks leaves its
// invoice out, named in the report; the run imports the others.
TEST_F(ContabilizacionTraspaso, UnaFacturaTraspasadaNoCambiaAlGrabarlaDeNuevo)
{
    const char *vacia = "0|0|0|0|0|0|0"; // a band no line bears
    // What the import must store for one source invoice, or the report line that explains why it
    // stored nothing. With fallo set, figuras and lineasGuardadas are empty.
    struct Caso {
        const char *nombre;
        const char *numero;
        QVariantMap cabecera;                           // bands and totals of the source
        // A line names its band in the source, 1 or 2, which is not the key stored. In invoice 53
        // the source's band 1 is at 4 %, and the company's row at 4 % has key 3, so the line must
        // be stored with key 3.
        std::vector<std::pair<const char *, double>> lineas; // VAT code and amount
        const char *fallo;                              // the report's line, when left out
        QStringList figuras;
        // With a surcharge the VAT column holds both rates, 21 + 5,2 = 26,2, and the VAT quota
        // likewise; the surcharge is also kept apart. In invoice 51 the lines of 60 and 40 share a
        // band: 12,60 + 8,40 make its 21 of VAT.
        QStringList lineasGuardadas; // amount, VAT column, surcharge, key, VAT quota, surcharge quota
    } casos[] = {
        {"21 %", "50", Cien(21), {{"1", 100}}, nullptr,
         {"1|100|21|21|0|0|0", vacia, vacia, "100|21|0|121"},
         {"100|21|0|1|21|0"}},
        {"21 % y 10 %", "51",
         {{"TIPOI1", 21.0}, {"BASE01", 100.0}, {"CUOII1", 21.0}, {"TIPOI2", 10.0}, {"BASE02", 50.0},
          {"CUOII2", 5.0}, {"FCTOT2", 150.0}, {"FCIVA", 26.0}, {"FCTOTAL", 176.0}},
         {{"1", 60}, {"2", 50}, {"1", 40}}, nullptr,
         {"1|100|21|21|0|0|0", "2|50|10|5|0|0|0", vacia, "150|26|0|176"},
         {"60|21|0|1|12.6|0", "50|10|0|2|5|0", "40|21|0|1|8.4|0"}},
        {"21 % con recargo del 5,2 %", "52", Cien(21, 5.2), {{"1", 100}}, nullptr,
         {"1|100|21|21|5.2|5.2|0", vacia, vacia, "100|26.2|0|126.2"},
         {"100|26.2|5.2|1|26.2|5.2"}},
        {"4 % en la primera banda: la clave de la fila del 4 %", "53", Cien(4), {{"1", 100}}, nullptr,
         {"3|100|4|4|0|0|0", vacia, vacia, "100|4|0|104"},
         {"100|4|0|3|4|0"}},
        {"una banda sin líneas a un tipo que la empresa no tiene", "54", Cien(21, 0, 16), {{"1", 100}}, nullptr,
         {"1|100|21|21|0|0|0", vacia, vacia, "100|21|0|121"},
         {"100|21|0|1|21|0"}},
        {"16 %, que la empresa no tiene", "55", Cien(16), {{"1", 100}},
         "Factura 55: ningún tipo de IVA de la empresa es del 16 % (Archivo → Datos Tributación → Tipos IVA/IGIC).",
         {}, {}},
        {"21 % con un recargo que la empresa no tiene", "56", Cien(21, 4), {{"1", 100}},
         "Factura 56: ningún tipo de IVA de la empresa es del 21 % con un recargo del 4 % (Archivo → Datos "
         "Tributación → Tipos IVA/IGIC).",
         {}, {}},
    };
    QList<QVariantMap> cabeceras, lineas;
    for (const Caso &c : casos) {
        // A copy, because the case is constant. The number, date and customer are common to all
        // and are added here.
        QVariantMap cabecera = c.cabecera;
        cabecera.insert({{"FCFAC", c.numero}, {"FCFEC", "12/06/2026"}, {"FCNIF", "B12345678"}});
        cabeceras << cabecera;
        // Lines are numbered from 1 in the order of the case. The price is 1,00, so the quantity
        // is also the amount of the line.
        for (size_t i = 0; i < c.lineas.size(); ++i)
            lineas << QVariantMap{{"FCFANU", c.numero},       {"FCNULI", double(i + 1)},
                                  {"FCCO1", "TORNILLO"},      {"FCUNIDADES1", c.lineas[i].second},
                                  {"FCHON1", 1.0},            {"FCIM1", c.lineas[i].first},
                                  {"FCTOTUDS1", c.lineas[i].second}};
    }
    // Goes into the same source file as the two invoices of the fixture, which is why they are
    // counted in the total below.
    prueba::Escribe(vq.empresa("FAC-00001.MDB"), prueba::EsquemaFacturasVQ(), "FACTURA", cabeceras);
    prueba::Escribe(vq.empresa("FAC-00001.MDB"), prueba::EsquemaFacturasVQ(), "FACLINE", lineas);

    Traspaso t(vq.datos, QStringLiteral("00001"));
    t.LEERFACTURA();
    QStringList fallos;
    // The expected report is built in the order of the cases, the order in which the source holds
    // the invoices. Invoice 54 is not in it: its band at 16 % has no lines, so that rate is not
    // needed.
    for (const Caso &c : casos)
        if (c.fallo)
            fallos << QString::fromUtf8(c.fallo);
    EXPECT_EQ(t.Informe().fallos, fallos);
    EXPECT_EQ(t.Informe().anadidos, 2 + 5) << "45 and 46, and the cases with their rates";

    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const double numero = QString(c.numero).toDouble();
        EXPECT_EQ(FigurasFactura(numero), c.figuras);
        const QStringList guardadas = prueba::Filas(
            data::BaseFacturas,
            "SELECT FACTURAS2Importe, FACTURAS2Iva, FACTURAS2PorcenRecar, FACTURAS2RegIva, FACTURAS2CuotaIVA, "
            "FACTURAS2CuotaRecar FROM FACTURASLineas WHERE FACTURAS2Numero = ? ORDER BY FACTURAS2Linea",
            {numero});
        EXPECT_EQ(guardadas, c.lineasGuardadas);
        if (c.fallo) {
            // An invoice left out must not be noted as imported either.
            EXPECT_EQ(prueba::Filas(BaseTraspasos, "SELECT COUNT(*) FROM FacturasTraspasadas WHERE TRASNumero = ?",
                                    {numero}),
                      QStringList{"0"});
            continue;
        }

        // Opened as the document window opens it, recalculated and saved.
        const QStringList lineasAntes = LineasFactura(numero);
        // The document d is shared by all the cases, so it is cleared before each load; the number
        // typed in cText61 tells LeerFacturas which invoice to read.
        d.TipoDocumento = "FACT";
        documents::LimpiaDocumento(d);
        FijaCaja(d, "cText61", c.numero);
        documents::LeerFacturas(d);
        ASSERT_EQ(d.DocumentoCargado, 1);
        // Recalculating works the VAT out again from the stored lines, so a line kept under the
        // wrong key or rate would show up as different figures.
        Calcula();
        ASSERT_TRUE(Graba()) << Mensajes().toStdString();
        EXPECT_EQ(FigurasFactura(numero), c.figuras);
        EXPECT_EQ(LineasFactura(numero), lineasAntes);
    }
}

// A line number twice in the source, posted in the import's own unit: the
// invoice is its last row's alone (its lines, bands, totals and entry), or,
// when what is left does not balance, nothing of it is stored, not even a
// warning on it. The source may bring the header twice too, each time with
// its line 1.
TEST_F(ContabilizacionTraspaso, UnaLineaRepetidaEsLaUltimaEnTodoOLaFacturaNoEntra)
{
    const char *vacia = "0|0|0|0|0|0|0";
    // The line number is fixed at 1, so two lines of the same invoice are a repetition. The total
    // is rounded to cents to remove the binary remainder of products such as 3 × 16,63 = 49,89.
    const auto linea = [](const char *numero, const char *articulo, double cantidad, double precio,
                          const char *iva) {
        return QVariantMap{{"FCFANU", numero},        {"FCNULI", 1.0},       {"FCCO1", articulo},
                           {"FCUNIDADES1", cantidad}, {"FCHON1", precio},    {"FCIM1", iva},
                           {"FCTOTUDS1", std::round(cantidad * precio * 100) / 100}};
    };
    // In invoice 60 header and line both come twice, and the last of each agree: 6 × 8,76 = 52,56,
    // VAT 5,26, total 57,82. In invoice 61 the one header matches the last line, 30 + 3 = 33.
    struct Caso {
        const char *nombre;
        const char *numero;
        QList<QVariantMap> cabeceras; // bands and totals, in the source's order
        QList<QVariantMap> lineas;
        // Invoice 62 shows the refusal. Its header says 100 + 21 = 121, but the line that remains
        // is 3 × 10 = 30, so the entry would debit 121 and credit 30 + 21 = 51.
        QStringList fallos;
        QStringList avisos;
        // Invoices 60 and 61 have a rate of 21 % in their first band, but the remaining line is in
        // the second, so the first must be stored as empty.
        QStringList figuras;
        QStringList lineasGuardadas; // article, amount, VAT column, key, VAT quota
        QStringList asiento;         // account, debit, credit, for the invoice and its payment
    } casos[] = {
        {"la factura dos veces, cada una con su línea 1",
         "60",
         {{{"TIPOI1", 21.0}, {"BASE01", 49.89}, {"CUOII1", 10.48}, {"FCTOT2", 49.89}, {"FCIVA", 10.48},
           {"FCTOTAL", 60.37}},
          {{"TIPOI1", 21.0}, {"TIPOI2", 10.0}, {"BASE02", 52.56}, {"CUOII2", 5.26}, {"FCTOT2", 52.56},
           {"FCIVA", 5.26}, {"FCTOTAL", 57.82}}},
         {linea("60", "TORNILLO", 3, 16.63, "1"), linea("60", "TALADRO", 6, 8.76, "2")},
         {},
         {"Factura 60: está repetida en el origen: se ha traspasado la última",
          "Factura 60: la línea 1 está repetida en el origen: se ha traspasado la última"},
         {vacia, "2|52.56|10|5.26|0|0|0", vacia, "52.56|5.26|0|57.82"},
         {"TALADRO|52.56|10|2|5.26"},
         {"4300000042 57.82 0", "7000000001 0 52.56", "4770000010 0 5.26", "5700000000 57.82 0",
          "4300000042 0 57.82"}},
        {"una cabecera y su línea 1 dos veces, la última de otro tipo",
         "61",
         {{{"TIPOI1", 21.0}, {"TIPOI2", 10.0}, {"BASE02", 30.0}, {"CUOII2", 3.0}, {"FCTOT2", 30.0}, {"FCIVA", 3.0},
           {"FCTOTAL", 33.0}}},
         {linea("61", "TORNILLO", 100, 1, "1"), linea("61", "TALADRO", 3, 10, "2")},
         {},
         {"Factura 61: la línea 1 está repetida en el origen: se ha traspasado la última"},
         {vacia, "2|30|10|3|0|0|0", vacia, "30|3|0|33"},
         {"TALADRO|30|10|2|3"},
         {"4300000042 33 0", "7000000001 0 30", "4770000010 0 3", "5700000000 33 0", "4300000042 0 33"}},
        {"una cabecera que dice lo de la primera fila: no cuadra y no entra nada",
         "62",
         {{{"TIPOI1", 21.0}, {"BASE01", 100.0}, {"CUOII1", 21.0}, {"FCTOT2", 100.0}, {"FCIVA", 21.0},
           {"FCTOTAL", 121.0}}},
         {linea("62", "TORNILLO", 100, 1, "1"), linea("62", "TALADRO", 3, 10, "1")},
         {"Factura 62: La operación no es válida. (No se puede contabilizar la factura 0000000062: el asiento no "
          "cuadra (Debe 121,00, Haber 51,00).)"},
         {},
         {},
         {},
         {}},
    };
    QList<QVariantMap> cabeceras, lineas;
    QStringList fallos, avisos;
    for (const Caso &c : casos) {
        // Taken by value so that the common fields can be added. A case with two headers gives
        // both the same number, which makes the repetition in the source.
        for (QVariantMap cabecera : c.cabeceras) {
            cabecera.insert({{"FCFAC", c.numero}, {"FCFEC", "07/11/2026"}, {"FCNIF", "B12345678"}});
            cabeceras << cabecera;
        }
        lineas << c.lineas;
        // Failures and warnings are gathered in source order, as the report lists them. Invoice 62
        // adds a failure and no warning, although its line is repeated too.
        fallos << c.fallos;
        avisos << c.avisos;
    }
    prueba::Escribe(vq.empresa("FAC-00001.MDB"), prueba::EsquemaFacturasVQ(), "FACTURA", cabeceras);
    prueba::Escribe(vq.empresa("FAC-00001.MDB"), prueba::EsquemaFacturasVQ(), "FACLINE", lineas);

    guion.Responde(ui::vbOK); // the refused entry's message
    Traspaso t(vq.datos, QStringLiteral("00001"));
    // With true the invoices are posted while they are read, so an entry that is refused takes its
    // invoice out with it. No separate call to contable() follows.
    t.LEERFACTURA(true);
    // Nothing left in the queue means the message of the refusal was really shown and took its
    // answer.
    EXPECT_EQ(guion.Pendientes(), 0);
    EXPECT_EQ(t.Informe().fallos, fallos);
    EXPECT_EQ(t.Informe().avisos, avisos);
    EXPECT_EQ(t.Informe().anadidos, 2 + 2) << "45 and 46, 60 and 61";
    // The refused 62 must not move the counter past the last invoice stored.
    EXPECT_EQ(Contador("EmpNumFacturaVentas"), 61);

    const std::vector<test::ApunteGuardado> diario = Diario();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const double numero = QString(c.numero).toDouble();
        EXPECT_EQ(FigurasFactura(numero), c.figuras);
        EXPECT_EQ(prueba::Filas(data::BaseFacturas,
                                "SELECT FACTURAS2CodArticulo, FACTURAS2Importe, FACTURAS2Iva, FACTURAS2RegIva, "
                                "FACTURAS2CuotaIVA FROM FACTURASLineas WHERE FACTURAS2Numero = ? "
                                "ORDER BY FACTURAS2Linea",
                                {numero}),
                  c.lineasGuardadas);
        std::vector<test::ApunteGuardado> suyos;
        // Picks the lines by document number, which the invoice's entry and its payment share, so
        // both are compared together. For invoice 62 nothing is found, and the expected list is
        // empty as well.
        for (const test::ApunteGuardado &a : diario)
            if (a.documento == documents::DocumentoAsiento(numero))
                suyos.push_back(a);
        EXPECT_EQ(Lineas(suyos, "%4 %8 %9"), c.asiento);
        // For invoice 60 the debits are 57,82 twice and the credits 52,56 + 5,26 + 57,82, both
        // 115,64.
        EXPECT_EQ(Descuadre(suyos), 0);
        // Invoice 60 is noted once although its header came twice, and the refused 62 not at all.
        EXPECT_EQ(prueba::Filas(BaseTraspasos, "SELECT COUNT(*) FROM FacturasTraspasadas WHERE TRASNumero = ?",
                                {numero}),
                  QStringList{c.figuras.isEmpty() ? "0" : "1"});
    }
}

} // namespace
