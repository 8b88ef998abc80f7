// An expense of a type whose template has no line for an amount of it: its
// VAT corrected is refused before anything is stored, and posting every
// expense again afterwards still posts it as it was saved; the same
// correction on a type that posts VAT is saved.

#include "secuencia/CasosEscritos.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

const QDate Dia(2026, 3, 2);

// A type of the office's own of that class (VAT or none), made from the
// grid with code 250, and an expense of 40,00 of the adviser 0000000071.
std::vector<Paso> tipoYGasto(const char *clase)
{
    return {PasoFijo("operación de gasto nueva", Dia,
                     {{"clase", clase},
                      {"desde la rejilla", "sí"},
                      {"código", "250"},
                      {"deja una fila libre", "no"},
                      {"concepto de la base", "no"},
                      {"cuenta corta de Base", "sí"},
                      {"cuenta corta de Cta_IVA", "sí"},
                      {"cuenta corta de Total", "no"}}),
            PasoFijo("gasto con una operación tecleada", Dia,
                     {{"operación", "0250"},
                      {"proveedor", "0000000071"},
                      {"su factura", "345"},
                      {"operación corta", "sí"},
                      {"proveedor corto", "no"},
                      {"base en céntimos", "4000"},
                      {"base en céntimos en negativo", "no"},
                      {"base tecleada otra vez", "no"},
                      {"teclea el IVA", "no"},
                      {"teclea la retención", "no"},
                      {"operación por la lupa", "no"},
                      {"lo corrige", "no"}})};
}

std::vector<Paso> conCorreccion(const char *clase)
{
    std::vector<Paso> p = tipoYGasto(clase);
    p.push_back(PasoFijo("corrige un gasto", Dia, {{"gasto", "1"}, {"corrige", "IVA"}, {"IVA", "02"}}));
    p.push_back(PasoFijo("contabiliza de nuevo los gastos", Dia, {{"ordena antes", ""}}));
    return p;
}

} // namespace

TEST(GastoQueNoCuadra, ElIvaCorregidoDeUnaOperacionSinIvaSeNiega)
{
    using R = Resultado;
    CuadranCasos({
        {"operación sin IVA: el IVA corregido se niega y el gasto sigue como estaba",
         conCorreccion("sin IVA"),
         {R::Hecho, R::Hecho, R::Rechazado, R::Hecho}},
        {"operación con IVA: el IVA corregido se graba",
         conCorreccion("IVA"),
         {R::Hecho, R::Hecho, R::Hecho, R::Hecho}},
    });
}
