// A stored number as the document's cells show it: 15 significant digits
// at most, the session's decimal separator, and two decimals when it would
// need an exponent.
#include "documents/motor/Conversiones.h"
#include "platform/core/Sesion.h"

#include <gtest/gtest.h>

using namespace torvex;

namespace {

TEST(TextoNumero, QuinceCifrasConLaComaDeLaSesion)
{
    const QString antes = sesion().DecimalDelSistema;
    sesion().DecimalDelSistema = QStringLiteral(",");
    const struct {
        double valor;
        const char *texto;
    } casos[] = {
        {12.35, "12,35"},
        {-0.0, "0"},
        {0.1 + 0.2, "0,3"},                          // 0.30000000000000004
        {-7.125, "-7,125"},
        {0.0001, "0,0001"},
        {0.00001, "0,00"},                           // would need an exponent
        {1e15, "1000000000000000,00"},
        {99999999999999.99, "100000000000000"},      // rounded to 15 digits
        {1234567890123.125, "1234567890123,13"},     // a tie at the 16th goes up
        {1.0 / 3, "0,333333333333333"},
        {7, "7"},                                    // whole numbers: their digits
        {-21, "-21"},
        {1e14, "100000000000000"},
        {-999999999999999, "-999999999999999"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(documents::TextoNumero(c.valor), QString::fromLatin1(c.texto)) << c.texto;
    sesion().DecimalDelSistema = antes;
}

// A number read from where a text begins, as stored codes and counts are:
// blanks skipped anywhere, a sign only first, one point, and the first other
// character ends it; no number reads 0.
TEST(NumeroInicial, LoQueEmpiezaComoNumero)
{
    const struct {
        const char *texto;
        double valor;
    } casos[] = {
        {"0000000042", 42},  {"  12 34 ", 1234},   {"-7.5kg", -7.5},   {"+3", 3},
        {"12.5.3", 12.5},    {".5", 0.5},          {"5.", 5},          {"-.25", -0.25},
        {"+.5", 0.5},        {"", 0},              {"-", 0},           {"+", 0},
        {".", 0},            {"+-5", 0},           {"-+5", 0},         {"abc", 0},
        {"12,5", 12},        {"1e5", 1},           {"\t7", 7},         {"\xd9\xa3", 0},
        {"00000000000000000000000000000000000000000000000000000000000000000000000099", 99},
    };
    for (const auto &c : casos)
        EXPECT_EQ(documents::NumeroInicial(QString::fromUtf8(c.texto)), c.valor) << c.texto;
    EXPECT_EQ(documents::NumeroInicial(QString(400, u'9')), 0) << "beyond a double";
}

} // namespace

// A figure kept in a text column reads back as written whichever session
// wrote it and whichever reads it: the writer never groups, so a lone
// separator is the decimal one.
TEST(CifraDeTexto, LoEscritoEnUnaSesionSeLeeEnLaOtra)
{
    const QString decimal = sesion().DecimalDelSistema, miles = sesion().MilesDelSistema;
    const struct {
        const char *decimal, *miles;
    } sesiones[] = {{",", "."}, {".", ","}};
    const struct {
        double valor;
        const char *conComa, *conPunto;
    } casos[] = {
        {18.6, "18,6", "18.6"},     {0.05, "0,05", "0.05"},   {1234.56, "1234,56", "1234.56"},
        {1.234, "1,234", "1.234"},  {-7.125, "-7,125", "-7.125"}, {186, "186", "186"},
        {0, "0", "0"},
    };
    for (const auto &escribe : sesiones)
        for (const auto &lee : sesiones)
            for (const auto &c : casos) {
                sesion().DecimalDelSistema = QString::fromLatin1(escribe.decimal);
                sesion().MilesDelSistema = QString::fromLatin1(escribe.miles);
                const QString texto = documents::TextoDeCifra(c.valor);
                EXPECT_EQ(texto, QString::fromLatin1(*escribe.decimal == ',' ? c.conComa : c.conPunto));
                sesion().DecimalDelSistema = QString::fromLatin1(lee.decimal);
                sesion().MilesDelSistema = QString::fromLatin1(lee.miles);
                EXPECT_EQ(documents::CifraDeTexto(texto), c.valor) << texto.toStdString() << " read with " << lee.decimal;
                EXPECT_EQ(documents::CifraGuardada(QVariant(texto)), c.valor) << texto.toStdString();
            }
    sesion().DecimalDelSistema = decimal;
    sesion().MilesDelSistema = miles;
}

// Texts no writer of ours leaves but a hand or an import may: grouped
// thousands of either convention, blanks, a sign, nothing, no figure.
TEST(CifraDeTexto, TextosAgrupadosYSinCifra)
{
    const struct {
        const char *texto;
        double valor;
    } casos[] = {
        {"1.234,5", 1234.5}, {"1,234.5", 1234.5}, {"1.234.567", 1234567}, {"1,234,567", 1234567},
        {" 12,40 ", 12.4},   {"-0,5", -0.5},      {"", 0},                {"   ", 0},
        {"abc", 0},          {"12 kg", 12},       {"-0", 0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(documents::CifraDeTexto(QString::fromUtf8(c.texto)), c.valor) << c.texto;
    EXPECT_EQ(documents::CifraGuardada(QVariant(2.5)), 2.5);
    EXPECT_EQ(documents::CifraGuardada(QVariant()), 0);
}
