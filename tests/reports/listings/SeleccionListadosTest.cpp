// The selection formula, sort field and ranges of each listing key, as text.
#include "reports/listings/FormulaListado.h"
#include "reports/listings/RangosListado.h"

#include "platform/core/Sesion.h"

#include <gtest/gtest.h>

namespace torvex::reports {
namespace {

// Inputs that exercise the text handling: texto1 has spaces around its code, texto2 holds an
// apostrophe, texto3 is digits followed by letters, and texto4 is null. Both dates fall in 2005.
// Each call returns a fresh copy, so a test can change its own without touching another's. The
// expected strings below spell these values out, so changing one here breaks them.
EntradasFormula entradas()
{
    EntradasFormula e;
    e.desde = QDate(2005, 4, 5);
    e.hasta = QDate(2005, 12, 31);
    e.texto1 = QStringLiteral(" 0000000001 ");
    e.texto2 = QStringLiteral("O'NEIL");
    e.texto3 = QStringLiteral("12abc");
    e.texto4 = QString();
    return e;
}

TEST(FormulaListado, CadaClaveConSusCondiciones)
{
    // The same texts come out differently by the kind of range. As codes they are trimmed and
    // quoted, with the apostrophe doubled: 'O''NEIL', or '12abc' to '' in F26. As document numbers
    // they lose the quotes and whatever follows the digits, so "12abc" and null give 12 to 0 in
    // D6. A reversed range like that is written as it stands. A key without conditions gives an
    // empty formula.
    const struct {
        const char *clave;
        const char *formula;
    } casos[] = {
        {"C3", "{ALMACEN.ALMCODIGO} in '0000000001' to 'O''NEIL'"},
        // Every series of its dates.
        {"D6",
         "DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and "
         "{FacturaTabla.FACTURANumcli} in '0000000001' to 'O''NEIL' and {FacturaTabla.FACTURANumero} in 12 to 0"},
        {"D7",
         "DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and "
         "{FacturaTabla.FACTURANumcli} in '0000000001' to 'O''NEIL' and {FacturaTabla.FACTURANumero} in 12 to 0"},
        {"D9",
         "{ACUCARTERATABLA.ACUCARTERAFECHAFACTURA} in Date(2005, 4, 5) to Date(2005, 12, 31) and "
         "{ACUCARTERATABLA.ACUCARTERACODIGOCLIENTE} in '0000000001' to 'O''NEIL' and "
         "{ACUCARTERATABLA.ACUCARTERAFACTURA} in 12 to 0"},
        {"F26",
         "DateValue({PedidosTabla.PEDIDOSFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and "
         "{PedidosTabla.PEDIDOSNumcli} in '0000000001' to 'O''NEIL' and {PEDIDOSLineas.PEDIDOS2CodArticulo} in '12abc' "
         "to '' and {PEDIDOSLineas.PEDIDOS2DocuVa} = 0"},
        {"T7", "{CAJASTABLA.CAJASCODIGO} in '0000000001' to 'O''NEIL'"},
        {"C0", ""},
        {"H0", ""},
        {"VENT", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FormulaListado(QString::fromLatin1(c.clave), entradas()), QString::fromUtf8(c.formula)) << c.clave;
}

// Document numbers left as the window proposed them (1 to the year's last)
// select nothing out, so that the other years the dates span come whole;
// numbers typed still apply. The years read are those the dates span, for a
// listing with dates only.
TEST(FormulaListado, LosNumerosPropuestosYLosEjerciciosDeLasFechas)
{
    EntradasFormula e = entradas();
    // The first pair now spans its whole default range, so the customer condition drops out and
    // only the dates and the numbers remain to compare.
    e.texto1 = QStringLiteral("0000000001");
    e.texto2 = QStringLiteral("9999999999");
    e.texto3 = QStringLiteral("1");
    e.texto4 = QStringLiteral("7");
    EXPECT_EQ(FormulaListado(QStringLiteral("D6"), e).toStdString(),
              "DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and "
              "{FacturaTabla.FACTURANumero} in 1 to 7");
    // The texts still say 1 and 7; this flag alone removes the number condition, since the range
    // cannot be told from a typed one by its values.
    e.numerosPropuestos = true;
    EXPECT_EQ(FormulaListado(QStringLiteral("D6"), e).toStdString(),
              "DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)");

    // The years run from one date's to the other's with those between: December 2025 to January
    // 2027 includes 2026, though neither end falls in it. Dates given backwards yield the same
    // ascending list. D9 filters by date in its formula and still names no years.
    const struct {
        const char *clave;
        QDate desde, hasta;
        QStringList ejercicios;
    } casos[] = {
        {"F1", QDate(2026, 1, 1), QDate(2027, 1, 31), {"2026", "2027"}},
        {"D6", QDate(2027, 3, 1), QDate(2027, 3, 31), {"2027"}},
        {"D6", QDate(2025, 12, 1), QDate(2027, 1, 31), {"2025", "2026", "2027"}},
        {"D9", QDate(2025, 12, 1), QDate(2027, 1, 31), {}},
        {"F1", QDate(2027, 1, 31), QDate(2026, 1, 1), {"2026", "2027"}},
        {"C16", QDate(2026, 1, 1), QDate(2027, 1, 31), {}},
        {"H0", QDate(2026, 1, 1), QDate(2027, 1, 31), {}},
    };
    // The inputs are shared by all these cases and only the dates change, so the numbers stay
    // flagged as proposed.
    for (const auto &c : casos) {
        e.desde = c.desde;
        e.hasta = c.hasta;
        EXPECT_EQ(EjerciciosListado(QString::fromLatin1(c.clave), e), c.ejercicios) << c.clave;
    }

    // What the window says of them.
    const struct {
        // One year takes the singular, two are joined with "y", and three or more show only the
        // ends with "a". T4 names the active year whatever the dates span, and C16 has no text.
        const char *clave;
        QDate desde, hasta;
        const char *texto;
    } textos[] = {
        {"F1", QDate(2026, 1, 1), QDate(2026, 12, 31), "Lee el ejercicio 2026"},
        {"F1", QDate(2026, 1, 1), QDate(2027, 1, 31), "Lee los ejercicios 2026 y 2027"},
        {"D6", QDate(2025, 12, 1), QDate(2027, 1, 31), "Lee los ejercicios 2025 a 2027"},
        {"T4", QDate(2025, 12, 1), QDate(2027, 1, 31), "Lee solo el ejercicio activo, 2026"},
        {"C16", QDate(2026, 1, 1), QDate(2027, 1, 31), ""},
    };
    for (const auto &t : textos) {
        e.desde = t.desde;
        e.hasta = t.hasta;
        // The active year goes in with a trailing space and must come out trimmed, as T4's text
        // shows.
        EXPECT_EQ(TextoEjerciciosListado(QString::fromLatin1(t.clave), e, QStringLiteral("2026 ")).toStdString(),
                  t.texto);
    }
}

// A code range left at its default ends selects nothing out: an article
// without a family is listed; a range the user narrowed still applies.
TEST(FormulaListado, LosRangosPorDefectoLoIncluyenTodo)
{
    // Each pair of texts is judged by itself and after trimming: in the second row the padded
    // article range drops out while the family range, narrowed only at its top, stays. Default
    // ends may have four digits or ten. An empty lower end is not a default, so F23 keeps its
    // condition from '' upwards.
    const struct {
        const char *clave, *t1, *t2, *t3, *t4, *formula;
    } casos[] = {
        {"C1", "0000000001", "9999999999", "0001", "9999", ""},
        {"C1", " 0000000001 ", "9999999999", "0001", "0003",
         "{ArticulosTabla.Familia} in '0001' to '0003'"},
        {"C1", "0000000002", "9999999999", "0001", "9999", "{ArticulosTabla.ArtCodigo} in '0000000002' to '9999999999'"},
        {"C3", "0001", "9999", "", "", ""},
        {"F6", "0001", "9999", "", "",
         "DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)"},
        {"F23", "", "9999999999", "", "",
         "DateValue({AlbaranesTabla.ALBARANFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and "
         "{ClientesTabla.ZonaCodigo} in '' to '9999999999'"},
    };
    for (const auto &c : casos) {
        EntradasFormula e = entradas();
        e.texto1 = QString::fromLatin1(c.t1);
        e.texto2 = QString::fromLatin1(c.t2);
        e.texto3 = QString::fromLatin1(c.t3);
        e.texto4 = QString::fromLatin1(c.t4);
        EXPECT_EQ(FormulaListado(QString::fromLatin1(c.clave), e), QString::fromUtf8(c.formula)) << c.clave << c.t1;
    }
}

TEST(FormulaListado, OpcionesDeArticulos)
{
    // The IsNull half keeps articles whose flag was never filled in, which a comparison with '0'
    // alone would leave out.
    const QString obsoletos = QStringLiteral(
        "({ArticulosTabla.TipoArticuloObsoleto} = '0' or IsNull({ArticulosTabla.TipoArticuloObsoleto}))");
    // The stock condition for C16 depends on both options: with the two on it reads CSTOCK, with
    // stock alone it reads ArticulosTabla, as C15 does in either case.
    const struct {
        bool obsoletos, stock;
        QString c15, c16;
    } casos[] = {
        {true, true, obsoletos + " and {ArticulosTabla.Stock} > 0", obsoletos + " and {CSTOCK.CSTOCKSTOCK} > 0"},
        {true, false, obsoletos, obsoletos},
        {false, true, "{ArticulosTabla.Stock} > 0", "{ArticulosTabla.Stock} > 0"},
        {false, false, "", ""},
    };
    for (const auto &c : casos) {
        EntradasFormula e = entradas();
        e.sinObsoletos = c.obsoletos;
        e.soloConStock = c.stock;
        // C1 with the same inputs supplies the range conditions, so C15 must equal that text plus
        // the options joined by "and".
        const QString rangos15 = FormulaListado(QStringLiteral("C1"), e);
        EXPECT_EQ(FormulaListado(QStringLiteral("C15"), e), c.c15.isEmpty() ? rangos15 : rangos15 + " and " + c.c15);
        const QString c16 = FormulaListado(QStringLiteral("C16"), e);
        // C16 is checked only by how its formula ends, so its ranges may change freely; with both
        // options off it must merely hold no stock condition.
        EXPECT_TRUE(c.c16.isEmpty() ? !c16.contains(QLatin1String("> 0")) : c16.endsWith(c.c16)) << c16.toStdString();
    }
}

TEST(FormulaListado, CampoDeOrden)
{
    // The flag chooses between sorting by name and by code. A key without a sort field returns an
    // empty string even when the name is asked for.
    EXPECT_EQ(CampoOrdenListado(QStringLiteral("C5"), true), QStringLiteral("{proveedorestabla.provnombre}"));
    EXPECT_EQ(CampoOrdenListado(QStringLiteral("C5"), false), QStringLiteral("{proveedorestabla.provcodigo}"));
    EXPECT_TRUE(CampoOrdenListado(QStringLiteral("D1"), true).isEmpty());
}

TEST(RangosListado, RangosPorClaveYRellenoConCeros)
{
    const auto c1 = PrimerRango(QStringLiteral("C1"));
    // The result may be empty, so it has to be asserted before it is dereferenced.
    ASSERT_TRUE(c1);
    EXPECT_EQ(c1->titulo, QStringLiteral("Desde Artículo"));
    EXPECT_EQ(c1->limite, 10);
    EXPECT_EQ(c1->tipoBusqueda, 11);
    EXPECT_FALSE(PrimerRango(QStringLiteral("C0")));
    EXPECT_FALSE(PrimerRango(QStringLiteral("C17")));
    const auto f21 = PrimerRango(QStringLiteral("F21"));
    ASSERT_TRUE(f21);
    EXPECT_EQ(f21->titulo, QStringLiteral("Desde Tipo Clien"));
    const auto d7 = SegundoRango(QStringLiteral("D7"));
    ASSERT_TRUE(d7);
    EXPECT_EQ(d7->contador, QStringLiteral("FACT"));
    EXPECT_EQ(d7->limite, 0);
    const auto e5 = SegundoRango(QStringLiteral("E5"));
    ASSERT_TRUE(e5);
    EXPECT_EQ(e5->tipoBusqueda, 21);

    // The session is shared by the whole process. The old digit count goes back before the
    // assertion on c12, because a failing ASSERT leaves the test at once and would otherwise leave
    // 6 behind for later tests.
    const int antes = sesion().DigitosCuenta;
    sesion().DigitosCuenta = 6;
    const auto c12 = PrimerRango(QStringLiteral("C12"));
    sesion().DigitosCuenta = antes;
    ASSERT_TRUE(c12);
    // The ends are filled to the account's digit count when the range is built: with 6 digits, 1
    // becomes 000001 and the top is six nines.
    EXPECT_EQ(c12->desde, QStringLiteral("000001"));
    EXPECT_EQ(c12->hasta, QStringLiteral("999999"));
}

} // namespace
} // namespace torvex::reports
