// Barcode references against their symbology: what the article window's
// check and its save accept, and the check digits they add.
#include "data/maestros/Simbologias.h"

#include <gtest/gtest.h>

using namespace torvex::data;

namespace {

struct Caso {
    int simbologia;
    const char *referencia;
    bool valido;
    const char *digito; // check digit expected when valid
};

// Codes with known check digits (GS1 examples, a UPC-E that expands to
// UPC-A 012345000065) and the faults a typed reference shows.
const Caso casos[] = {
    {Ean13, "4006381333931", true, "1"},
    {Ean13, "400638133393", true, "1"},
    {Ean13, "8412345678905", true, "5"},
    {Ean13, "4006381333932", false, ""},  // wrong check digit
    {Ean13, "40063813339", false, ""},    // too short
    {Ean13, "40063813339311", false, ""}, // too long
    {Ean13, "40063813339A", false, ""},
    {Ean13, " 400638133393", false, ""},  // a blank is a character
    {Ean13, "", false, ""},
    {Jan13, "4901234567894", true, "4"},
    {Ean8, "73513537", true, "7"},
    {Ean8, "7351353", true, "7"},
    {Ean8, "73513536", false, ""},
    {Ean8, "735135", false, ""},
    {Jan8, "49123456", true, "6"},
    {UpcA, "036000291452", true, "2"},
    {UpcA, "03600029145", true, "2"},
    {UpcA, "036000291453", false, ""},
    {UpcE, "01234565", true, "5"},
    {UpcE, "0123456", true, "5"},
    {UpcE, "123456", true, "5"},
    {UpcE, "01234566", false, ""},
    {UpcE, "21234565", false, ""}, // number system 0 or 1 only
    {Scc14Ean128, "10012345678902", true, "2"},
    {Scc14Itf, "1001234567890", true, "2"},
    {Scc14Itf, "10012345678903", false, ""},
    {PostNet, "12345", true, "5"},
    {PostNet, "1234", false, ""},
    {Code39, "ABC-123 $/+%.", true, ""},
    {Code39, "abc", false, ""},
    {HibcCode128, "A123BJC5D6E71", true, ""},
    {Code39Extendido, "abc*", true, ""},
    {Code128, "Caja 12", true, ""},
    {Code128, "Año", false, ""},
    {Ean128, "(01)12345678901231", true, ""},
    {Code11, "123-45", true, ""},
    {Code11, "12A", false, ""},
    {CodaBar, "A12345B", true, ""},
    {CodaBar, "12345", true, ""},
    {CodaBar, "A12345", false, ""}, // a start character without its stop
    {Msi, "1234", true, ""},
    {Itf, "12a4", false, ""},
    {99, "12345", false, ""},
};

TEST(Simbologias, ValidezYDigitoDeControlPorSimbologia)
{
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.simbologia) + " " + c.referencia);
        const ValidacionBarras v = ValidaCodigoBarras(c.simbologia, QString::fromUtf8(c.referencia));
        EXPECT_EQ(v.valido, c.valido);
        EXPECT_EQ(v.digitoControl, QString::fromLatin1(c.digito));
    }
}

TEST(Simbologias, CodigoCompletoIgualaLasDosFormasDeUnCodigo)
{
    EXPECT_EQ(CodigoBarrasCompleto(Ean13, "400638133393"), "4006381333931");
    EXPECT_EQ(CodigoBarrasCompleto(Ean13, " 4006381333931 "), "4006381333931");
    EXPECT_EQ(CodigoBarrasCompleto(UpcA, "03600029145"), "036000291452");
    EXPECT_EQ(CodigoBarrasCompleto(Ean13, "4006381333932"), "4006381333932"); // not valid: as typed
    EXPECT_EQ(CodigoBarrasCompleto(Code39, " AB-1 "), "AB-1");
}

TEST(Simbologias, EntradasYSusNumeros)
{
    const QStringList &e = EntradasSimbologias();
    ASSERT_EQ(e.size(), 23);
    EXPECT_EQ(e.first(), "(Ninguna)");
    EXPECT_EQ(e.last(), "21 - SCC14(using Interleaved 2 of 5)");
    const struct {
        const char *entrada, *codigo;
    } codigos[] = {{"10 - EAN 13", "10"}, {"0 - Code 11", "0"}, {"(Ninguna)", ""}, {"-1", ""}, {"a-b", ""}, {"sin", ""}};
    for (const auto &c : codigos)
        EXPECT_EQ(CodigoSimbologia(QString::fromLatin1(c.entrada)), QString::fromLatin1(c.codigo)) << c.entrada;
    EXPECT_EQ(IndiceSimbologia("10"), 11);
    EXPECT_EQ(IndiceSimbologia(""), 0);
    EXPECT_EQ(IndiceSimbologia("99"), -1);
    for (int i = 1; i < e.size(); ++i)
        EXPECT_EQ(CodigoSimbologia(e[i]).toInt(), i - 1) << e[i].toStdString();
}

} // namespace
