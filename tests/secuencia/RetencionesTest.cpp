// The rents' withholding returns written out: forms 115 and 180 worked out,
// saved and printed on a fresh company, each window's boxes, stored rows and
// paper held to the rents the check typed.

#include "secuencia/CasosEscritos.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

// Rents of 1.000,00 and 2.000,00 withhold 190,00 and 380,00: the first
// quarter declares one landlord, 3.000,00 and 570,00 (the paper 3000 and
// 570), the second nothing; the year's summary the same landlord with those
// figures. A company with no rent declares nothing in either.
TEST(Retenciones, LosModelos115Y180DeclaranLoQueRetienenLosAlquileres)
{
    const QDate abril(2026, 4, 6);
    const QDate julio(2026, 7, 6);
    CuadranCasos({
        {"dos alquileres del primer trimestre",
         {AlquilerDelLocal({2026, 2, 3}, "100000"), AlquilerDelLocal({2026, 3, 3}, "200000"),
          PasoFijo("modelo 115 de un trimestre", abril, {{"trimestre", "1"}}),
          PasoFijo("modelo 115 de un trimestre", julio, {{"trimestre", "2"}}),
          PasoFijo("modelo 180 del año", julio, {})},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
        {"ningún alquiler",
         {PasoFijo("modelo 115 de un trimestre", abril, {{"trimestre", "1"}}),
          PasoFijo("modelo 180 del año", abril, {})},
         {Resultado::Hecho, Resultado::Hecho}},
    });
}
