// The VAT return computed from the company's stored invoices and journal,
// stored and read back, and written as the record of the form program.
#include "EmpresaModelo300.h"

#include "finance/vat300/DeclaracionIva.h"
#include "finance/vat300/FicheroModelo300.h"

using namespace torvex;
using namespace torvex::finance;
using test::EmpresaModelo300;

namespace {

TEST(PeriodosIva, DiasDeCadaPeriodoYElAnterior)
{
    // A quarter is written 1T to 4T and a month 1 to 12 without a leading zero, so "01" is no
    // period, though blanks around "3" are ignored. The year needs four digits. Both ends belong
    // to the period, and February follows the leap year: 29 days in 2024, 28 in 2026.
    const struct {
        const char *periodo, *ejercicio, *desde, *hasta; // desde nullptr: no period
    } casos[] = {
        {"1T", "2026", "2026-01-01", "2026-03-31"}, {"4T", "2026", "2026-10-01", "2026-12-31"},
        {"2", "2024", "2024-02-01", "2024-02-29"},  {"2", "2026", "2026-02-01", "2026-02-28"},
        {"12", "2026", "2026-12-01", "2026-12-31"}, {" 3 ", "2026", "2026-03-01", "2026-03-31"},
        {"5T", "2026", nullptr, nullptr},           {"13", "2026", nullptr, nullptr},
        {"01", "2026", nullptr, nullptr},           {"3", "26", nullptr, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.periodo);
        const auto f = FechasDePeriodo(QString::fromLatin1(c.periodo), QString::fromLatin1(c.ejercicio));
        // Asserted, so that the dates are not read from an empty result.
        ASSERT_EQ(bool(f), c.desde != nullptr);
        if (f) {
            EXPECT_EQ(f->desde, QDate::fromString(QString::fromLatin1(c.desde), Qt::ISODate));
            EXPECT_EQ(f->hasta, QDate::fromString(QString::fromLatin1(c.hasta), Qt::ISODate));
        }
    }
    // Quarters lead back to quarters and months to months. The first of each gives nothing instead
    // of the last one of the year before, and neither does a text that is no period.
    for (const auto &[periodo, anterior] : {std::pair{"3T", "2T"}, {"1T", ""}, {"10", "9"}, {"1", ""}, {"2", "1"},
                                            {"x", ""}})
        EXPECT_EQ(PeriodoAnterior(QString::fromLatin1(periodo)), QString::fromLatin1(anterior)) << periodo;
    // Four quarters and then twelve months; the slice below spans the place where one group ends
    // and the other begins.
    EXPECT_EQ(PeriodosIva().size(), 16);
    EXPECT_EQ(PeriodosIva().mid(3, 3), (QStringList{"4T", "1", "2"}));
}

TEST(SumaModelo300, TotalesDiferenciaYResultado)
{
    // The expected texts use a decimal comma and a thousands point. This test has no company
    // fixture, so it sets the session's separators itself.
    sesion().DecimalDelSistema = QStringLiteral(",");
    sesion().MilesDelSistema = QStringLiteral(".");
    const struct {
        const char *caso;
        // Boxes left out of this list keep what a new return holds: box 29 starts at 100 and the
        // others used here are empty. An empty box counts as zero in the sums.
        std::vector<std::pair<const char *, double>> cajas;
        std::vector<std::pair<const char *, const char *>> quedan;
    } casos[] = {
        {"a pagar",
         {{"03", 1000}, {"22", 250}},
         {{"21", "1.000,00"}, {"27", "250,00"}, {"28", "750,00"}, {"30", "750,00"}, {"34", "750,00"},
          {"I", "750,00"}, {"D", ""}}},
        {"a compensar",
         {{"03", 100}, {"22", 140}},
         {{"28", "-40,00"}, {"34", "-40,00"}, {"I", ""}, {"D", "-40,00"}}},
        {"cero",
         {{"03", 100}, {"22", 100}},
         {{"21", "100,00"}, {"27", "100,00"}, {"28", ""}, {"30", ""}, {"34", ""}, {"I", ""}, {"D", ""}}},
        {"nada", {}, {{"21", "0,00"}, {"27", "0,00"}, {"03", ""}, {"22", ""}, {"34", ""}, {"29", "100"}}},
        {"la mitad al Estado", {{"03", 200}, {"29", 50}}, {{"28", "200,00"}, {"30", "100,00"}, {"29", "50,00"}}},
        {"las entregas intracomunitarias no cuentan",
         {{"03", 100}, {"32", 500}},
         {{"34", "100,00"}, {"32", "500,00"}}},
        {"compensación y regularización",
         {{"03", 1000}, {"31", -250}, {"33", 10}},
         {{"34", "760,00"}, {"I", "760,00"}}},
        {"un reparto de un céntimo y medio",
         {{"03", 0.03}, {"29", 50}},
         {{"30", "0,02"}, {"34", "0,02"}, {"I", "0,02"}}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        DeclaracionIva d;
        for (const auto &[n, v] : c.cajas)
            d.FijaCasilla(QString::fromLatin1(n), v);
        // Box 28 is 21 less 27, box 30 is the share of it given by the percentage in 29, and 34
        // adds 31 and 33 to that: 1000 - 250 + 10 = 760. Box 32 stays out. A positive result is
        // copied to I, a negative one to D with its sign, and a zero leaves both empty. Half of
        // 0,03 is 0,015, which rounds up to 0,02.
        d.SUMAMOD300();
        for (const auto &[n, t] : c.quedan)
            EXPECT_EQ(d.Casilla(QString::fromLatin1(n)), QString::fromUtf8(t)) << n;
        // Running it again changes nothing.
        DeclaracionIva otra = d;
        otra.SUMAMOD300();
        // Both the figure and its text are compared, since a box can hold the same number and show
        // it differently.
        for (const QString &n : DeclaracionIva::Casillas()) {
            EXPECT_EQ(otra.Cifra(n), d.Cifra(n)) << n.toStdString();
            EXPECT_EQ(otra.Casilla(n), d.Casilla(n)) << n.toStdString();
        }
    }
}

// The invoices and purchases below are chosen so that each rule on dates, series, signs and
// accounts changes some box by its own amount. The tests of the return and of the record share
// them, so altering one figure here alters expected values in several tests.
class Modelo300 : public EmpresaModelo300
{
protected:
    // The first quarter's invoices of two series, a credit note and
    // purchases, with some just outside it.
    void trimestre()
    {
        // Each line gives base, rate and VAT, and may add the surcharge's rate and amount: 500 at
        // 21 is 105, and at 5,2 it is 26.
        factura(1, "00", "02/01/2026", {{1000, 21, 210}, {200, 10, 20}});
        factura(2, "00", "31/03/2026", {{500, 21, 105, 5.2, 26}, {100, 10, 10, 1.4, 1.4}, {50, 4, 2, 0.5, 0.25}});
        // One day after the quarter ends. If it were let in, box 01 would grow by 999.
        factura(3, "00", "01/04/2026", {{999, 21, 209.79}});
        factura(4, "01", "15/02/2026", {{300, 21, 63}}); // another series: declared too
        factura(5, "00", "xx/03/2026", {{7, 21, 1.47}});  // no date: no period
        // The number 1 is already used in series 00; the series tells the two apart. Stored as
        // positive, this must still take 100 and 21 away.
        factura(1, "AB", "15/02/2026", {{100, 21, 21}});  // a credit note
        // The VAT follows from the base and the rate: 400 at 21 gives the 84 that box 22 receives.
        compra(1, "15/01/2026", "4720000021", 400, 21);
        compra(2, "31/03/2026", "4720000010", 50, 10);
        compra(3, "20/02/2026", "4720000021", 50, 21, true); // returned to the supplier
        compra(4, "01/04/2026", "4720000021", 1000, 21);
        // First day of the quarter; with the purchase of 31/03 it checks that both ends are
        // included.
        compra(5, "01/01/2026", "4720000004", 25, 4);
        compra(6, "10/03/2026", "4720000099", 200, 21); // intra-community: box 24, not 22
    }
    // Computed as the user does it: "Calcular", then the intra-community
    // acquisition typed in and "Recalcular".
    DeclaracionIva calculado(const char *periodo = "1T")
    {
        DeclaracionIva d;
        // The period comes first, because the calculation picks invoices and purchases by its
        // dates.
        d.Periodo = QString::fromLatin1(periodo);
        d.LEEREMPRESA300();
        d.LEERIVA300();
        d.Calcula();
        // 42 is 21 % of 200. It goes into box 20 as VAT due and into box 24 as deductible, so
        // boxes 21 and 27 both grow by 42 and the result does not change.
        d.FijaCasilla("19", 200);
        d.FijaCasilla("20", 42);
        d.FijaCasilla("24", 42);
        // The three boxes were filled after the calculation, so the totals have to be added up
        // again to take them in.
        d.SUMAMOD300();
        return d;
    }
};

TEST_F(Modelo300, UnTrimestreCasillaACasilla)
{
    trimestre();
    const DeclaracionIva d = calculado();
    // Box 01 is 1000 + 500 + 300 - 100 and box 03 is 210 + 105 + 63 - 21. Box 21 adds 357 + 30 + 2
    // + 26 + 1,40 + 0,25 + 42 = 458,65. Box 22 is 84 + 5 - 10,50 + 1 = 79,50; with the 42 of box
    // 24 that makes 121,50 in box 27, leaving 337,15.
    const std::pair<const char *, const char *> esperado[] = {
        {"01", "1.700,00"}, {"02", "21,00"}, {"03", "357,00"}, {"04", "300,00"}, {"05", "10,00"},  {"06", "30,00"},
        {"07", "50,00"},    {"08", "4,00"}, {"09", "2,00"},   {"10", "500,00"}, {"11", "5,20"},  {"12", "26,00"},
        {"13", "100,00"},   {"14", "1,40"}, {"15", "1,40"},   {"16", "50,00"},  {"17", "0,50"},   {"18", "0,25"},
        {"19", "200,00"},   {"20", "42,00"}, {"21", "458,65"}, {"22", "79,50"},  {"23", ""},       {"24", "42,00"},
        {"25", ""},         {"26", ""},      {"27", "121,50"}, {"28", "337,15"}, {"29", "100"},    {"30", "337,15"},
        {"31", ""},         {"32", ""},      {"33", ""},       {"34", "337,15"}, {"I", "337,15"},  {"D", ""},
    };
    // Comparing the counts makes a box added to the return fail here until the table has a row for
    // it.
    ASSERT_EQ(std::size(esperado), size_t(DeclaracionIva::Casillas().size()));
    for (const auto &[casilla, texto] : esperado)
        EXPECT_EQ(d.Casilla(QString::fromLatin1(casilla)), QString::fromUtf8(texto)) << "casilla " << casilla;
    EXPECT_TRUE(guion.Peticiones().isEmpty());
}

// Row 1 (21 %) over the invoices of one period: every series adds, a credit
// note takes away whatever sign it was stored with, and the return says
// which series it read.
TEST_F(Modelo300, DeclaraCadaSerieYRestaLosAbonosSeaCualSeaSuSigno)
{
    // The credit note of 40 gives 100 - 40 = 60 whether it was stored as 40 or as -40, and its VAT
    // 21 - 8,40 = 12,60. The series code AB counts in small letters too. With credit notes alone
    // the base goes below zero, and with no invoices the boxes are left empty.
    const struct {
        const char *caso;
        std::vector<std::tuple<double, const char *, double, double>> facturas; // number, series, base, quota
        const char *base, *cuota, *series;
    } casos[] = {
        {"tres series", {{1, "00", 100, 21}, {1, "01", 50, 10.5}, {1, "T1", 10, 2.1}}, "160,00", "33,60",
         "Todas las series: facturas de las series 00, 01 y T1."},
        {"un abono guardado en positivo", {{1, "00", 100, 21}, {1, "AB", 40, 8.4}}, "60,00", "12,60",
         "Todas las series: facturas de la serie 00, menos los abonos de la serie AB."},
        {"un abono guardado en negativo", {{1, "01", 100, 21}, {1, "AB", -40, -8.4}}, "60,00", "12,60",
         "Todas las series: facturas de la serie 01, menos los abonos de la serie AB."},
        {"la serie de abonos en minúsculas", {{1, "00", 100, 21}, {2, "ab", 40, 8.4}}, "60,00", "12,60",
         "Todas las series: facturas de la serie 00, menos los abonos de la serie AB."},
        {"solo abonos", {{1, "AB", 40, 8.4}}, "-40,00", "-8,40", "Todas las series: los abonos de la serie AB."},
        {"nada en el periodo", {}, "", "", "Todas las series: el periodo no tiene facturas de venta."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case starts without invoices, because the numbers and series repeat from case to
        // case.
        data::BaseFacturas->Execute(QStringLiteral("DELETE FROM FacturaTabla"));
        for (const auto &[numero, serie, base, cuota] : c.facturas)
            factura(numero, serie, "10/02/2026", {{base, 21, cuota}});
        DeclaracionIva d;
        d.Periodo = QStringLiteral("1T");
        d.LEERIVA300();
        // Reading the rates step alone does not set the text; it appears with the calculation just
        // below.
        EXPECT_EQ(d.TextoSeries(), "") << "nothing computed yet";
        d.Calcula();
        EXPECT_EQ(d.Casilla("01"), QString::fromUtf8(c.base));
        EXPECT_EQ(d.Casilla("03"), QString::fromUtf8(c.cuota));
        EXPECT_EQ(d.TextoSeries(), QString::fromUtf8(c.series));
        // Clearing the return has to clear this text as well, or it would describe invoices that
        // the empty boxes no longer show.
        d.LIMPIAMOD300();
        EXPECT_EQ(d.TextoSeries(), "");
    }
}

TEST_F(Modelo300, LaCasilla22SoloLeeLasCuentasDeIvaSoportadoDelPeriodo)
{
    trimestre();
    // The quarter's purchases month by month: 84 + 1 in January, -10,50 in February, 5 in March.
    // The 200 on account 4720000099 would add 42 to March if it were read.
    const struct {
        const char *periodo, *casilla22;
    } casos[] = {
        {"1", "85,00"},  // 15/01 and the first day, 01/01
        {"2", "-10,50"}, // only the return to the supplier: it takes VAT away
        {"3", "5,00"},   // the last day, 31/03; the intra-community VAT is not here
        {"4", "210,00"}, // the day after the quarter
        {"5", ""},       // no line: the box stays as it was
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.periodo);
        DeclaracionIva d;
        d.Periodo = QString::fromLatin1(c.periodo);
        d.LEERGASTOS300();
        EXPECT_EQ(d.Casilla("22"), QString::fromLatin1(c.casilla22));
    }
    // Without the company's VAT accounts the user is told where to set them.
    data::Rscuentasp->setIndex("CTANUMP");
    data::Rscuentasp->Seek("=", {"00001"});
    data::Rscuentasp->Delete();
    DeclaracionIva d;
    d.Periodo = QStringLiteral("1T");
    // A figure is put in first, to show that the box is left alone when the accounts are missing
    // and not set to zero.
    d.FijaCasilla("22", 12);
    // The answer has to be queued before the call, since the message comes up inside it.
    guion.Responde(ui::vbOK);
    d.LEERGASTOS300();
    EXPECT_EQ(d.Cifra("22"), 12.0);
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Peticiones()[0].texto,
              "Para calcular el modelo debe de tener grabadas las cuentas contables en la empresa.");
    EXPECT_EQ(guion.Peticiones()[0].titulo, "Modelo 300");
    EXPECT_EQ(guion.Peticiones()[0].icono, ui::vbInformation);
}

TEST_F(Modelo300, SeGuardaUnaVezPorPeriodoYSeLeeIgual)
{
    trimestre();
    DeclaracionIva d = calculado();
    // Two flags are set and one is not, so reading them back cannot succeed by giving the same
    // value to all three.
    d.SinActividad = true;
    d.EnEfectivo = true;
    d.AdeudoEnCuenta = false;
    // Box 23 is empty after the calculation, and the comparison further down reads a figure from
    // each box of d, so they must all hold one by then.
    d.FORMATEOMODELO();
    QString error;
    ASSERT_TRUE(d.GUARDAMOD300(&error)) << error.toStdString();
    ASSERT_TRUE(d.GUARDAMOD300(&error)) << error.toStdString();
    EXPECT_EQ(data::RsIVATABLA->recordCount(), 1) << "the same period is stored over itself";
    EXPECT_TRUE(d.Guardada());

    DeclaracionIva leida;
    leida.Periodo = QStringLiteral("1T");
    // A box that the reading skipped would keep 99999 and fail the comparison, where an empty
    // return could hide it.
    for (const QString &c : DeclaracionIva::Casillas())
        leida.FijaCasilla(c, 99999);
    ASSERT_TRUE(leida.LEERMOD300());
    for (const QString &c : DeclaracionIva::Casillas()) {
        SCOPED_TRACE(c.toStdString());
        // Asserted before the figure is taken out, as an empty box has none to compare.
        ASSERT_TRUE(leida.Cifra(c));
        EXPECT_DOUBLE_EQ(*leida.Cifra(c), *d.Cifra(c));
        // A figure that comes from the table does not count as typed by the user.
        EXPECT_FALSE(leida.Tecleada(c));
    }
    // Rates keep their pattern; amounts come back as plain numbers.
    EXPECT_EQ(leida.Casilla("02"), "21,00");
    EXPECT_EQ(leida.Casilla("17"), "0,50");
    EXPECT_EQ(leida.Casilla("01"), "1700");
    EXPECT_EQ(leida.Casilla("18"), "0,25");
    EXPECT_EQ(leida.Casilla("23"), "0");
    EXPECT_EQ(leida.Casilla("29"), "100");
    EXPECT_TRUE(leida.SinActividad);
    EXPECT_TRUE(leida.EnEfectivo);
    EXPECT_FALSE(leida.AdeudoEnCuenta);

    // Another fiscal year's row of the same period is not this one.
    sesion().EjercicioActivo = QStringLiteral("2025");
    DeclaracionIva otra;
    otra.Periodo = QStringLiteral("1T");
    EXPECT_FALSE(otra.Guardada());
    EXPECT_FALSE(otra.LEERMOD300());
    EXPECT_EQ(otra.Cifra("01"), std::nullopt);
    // Put back because the last check of this test reads the 2026 row again.
    sesion().EjercicioActivo = QStringLiteral("2026");

    // A period that is none stores nothing.
    d.Periodo = QStringLiteral("13");
    // The 1 differs from the stored 1700, so a save that went through in spite of the bad period
    // could be noticed when the row of 1T is read again.
    d.FijaCasilla("01", 1);
    EXPECT_FALSE(d.GUARDAMOD300(&error));
    EXPECT_TRUE(error.contains("13"));
    leida.LEERMOD300();
    EXPECT_EQ(leida.Cifra("01"), 1700.0);
}

TEST_F(Modelo300, ElResultadoNegativoPasaAlPeriodoSiguiente)
{
    DeclaracionIva primero;
    primero.Periodo = QStringLiteral("1T");
    // With no VAT due, 250 of deductible VAT makes a result of -250.
    primero.FijaCasilla("22", 250);
    primero.SUMAMOD300();
    ASSERT_EQ(primero.Casilla("D"), "-250,00");
    primero.FORMATEOMODELO();
    QString error;
    ASSERT_TRUE(primero.GUARDAMOD300(&error));
    // The search makes the row of 2026 and 1T current. Both the amount to offset and the amount to
    // refund hold the negative result, sign included.
    data::BuscaFila(data::RsIVATABLA, "IVAINDEX", {"2026", "1T"});
    EXPECT_EQ(data::RsIVATABLA->value("IVAIMPORTECOMPENSAR").toDouble(), -250);
    EXPECT_EQ(data::RsIVATABLA->value("IVAIMPORTEDEVOLUCION").toDouble(), -250);

    // Only 2T has a stored return right before it, so its box 31 receives -250 and the result is
    // 1000 - 250 = 750. Month 4 would look for month 3, which is not stored; the row of 1T does
    // not stand in for it.
    const struct {
        const char *periodo, *casilla31, *resultado, *ingreso;
    } casos[] = {
        {"2T", "-250,00", "750,00", "750,00"}, // the quarter after
        {"4", "", "1.000,00", "1.000,00"},      // a month looks at the month before only
        {"1T", "", "1.000,00", "1.000,00"},     // nothing before the first quarter
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.periodo);
        DeclaracionIva d;
        d.Periodo = QString::fromLatin1(c.periodo);
        d.FijaCasilla("03", 1000);
        // This has to run before the totals, which add box 31 into box 34.
        d.LEERCOMPENSACIONES();
        EXPECT_EQ(d.Casilla("31"), QString::fromLatin1(c.casilla31));
        d.SUMAMOD300();
        EXPECT_EQ(d.Casilla("34"), QString::fromLatin1(c.resultado));
        EXPECT_EQ(d.Casilla("I"), QString::fromLatin1(c.ingreso));
        EXPECT_EQ(d.Casilla("D"), "");
    }
}

// A field of the record by its positions, counted from 1 as the form's layout does.
QString campo(const QString &linea, int desde, int hasta)
{
    // Both ends are included: positions 149 to 152 are the four characters from index 148.
    return linea.mid(desde - 1, hasta - desde + 1);
}

TEST_F(Modelo300, ElFicheroDeUnTrimestreCampoACampo)
{
    trimestre();
    DeclaracionIva d = calculado();
    d.EntidadBancaria = QStringLiteral("0001");
    QString error;
    // The result is empty when the record cannot be written, and the reason is then in error. The
    // call also changes the return it is given, as the end of this test shows.
    const std::optional<QString> linea = LineaModelo300(d, QStringLiteral("2026"), &error);
    ASSERT_TRUE(linea) << error.toStdString();
    ASSERT_EQ(linea->size(), 1087);
    // Amounts are in cents, filled with zeros to 13 positions and without a decimal sign: 1.700,00
    // is 0000000170000. Rates also drop the comma but are shorter: 21,00 is 2100, 5,20 is 520 and
    // the 100 of box 29 is 10000. Texts are in capitals and filled with blanks on the right. A
    // null text stands for a field of blanks.
    const struct {
        int desde, hasta;
        const char *texto;
    } campos[] = {
        {1, 6, "30001 "},
        {7, 7, " "},
        {8, 12, "46600"},
        {13, 21, "B12345678"},
        {22, 25, "    "},
        {26, 55, "FERRETERÍA PEÑA               "},
        {56, 70, "S.L.           "},
        {71, 72, "CL"},
        {73, 89, "MAYOR            "},
        {90, 93, "12  "},
        {94, 95, "  "},
        {96, 97, "1 "},
        {98, 99, "B "},
        {100, 104, "46001"},
        {105, 124, "VALENCIA            "},
        {125, 139, "VALENCIA       "},
        {140, 148, "961234567"},
        {149, 152, "2026"},
        {153, 154, "1T"},
        {155, 167, "0000000170000"},
        {168, 171, "2100"},
        {172, 184, "0000000035700"},
        {185, 197, "0000000030000"},
        {198, 201, "1000"},
        {202, 214, "0000000003000"},
        {215, 227, "0000000005000"},
        {228, 231, "0400"},
        {232, 244, "0000000000200"},
        {245, 257, "0000000050000"},
        {258, 260, "520"},
        {261, 273, "0000000002600"},
        {274, 286, "0000000010000"},
        {287, 289, "140"},
        {290, 302, "0000000000140"},
        {303, 315, "0000000005000"},
        {316, 318, "050"},
        {319, 331, "0000000000025"},
        {332, 344, "0000000020000"},
        {345, 357, "0000000004200"},
        {358, 370, "0000000045865"},
        {371, 383, "0000000007950"},
        {384, 396, "0000000000000"},
        {397, 409, "0000000004200"},
        {410, 422, "0000000000000"},
        {423, 435, "0000000000000"},
        {436, 448, "0000000012150"},
        {449, 461, "0000000033715"},
        {462, 466, "10000"},
        {467, 479, "0000000033715"},
        {480, 492, "0000000000000"},
        {493, 505, "0000000000000"},
        {506, 518, "0000000000000"},
        {519, 531, "0000000033715"},
        {532, 544, "0000000000000"},
        {545, 557, "0000000000000"},
        {558, 577, "                    "},
        {578, 579, " X"},
        {580, 592, "0000000033715"},
        {593, 612, "21000418450200051332"},
        {613, 712, nullptr},
        {713, 721, "000000000"},
        {722, 1071, nullptr},
        {1072, 1073, "20"},
        {1074, 1083, "ABRIL     "},
        {1084, 1087, "2026"},
    };
    // Each field must start right after the one before, so a gap or an overlap in the table is
    // caught as well as a wrong value. After the last field the next position is 1088, one past
    // the record's length.
    int siguiente = 1;
    for (const auto &c : campos) {
        SCOPED_TRACE(c.desde);
        EXPECT_EQ(c.desde, siguiente) << "the table covers every position";
        siguiente = c.hasta + 1;
        // A blank field is as wide as its positions: 613 to 712 is 100 blanks.
        const QString esperado = c.texto ? QString::fromUtf8(c.texto) : QString(c.hasta - c.desde + 1, u' ');
        EXPECT_EQ(campo(*linea, c.desde, c.hasta), esperado);
    }
    EXPECT_EQ(siguiente, 1088);
    // As the window shows it afterwards: the town in capitals, "0" in empty boxes.
    EXPECT_EQ(d.contribuyente.Municipio, "VALENCIA");
    EXPECT_EQ(d.Casilla("23"), "0");
    EXPECT_EQ(d.Casilla("D"), "");
}

TEST_F(Modelo300, UnMesDeUnaCifraNoMueveLosCampos)
{
    trimestre();
    // Month 3 is written as 03 to fill its two positions; a single character would move the fields
    // behind it by one.
    DeclaracionIva d = calculado("3");
    QString error;
    const std::optional<QString> linea = LineaModelo300(d, QStringLiteral("2026"), &error);
    ASSERT_TRUE(linea) << error.toStdString();
    ASSERT_EQ(linea->size(), 1087);
    EXPECT_EQ(campo(*linea, 149, 152), "2026");
    EXPECT_EQ(campo(*linea, 153, 154), "03");
    // Of the invoices at 21 %, the one of 500 on 31/03 is March's; those of January and February
    // stay out.
    EXPECT_EQ(campo(*linea, 155, 167), "0000000050000"); // March's sales only
    EXPECT_EQ(campo(*linea, 168, 171), "2100");
    EXPECT_EQ(campo(*linea, 371, 383), "0000000000500"); // box 22: 31 March
    EXPECT_EQ(campo(*linea, 462, 466), "10000");
    EXPECT_EQ(campo(*linea, 713, 721), "000000000");
    // A monthly return gets the day, but the month name and the year are left blank.
    EXPECT_EQ(campo(*linea, 1072, 1087), "20              ");
    d.Periodo = QStringLiteral("12");
    // If no record comes back, the empty text makes the comparison fail instead of stopping the
    // test on a missing value.
    EXPECT_EQ(campo(LineaModelo300(d, QStringLiteral("2026"), &error).value_or(""), 153, 154), "12");
    d.Periodo = QStringLiteral("4T");
    // After a fourth quarter the date falls in January of the next year, counted from the year
    // passed to the function: 2003 gives 2004.
    EXPECT_EQ(campo(LineaModelo300(d, QStringLiteral("2003"), &error).value_or(""), 1072, 1087), "20ENERO     2004");
}

TEST_F(Modelo300, ComoSePagaODevuelveElResultado)
{
    // A negative amount has an N in its first position and twelve digits behind it: -250 is
    // N000000025000, still 13 characters. It goes to the offset field, or to the refund field
    // together with the account when a transfer is asked for. A positive amount is marked "X " in
    // cash and " X" with the account. Position 7 gets an N for no activity, and also when there is
    // no result.
    const struct {
        const char *caso;
        std::optional<double> resultado, ingreso, devolucion;
        bool sinActividad, efectivo, transferencia;
        const char *marca, *compensar, *devolver, *cuentaDevolucion, *marcas, *pagar, *cuentaPago;
    } casos[] = {
        {"a compensar", -250, {}, -250, false, false, false, " ", "N000000025000", "0000000000000",
         "                    ", "  ", "0000000000000", "                    "},
        {"a devolver por transferencia", -250, {}, -250, false, false, true, " ", "0000000000000",
         "N000000025000", "21000418450200051332", "  ", "0000000000000", "                    "},
        {"en efectivo", 40.1, 40.1, {}, false, true, false, " ", "0000000000000", "0000000000000",
         "                    ", "X ", "0000000004010", "                    "},
        {"sin actividad con ingreso", 40.1, 40.1, {}, true, false, false, "N", "0000000000000",
         "0000000000000", "                    ", " X", "0000000004010", "21000418450200051332"},
        {"cero", {}, {}, {}, false, false, false, "N", "0000000000000", "0000000000000", "                    ",
         "  ", "0000000000000", "                    "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        DeclaracionIva d;
        d.Periodo = QStringLiteral("2T");
        d.EntidadBancaria = QStringLiteral("0001");
        // The three boxes are set by hand and no totals are run, so each case fixes exactly what
        // the record is made from. An absent value leaves the box empty.
        d.FijaCasilla("34", c.resultado);
        d.FijaCasilla("I", c.ingreso);
        d.FijaCasilla("D", c.devolucion);
        d.SinActividad = c.sinActividad;
        d.EnEfectivo = c.efectivo;
        d.DevolverPorTransferencia = c.transferencia;
        QString error;
        const std::optional<QString> linea = LineaModelo300(d, QStringLiteral("2026"), &error);
        ASSERT_TRUE(linea) << error.toStdString();
        EXPECT_EQ(campo(*linea, 7, 7), c.marca);
        EXPECT_EQ(campo(*linea, 532, 544), c.compensar);
        EXPECT_EQ(campo(*linea, 545, 557), c.devolver);
        EXPECT_EQ(campo(*linea, 558, 577), c.cuentaDevolucion);
        EXPECT_EQ(campo(*linea, 578, 579), c.marcas);
        EXPECT_EQ(campo(*linea, 580, 592), c.pagar);
        EXPECT_EQ(campo(*linea, 593, 612), c.cuentaPago);
        // Checked in each case, because signs, marks and accounts change here while the record's
        // length must not.
        EXPECT_EQ(linea->size(), 1087);
    }
}

TEST_F(Modelo300, UnaCifraQueNoCabeNoDaFichero)
{
    // Each figure is the first whole number too long for its field. In cents, 100000000000 has 14
    // digits for 13 positions; the rate 100 becomes 10000 in four positions, 10 becomes 1000 in
    // three, and 1000 becomes 100000 in five. No record is made, where a cut figure would declare
    // another amount.
    const struct {
        const char *casilla;
        double cifra;
        const char *motivo;
    } casos[] = {
        {"01", 100000000000.0, "casilla 01"}, {"02", 100, "casilla 02"}, {"11", 10, "casilla 11"},
        {"29", 1000, "casilla 29"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.casilla);
        DeclaracionIva d;
        d.Periodo = QStringLiteral("1T");
        d.FijaCasilla(QString::fromLatin1(c.casilla), c.cifra);
        QString error;
        EXPECT_FALSE(LineaModelo300(d, QStringLiteral("2026"), &error));
        // The reason has to name the box, so that the user knows which one to correct.
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.motivo))) << error.toStdString();
    }
    DeclaracionIva d;
    // A period that does not exist also gives no record, and the message quotes it.
    d.Periodo = QStringLiteral("13");
    QString error;
    EXPECT_FALSE(LineaModelo300(d, QStringLiteral("2026"), &error));
    EXPECT_TRUE(error.contains("13"));
}

TEST_F(Modelo300, LaCuentaEsLaDelBancoElegidoONinguna)
{
    DeclaracionIva d;
    d.EntidadBancaria = QStringLiteral("0001");
    d.LEERBANCO();
    // Bank, branch, check digits and account number are kept apart; joined in this order they give
    // the 20 digits that the record carries.
    EXPECT_EQ(d.banco.entidad + d.banco.sucursal + d.banco.digitos + d.banco.cuenta, "21000418450200051332");
    // The same return is used again on purpose: a code that matches no bank has to empty the
    // account found before, or the old number would be written for the new choice.
    for (const char *otro : {"7777", ""}) {
        d.EntidadBancaria = QString::fromLatin1(otro);
        d.LEERBANCO();
        EXPECT_EQ(d.banco.entidad + d.banco.sucursal + d.banco.digitos + d.banco.cuenta, "") << otro;
    }
}

} // namespace
