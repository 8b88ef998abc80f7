/*
 * Checks the sums of one account by opening, month, closing and total, taken from two sources: the
 * journal lines of a year and the stored accumulations row. Both results are optional and share
 * one layout, with row 0 for the opening, 1 to 12 for the months, 13 for the closing and 14 for
 * the total. The fixture creates the accounts and offers a helper that writes journal lines; the
 * tests then compare row by row.
 */
#include "Contabilidad.h"

#include "data/contabilidad/SaldosCuenta.h"

#include <QFile>

using namespace torvex;
using namespace torvex::data;

namespace {

class SaldosCuentaTest : public prueba::ContabilidadTest {
protected:
    void SetUp() override
    {
        ContabilidadTest::SetUp();
        for (const char *c : {"5720000000", "7000000000", "572", "57'20"})
            cuenta(QString::fromLatin1(c));
        sesionEmpresa().MonedaEmpresa = "Pesetas"; // the sums are of the stored pesetas
    }
    // The line is built without a register, so a given one is written afterwards: the saved line
    // is found again through its two-part key and edited.
    void apunte(const char *asiento, const char *num, const char *fecha, const char *cuenta_, double debe, double haber,
                const char *registro = nullptr)
    {
        ASSERT_TRUE(GrabaApunte(linea(asiento, num, fecha, cuenta_, debe, haber)));
        if (registro) {
            Rslineaapunte->setIndex("numeasiento");
            Rslineaapunte->Seek("=", {QString::fromLatin1(asiento), QString::fromLatin1(num)});
            Rslineaapunte->Edit();
            Rslineaapunte->setValue("RegistroAsiento", QString::fromLatin1(registro));
            Rslineaapunte->Update();
        }
    }
};

FilaSaldos fila(double d, double h)
{
    // Sets the three figures even when they are zero, so fila(0, 0) differs from the blank
    // FilaSaldos{}.
    return {d, h, d - h};
}

TEST_F(SaldosCuentaTest, TheJournalOfAYearGivesOpeningMonthsClosingAndTotal)
{
    apunte("0000001", "00001", "01/01/2026", "5720000000", 1000, 0);
    apunte("0000001", "00002", "01/01/2026", "7000000000", 0, 1000);
    apunte("0000002", "00001", "05/03/2026", "5720000000", 200, 0);
    apunte("0000003", "00001", "20/03/2026", "5720000000", 0, 50);
    apunte("0000004", "00001", "02/07/2026", "5720000000", 10, 0);
    apunte("0000005", "00001", "31/12/2026", "5720000000", 0, 7, "Regula");
    apunte("0000006", "00001", "30/11/2026", "5720000000", 0, 100, "Cierre");
    apunte("0000007", "00001", "31/12/2026", "5720000000", 0, 1053, "Cierre");
    apunte("0000008", "00001", "15/03/2026", "57'20", 3, 0);

    const auto s = SumasDiarioCuenta("2026", "5720000000");
    ASSERT_TRUE(s);
    EXPECT_EQ((*s)[0], fila(1000, 0));
    EXPECT_EQ((*s)[1], FilaSaldos{}) << "the opening entry is not January's";
    EXPECT_EQ((*s)[3], fila(200, 50));
    EXPECT_EQ((*s)[7], fila(10, 0));
    EXPECT_EQ((*s)[11], FilaSaldos{}) << "a closing line is no month's";
    EXPECT_EQ((*s)[12], FilaSaldos{}) << "nor a regularisation";
    EXPECT_EQ((*s)[13], fila(0, 100)) << "only the earliest closing";
    // 1000 + 200 + 10 on the debit side, 50 + 7 + 100 + 1053 on the credit side. The second
    // closing, left out of row 13, counts here.
    EXPECT_EQ((*s)[14], fila(1210, 1210)) << "every line, whatever its register";

    const auto otra = SumasDiarioCuenta("2026", "57'20");
    ASSERT_TRUE(otra);
    EXPECT_EQ((*otra)[3], fila(3, 0)) << "matched as written, apostrophe included";
    const auto grupo = SumasDiarioCuenta("2026", "572");
    ASSERT_TRUE(grupo);
    EXPECT_EQ((*grupo)[14], FilaSaldos{}) << "a level account sums no sub-account";

    EXPECT_FALSE(SumasDiarioCuenta("2019", "5720000000")) << "no journal that year";
    EXPECT_FALSE(SumasDiarioCuenta("20x6", "5720000000"));
}

TEST_F(SaldosCuentaTest, TheAccumulationsShowWhatTheRowHolds)
{
    EXPECT_FALSE(AcumuladosCuenta("5720000000")) << "no row";
    RsACUMCTA->AddNew();
    RsACUMCTA->setValue("ACUCTANUM", "5720000000");
    RsACUMCTA->setValue("ACUCTAMARD", 0.5);
    RsACUMCTA->setValue("ACUCTAMARS", 0.5);
    RsACUMCTA->setValue("ACUCTACIERRED", 9.0);
    RsACUMCTA->setValue("TOTALD", 0.5);
    RsACUMCTA->Update();
    const auto s = AcumuladosCuenta("5720000000");
    ASSERT_TRUE(s);
    EXPECT_EQ((*s)[0], fila(0, 0)) << "the opening even at zero";
    // The stored zero credit of March shows as no value, while the debit and the balance keep
    // their 0.5.
    EXPECT_EQ((*s)[3], (FilaSaldos{0.5, std::nullopt, 0.5}));
    EXPECT_EQ((*s)[2], FilaSaldos{}) << "a zero month stays blank";
    EXPECT_EQ((*s)[13], FilaSaldos{}) << "the closing figures are not shown";
    // The total shows its zeros, and its balance is the stored TOTALS, not 0.5 minus 0.
    EXPECT_EQ((*s)[14], (FilaSaldos{0.5, 0.0, 0.0}));
    CierraBDAcumulados();
    EXPECT_FALSE(AcumuladosCuenta("5720000000"));
}

} // namespace
