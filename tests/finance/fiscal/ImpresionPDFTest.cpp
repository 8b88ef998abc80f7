// The fixed-width fields of the files for the tax agency's form program.
#include "finance/fiscal/ImpresionPDF.h"
#include "platform/core/Sesion.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::finance;

namespace {

// The field is always enteros + decimales wide, filled with zeros and without a decimal mark:
// 1234.56 with 11 and 2 gives 13 characters. A negative amount spends the first of them on "N". A
// value that does not fit gives no field instead of a cut one.
TEST(CamposFijos, UnImporteConDecimalesImplicitos)
{
    // Halves round away from zero on the decimal figure, so 1.005 gives 101 although the double
    // lies slightly below it, and -0.005 gives N and 1. With no decimals the fraction is dropped:
    // 12.99 gives 0012.
    const struct {
        double importe;
        int enteros, decimales;
        const char *campo; // nullptr: does not fit
    } casos[] = {
        {1234.56, 11, 2, "0000000123456"}, {1234.565, 11, 2, "0000000123457"}, {-1234.5, 11, 2, "N000000123450"},
        {0, 11, 2, "0000000000000"},       {0.005, 11, 2, "0000000000001"},   {0.004, 11, 2, "0000000000000"},
        {1.005, 11, 2, "0000000000101"},   {-0.5, 11, 2, "N000000000050"},    {-0.005, 11, 2, "N000000000001"},
        {16, 2, 2, "1600"},                {12.345, 3, 1, "0123"},            {12.99, 4, 0, "0012"},
        {99.999, 2, 2, nullptr},           // rounds up to 100,00: three integer digits
        {99999999999.99, 11, 2, "9999999999999"},
        {-99999999999.99, 11, 2, nullptr}, // the "N" takes a digit's place
        {100000000000, 11, 2, nullptr},    {1.75, 1, 2, "175"},               {100, 3, 2, "10000"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.importe);
        const std::optional<QString> f = FormateaImporteFijo(c.importe, c.enteros, c.decimales);
        if (!c.campo) {
            // The message is evaluated only if the check fails, which is when f holds a value, so
            // reading it there is valid.
            EXPECT_FALSE(f) << f->toStdString();
            continue;
        }
        ASSERT_TRUE(f);
        EXPECT_EQ(*f, QString::fromLatin1(c.campo));
    }
}

TEST(CamposFijos, UnNumeroEnteroYUnTexto)
{
    // The numbers below arrive as text and are read with these separators: "2,5" is two and a half
    // only while the comma is the decimal mark.
    sesion().DecimalDelSistema = QStringLiteral(",");
    sesion().MilesDelSistema = QStringLiteral(".");
    // Unlike the amounts, halves go to the even number: 2,5 gives 02 and 3,5 gives 04. Text
    // without a number counts as zero.
    const struct {
        const char *numero;
        int anchura;
        const char *campo;
    } enteros[] = {{"7", 5, "00007"}, {"-7", 5, "N0007"}, {"12", 2, "12"},  {"", 4, "0000"},
                   {"abc", 3, "000"}, {"2,5", 2, "02"},   {"3,5", 2, "04"}, {"123456", 5, nullptr}};
    for (const auto &c : enteros) {
        SCOPED_TRACE(c.numero);
        const std::optional<QString> f = FormateaEnteroFijo(QString::fromLatin1(c.numero), c.anchura);
        if (!c.campo)
            EXPECT_FALSE(f);
        else
            EXPECT_EQ(f.value_or("?"), QString::fromLatin1(c.campo));
    }
    // Text is put in capitals, filled with spaces on the right and cut at the width. Leading
    // spaces are kept.
    EXPECT_EQ(FormateaTextoFijo(QStringLiteral("Calle Mayor"), 15), QStringLiteral("CALLE MAYOR    "));
    EXPECT_EQ(FormateaTextoFijo(QStringLiteral("Cáceres"), 5), QStringLiteral("CÁCER"));
    EXPECT_EQ(FormateaTextoFijo(QString(), 4), QStringLiteral("    "));
    EXPECT_EQ(FormateaTextoFijo(QStringLiteral(" peña "), 6), QStringLiteral(" PEÑA "));
    // The capital form of ß is SS, which would turn six letters into seven and push every later
    // field of the record one place along.
    EXPECT_EQ(FormateaTextoFijo(QStringLiteral("Straße"), 6).size(), 6) << "a capital never lengthens the field";
    EXPECT_EQ(FormateaTextoFijo(QStringLiteral("x"), 0), QString());
}

} // namespace
