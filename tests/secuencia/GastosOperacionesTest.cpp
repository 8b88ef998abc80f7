// The office's own expense types written out: made in their window or from
// the expenses grid, changed, deleted or refused for deletion while expenses
// use them, and expenses typed with them; the stored types, invoices and
// entries held after each step to what the check typed.

#include "secuencia/CasosEscritos.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

const QDate Dia(2026, 3, 2);

// An expense of the adviser 0000000071 with type `operacion`, typed short,
// of base `centimos` (negative: a credit note), the VAT as the type gives it
// unless `iva` is given, its withholding typed over when `retencion`;
// `corrige` a new base saved over it afterwards.
Paso gasto(const char *operacion, const char *centimos, bool negativo, const char *iva = nullptr,
           const char *corrige = nullptr, bool retencion = false)
{
    Elecciones e{{"operación", operacion},
                 {"proveedor", "0000000071"},
                 {"su factura", "345"},
                 {"operación corta", "sí"},
                 {"proveedor corto", "sí"},
                 {"base en céntimos", centimos},
                 {"base en céntimos en negativo", negativo ? "sí" : "no"},
                 {"base tecleada otra vez", "no"},
                 {"teclea el IVA", iva ? "sí" : "no"},
                 {"teclea la retención", retencion ? "sí" : "no"},
                 {"operación por la lupa", "no"},
                 {"lo corrige", corrige ? "sí" : "no"}};
    if (iva)
        e.push_back({"IVA", iva});
    if (corrige) {
        e.push_back({"base nueva en céntimos", corrige});
        e.push_back({"base nueva en céntimos en negativo", "no"});
    }
    return PasoFijo("gasto con una operación tecleada", Dia, e);
}

} // namespace

// A withholding type made with "Nuevo" (0112, past 0111) has a credit note
// of -123,45 typed with it: the row takes 21 % and 15 % from its template,
// corrected to 200,00 in its
// place. Deleting the type is refused while the expense uses it; its base's
// account changed, the expense posted again (the rows sorted by supplier
// first) moves its base there; its description changed, a second expense at
// 10 % with its withholding typed over, both posted again. A type without
// VAT created from the grid (0250) has an expense; a second, its type chosen
// in the lookup and its base typed over as -88,88, is taken back into the
// entry row and deleted from there; the type is given a VAT line. One with VAT
// (0251) that nothing uses loses it and is deleted.
TEST(GastosOperaciones, LasOperacionesPropiasSeGuardanYSusGastosSeAsientanPorEllas)
{
    CuadranCasos({
        {"operación con retención, gastos y borrado negado",
         {PasoFijo("operación de gasto nueva", Dia,
                   {{"clase", "retención"},
                    {"desde la rejilla", "no"},
                    {"deja una fila libre", "sí"},
                    {"concepto de la base", "sí"},
                    {"cuenta corta de Base", "sí"},
                    {"cuenta corta de Cta_IVA", "no"},
                    {"cuenta corta de Cta_IRPF", "sí"},
                    {"cuenta corta de Total", "sí"}}),
          gasto("0112", "12345", true, nullptr, "20000"),
          PasoFijo("borra una operación de gasto", Dia, {{"operación", "0112"}}),
          PasoFijo("cambia una operación de gasto", Dia,
                   {{"operación", "0112"}, {"cambio", "cuenta de la base"}, {"código corto", "no"}}),
          PasoFijo("contabiliza de nuevo los gastos", Dia, {{"ordena antes", "PROVEE"}}),
          PasoFijo("cambia una operación de gasto", Dia,
                   {{"operación", "0112"}, {"cambio", "descripción"}, {"código corto", "sí"}}),
          gasto("0112", "5000", false, "02", nullptr, true),
          PasoFijo("contabiliza de nuevo los gastos", Dia, {{"ordena antes", "FECHA"}})},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Rechazado, Resultado::Hecho, Resultado::Hecho,
          Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
        {"operación sin IVA desde la rejilla, cambiada y borrada",
         {PasoFijo("operación de gasto nueva", Dia,
                   {{"clase", "sin IVA"},
                    {"desde la rejilla", "sí"},
                    {"código", "250"},
                    {"deja una fila libre", "no"},
                    {"concepto de la base", "no"},
                    {"cuenta corta de Base", "sí"},
                    {"cuenta corta de Total", "no"}}),
          gasto("0250", "4000", false),
          PasoFijo("gasto con una operación tecleada", Dia,
                   {{"operación", "0250"},
                    {"proveedor", "0000000070"},
                    {"su factura", "346"},
                    {"operación por la lupa", "sí"},
                    {"proveedor corto", "no"},
                    {"base en céntimos", "7777"},
                    {"base en céntimos en negativo", "no"},
                    {"base tecleada otra vez", "sí"},
                    {"base corregida en céntimos", "8888"},
                    {"base corregida en céntimos en negativo", "sí"},
                    {"lo corrige", "no"}}),
          PasoFijo("borra un gasto tomado en la fila de entrada", Dia, {{"gasto", "2"}}),
          PasoFijo("cambia una operación de gasto", Dia,
                   {{"operación", "0250"}, {"cambio", "añade el IVA"}, {"código corto", "no"},
                    {"cuenta corta de Cta_IVA", "sí"}}),
          PasoFijo("operación de gasto nueva", Dia,
                   {{"clase", "IVA"},
                    {"desde la rejilla", "no"},
                    {"deja una fila libre", "no"},
                    {"concepto de la base", "no"},
                    {"cuenta corta de Base", "no"},
                    {"cuenta corta de Cta_IVA", "sí"},
                    {"cuenta corta de Total", "sí"}}),
          PasoFijo("cambia una operación de gasto", Dia,
                   {{"operación", "0251"}, {"cambio", "quita el IVA"}, {"código corto", "sí"}}),
          PasoFijo("borra una operación de gasto", Dia, {{"operación", "0251"}})},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho,
          Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
    });
}
