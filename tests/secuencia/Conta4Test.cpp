// Form 115 of a company whose rents' withholding account is emptied, written
// out on a fresh company: refused and declaring nothing without it, and the
// rents the check typed once it is typed back.

#include "secuencia/CasosEscritos.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

// Rents of 1.000,00 and 2.000,00 withhold 190,00 and 380,00 in the first
// quarter: with the account back, one landlord, 3.000,00 and 570,00. The
// second quarter has no rent, and the form declares nothing either way.
TEST(Conta4, ElModelo115SinCuentaDeRetencionesNoDeclaraNada)
{
    const QDate abril(2026, 4, 6);
    const QDate julio(2026, 7, 6);
    CuadranCasos({
        {"dos alquileres del primer trimestre",
         {AlquilerDelLocal({2026, 2, 3}, "100000"), AlquilerDelLocal({2026, 3, 3}, "200000"),
          PasoFijo("modelo 115 sin cuenta de retenciones", abril, {{"trimestre", "1"}}),
          PasoFijo("modelo 115 de un trimestre", abril, {{"trimestre", "1"}}),
          PasoFijo("modelo 115 sin cuenta de retenciones", julio, {{"trimestre", "2"}})},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
    });
}
