/*
 * Tests the account record as it is edited: splitting a code into its levels, saving the levels
 * together with the account, reading, deleting, and searching by title. GuardaCuenta is one unit,
 * so either the level titles and the account are all stored or none is. Missing accounts and unset
 * fields come back as empty optionals, which differ from stored empty texts.
 */
#include "Contabilidad.h"

#include "data/contabilidad/FichaCuenta.h"

using namespace torvex;
using namespace torvex::data;

namespace {

TEST(NivelesDeCuenta, EachLevelTakesItsDigitsWhenShorterThanTheCode)
{
    using D = std::array<int, 8>;
    struct Caso {
        const char *codigo;
        D digitos;
        std::array<const char *, 8> niveles;
    };
    // A level takes its first digits only when their number is above 0 and below the length of the
    // code. With 3 digits "4300" gives "430", while "430" gives nothing, since 3 is not below 3.
    // In the last case the trailing blank does not count, so "430 " behaves as "430".
    const Caso casos[] = {
        {"4300", {1, 2, 3, 0, 0, 0, 0, 0}, {"4", "43", "430", "", "", "", "", ""}},
        {"430", {1, 2, 3, 0, 0, 0, 0, 0}, {"4", "43", "", "", "", "", "", ""}},
        {"4", {1, 2, 3, 0, 0, 0, 0, 0}, {"", "", "", "", "", "", "", ""}},
        {"4300000001", {1, 2, 3, 4, 10, 0, 0, 0}, {"4", "43", "430", "4300", "", "", "", ""}},
        // Each level on its own, whatever the others hold.
        {"4300000001", {0, 3, 2, 0, 0, 0, 0, 5}, {"", "430", "43", "", "", "", "", "43000"}},
        {"430 ", {1, 2, 3, 0, 0, 0, 0, 0}, {"4", "43", "", "", "", "", "", ""}},
    };
    for (const Caso &c : casos) {
        const auto n = NivelesDeCuenta(QString::fromLatin1(c.codigo), c.digitos);
        for (std::size_t k = 0; k < 8; ++k)
            EXPECT_EQ(n[k], QString::fromLatin1(c.niveles[k])) << c.codigo << " level " << k + 1;
    }
}

class FichaCuentaTest : public prueba::ContabilidadTest {};

TEST_F(FichaCuentaTest, StoresTheLevelsThenTheAccountAndReadsItBack)
{
    // "43" is in the chart before the save, so GuardaCuenta has to retitle it, while "4" and "430"
    // have to be added.
    cuenta("43", "Clientes");
    FichaCuenta f;
    f.numcuenta = "4300000001";
    f.titulodelacuenta = "Ferretería Ñandú";
    f.domicilio = "C/ Mayor 1";
    f.cp = "42001";
    f.localidad = "Soria";
    f.nif = "12345678Z";
    f.telefono = "975000000";
    f.fax = "";
    f.tipodeimpuestohabitual = "1";
    f.notas = "Paga a 30 días\nsin recargo";
    GuardaCuenta({{"4", "Acreedores y deudores"}, {"43", "Clientes (retitulada)"}, {"430", ""}}, f);

    EXPECT_EQ(TituloCuenta("4"), "Acreedores y deudores");
    EXPECT_EQ(TituloCuenta("43"), "Clientes (retitulada)");
    // "430" exists with an empty title, whereas "4300" was never stored and gives no value at all.
    // Callers have to tell the two apart.
    EXPECT_EQ(TituloCuenta("430"), "");
    EXPECT_FALSE(TituloCuenta("4300"));
    const auto nivel = LeeCuenta("430");
    ASSERT_TRUE(nivel);
    EXPECT_FALSE(nivel->domicilio) << "a new level account gets only its number and title";

    const auto leida = LeeCuenta("4300000001");
    ASSERT_TRUE(leida);
    EXPECT_EQ(leida->titulodelacuenta, "Ferretería Ñandú");
    EXPECT_EQ(leida->tipodeimpuestohabitual, "1");
    EXPECT_EQ(leida->notas, "Paga a 30 días\nsin recargo");
    EXPECT_EQ(leida->fax, "");
    EXPECT_FALSE(LeeCuenta("4300000002"));

    // A refused field keeps the whole save out, the levels included.
    f.nif = QString(11, '9');
    EXPECT_THROW(GuardaCuenta({{"5", "Cuentas financieras"}}, f), dao::Error);
    EXPECT_FALSE(TituloCuenta("5"));
    EXPECT_EQ(LeeCuenta("4300000001")->nif, "12345678Z");

    EXPECT_TRUE(BorraCuenta("4300000001"));
    EXPECT_FALSE(LeeCuenta("4300000001"));
    EXPECT_TRUE(TituloCuenta("430")) << "its levels stay";
    EXPECT_FALSE(BorraCuenta("4300000001"));
}

TEST_F(FichaCuentaTest, TitlesAreSearchedInSpanishOrder)
{
    // Plain code order would put "Ñandú" after "Oca" and the lower-case "nube" after both. Spanish
    // order ignores the case here and sets Ñ between N and O.
    for (const auto &[n, t] : {std::pair{"1", "Ñandú"}, std::pair{"2", "nube"}, std::pair{"3", "Oca"},
                               std::pair{"4", "alfa"}})
        cuenta(QString::fromLatin1(n), QString::fromUtf8(t));
    BusquedaPorTitulo b;
    // Desde stops at the first title not before "N", so "alfa" is passed over, and Siguiente
    // returns false after the last title. With "zz" no title is left and Desde itself returns
    // false.
    ASSERT_TRUE(b.Desde("N"));
    QStringList vistos{b.Titulo()};
    while (b.Siguiente())
        vistos << b.Titulo();
    EXPECT_EQ(vistos, (QStringList{"nube", "Ñandú", "Oca"}));
    EXPECT_FALSE(b.Desde("zz"));
    // A search by number after it finds the account again.
    EXPECT_EQ(TituloCuenta("3"), "Oca");
}

} // namespace
