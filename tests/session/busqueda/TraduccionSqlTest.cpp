/*
 * Compares strings alone, with no database opened, to pin down how stored queries and typed text
 * turn into SQLite text. One table sends fragments through TraduceConsulta, another builds a
 * search pattern from LiteralPatron and PatronLike, and the last test parses two fixed queries
 * with ConsultaBusqueda::DesdeTexto and checks the parts and the statements written back. Spacing
 * and letter case count in the comparisons.
 */
#include "session/busqueda/ConsultaBusqueda.h"
#include "session/busqueda/TraduccionSql.h"

#include <gtest/gtest.h>

using namespace torvex::session;

TEST(TraduccionSql, ConsultasDelSistemaAlDialectoDeSQLite)
{
    // The nested row needs the inner call rewritten as well as the outer one: int(int(A) + 1)
    // gives one CAST inside another. ISNULL becomes a parenthesised test, so it stays a single
    // operand beside OR.
    struct Caso {
        const char *jet, *sqlite;
    } casos[] = {
        {"SELECT Val([TIPOCODIGO]) AS Expr1 From TIPOCLI ORDER BY Val([TIPOCODIGO]) ",
         "SELECT Val(\"TIPOCODIGO\") AS Expr1 From TIPOCLI ORDER BY Val(\"TIPOCODIGO\") "},
        {"SELECT FORMDESCRI as 'Forma de pago' FROM FORMASPAGO WHERE FORMTPV = '1'",
         "SELECT FORMDESCRI as \"Forma de pago\" FROM FORMASPAGO WHERE FORMTPV = '1'"},
        {"ORDER BY int(REMESANUMERO)DESC", "ORDER BY CAST(VAL(REMESANUMERO) AS INTEGER)DESC"},
        {"WHERE TipoArticuloObsoleto = '0' OR ISNULL(TipoArticuloObsoleto)",
         "WHERE TipoArticuloObsoleto = '0' OR (TipoArticuloObsoleto IS NULL)"},
        {"int(int(A) + 1)", "CAST(VAL(CAST(VAL(A) AS INTEGER) + 1) AS INTEGER)"},
        // Quoted text that only looks like the forms above stays as it is.
        {"WHERE X = 'int(Y)' AND Z = 'as [a]'", "WHERE X = 'int(Y)' AND Z = 'as [a]'"},
        {"SELECT PRINT(A), INTERES FROM T", "SELECT PRINT(A), INTERES FROM T"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TraduceConsulta(QString::fromUtf8(c.jet)), QString::fromUtf8(c.sqlite)) << c.jet;
}

TEST(TraduccionSql, PatronesDelTextoEscrito)
{
    // In LIKE the percent sign, the underscore and the escaping backslash itself need a backslash
    // before them: 50% becomes 50\% between the outer percent signs. C++ doubles each backslash
    // once more in these literals.
    struct Caso {
        const char *escrito, *patron;
    } casos[] = {
        {"garcía", "%garcía%"},
        {"50%", "%50\\%%"},
        {"tienda_uno", "%tienda\\_uno%"},
        {"o'hara", "%o'hara%"},
        {"a*b", "%a*b%"},
        {"¿qué?", "%¿qué?%"},
        {"[x]", "%[x]%"},
        {"c:\\dir", "%c:\\\\dir%"},
        {" inicio", "% inicio%"},
    };
    // LiteralPatron must see the typed text before the outer asterisks are added. That is how a*b
    // keeps its own asterisk while the added pair turns into percent signs.
    for (const Caso &c : casos)
        EXPECT_EQ(PatronLike(u'*' + LiteralPatron(QString::fromUtf8(c.escrito)) + u'*'), QString::fromUtf8(c.patron))
            << c.escrito;
    // The system's own wildcards keep their meaning in a pattern it writes.
    EXPECT_EQ(PatronLike(QStringLiteral("A?B*")), QStringLiteral("A_B%"));
}

TEST(ConsultaBusqueda, LeeLasConsultasFijasYPagina)
{
    const auto c = ConsultaBusqueda::DesdeTexto(
        QStringLiteral("SELECT PROVCODIGO as Codigo,PROVNOMBRE as Transportista,PROVLOCALIDAD as Localidad FROM "
                       "ProveedoresTabla WHERE ProvTransportista = '1' ORDER BY PROVNOMBRE"),
        1);
    ASSERT_EQ(c.columnas.size(), 3);
    EXPECT_EQ(c.columnas[1].campo, "PROVNOMBRE");
    EXPECT_EQ(c.columnas[1].titulo, "Transportista");
    EXPECT_EQ(c.tabla, "ProveedoresTabla");
    // Besides tidying aliases and bracketing the condition, Sql() adds rowid to the order. Rows
    // with equal names then have a fixed order, without which two pages could repeat or skip one.
    EXPECT_EQ(c.Sql(), "SELECT PROVCODIGO AS \"Codigo\", PROVNOMBRE AS \"Transportista\", PROVLOCALIDAD AS "
                       "\"Localidad\" FROM ProveedoresTabla WHERE (ProvTransportista = '1') ORDER BY PROVNOMBRE, rowid");
    // The first argument is the offset and the second the page size.
    EXPECT_EQ(c.SqlPagina(200, 100), c.Sql() + " LIMIT 100 OFFSET 200");
    // The count drops columns and order but keeps the condition, so it matches the rows being
    // paged.
    EXPECT_EQ(c.SqlCuenta(), "SELECT COUNT(*) FROM ProveedoresTabla WHERE (ProvTransportista = '1')");

    const auto q = ConsultaBusqueda::DesdeTexto(
        QStringLiteral("SELECT FORMCODIGO AS Codigo, FORMDESCRI as 'Forma de pago' FROM FORMASPAGO ORDER BY FORMDESCRI"),
        1);
    EXPECT_EQ(q.columnas[1].titulo, "Forma de pago");
    EXPECT_TRUE(q.condiciones.isEmpty());
}
