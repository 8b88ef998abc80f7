/*
 * Checks the settings grid of a company row by row: each row number leads to a default text, a
 * caption, a list of choices and an input mask. The first two tests pin those lookups for chosen
 * rows. The others cover the helpers that work on the texts: the widest account length found in
 * the rows, a short code turned into its full list entry, and the number a text starts with.
 */
#include "data/companias/AjustesEmpresa.h"

#include <gtest/gtest.h>

using namespace torvex::data::ajustes;

TEST(AjustesEmpresa, DefaultsOfANewCompany)
{
    struct Caso {
        int fila;
        int longitud;
        std::optional<QString> esperado;
    };
    // Rows 54 and 55 fill a four-digit account with zeros up to the width: 6311 at width 10 gives
    // 6311000000, at width 4 stays 6311, and a width below 4 gives no default. An empty text, as
    // in rows 7 and 50, is a default and differs from nullopt.
    const Caso casos[] = {
        {1, 10, QString("0001 Contado")},  {2, 10, QString("01")},         {10, 10, QString("EUR Euros")},
        {23, 10, QString("0001 Almacén principal")}, {29, 10, QString("02 Precio ultima compra.")},
        {49, 10, QString("10")},           {50, 10, QString("")},          {53, 10, QString("No")},
        {54, 10, QString("6311000000")},   {55, 10, QString("6312000000")}, {54, 4, QString("6311")},
        {55, 3, std::nullopt},             {54, 0, std::nullopt},          {59, 10, std::nullopt},
        {60, 10, std::nullopt},            {61, 10, QString("84")},        {63, 10, QString("No")},
        {64, 10, std::nullopt},            {65, 10, QString("Com2")},      {70, 10, QString("Ninguna")},
        {72, 10, std::nullopt},            {80, 10, std::nullopt},         {0, 10, std::nullopt},
        {7, 10, QString("")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Defecto(c.fila, c.longitud), c.esperado) << "row " << c.fila << " width " << c.longitud;
    EXPECT_EQ(Captions().size(), FilasFa);
    EXPECT_TRUE(EsSeccion(60));
    EXPECT_EQ(Captions()[60], "!Cód. Barras");
}

TEST(AjustesEmpresa, ListsAndMasksFollowTheRow)
{
    EXPECT_EQ(ListaFija(11), "01|02|03|04|05");
    EXPECT_EQ(ListaFija(44), "  |01|02|03|04|05|06|07|08|09|10|11|12");
    EXPECT_EQ(TipoLista(1), Lista::FormasPago);
    EXPECT_EQ(TipoLista(28), Lista::Almacenes);
    EXPECT_EQ(TipoLista(54), Lista::Ninguna);
    EXPECT_EQ(MascaraDe(3), Mascara::Pon);
    // Leaving a masked row for an account row leaves no mask behind.
    EXPECT_EQ(MascaraDe(54), Mascara::Quita);
    EXPECT_EQ(MascaraDe(56), Mascara::Quita);
    EXPECT_EQ(MascaraDe(8), Mascara::Mantiene);
}

TEST(AjustesEmpresa, AccountWidthAndCodeExpansion)
{
    QStringList filas(FilasFa);
    // These land in rows 44 to 51, so the 10 in row 49 is the largest and the blank rows don't
    // disturb it.
    const QStringList digitos = {"01", "02", "03", "04", "07", "10", "", ""};
    for (int i = 0; i < 8; ++i)
        filas[44 + i] = digitos[i];
    filas[52] = "12"; // the first month takes no part
    EXPECT_EQ(Maxima(filas), 10);
    EXPECT_EQ(Maxima(QStringList(FilasFa)), 0);

    struct Caso {
        const char *texto;
        const char *lista;
        const char *esperado;
    };
    const Caso casos[] = {
        {"EUR", "PTS Pesetas|EUR Euros", "EUR Euros"},
        {"PTS", "PTS Pesetas|EUR Euros", "PTS Pesetas"},
        {"02", "|01 Precio medio de coste.|02 Precio ultima compra.", "02 Precio ultima compra."},
        {"0001", "0001 Contado|0002 Giro|", "0001 Contado"},
        {"Sí", "Sí|No", "Sí"},
        {"XYZ", "Sí|No", "XYZ"},
        {"01", "", "01"},
    };
    // An entry matches by its leading code; a text with no match, or an empty list, comes back as
    // it was.
    for (const Caso &c : casos)
        EXPECT_EQ(ExpandeEnLista(QString::fromUtf8(c.texto), QString::fromUtf8(c.lista)), QString::fromUtf8(c.esperado));
}

// A setting's leading number, the rest of its text left aside.
TEST(AjustesEmpresa, NumeroInicialLeeLaCifraDelPrincipio)
{
    // Comma and point both serve as decimal mark, and a second mark ends the number: +7.25.1 reads
    // 7.25. A digit must come before the mark, so ",5" reads 0. The literal with the no-break
    // space is split because the 5 would otherwise be taken into the hex escape.
    const struct {
        const char *texto;
        double numero;
    } casos[] = {
        {"12 meses", 12},  {" \t-3,5x", -3.5}, {"+7.25.1", 7.25}, {"4,", 4},     {"0000012", 12},
        {"", 0},           {"abc 5", 0},       {"-", 0},          {",5", 0},     {"\xc2\xa0" "5", 0},
        {"12345678901234567890", 12345678901234567890.0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(NumeroInicial(QString::fromUtf8(c.texto)), c.numero) << c.texto;
}
