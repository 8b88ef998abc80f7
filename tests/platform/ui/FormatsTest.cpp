/*
 * Checks the conversions between values and the text shown for them: numbers through masks, dates,
 * times, and twips to pixels. Number functions take the decimal and thousands separators as
 * arguments or, when these are left out, use the ones in the session. That session is shared by
 * the whole process, so tests that depend on it set both separators first. Most tests walk a table
 * of inputs and expected results, many of them edge cases.
 */
#include "QStringPrinter.h"
#include "platform/core/Sesion.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/Formats.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace torvex::ui;

namespace {

// In a mask "," asks for grouping and "." marks the decimals whatever separators are written out,
// so one mask serves both expected texts.
struct CasoMascara {
    double valor;
    const char *mascara;
    const char *coma; // decimal "," thousands "."
    const char *punto; // decimal "." thousands ","
};

// Halves round away from zero on the decimal value as written: 1.005 gives 1,01 although its
// double lies slightly below. A value rounded to zero loses its minus. Without a "0" before the
// point, 0.5 shows as ",50". Sections are positive, negative and zero; an empty negative section
// falls back to the first one with a minus, which goes before any quoted text.
const CasoMascara casosMascara[] = {
    {1234.5, "#,##0.00", "1.234,50", "1,234.50"},
    {1234.5, "##,##0.00", "1.234,50", "1,234.50"},
    {1234567.891, "##,##.00", "1.234.567,89", "1,234,567.89"},
    {0.5, "##,##.00", ",50", ".50"},
    {0, "##,##.00", ",00", ".00"},
    {0, "##,##", "", ""},
    {0, "##", "", ""},
    {1234.5, "##,##", "1.235", "1,235"},
    {1234.5, "##,##.", "1.235,", "1,235."},
    {1234.5, "##,##.000", "1.234,500", "1,234.500"},
    {1.005, "0.00", "1,01", "1.01"},
    {2.675, "#,##0.00", "2,68", "2.68"},
    {0.125, "0.00", "0,13", "0.13"},
    {-0.125, "0.00", "-0,13", "-0.13"},
    {-0.004, "0.00", "0,00", "0.00"},
    {-1234.5, "#,##0.00", "-1.234,50", "-1,234.50"},
    {-2.5, "0", "-3", "-3"},
    {0.5, "#,##0", "1", "1"},
    {7, "0000", "0007", "0007"},
    {12345, "0000", "12345", "12345"},
    {5, "##.00", "5,00", "5.00"},
    {1234.5678, "##,##0.000000", "1.234,567800", "1,234.567800"},
    {123456789012.0, "#,##0", "123.456.789.012", "123,456,789,012"},
    {1234.5, "0.00", "1234,50", "1234.50"},
    {1.5, "#.##", "1,5", "1.5"},
    {1234.5, "Standard", "1.234,50", "1,234.50"},
    {1234.5, "Fixed", "1234,50", "1234.50"},
    {1234.5, "Currency", "1.234,50 €", "1,234.50 €"},
    {0.256, "Percent", "25,60%", "25.60%"},
    {-5, "0.00;(0.00)", "(5,00)", "(5.00)"},
    {0, "0.00;(0.00);\"cero\"", "cero", "cero"},
    {12.5, "", "12,5", "12.5"},
    {-5, "0.00;;\"nada\"", "-5,00", "-5.00"},
    {0, "0.00;;\"nada\"", "nada", "nada"},
    {3, "\"Uds. \"0", "Uds. 3", "Uds. 3"},
    {-3, "\"Uds. \"0", "-Uds. 3", "-Uds. 3"},
};

} // namespace

TEST(Formats, MascarasConAmbosSeparadores)
{
    for (const CasoMascara &c : casosMascara) {
        SCOPED_TRACE(std::string(c.mascara) + " " + std::to_string(c.valor));
        // The decimal separator comes first and the thousands separator second; swapping them
        // gives the other convention.
        EXPECT_EQ(FormateaNumero(c.valor, QString::fromUtf8(c.mascara), ",", ".").toStdString(), c.coma);
        EXPECT_EQ(FormateaNumero(c.valor, QString::fromUtf8(c.mascara), ".", ",").toStdString(), c.punto);
    }
}

// Amounts as a Spanish shop writes them: the zero before the comma, the
// thousands grouped, as many decimals as asked and no lone separator.
TEST(Formats, LaMascaraDeImportesNuncaPierdeElCeroNiDejaLaComaSola)
{
    // A negative number of decimals acts as zero decimals, so 0.35 shows as "0".
    const struct {
        int decimales;
        double valor;
        const char *coma, *punto;
    } casos[] = {
        {2, 0.35, "0,35", "0.35"},      {2, -0.32, "-0,32", "-0.32"}, {2, 0, "0,00", "0.00"},
        {2, 1234.5, "1.234,50", "1,234.50"}, {3, 0.125, "0,125", "0.125"}, {0, 0.4, "0", "0"},
        {0, 1234, "1.234", "1,234"},    {-1, 0.35, "0", "0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.decimales) + " " + std::to_string(c.valor));
        EXPECT_EQ(FormateaNumero(c.valor, MascaraImporte(c.decimales), ",", ".").toStdString(), c.coma);
        EXPECT_EQ(FormateaNumero(c.valor, MascaraImporte(c.decimales), ".", ",").toStdString(), c.punto);
    }
    EXPECT_EQ(MascaraImporte(), MascaraImporte(2));
}

TEST(Formats, UsaLosSeparadoresDeLaSesionYLeeLoQueMuestra)
{
    auto &s = torvex::sesion();
    const struct {
        const char *decimal, *miles;
    } sistemas[] = {{",", "."}, {".", ","}};
    for (const auto &sis : sistemas) {
        s.DecimalDelSistema = sis.decimal;
        s.MilesDelSistema = sis.miles;
        // No value has more than two decimals and each mask shows two, so nothing is lost and the
        // number read back must equal the original.
        for (double v : {0.0, 0.5, -1234.56, 1234567.89, 100.0}) {
            for (const char *m : {"##,##0.00", "##,##.00", "Standard", "0.00"}) {
                // Neither this call nor LeeNumero gets separators, so both must follow the session
                // as it changes from one round to the next.
                const QString texto = FormateaNumero(v, m);
                const auto leido = LeeNumero(texto);
                ASSERT_TRUE(leido.has_value()) << texto.toStdString();
                EXPECT_DOUBLE_EQ(*leido, v) << texto.toStdString();
            }
        }
    }
    // The loop ends on the swapped pair; this puts "," and "." back in the shared session.
    s.DecimalDelSistema = ",";
    s.MilesDelSistema = ".";
    EXPECT_EQ(FormateaNumero(1234.5, "##,##0.00"), "1.234,50");
}

TEST(Formats, LeeNumeroAceptaLoMostradoYRechazaLoDemas)
{
    // Reading is lenient about thousands separators, whose positions are not checked: "1.2.3,5" is
    // 123.5. A minus may come before or after the digits, but a second decimal separator, a stray
    // letter or a lone sign gives no number.
    const struct {
        const char *texto;
        std::optional<double> coma;
    } casos[] = {
        {"1.234,50", 1234.5}, {",50", 0.5},           {"-12,5", -12.5}, {"12,5-", -12.5},
        {"  7 ", 7},          {"1.234,50 €", 1234.5}, {"1.234,", 1234},  {"abc", std::nullopt},
        {"", std::nullopt},   {"12a", std::nullopt},  {"1,2,3", std::nullopt}, {"-", std::nullopt},
        {"1.2.3,5", 123.5},   {"--5", std::nullopt},  {"+ 8", 8},       {"5.,5", 5.5},
        // Longer than what is read without building a string.
        {"0000000000000000000000000000000000000000000000000000000000000000000012,5", 12.5},
        {"0000000000000000000000000000000000000000000000000000000000000000000012,5a", std::nullopt},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        const auto r = LeeNumero(QString::fromUtf8(c.texto), ",", ".");
        // An ASSERT, so that the expected value is dereferenced below only when both sides hold
        // one.
        ASSERT_EQ(r.has_value(), c.coma.has_value());
        if (r) {
            EXPECT_DOUBLE_EQ(*r, *c.coma);
        }
    }
    EXPECT_DOUBLE_EQ(*LeeNumero("1,234.50", ".", ","), 1234.5);
    // Separators of more than one character.
    EXPECT_DOUBLE_EQ(*LeeNumero("1''234,50", ",", "''"), 1234.5);
    EXPECT_DOUBLE_EQ(*LeeNumero("1.234dec50", "dec", "."), 1234.5);
    // A single quote is only half of the two-character separator, so the text is refused.
    EXPECT_FALSE(LeeNumero("1'234,50", ",", "''").has_value());
}

TEST(Formats, LasMascarasDeNumeroPidenNumeros)
{
    // Names of formats count in any case, as "fixed" shows, and quoted text does not stop a mask
    // from being numeric.
    const struct {
        const char *formato;
        bool numerica;
    } casos[] = {
        {"##,##0.00", true}, {"##.00", true},        {"0%", true},          {"Standard", true},
        {"fixed", true},     {"#,##0.00 \"Pts\"", true}, {"dd/mm/yyyy", false}, {"HH:MM:SS", false},
        {"", false},         {"@", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(EsMascaraNumerica(QString::fromUtf8(c.formato)), c.numerica) << c.formato;

    // The check of a numeric box: numbers and nothing pass, the rest is told.
    torvex::sesion().DecimalDelSistema = ",";
    // AdmiteNumero receives no separators here and reads with those of the session.
    torvex::sesion().MilesDelSistema = ".";
    DialogosGuion guion;
    for (const char *bueno : {"", "  ", "1.234,5", "-3", "21%"})
        EXPECT_TRUE(AdmiteNumero(QString::fromUtf8(bueno))) << bueno;
    EXPECT_TRUE(guion.Peticiones().isEmpty());
    guion.Responde(vbOK);
    // The message quotes the text trimmed: " 4 kg " appears as «4 kg».
    EXPECT_FALSE(AdmiteNumero(" 4 kg "));
    EXPECT_EQ(guion.Ultima().texto, "«4 kg» no es un número: escriba una cifra o deje la casilla en blanco.");
    EXPECT_EQ(guion.Ultima().icono, vbExclamation);
}

TEST(Formats, FechasYHoras)
{
    EXPECT_EQ(FormateaFecha(QDate(2024, 3, 5)), "05/03/2024");
    EXPECT_EQ(FormateaFecha(QDate()), "");
    EXPECT_EQ(FormateaHora(QTime(7, 5, 9)), "07:05:09");
    // Day comes first, and "/", "-" or "." may separate the parts. Two-digit years split between
    // 29 and 30: 29 is read as 2029, 30 as 1930 and 95 as 1995.
    EXPECT_EQ(LeeFecha("5/3/2024"), QDate(2024, 3, 5));
    EXPECT_EQ(LeeFecha("05-03-24"), QDate(2024, 3, 5));
    EXPECT_EQ(LeeFecha("01.12.95"), QDate(1995, 12, 1));
    EXPECT_FALSE(LeeFecha("31/02/2024").isValid());
    EXPECT_FALSE(LeeFecha("  /  /").isValid());
    EXPECT_FALSE(LeeFecha("2024-03-05").isValid());
    EXPECT_EQ(LeeHora("14:30"), QTime(14, 30, 0));
    EXPECT_FALSE(LeeHora("25:00").isValid());

    // What the forms take and refuse, around the edges of each part.
    const struct {
        // UTF-16 literals keep the no-break space of one row as a single code unit. Ordinary
        // blanks, tabs and line ends around a date are dropped, but that character is not, nor is
        // a blank inside the date.
        const char16_t *texto;
        QDate fecha;
    } fechas[] = {
        {u" \t31/12/2026 \r\n", QDate(2026, 12, 31)},
        {u"1-2.29", QDate(2029, 2, 1)},
        {u"1/2/30", QDate(1930, 2, 1)},
        {u"123/2/2026", QDate()},
        {u"1/2/202", QDate()},
        {u"1/2/20261", QDate()},
        {u"1/2/2026 x", QDate()},
        {u"1//2026", QDate()},
        {u"1 /2/2026", QDate()},
        {u"\u00a01/2/2026", QDate()},
        {u"", QDate()},
    };
    for (const auto &c : fechas)
        EXPECT_EQ(LeeFecha(QString::fromUtf16(c.texto)), c.fecha) << QString::fromUtf16(c.texto).toStdString();
    const struct {
        // Seconds may be left out, but not after a second colon, and no part may have three
        // digits.
        const char *texto;
        QTime hora;
    } horas[] = {
        {" 7:05:09 ", QTime(7, 5, 9)}, {"7:5", QTime(7, 5)}, {"07:05:", QTime()},
        {"07:05:090", QTime()},        {"7", QTime()},       {"07:60", QTime()},
    };
    for (const auto &c : horas)
        EXPECT_EQ(LeeHora(c.texto), c.hora) << c.texto;

    const QDateTime dt(QDate(2024, 3, 5), QTime(14, 30, 5));
    EXPECT_EQ(FormateaValor(dt, "dd/mm/yyyy"), "05/03/2024");
    // "MM" means minutes after the hours, whereas "mm" between day and year in the mask above
    // means the month.
    EXPECT_EQ(FormateaValor(dt, "HH:MM:SS"), "14:30:05");
    EXPECT_EQ(FormateaValor(QDate(2024, 3, 5), "d/m/yy"), "5/3/24");
    EXPECT_EQ(FormateaValor("05/03/2024", "dd/mm/yyyy"), "05/03/2024");
    EXPECT_EQ(FormateaValor(QVariant(), "dd/mm/yyyy"), "");
}

TEST(Formats, FormateaValorDeTextoYNumeros)
{
    torvex::sesion().DecimalDelSistema = ",";
    torvex::sesion().MilesDelSistema = ".";
    // A text is first read as a number with the session's separators and then formatted; one that
    // cannot be read, like "abc", comes back unchanged.
    EXPECT_EQ(FormateaValor("1234,5", "##,##0.00"), "1.234,50");
    EXPECT_EQ(FormateaValor("abc", "##,##0.00"), "abc");
    EXPECT_EQ(FormateaValor(0.5, "Percent"), "50,00%");
    EXPECT_EQ(FormateaValor(3, "0000"), "0003");
}

TEST(Formats, TwipsAPixelesSegunLaPantalla)
{
    // The offscreen screen is 96 dpi: 15 twips to the pixel.
    ASSERT_DOUBLE_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 96.0);
    // The way back starts from whole pixels, so it need not return the original: 1100 / 15 is
    // 73.33, which gives 73 pixels, and 73 * 15 is 1095 twips.
    const struct {
        int twips, pixeles, vuelta;
    } casos[] = {
        {0, 0, 0},       {15, 1, 15},         {300, 20, 300},         {1100, 73, 1095},
        {1440, 96, 1440}, {2400, 160, 2400}, {12500, 833, 12495}, {15360, 1024, 15360},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(TwipsAPixeles(c.twips), c.pixeles) << c.twips;
        EXPECT_EQ(PixelesATwips(c.pixeles), c.vuelta) << c.pixeles;
    }
}
