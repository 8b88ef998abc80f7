// Form 115 handed to the tax agency's form program, written out: the
// record of a quarter with rents, paid in cash or by the bank, read back as
// stored, complementary, and deleted after, each held to the rents the
// check typed; and form 180's cover as typed, stored and printed.

#include "secuencia/CasosEscritos.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

Paso alFichero(const QDate &dia, const char *trimestre, const char *pago, const char *borra,
               const char *releido = nullptr, const char *deducido = nullptr)
{
    Elecciones e{{"trimestre", trimestre}, {"pago", pago}};
    if (releido)
        e.push_back({"releído del grabado", releido});
    e.push_back({"borra el grabado", borra});
    if (deducido)
        e.insert(e.end(), {{"complementaria", "sí"}, {"número de la anterior", "1234567"}, {"deducido en céntimos", deducido}});
    return PasoFijo("modelo 115 al fichero de la Agencia Tributaria", dia, e);
}

} // namespace

// Rents of 1.000,00 and 2.000,00 withhold 190,00 and 380,00: the first
// quarter's record says one landlord, 0000000300000 of rent and
// 0000000057000 withheld and paid, "X " for cash, "20 ABRIL" of the year;
// by the bank, " X" and the account 2085 0100 51 0123456789; the fourth
// quarter's date is January of the next year. A quarter deleted after is
// stored no more; one with no rent files zeros. A complementary return of
// the first quarter names 1151234567000 and deducts 100,00 (total and
// payment 470,00) or 600,00 (total N000000003000, payment 30,00).
TEST(Modelo115Fichero, ElFicheroDeclaraLoQueRetienenLosAlquileres)
{
    CuadranCasos({
        {"dos alquileres en efectivo, luego borrado",
         {AlquilerDelLocal({2026, 2, 3}, "100000"), AlquilerDelLocal({2026, 3, 3}, "200000"),
          alFichero({2026, 4, 6}, "1", "efectivo", "sí"),
          PasoFijo("modelo 115 de un trimestre", {2026, 4, 7}, {{"trimestre", "1"}})},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
        {"releído del grabado, por el banco",
         {AlquilerDelLocal({2026, 4, 2}, "150000"), alFichero({2026, 5, 6}, "2", "adeudo en cuenta", "no", "sí")},
         {Resultado::Hecho, Resultado::Hecho}},
        {"el cuarto trimestre sin forma de pago marcada",
         {AlquilerDelLocal({2026, 10, 2}, "100000"), alFichero({2026, 12, 10}, "4", "sin marcar", "no", "no")},
         {Resultado::Hecho, Resultado::Hecho}},
        {"ningún alquiler", {alFichero({2026, 4, 6}, "1", "efectivo", "no")}, {Resultado::Hecho}},
        {"complementarias a ingresar y a devolver",
         {AlquilerDelLocal({2026, 2, 3}, "100000"), AlquilerDelLocal({2026, 3, 3}, "200000"),
          alFichero({2026, 4, 6}, "1", "efectivo", "no", nullptr, "10000"),
          alFichero({2026, 4, 7}, "1", "adeudo en cuenta", "no", "no", "60000")},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
    });
}

// The summary's cover, complementary of 1801234567, with 1.234,56 in kind
// and 234,99 on account: stored so twice, and printed "X 1801234567" and
// "1234 234"; not complementary, with nothing in kind, it prints neither.
TEST(Modelo115Fichero, LaCaratulaDel180GuardaEImprimeLoTecleado)
{
    CuadranCasos({
        {"complementaria con rentas no dinerarias",
         {PasoFijo("carátula del modelo 180", {2026, 4, 6},
                   {{"complementaria", "sí"},
                    {"declaración anterior", "1234567"},
                    {"no dinerario en céntimos", "123456"},
                    {"a cuenta en céntimos", "23499"}})},
         {Resultado::Hecho}},
        {"sin nada no dinerario, tras el resumen del año",
         {PasoFijo("modelo 180 del año", {2026, 4, 6}, {}),
          PasoFijo("carátula del modelo 180", {2026, 4, 7},
                   {{"complementaria", "no"},
                    {"declaración anterior", "1000000"},
                    {"no dinerario en céntimos", "0"},
                    {"a cuenta en céntimos", "0"}}),
          PasoFijo("modelo 180 del año", {2026, 4, 8}, {})},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
    });
}
