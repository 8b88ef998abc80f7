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

// A rent's line typed over with an article bought at 3,84 still withholds
// at the landlord's rate (the rate is the supplier's, not the article's):
// 0,73 of 3,84. Form 115 of the second quarter and form 180 both declare
// one landlord, 3,84 and 0,73; on paper the rent prints 3 and the
// withholding, under a euro, no figure, on the cover and on the landlord's
// inner sheet alike, whose totals line reads 3 and 0.
TEST(Retenciones, UnaRetencionDeMenosDeUnEuroSaleEnBlancoEnElModelo180)
{
    const QDate agosto(2026, 8, 18);
    CuadranCasos({
        {"el alquiler cambiado a un artículo de 3,84",
         {PasoFijo("nuevo pedido de compra", {2026, 4, 14},
                   {{"proveedor", "0000000073"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "5"},
                    {"precio en céntimos", "450"}, {"con descuento", "sí"}, {"descuento", "15"},
                    {"en el almacén 0002", "sí"}}),
          PasoFijo("procesa pedido de compra a factura", {2026, 4, 18}, {{"número", "1"}}),
          AlquilerDelLocal({2026, 5, 25}, "79034"),
          PasoFijo("cambia factura de compra", {2026, 8, 1},
                   {{"número", "2"}, {"fila", "1"}, {"cambio", "artículo"}, {"artículo", "0000000001"},
                    {"filas de más al grabar", "0"}}),
          PasoFijo("modelo 115 de un trimestre", agosto, {{"trimestre", "2"}}),
          PasoFijo("modelo 180 del año", agosto, {})},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho,
          Resultado::Hecho}},
    });
}
