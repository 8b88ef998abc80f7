#include "data/empresa/ExpandeCodigo.h"
#include "platform/core/Sesion.h"

#include <gtest/gtest.h>

using torvex::data::EXPANDECODIGO;

TEST(ExpandeCodigo, CasosPorAnchoDeCuenta)
{
    struct Caso {
        int ancho;
        const char *codigo;
        const char *esperado;
    } casos[] = {
        {3, "4*5", "405"},        {3, "4*", "400"},          {3, "*1", "001"},
        {3, "*", "000"},          {3, "45", "45"},           {3, "", ""},
        {3, "4*5*", "45*"},       {3, "4*05", "405"},        {3, "12*34", ""},
        {10, "43*5", "4300000005"}, {10, "4300000005", "4300000005"}, {10, "430*", "4300000000"},
        {10, "*4300", "0000004300"}, {10, "43 *5", "43 0000005"}, {10, "12345678901", "12345678901"},
        {10, "1234567890*", "1234567890"}, {10, "12345678901*", ""},  {0, "*", ""},              {0, "4*", ""},
        {0, "12", "12"},
    };
    for (const Caso &c : casos) {
        torvex::sesion().DigitosCuenta = c.ancho;
        EXPECT_EQ(EXPANDECODIGO(QString::fromUtf8(c.codigo)), QString::fromUtf8(c.esperado))
            << "ancho " << c.ancho << " código '" << c.codigo << "'";
    }
}

TEST(ExpandeCodigo, NoCambiaElTextoRecibido)
{
    torvex::sesion().DigitosCuenta = 6;
    const QString tecleado = "4*1";
    EXPECT_EQ(EXPANDECODIGO(tecleado), "400001");
    EXPECT_EQ(tecleado, "4*1");
}
