/*
 * Checks the conversion rules that the imports apply to source values, without opening a database.
 * Most tests walk a table of inputs and expected results, so a new case is usually one more row.
 * Two ways of reading numbers are kept apart: NumeroDeValor is lenient and takes what it can,
 * while LeeCifra either returns the exact figure or gives a reason for refusing it. CodigosLibres
 * is the one piece with memory, so the order of the calls in its test matters.
 */
#include "exchange/importacion/ReglasTraspaso.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <limits>

using namespace torvex::exchange;

// The flag decides what happens to text that is not a whole phone number: without it the text
// stays as written, with it only the digits remain.
TEST(NormalizaTelefono, LimpiaComoDiceLaRegla)
{
    struct Caso {
        const char *texto;
        bool cortosADigitos;
        const char *primero;
        const char *segundo;
    };
    // Seven digits get the prefix 96, so 123 45 67 becomes 961234567. Eighteen digits split into
    // two of nine and fourteen into two of seven, the latter without a prefix. Eleven and thirteen
    // digits are cut in sixes, so 1234567890123 gives 123456 and 789012 and its last digit is
    // dropped.
    const Caso casos[] = {
        {"123 45 67", false, "961234567", ""},
        {"123 45 67", true, "961234567", ""},
        {"96 123 45 67", false, "961234567", ""},
        {"961-23-45-67", true, "961234567", ""},
        {"961234567 962345678", false, "961234567", "962345678"},
        {"961234567/962345678", true, "961234567", "962345678"},
        {"123 45 67 y 765 43 21", false, "1234567", "7654321"},
        {"1234567890123", false, "123456", "789012"},
        {"12345678901", true, "123456", "78901"},
        {"12 34 56 78", false, "12 34 56 78", ""},
        {"12 34 56 78", true, "12345678", ""},
        {"no tiene", false, "no tiene", ""},
        {"no tiene", true, "", ""},
        {"", false, "", ""},
        {"", true, "", ""},
    };
    // The input and the flag go into the failure message, since the same text appears with both
    // flag values.
    for (const Caso &c : casos) {
        const auto [a, b] = NormalizaTelefono(QString::fromUtf8(c.texto), c.cortosADigitos);
        EXPECT_EQ(a, QString::fromUtf8(c.primero)) << c.texto << " " << c.cortosADigitos;
        EXPECT_EQ(b, QString::fromUtf8(c.segundo)) << c.texto << " " << c.cortosADigitos;
    }
}

TEST(ReglasTraspaso, NumerosFechasCuentasYDirecciones)
{
    // Blanks are skipped, so " 1 2" is 12, and reading stops at the first character that does not
    // fit: "2,5" gives 2 and "12abc" gives 12. An exponent without digits is ignored, and one that
    // overflows gives 0.
    const std::pair<const char *, double> numeros[] = {
        {"30", 30}, {"2.5", 2.5}, {"2,5", 2},      {" 1 2", 12},    {"-1", -1},      {"", 0},        {"abc", 0},
        {"12abc", 12}, {"1e3", 1000}, {"1E-2", 0.01}, {"1e+20", 1e20}, {"3e5abc", 3e5}, {"2e", 2}, {"2e+", 2},
        {"1e999", 0}};
    for (const auto &[t, v] : numeros)
        EXPECT_EQ(NumeroDeValor(QString::fromLatin1(t)), v) << t;

    // Two-digit years up to 49 belong to 2000 and from 50 to 1900. An unfilled mask gets the
    // century too and becomes __/__/20__, a text that vervechas must recognise later. Four-digit
    // years and empty text pass unchanged.
    const std::pair<const char *, const char *> fechas[] = {
        {"15/03/05", "15/03/2005"}, {"15/03/98", "15/03/1998"}, {"01/01/49", "01/01/2049"},
        {"01/01/50", "01/01/1950"}, {"__/__/__", "__/__/20__"}, {"01/02/2005", "01/02/2005"},
        {"", ""}};
    for (const auto &[t, v] : fechas)
        EXPECT_EQ(VencimientoDeContrato(QString::fromLatin1(t)), QString::fromLatin1(v)) << t;

    // The code is padded with zeros to fill the account: 8 digits less the 3 of the group leave 5,
    // so 7 becomes 43000007. Code 123456 needs 6 and gives no account rather than a cut one.
    EXPECT_EQ(CuentaDeParte("430", 7, 8), 43000007.0);
    EXPECT_EQ(CuentaDeParte("430", 125, 10), 4300000125.0);
    EXPECT_EQ(CuentaDeParte("400", 12, 8), 40000012.0);
    EXPECT_EQ(CuentaDeParte("430", 123456, 8), std::nullopt);

    // A blank part takes its separator with it. In the last case the street is cut to its first 25
    // characters, while the street type and the number stay whole.
    EXPECT_EQ(DireccionTraspaso("C", "Mayor", "12"), "C\\Mayor, 12");
    EXPECT_EQ(DireccionTraspaso(" ", "Mayor", "12"), "Mayor, 12");
    EXPECT_EQ(DireccionTraspaso("", " Mayor ", ""), "Mayor");
    EXPECT_EQ(DireccionTraspaso("AV", "Calle de los treinta caracteres", "3"), "AV\\Calle de los treinta cara, 3");
}

// A value of the source read for a field that stores it as it is: the
// number itself, or why it cannot be stored, naming the field and what was
// read.
TEST(ReglasTraspaso, UnaCifraSeLeeTalCualONoSeGuarda)
{
    // Stands for a source field that holds no finite number; no literal in the table could express
    // it.
    const double inf = std::numeric_limits<double>::infinity();
    struct Caso {
        QVariant valor;
        Cifra como;
        std::optional<double> leida;
        const char *motivo;
    };
    // Null and blank text read as 0 for a plain number or an amount, but are refused as a
    // document, month or period. The limit of 1e12 is itself accepted, on both sides of zero. For
    // a period the number 12.0 passes and the text "3.0" does not, because text must be written as
    // an integer. Fifteen digits is the longest document number, and a double still holds it
    // exactly.
    const Caso casos[] = {
        {QVariant(), Cifra::Numero, 0, ""},
        {QString(" "), Cifra::Importe, 0, ""},
        {1e-5, Cifra::Numero, 1e-5, ""},
        {QString(" 1e-05 "), Cifra::Importe, 1e-5, ""},
        {QString("-12.5"), Cifra::Importe, -12.5, ""},
        {1e12, Cifra::Importe, 1e12, ""},
        {-1e12, Cifra::Importe, -1e12, ""},
        {1.0000000000001e12, Cifra::Importe, std::nullopt,
         "el campo «1000000000000.1» pasa del mayor importe que se guarda (1.000.000.000.000, en más o en menos)"},
        {1e308, Cifra::Numero, 1e308, ""},
        {inf, Cifra::Numero, std::nullopt, "el campo «inf» no es un número"},
        {QString("1e999"), Cifra::Numero, std::nullopt, "el campo «1e999» no es un número"},
        {QString("12,5"), Cifra::Numero, std::nullopt, "el campo «12,5» no es un número"},
        {QString("12abc"), Cifra::Importe, std::nullopt, "el campo «12abc» no es un número"},
        {QString("1 2"), Cifra::Numero, std::nullopt, "el campo «1 2» no es un número"},
        {QString("nan"), Cifra::Numero, std::nullopt, "el campo «nan» no es un número"},
        {QString("00123"), Cifra::Documento, 123, ""},
        {QString("999999999999999"), Cifra::Documento, 999999999999999.0, ""},
        {QString("1000000000000000"), Cifra::Documento, std::nullopt,
         "el campo «1000000000000000» no es un número de documento (un entero de 1 a 999.999.999.999.999)"},
        {QString("0"), Cifra::Documento, std::nullopt,
         "el campo «0» no es un número de documento (un entero de 1 a 999.999.999.999.999)"},
        {QString(""), Cifra::Documento, std::nullopt,
         "el campo «» no es un número de documento (un entero de 1 a 999.999.999.999.999)"},
        {QString("7.5"), Cifra::Documento, std::nullopt,
         "el campo «7.5» no es un número de documento (un entero de 1 a 999.999.999.999.999)"},
        {0.0, Cifra::Linea, 0, ""},
        {3.0, Cifra::Linea, 3, ""},
        {-3.0, Cifra::Linea, std::nullopt,
         "el campo «-3» no es un número de línea (un entero de 0 a 999.999.999.999.999)"},
        {QString("04"), Cifra::Mes, 4, ""},
        {12.0, Cifra::Mes, 12, ""},
        {QString("13"), Cifra::Mes, std::nullopt, "el campo «13» no es un mes (un entero de 1 a 12)"},
        {QString("0"), Cifra::Mes, std::nullopt, "el campo «0» no es un mes (un entero de 1 a 12)"},
        {QString("-1"), Cifra::Mes, std::nullopt, "el campo «-1» no es un mes (un entero de 1 a 12)"},
        {QString(""), Cifra::Mes, std::nullopt, "el campo «» no es un mes (un entero de 1 a 12)"},
        {4.5, Cifra::Mes, std::nullopt, "el campo «4.5» no es un mes (un entero de 1 a 12)"},
        {QString("01"), Cifra::Periodo, 1, ""},
        {12.0, Cifra::Periodo, 12, ""},
        {QString("0"), Cifra::Periodo, std::nullopt, "el campo «0» no es un periodo (un entero de 1 a 12 meses)"},
        {0.0, Cifra::Periodo, std::nullopt, "el campo «0» no es un periodo (un entero de 1 a 12 meses)"},
        {QString("13"), Cifra::Periodo, std::nullopt, "el campo «13» no es un periodo (un entero de 1 a 12 meses)"},
        {QString("3.0"), Cifra::Periodo, std::nullopt, "el campo «3.0» no es un periodo (un entero de 1 a 12 meses)"},
        {-1e12, Cifra::Cantidad, -1e12, ""},
        {1e308, Cifra::Cantidad, std::nullopt,
         "el campo «1e+308» pasa de la mayor cantidad que se guarda (1.000.000.000.000, en más o en menos)"},
        {QString("nan"), Cifra::Cantidad, std::nullopt, "el campo «nan» no es un número"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString());
        // Fresh for each case, so a reason written for a value that was accepted also fails the
        // comparison.
        QString motivo;
        EXPECT_EQ(LeeCifra(c.valor, c.como, QStringLiteral("el campo"), &motivo), c.leida);
        EXPECT_EQ(motivo, QString::fromUtf8(c.motivo));
    }
}

TEST(ReglasTraspaso, UnCodigoOcupadoDaElSiguienteLibre)
{
    CodigosLibres c;
    // One code that is not a number sits among the used ones, to show that it does not disturb the
    // search for the highest number.
    for (const char *u : {"0000000001", "0000000002", "0000000250", "A-7"})
        c.Usado(QString::fromLatin1(u));
    // Each proposal is reserved at once. Code 3 is free the first time and taken the second; a
    // taken code moves to one past the highest number seen, so 250 leads to 251, 252 and 253. The
    // code a-7 clashes with A-7 because case is ignored.
    EXPECT_EQ(c.Propone("0000000003"), "0000000003");
    EXPECT_EQ(c.Propone("0000000001"), "0000000251");
    EXPECT_EQ(c.Propone("0000000003"), "0000000252");
    EXPECT_EQ(c.Propone("a-7"), "0000000253");
    EXPECT_EQ(c.Propone("B-1"), "B-1");
}
