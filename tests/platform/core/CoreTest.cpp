/*
 * Checks the small helpers that the rest of the program leans on: padding and fitting of codes,
 * decimal rounding, reading numbers from text, names used in paths, program and company folders,
 * the one-copy lock and the origin mark of test folders. Cases mostly sit in tables, and a loop
 * puts each row through the helper and compares the result exactly, doubles included. Rounding and
 * folder tests work on the one shared session, and the folder tests on environment variables too,
 * so their fixtures save that state first and put it back afterwards. Without that, a separator or
 * an active company set by one test would leak into the next.
 */
#include "platform/core/Codigos.h"
#include "platform/core/CopiaUnica.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"

#include "support/CarpetaEnMemoria.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <limits>

#include <unistd.h>

using namespace torvex;

namespace {

// A code counts as a number when, once trimmed, it is made of digits alone. Its leading zeros are
// dropped before padding, which is how "0000000" at width 4 shrinks to "0000" and "007" grows to
// "0007". A sign or an inner blank is enough to leave the text as it is.
TEST(RellenaCodigo, DigitsArePaddedOtherCodesOnlyTrimmed)
{
    const struct {
        QString codigo;
        int anchura;
        QString expected;
    } cases[] = {
        {"7", 4, "0007"},
        {"007", 4, "0007"},
        {"0012", 4, "0012"},
        {"7", 10, "0000000007"},
        {"  12 ", 4, "0012"},
        {"0", 4, "0000"},
        {"0000000", 4, "0000"},
        {"123456", 4, "123456"}, // longer than the width: all its digits stay
        {"A7", 4, "A7"},
        {" A7 ", 4, "A7"},
        {"-5", 4, "-5"},
        {"1 2", 4, "1 2"},
        {"", 4, ""},
        {"   ", 4, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RELLENACODIGO(c.codigo, c.anchura), c.expected) << '"' << c.codigo.toStdString() << "\"/" << c.anchura;
    // With no width given, the code is padded to ten digits.
    EXPECT_EQ(RELLENACODIGO("7"), "0000000007");
}

// CodigoCabe and RELLENACODIGO are checked on the same rows because they must agree. "00012" fits
// in 4 since its value needs two digits, while "12345" does not fit and comes back whole: cut to
// four digits it would name a different record. Text that is not a number, and empty text, is
// reported as fitting.
TEST(RellenaCodigo, UnCodigoQueNoCabeSeRechazaSinCortarlo)
{
    const struct {
        QString codigo;
        int anchura;
        bool cabe;
        QString relleno;
    } cases[] = {
        {"9999", 4, true, "9999"},
        {"00012", 4, true, "0012"}, // leading zeros are not part of the value
        {"12345", 4, false, "12345"},
        {"99999999999", 10, false, "99999999999"},
        {"9999999999", 10, true, "9999999999"},
        {"12A45", 4, true, "12A45"}, // not a number: the field decides
        {"1.5", 4, true, "1.5"},
        {"1,5", 4, true, "1,5"},
        {"+5", 4, true, "+5"},
        {QString::fromUtf8("１２"), 4, true, QString::fromUtf8("１２")}, // full-width digits are no digits
        {QString::fromUtf8("²"), 4, true, QString::fromUtf8("²")},
        {"", 4, true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codigo.toStdString());
        EXPECT_EQ(CodigoCabe(c.codigo, c.anchura), c.cabe);
        EXPECT_EQ(RELLENACODIGO(c.codigo, c.anchura), c.relleno);
    }
    EXPECT_EQ(AvisoCodigoLargo(" 12345 ", 4),
              "El código 12345 tiene más de 4 cifras y no cabe en su campo. Escriba un código más corto.");
}

// Amounts are read with the session's separators; each test sets its own.
class Rounding : public ::testing::Test {
protected:
    // sesion() hands out a reference to shared state, so the whole object is copied here. TearDown
    // runs even when an assertion has ended the test early.
    void SetUp() override { saved = sesion(); }
    void TearDown() override { sesion() = saved; }
    static void separators(const QString &decimal, const QString &miles)
    {
        sesion().DecimalDelSistema = decimal;
        sesion().MilesDelSistema = miles;
    }
    Sesion saved;
};

// The value is a QVariant so that one table can mix null, text, integers and doubles. isNumber is
// kept apart from expected because 0.0 is the result both for a real zero and for "abc".
struct RoundingCase {
    QVariant valor;
    double expected;
    bool isNumber;
};

void checkRounding(const RoundingCase &c)
{
    SCOPED_TRACE(c.valor.toString().toStdString());
    const double rounded = RedondeaImporte(c.valor);
    EXPECT_EQ(rounded, c.expected);
    // EXPECT_EQ holds -0.0 and 0.0 to be equal, so the sign bit is compared on its own; -0.004 is
    // a row that would show the difference.
    EXPECT_EQ(std::signbit(rounded), std::signbit(c.expected)); // never "-0"
    // The flag starts at the opposite of what is expected, so the row fails if NumeroDeValor
    // leaves it unwritten.
    bool ok = !c.isNumber;
    NumeroDeValor(c.valor, &ok);
    EXPECT_EQ(ok, c.isNumber);
}

// Halves are judged on the decimal digits, not on the binary value. The double for 1.005 lies
// slightly below it, so plain binary rounding would give 1.00 where 1.01 is wanted; 2.675 behaves
// the same way. Null, blank, malformed, NaN and infinite input all give 0.0 and are reported as
// not being numbers.
TEST_F(Rounding, HalfAwayFromZeroOnTheDecimalForm)
{
    separators(",", ".");
    const RoundingCase cases[] = {
        {QVariant(), 0.0, false},
        {QVariant(QMetaType::fromType<QString>()), 0.0, false},
        {QString(), 0.0, false},
        {"  ", 0.0, false},
        {"abc", 0.0, false},
        {"12abc", 0.0, false},
        {std::numeric_limits<double>::quiet_NaN(), 0.0, false},
        {std::numeric_limits<double>::infinity(), 0.0, false},
        {0, 0.0, true},
        {7, 7.0, true},
        {1.005, 1.01, true},
        {2.675, 2.68, true},
        {0.125, 0.13, true},
        {-0.125, -0.13, true},
        {0.005, 0.01, true},
        {0.0049, 0.0, true},
        {-0.004, 0.0, true},
        {-0.0001, 0.0, true},
        {1234567.891, 1234567.89, true},
        {-1234567.895, -1234567.9, true},
        {1e20, 1e20, true},
        {"12,345", 12.35, true},
        {"1.234,565", 1234.57, true},
        {" -1.234,565 ", -1234.57, true},
        {"0,125", 0.13, true},
    };
    for (const RoundingCase &c : cases)
        checkRounding(c);
    // The text is read with the comma set at the top of this test, so it means 2.675.
    EXPECT_EQ(RedondeaCentimos("2,675"), 2.68);
    EXPECT_EQ(RedondeaDecimal(2.5, 0), 3.0);
    EXPECT_EQ(RedondeaDecimal(-1.2345, 3), -1.235);
}

// A figure already at its decimals is its own rounding, and the doubles
// beside it (which the rule reads by their digits) round to it as well: the
// shortcut for the first and the rule for the second give one answer.
TEST(RedondeoDecimal, UnaCifraYaRedondeadaYSusVecinasDanLoMismo)
{
    // A case stands for unidades divided by ten to the power of decimales: {1005, 3} is 1.005 and
    // {-999999, 2} is -9999.99.
    struct Caso {
        long long unidades;
        int decimales;
    };
    const Caso casos[] = {{1, 2},       {-1, 2},          {1005, 3},       {267, 2},      {12345678901, 2},
                          {-999999, 2}, {99999999999999, 0}, {7, 0},       {123456789, 6}, {-5, 4},
                          {1, 13},      {31415926535, 10}, {10, 1},        {100, 2}};
    for (const Caso &c : casos) {
        const double escala = std::pow(10.0, c.decimales);
        // Both operands are whole numbers that a double holds exactly, so this single division
        // yields the double nearest to the decimal figure. The exact comparisons below depend on
        // that.
        const double valor = double(c.unidades) / escala;
        SCOPED_TRACE(std::to_string(c.unidades) + " / 10^" + std::to_string(c.decimales));
        EXPECT_EQ(RedondeaDecimal(valor, c.decimales), valor);
        const DecimalRedondeado d = RedondeoDecimal(valor, c.decimales);
        EXPECT_EQ(d.digitos, c.unidades);
        EXPECT_EQ(d.escala, c.decimales);
        // These are the closest doubles above and below. Beside 99999999999999 they lie 0.015625
        // away, which still rounds back to the same whole number.
        for (const double vecina : {std::nextafter(valor, 1e300), std::nextafter(valor, -1e300)}) {
            EXPECT_EQ(RedondeaDecimal(vecina, c.decimales), valor);
            const DecimalRedondeado v = RedondeoDecimal(vecina, c.decimales);
            EXPECT_EQ(v.digitos, c.unidades);
            EXPECT_EQ(v.escala, c.decimales);
        }
    }
    // A zero keeps no sign; past the digits the rule reads, the rule holds.
    EXPECT_FALSE(std::signbit(RedondeaDecimal(-0.0, 2)));
    // The sum is really 0.30000000000000004, and rounding must give the same double as the literal
    // 0.3.
    EXPECT_EQ(RedondeaDecimal(0.1 + 0.2, 2), 0.3);
    EXPECT_EQ(RedondeaDecimal(1e20, 2), 1e20);
    // A negative scale multiplies instead of dividing: -6 means the digits are counted in
    // millions, so 1e20 needs just 15 of them.
    EXPECT_EQ(RedondeoDecimal(1e20, 2).escala, -6);
}

// With the separators swapped, "12.345" is twelve and a fraction, not twelve thousand. A value
// that is already a double, such as 1.005, does not depend on them.
TEST_F(Rounding, TextFollowsTheSessionSeparators)
{
    separators(".", ",");
    const RoundingCase cases[] = {
        {"12.345", 12.35, true},
        {"1,234.565", 1234.57, true},
        {"0.125", 0.13, true},
        {"abc", 0.0, false},
        {1.005, 1.01, true},
    };
    for (const RoundingCase &c : cases)
        checkRounding(c);
}

// The quick reading of a number gives what Qt's reading gives, bit for bit,
// on the forms it takes and on those it leaves to Qt.
TEST(TextoADoble, LeeComoQtHastaElUltimoBit)
{
    const struct {
        const char *texto;
        double valor;
        bool ok;
    } casos[] = {
        {"4300000001", 4300000001.0, true},
        {"-0.1", -0.1, true},
        {"0.30000000000001", 0.30000000000001, true},
        {"123456789012345", 123456789012345.0, true},
        {"1234567890123456789", 1234567890123456789.0, true},
        {"9.999999999999999", 9.999999999999999, true},
        {"000000000000000000001.5", 1.5, true},
        {"1e3", 1000.0, true},
        {"+2", 2.0, true},
        {"1.", 1.0, true},
        {".5", 0.5, true},
        {" 7 ", 7.0, true},
        {"-", 0.0, false},
        {"1,5", 0.0, false},
        {"1.2.3", 0.0, false},
        {"", 0.0, false},
    };
    for (const auto &c : casos) {
        const QString texto = QString::fromLatin1(c.texto);
        // Both flags start wrong on purpose, so each reader has to set its own. Qt's result is
        // checked against the table too, which keeps the reference itself honest.
        bool ok = !c.ok, okQt = !c.ok;
        const double v = TextoADoble(texto, &ok);
        const double qt = texto.toDouble(&okQt);
        EXPECT_EQ(ok, c.ok) << c.texto;
        EXPECT_EQ(okQt, c.ok) << c.texto;
        EXPECT_EQ(v, c.valor) << c.texto;
        // Comparing bytes also tells 0.0 from -0.0, which == would let pass. Rejected text is
        // compared as well, so both readers must return the same zero.
        EXPECT_EQ(std::memcmp(&v, &qt, sizeof v), 0) << c.texto;
    }
    // Every short decimal up to its last digit, against Qt.
    for (int k = 0; k < 20000; ++k) {
        // The multiplication scatters the whole parts between 0 and 1000002 and stays within int,
        // while the decimals run through 000 to 999. For k = 1 the text is "7919.001", for k =
        // 1000 it is "918979.000".
        const QString texto = QString::number(k * 7919 % 1000003) + u'.' + QString::number(k % 1000).rightJustified(3, u'0');
        const double v = TextoADoble(texto), qt = texto.toDouble();
        ASSERT_EQ(std::memcmp(&v, &qt, sizeof v), 0) << texto.toStdString();
    }
}

// Both slashes are refused whatever the platform, and so are control characters, 0x7f included.
// The null character is built with QChar because a plain literal would end at it. Dots inside a
// name, blanks and accents are accepted.
TEST(PathParts, OnlyPlainNamesStandAsOnePart)
{
    const struct {
        QString parte;
        bool safe;
    } cases[] = {
        {"", false},
        {"..", false},
        {"a/b", false},
        {"a\\b", false},
        {"..\\x", false},
        {"../x", false},
        {"/", false},
        {"\\", false},
        {"a\tb", false},
        {"a\nb", false},
        {QString(QChar(0)) + "x", false},
        {QString(QChar(0x1f)), false},
        {QString(QChar(0x7f)), false},
        {"00001", true},
        {"ADMIN", true},
        {"Factura.rpt", true},
        {"Año 2024", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EsParteDeRutaSegura(c.parte), c.safe) << '"' << c.parte.toStdString() << '"';
}

// Each test leaves the folder variables as it found them.
class Folders : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *name : {"TORVEX_DIR", "XDG_DATA_HOME", "HOME"})
            saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        // FijaEmpresaActiva writes to the session, so it is saved along with the variables.
        savedSesion = sesion();
    }
    void TearDown() override
    {
        for (const auto &s : saved) {
            if (s.set)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
        sesion() = savedSesion;
    }
    // qgetenv gives an empty value both for an unset variable and for an empty one. The set flag
    // keeps them apart, so TearDown removes the former instead of leaving it defined as empty.
    struct Saved {
        const char *name;
        QByteArray value;
        bool set;
    };
    QList<Saved> saved;
    Sesion savedSesion;
};

// The code must be exactly five digits as given, with no trimming or padding: " 0001" has five
// characters and is still refused. An accepted code gives a path that ends in a slash.
TEST_F(Folders, CompanyFolderOnlyForFiveDigitCodes)
{
    for (const char *codigo : {"12a45", "1234", "123456", "..\\x", "../00", "", " 0001", "00001 ", "0000/"})
        EXPECT_FALSE(CarpetaDeEmpresa(codigo).has_value()) << codigo;
    const auto carpeta = CarpetaDeEmpresa("00001");
    ASSERT_TRUE(carpeta.has_value());
    EXPECT_EQ(*carpeta, test::programDir() + "/Empresa00001/");
    EXPECT_EQ(CarpetaDeEmpresa("99999").value_or(""), CarpetaPrograma() + "/Empresa99999/");
}

// Unlike CarpetaDeEmpresa, this call trims blanks first, but it does not pad: "2" is refused, not
// taken as "00002". Code and folder change together, and a refusal leaves both as they were.
TEST_F(Folders, ActiveCompanyChangesOnlyForAValidCode)
{
    ASSERT_TRUE(FijaEmpresaActiva(" 00002 "));
    EXPECT_EQ(sesion().EmpresaActiva, "00002");
    EXPECT_EQ(sesion().CarpetaEmpresa, CarpetaPrograma() + "/Empresa00002/");
    for (const char *codigo : {"2", "..\\x", "0000a"}) {
        EXPECT_FALSE(FijaEmpresaActiva(codigo)) << codigo;
        EXPECT_EQ(sesion().EmpresaActiva, "00002");
        EXPECT_EQ(sesion().CarpetaEmpresa, CarpetaPrograma() + "/Empresa00002/");
    }
}

// Each variable is removed before the next is tried, since the earlier one wins. The folder has to
// be worked out again on every call, because the variables change within one process, and it must
// exist as a directory once the call returns.
TEST_F(Folders, ProgramFolderHonoursTorvexDirThenTheUserDataFolder)
{
    const QString base = test::freshDir("folders");

    // The value carries a ".." and a final slash to show that the path comes back normalised.
    qputenv("TORVEX_DIR", (base + "/x/../programa/").toUtf8());
    EXPECT_EQ(CarpetaPrograma(), base + "/programa");
    EXPECT_TRUE(QFileInfo(base + "/programa").isDir());
    EXPECT_EQ(RutaEnPrograma("Informes"), base + "/programa/Informes");
    EXPECT_EQ(CarpetaDeEmpresa("00003").value_or(""), base + "/programa/Empresa00003/");

    qunsetenv("TORVEX_DIR");
    qputenv("XDG_DATA_HOME", (base + "/datos").toUtf8());
    EXPECT_EQ(CarpetaPrograma(), base + "/datos/TorVex");
    EXPECT_TRUE(QFileInfo(base + "/datos/TorVex").isDir());

    qunsetenv("XDG_DATA_HOME");
    qputenv("HOME", (base + "/casa").toUtf8());
    EXPECT_EQ(CarpetaPrograma(), base + "/casa/.local/share/TorVex");
    EXPECT_TRUE(QFileInfo(base + "/casa/.local/share/TorVex").isDir());
}

TEST(CopiaUnica, UnaCopiaPorProgramaHastaQueLaPrimeraTermina)
{
    // Held by pointer so that the first copy can be destroyed halfway through the test, which is
    // what frees the lock.
    auto primera = std::make_unique<CopiaUnica>(QStringLiteral("Produccion"));
    ASSERT_TRUE(primera->Adquiere());
    EXPECT_TRUE(primera->Adquiere()) << "asking again keeps what it holds";
    CopiaUnica segunda(QStringLiteral("Produccion"));
    // The refusal must hold even between two objects of the same process. The same object asks
    // again at the end and then succeeds.
    EXPECT_FALSE(segunda.Adquiere());
    CopiaUnica otra(QStringLiteral("KOVEL"));
    EXPECT_TRUE(otra.Adquiere()) << "each program has its own lock";
    EXPECT_TRUE(QFileInfo(CopiaUnica::CarpetaEjecucion()).absoluteFilePath().startsWith(test::workDir()))
        << "tests keep their runtime folder";
    primera.reset();
    EXPECT_TRUE(segunda.Adquiere());
}

// A test's folder, and one it makes in memory, name the processes it runs
// under, itself first and up to the first of all, each with its start time,
// as scripts/check-leftovers names a process: what tells a run's leftovers
// from another run's.
TEST(CarpetaDePrueba, NombraLosProcesosQueLaHicieron)
{
    // The lambda returns a value, so it cannot use ASSERT_TRUE, which returns nothing. If the file
    // does not open the list comes back empty, and the size checks on the lists stop the test.
    const auto lineas = [](const QString &carpeta) {
        QFile f(carpeta + QStringLiteral("/.origen"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << carpeta.toStdString();
        return QString::fromLatin1(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    };
    const QStringList origen = lineas(test::workDir());
    // The next checks read the first two entries, so a shorter list has to end the test here.
    ASSERT_GE(origen.size(), 2);
    EXPECT_EQ(origen[0].section(u' ', 0, 0).toLongLong(), qlonglong(getpid()));
    EXPECT_EQ(origen[1].section(u' ', 0, 0).toLongLong(), qlonglong(getppid()));

    // The script, started from here, names itself and then the same processes.
    const QString marcada = test::freshDir(QStringLiteral("marcada"));
    QProcess script;
    script.start(QStringLiteral("bash"), {QStringLiteral(TORVEX_SCRIPTS "/check-leftovers"), QStringLiteral("mark"), marcada});
    // This is false both when bash cannot start and when it takes over 30 seconds; the exit code
    // means something only after it succeeds.
    ASSERT_TRUE(script.waitForFinished(30000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    const QStringList suyo = lineas(marcada);
    ASSERT_FALSE(suyo.isEmpty());
    // The script's first line is its own process, whose parent is this test. What remains must
    // match the test's own list line by line, start times included.
    EXPECT_EQ(suyo.mid(1), origen);

    test::CarpetaEnMemoria memoria;
    // An empty path means there is no folder in memory to look at, and the check is skipped.
    if (!memoria.ruta().isEmpty()) {
        EXPECT_EQ(lineas(memoria.ruta()), origen);
    }
}

} // namespace
