/*
 * Checks how the tax accounts of a company are proposed, resized, stored and entered in its chart
 * of accounts. The first tests work on a CuentasImpuestos in memory: rates and surcharges go in,
 * RellenaCuentas proposes accounts and AjustaCuentasImpuestos fits them to the session's width.
 * The fixture tests open real databases, where the boxes make a round trip through the companies
 * file, GuardaCuentas adds titled accounts to the chart, and LeeTiposImpuesto reads the rate
 * table. Rows and kinds count from 1 in field names but from 0 in the arrays, so iva[9][4] is
 * CASILLAIVA105.
 */
#include "data/CierraBases.h"
#include "data/companias/CuentasImpuestos.h"
#include "data/companias/Empresas.h"
#include "data/companias/PlanContable.h"
#include "data/empresa/TiposIva.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "tests/support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::data;

namespace {

// The last digit of a field name is the kind and the digits before it are the row: 105 is row 10,
// kind 5. VAT boxes take kinds up to 5 and withholding boxes up to 2, so IVA16 and IRPF13 name
// nothing. 111 would be row 11, past the last row, and a single digit cannot give both parts. Case
// and surrounding blanks do not matter.
TEST(CuentasImpuestos, EachBoxFieldNamesItsRowAndKind)
{
    const struct {
        const char *campo;
        std::optional<CasillaImpuesto> casilla;
    } casos[] = {
        {"CASILLAIVA11", CasillaImpuesto{true, 1, 1}},    {"CASILLAIVA105", CasillaImpuesto{true, 10, 5}},
        {" casillaiva23 ", CasillaImpuesto{true, 2, 3}},  {"CASILLAIRPF92", CasillaImpuesto{false, 9, 2}},
        {"CASILLAIRPF102", CasillaImpuesto{false, 10, 2}}, {"CASILLAIVA16", std::nullopt},
        {"CASILLAIVA111", std::nullopt},                  {"CASILLAIRPF13", std::nullopt},
        {"CASILLAIVA1", std::nullopt},                    {"NUMcuentap", std::nullopt},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CasillaDeCampo(QString::fromLatin1(c.campo)), c.casilla) << c.campo;
}

// The rows of a company whose rates 1, 2, 4 and 7 are in use.
CuentasImpuestos conTipos(const QString &decimal = QStringLiteral(","))
{
    // Index 0 holds rate 1, so index 6 is rate 7. Rates are text with two digits before the
    // separator, because those two digits become the end of the account.
    CuentasImpuestos c;
    c.tipoIva[0] = "16" + decimal + "00";
    c.tipoIva[1] = "07" + decimal + "00";
    c.tipoIva[3] = "04" + decimal + "00";
    c.tipoIva[6] = "00" + decimal + "50";
    c.tipoIrpf[0] = "15" + decimal + "00";
    c.tipoIrpf[1] = "19" + decimal + "00";
    return c;
}

// An account is its prefix, then zeros, then the two digits of the rate, up to the width. With
// 16,00 and width 8, 477 gives 477 + 000 + 16 = 47700016. At width 5, 477 + 16 just fits as 47716,
// while 4774 + 16 needs six places and the cell stays blank. The prefixes by column are 477, 4774,
// 472, 4721 and 4722 for VAT, and 4751 and 473 for withholding.
TEST(CuentasImpuestos, ANewCompanyGetsItsDefaultAccountsForItsWidth)
{
    struct Caso {
        int ancho;
        std::array<const char *, 5> fila1;
        std::array<const char *, 5> fila2;
        std::array<const char *, 2> irpf2;
    };
    const Caso casos[] = {
        {10, {"4770000016", "4774000016", "4720000016", "4721000016", "4722000016"},
         {"4770000007", "4774000007", "4720000007", "4721000007", "4722000007"}, {"4751000019", "4730000019"}},
        {8, {"47700016", "47740016", "47200016", "47210016", "47220016"},
         {"47700007", "47740007", "47200007", "47210007", "47220007"}, {"47510019", "47300019"}},
        // No room for the rate behind the prefix: nothing is proposed.
        {5, {"47716", "", "47216", "", ""}, {"47707", "", "47207", "", ""}, {"", "47319"}},
    };
    for (const Caso &k : casos) {
        CuentasImpuestos c = conTipos();
        // An account on row 3 does not hold back the proposal for the other rows; one on the first
        // row does, as the second half of this test shows.
        c.iva[2][0] = "4770000099"; // a row without a rate keeps what it shows
        ASSERT_TRUE(RellenaCuentas(c, k.ancho));
        for (std::size_t t = 0; t < 5; ++t) {
            EXPECT_EQ(c.iva[0][t], QString::fromLatin1(k.fila1[t])) << k.ancho << " " << t;
            EXPECT_EQ(c.iva[1][t], QString::fromLatin1(k.fila2[t])) << k.ancho << " " << t;
        }
        // Only the part before the separator counts. A rate of 0,50 is still a rate in use, so its
        // row gets accounts even though they end in 00.
        EXPECT_EQ(c.iva[6][0].right(2), "00") << "a rate of 0,50 gives the digits 00";
        EXPECT_EQ(c.iva[2][0], "4770000099");
        EXPECT_TRUE(c.iva[4][0].isEmpty());
        for (std::size_t t = 0; t < 2; ++t)
            EXPECT_EQ(c.irpf[1][t], QString::fromLatin1(k.irpf2[t])) << k.ancho;
    }

    // A company with an output account on its first row gets no VAT
    // proposal; a withholding rate whose row has no account still gets its
    // two, and a row with one of them keeps it and the blank beside it.
    CuentasImpuestos c = conTipos();
    // The two halves are judged differently: VAT as a whole by its first row, withholding row by
    // row. Here irpf[0] is empty and gets both accounts, while irpf[1] already has one and is left
    // as it is.
    c.iva[0][0] = "477";
    c.irpf[1][1] = "4730000099";
    ASSERT_TRUE(RellenaCuentas(c, 10));
    EXPECT_TRUE(c.iva[1][0].isEmpty());
    EXPECT_EQ(c.irpf[0], (std::array<QString, 2>{"4751000015", "4730000015"}));
    EXPECT_EQ(c.irpf[1], (std::array<QString, 2>{"", "4730000099"}));
    EXPECT_TRUE(c.irpf[2][0].isEmpty()) << "no rate, no account";
    // Nothing left to propose.
    EXPECT_FALSE(RellenaCuentas(c, 10));
}

// Rows 4 to 6 with a surcharge take their digits from it instead of from the rate, and only the
// second and third columns are proposed (4774 and 472). The digits are tenths: 5.2 gives 52, so
// width 10 yields 4774000052.
TEST(CuentasImpuestos, SurchargeRowsAreProposedTheirSurchargeAccounts)
{
    struct Caso {
        int ancho;
        std::array<const char *, 5> fila4, fila5, fila6;
    };
    const Caso casos[] = {
        {10, {"", "4774000052", "4720000052", "", ""}, {"", "4774000014", "4720000014", "", ""},
         {"", "4774000005", "4720000005", "", ""}},
        {8, {"", "47740052", "47200052", "", ""}, {"", "47740014", "47200014", "", ""},
         {"", "47740005", "47200005", "", ""}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.ancho);
        // Rows 4 and 5 with the VAT rate they go with, row 6 with its surcharge
        // alone; rate 1 with a surcharge of its own, which is never charged.
        CuentasImpuestos c = conTipos();
        // Row 5 now has both a rate of 10 and a surcharge of 1.4. The expected ending is 14, so
        // the surcharge wins.
        c.tipoIva[4] = "10,00";
        // Row 6 has no rate in conTipos, so its 0.5 alone must be enough to bring the row into
        // use.
        c.recargoIva = {5.2, 0, 0, 5.2, 1.4, 0.5, 0, 0, 0, 0};
        ASSERT_TRUE(RellenaCuentas(c, k.ancho));
        for (std::size_t t = 0; t < 5; ++t) {
            EXPECT_EQ(c.iva[3][t], QString::fromLatin1(k.fila4[t])) << t;
            EXPECT_EQ(c.iva[4][t], QString::fromLatin1(k.fila5[t])) << t;
            EXPECT_EQ(c.iva[5][t], QString::fromLatin1(k.fila6[t])) << t;
        }
        EXPECT_EQ(c.iva[0][0].right(2), "16") << "rate 1 keeps its own proposal";
    }

    // A surcharge row without a surcharge is proposed as any rate.
    CuentasImpuestos c = conTipos();
    ASSERT_TRUE(RellenaCuentas(c, 10));
    EXPECT_EQ(c.iva[3], (std::array<QString, 5>{"4770000004", "4774000004", "4720000004", "4721000004", "4722000004"}));

    // Tenths are rounded and padded to two digits: 1.75 is 17.5 tenths and becomes 18, and 0.5 is
    // 5 tenths and becomes 05.
    const std::pair<double, const char *> digitos[] = {{5.2, "52"}, {1.4, "14"}, {0.5, "05"}, {1.75, "18"}, {0, "00"}};
    for (const auto &[recargo, esperado] : digitos)
        EXPECT_EQ(DigitosRecargo(recargo), esperado) << recargo;
}

// Each account keeps its prefix and its last two characters, and zeros fill the space between:
// 4770000016 at width 8 is 477 + 000 + 16. A cell whose column does not apply to its row becomes a
// single 0, which is different from the full row of zeros given to an empty cell in use.
TEST(CuentasImpuestos, ChangingTheWidthReexpandsTheAccounts)
{
    // AjustaCuentasImpuestos takes the width from the session, not from an argument, so it must be
    // set before the call.
    sesion().DigitosCuenta = 8;
    CuentasImpuestos c = conTipos();
    c.iva[0] = {"4770000016", "4774000016", "4720000016", "4721000016", "4722000016"};
    // The prefix is 477 and the last two characters are 77, taken from the same three, hence
    // 47700077.
    c.iva[1][0] = "477";      // shorter than what it keeps: characters repeat
    // Row 4 is a surcharge row: only its second column survives the adjustment, even though
    // 4720000004 is filled in as well.
    c.iva[3] = {"4770000004", "4774000004", "4720000004", "", ""};
    c.iva[6][0] = "";         // an empty cell in use becomes zeros
    c.iva[4][0] = "4770000099"; // no rate: left alone
    c.irpf[0] = {"4751000015", "4730000015"};
    AjustaCuentasImpuestos(c);
    EXPECT_EQ(c.iva[0][0], "47700016");
    EXPECT_EQ(c.iva[0][1], "0") << "rows 1 to 3 keep no surcharge";
    EXPECT_EQ(c.iva[0][3], "47210016");
    EXPECT_EQ(c.iva[1][0], "47700077");
    EXPECT_EQ(c.iva[3], (std::array<QString, 5>{"0", "47740004", "0", "0", "0"}));
    EXPECT_EQ(c.iva[6][0], "00000000");
    EXPECT_EQ(c.iva[4][0], "4770000099");
    EXPECT_EQ(c.irpf[0], (std::array<QString, 2>{"47510015", "47300015"}));

    // The second pass starts from the eight-digit results of the first: 47700016 shrinks to 477 +
    // 16, but 47210016 would need 4721 + 16, six characters, and is blanked.
    sesion().DigitosCuenta = 5;
    AjustaCuentasImpuestos(c);
    EXPECT_EQ(c.iva[0][3], "") << "four kept plus two do not fit in five";
    EXPECT_EQ(c.iva[0][0], "47716");
    // The session outlives this test, so the width goes back to 10 for whatever runs next.
    sesion().DigitosCuenta = 10;
}

// Gives each test an empty companies file and an empty chart, both open, with accounts of ten
// digits. The recordsets are shared globals, so they are closed before and after each test.
class CasillasEmpresaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Closing comes first so that the companies file is not in use when it is removed.
        CIERRABASES();
        sesion().CarpetaEmpresa = test::freshDir("emp") + "/";
        sesion().DigitosCuenta = 10;
        // CreaBDEmpresas leaves an existing file as it is, so rows of an earlier test would remain
        // without this removal.
        QFile::remove(RutaBDEmpresas());
        CreaBDEmpresas();
        AbreBDEmpresas();
        CreaBDPlanContable();
        AbreBDPlanContable();
    }
    void TearDown() override { CIERRABASES(); }

    static void cuenta(const char *numero, const QString &titulo)
    {
        Rscta->AddNew();
        Rscta->setValue("numcuenta", QString::fromLatin1(numero));
        Rscta->setValue("titulodelacuenta", titulo);
        Rscta->Update();
    }
    // Returns a marker for an account that is not in the chart, so that it cannot be confused with
    // one whose title is empty. It moves the current record of Rscta.
    static QString titulo(const QString &numero)
    {
        // Seek searches the current index, so the index has to be chosen first.
        Rscta->setIndex("indcta");
        Rscta->Seek("=", {numero});
        return Rscta->noMatch() ? QStringLiteral("<ninguna>") : Rscta->value("titulodelacuenta").toString();
    }
    static qint64 cuentasEnPlan() { return Rscta->recordCount(); }
};

// Boxes are stored as numbers, one Double field each, which holds ten digits exactly. Text that is
// not a number, like the x in the fourth cell, is not stored and reads back empty.
TEST_F(CasillasEmpresaTest, BoxesAreStoredAndReadBackAsTheirDigits)
{
    CuentasImpuestos c;
    EXPECT_FALSE(LeeCasillas("00001", c)) << "no record yet";
    c.iva[0] = {"4770000016", "", "4720000016", "x", "4722000016"};
    c.iva[9][4] = "4722000021";
    c.irpf[8][1] = "4730000015";
    EscribeCasillas("00001", c);

    CuentasImpuestos leidas;
    // Old content in the target shows that LeeCasillas also clears the cells whose field is null.
    leidas.iva[0][1] = "algo de antes";
    ASSERT_TRUE(LeeCasillas("00001", leidas));
    EXPECT_EQ(leidas.iva[0], (std::array<QString, 5>{"4770000016", "", "4720000016", "", "4722000016"}))
        << "a box never stored shows empty, never what the grid showed before";
    EXPECT_EQ(leidas.iva[9][4], "4722000021");
    EXPECT_EQ(leidas.irpf[8][1], "4730000015");
    Rscuentasp->setIndex("CTANUMP");
    Rscuentasp->Seek("=", {"00001"});
    EXPECT_TRUE(Rscuentasp->value("CASILLAIVA12").isNull());
    EXPECT_DOUBLE_EQ(Rscuentasp->value("CASILLAIVA105").toDouble(), 4722000021.0);
    EXPECT_DOUBLE_EQ(Rscuentasp->value("CASILLAIRPF92").toDouble(), 4730000015.0);

    // An empty cell later keeps the account it had.
    c.iva[0][0] = "";
    c.iva[0][1] = "4774000016";
    EscribeCasillas("00001", c);
    ASSERT_TRUE(LeeCasillas("00001", leidas));
    EXPECT_EQ(leidas.iva[0][0], "4770000016");
    EXPECT_EQ(leidas.iva[0][1], "4774000016");
}

// The title of a new account comes from its group in the chart, the four-digit one first and then
// the three-digit one. Up to 30 characters it is kept whole; a longer one is cut to 30 and gets
// its rate, so 33 characters become 30 plus ". 16%". The 4774 accounts take a fixed title even
// though the chart has a 4774.
TEST_F(CasillasEmpresaTest, TheAccountsOfANewCompanyLandInItsChartForSeveralWidths)
{
    cuenta("4770", "Hacienda Pública, IVA repercutido"); // 33 characters
    cuenta("472", "H.P. IVA soportado");
    cuenta("4774", "Otro título que no se usa");
    cuenta("473", QString(30, 'T'));
    // Both widths go into the same chart; the codes differ in length, so the second round adds
    // accounts beside those of the first.
    for (int ancho : {10, 8}) {
        CuentasImpuestos c = conTipos();
        ASSERT_TRUE(RellenaCuentas(c, ancho));
        const QString pv = ancho == 10 ? "6311000000" : "63110000";
        GuardaCuentas(c, pv, "");
        // The seven characters follow a three-digit prefix to make ten. For a four-digit prefix,
        // mid(1) drops one zero and the width stays the same.
        const QString r16 = ancho == 10 ? "0000016" : "00016";
        EXPECT_EQ(titulo("477" + r16), "Hacienda Pública, IVA repercut. 16%") << "from 4770, cut to 30 with its rate";
        EXPECT_EQ(titulo("4774" + r16.mid(1)), "H.P.Iva Reperc. Rec.Equiv.");
        EXPECT_EQ(titulo("472" + r16), "H.P. IVA soportado") << "from 472: short enough to keep";
        EXPECT_EQ(titulo("4721" + r16.mid(1)), "H.P. IVA soportado") << "4721 is not there: 472 is";
        EXPECT_EQ(titulo(ancho == 10 ? "4730000015" : "47300015"), QString(30, 'T')) << "exactly 30 stays";
        EXPECT_EQ(titulo(ancho == 10 ? "4751000015" : "47510015"), "H.P. acreedora por retenciones. 15%")
            << "no group account: the box's own title";
        EXPECT_EQ(titulo(pv), "Tasa punto verde ventas");
    }
    const qint64 n = cuentasEnPlan();

    // Saving again gives the same chart; a title changed in the chart comes back.
    Rscta->setIndex("indcta");
    Rscta->Seek("=", {"4770000016"});
    Rscta->Edit();
    Rscta->setValue("titulodelacuenta", "Retitulada");
    Rscta->Update();
    CuentasImpuestos c = conTipos();
    RellenaCuentas(c, 10);
    c.iva[0][0] = "4770000016";
    // The accounts proposed here already exist and are only retitled. The purchase account
    // 6021000000 is the one new record, hence n + 1 below.
    GuardaCuentas(c, "", "6021000000");
    EXPECT_EQ(titulo("4770000016"), "Hacienda Pública, IVA repercut. 16%");
    EXPECT_EQ(titulo("6021000000"), "Tasa punto verde compras");
    EXPECT_EQ(cuentasEnPlan(), n + 1);

    // A code wider than the chart's field is passed over.
    CuentasImpuestos ancha;
    ancha.iva[0][0] = "4770000000000016";
    EXPECT_NO_THROW(GuardaCuentas(ancha, "", ""));
    EXPECT_EQ(titulo("4770000000000016"), "<ninguna>");
}

TEST_F(CasillasEmpresaTest, TheSurchargeAccountsOfANewCompanyLandInItsChart)
{
    cuenta("472", "H.P. IVA soportado");
    CuentasImpuestos c = conTipos();
    // Only row 4 has a surcharge, so it alone gets accounts ending in 52; the other rates are
    // proposed as usual.
    c.recargoIva[3] = 5.2;
    ASSERT_TRUE(RellenaCuentas(c, 10));
    c.iva[0][1] = "0000000000"; // what the re-expansion leaves where a row has no account
    GuardaCuentas(c, "0", "0");
    EXPECT_EQ(titulo("0"), "<ninguna>") << "a box or an option of 0 names no account";
    EXPECT_EQ(titulo("0000000000"), "<ninguna>");
    EXPECT_EQ(titulo("4774000052"), "H.P.Iva Reperc. Rec.Equiv.");
    // The input account of a surcharge row has a fixed title, although group 472 is in the chart
    // and gives its title to the input accounts of the VAT rows.
    EXPECT_EQ(titulo("4720000052"), "H.P.Iva Soport. Rec.Equiv.");
    EXPECT_EQ(titulo("4720000016"), "H.P. IVA soportado") << "a VAT row's input account keeps its group's title";
}

// The argument is the first code to read, and a code lands at its distance from it: code 12 read
// from 11 is at index 1. A code missing from the table gives an empty entry, while one with a rate
// of 0 gives an entry with a blank percentage.
TEST_F(CasillasEmpresaTest, RatesComeFromTheSharedRateTable)
{
    QFile::remove(RutaEnPrograma("TIPOS DE IVA.MDB"));
    CreaBDTiposIva();
    AbreBDTiposIva();
    // The percentage is written with the session's decimal separator, so it is fixed here for the
    // expected 16,00.
    sesion().DecimalDelSistema = ",";
    for (const auto &[codigo, descripcion, tipo] :
         {std::tuple{"1", "General", 16.0}, std::tuple{"3", "Exento", 0.0}, std::tuple{"12", "Profesionales", 0.5}}) {
        RsIVATAB->AddNew();
        RsIVATAB->setValue("CodiIVA", codigo);
        RsIVATAB->setValue("DescIVA", descripcion);
        RsIVATAB->setValue("TipoIVA", tipo);
        RsIVATAB->Update();
    }
    const auto iva = LeeTiposImpuesto(1);
    ASSERT_TRUE(iva[0]);
    EXPECT_EQ(iva[0]->descripcion, "General");
    EXPECT_EQ(iva[0]->porcentaje, "16,00");
    ASSERT_TRUE(iva[2]);
    EXPECT_TRUE(iva[2]->porcentaje.isEmpty()) << "a rate of 0 leaves the cell blank";
    EXPECT_FALSE(iva[1]);
    const auto irpf = LeeTiposImpuesto(11);
    ASSERT_TRUE(irpf[1]);
    // The whole part is padded to two digits, the form from which RellenaCuentas takes the
    // account's ending.
    EXPECT_EQ(irpf[1]->porcentaje, "00,50");
}

// Code 4 has a rate of 0 and a surcharge of 5.2. It must still come back as an entry, at index 3,
// with the surcharge as a number beside the blank percentage.
TEST_F(CasillasEmpresaTest, EachRateComesWithItsSurcharge)
{
    QFile::remove(RutaEnPrograma("TIPOS DE IVA.MDB"));
    CreaBDTiposIva();
    AbreBDTiposIva();
    for (const auto &[codigo, tipo, recargo] : {std::tuple{"1", 21.0, 0.0}, std::tuple{"4", 0.0, 5.2}}) {
        RsIVATAB->AddNew();
        RsIVATAB->setValue("CodiIVA", codigo);
        RsIVATAB->setValue("TipoIVA", tipo);
        RsIVATAB->setValue("RecaIVA", recargo);
        RsIVATAB->Update();
    }
    const auto iva = LeeTiposImpuesto(1);
    ASSERT_TRUE(iva[0] && iva[3]);
    EXPECT_EQ(iva[0]->recargo, 0);
    EXPECT_EQ(iva[3]->recargo, 5.2);
    EXPECT_TRUE(iva[3]->porcentaje.isEmpty()) << "a surcharge row may hold its surcharge alone";
}

} // namespace
