// Expense types whose template owes the total on the supplier's own account
// and pays it from the bank in the same entry, written out: made with
// "Nuevo", an expense typed with each, posted again, another expense typed
// with it from the grid's usual step; the entry of each held line by line
// and the books after every step.

#include "secuencia/CasosEscritos.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

const QDate Dia(2026, 3, 2);

Elecciones plantilla(const char *grupo, const char *cortas, bool recargo)
{
    Elecciones e{{"grupo del proveedor", grupo}, {"con recargo", recargo ? "sí" : "no"}};
    for (int f = 1; f <= 6; ++f)
        e.push_back({QStringLiteral("cuenta corta en la fila %1").arg(f), QString::fromLatin1(cortas)});
    return e;
}

Paso gastoPorSuCuenta(const char *grupo, const char *cortas, const char *proveedor, const char *centimos,
                      bool recargo = false)
{
    Elecciones e = plantilla(grupo, cortas, recargo);
    e.push_back({"proveedor", proveedor});
    e.push_back({"su factura", "512"});
    e.push_back({"base en céntimos", centimos});
    return PasoFijo("gasto por la cuenta del proveedor", Dia, e);
}

} // namespace

// 0112 (past the company's 0111) owes through group 400, its accounts typed
// short: 100,00 of 0000000070 posts 628 100,00, 472 21,00, 4000000070 121,00
// to the credit and again to the debit, 572 121,00 to the credit; posted
// again with the rows sorted by type; a second expense of 0000000042 at 10 %
// through the usual grid step; deleting the type is refused while they use
// it. 0112 again through 410, the accounts typed whole, 45,60 of 0000000073:
// 9,58 of VAT, 55,18 owed and paid on 4000000073. With a surcharge line (on
// 4720000052) the row takes "04": 200,00 of 0000000071 posts 42,00 of VAT,
// 10,40 of surcharge, 252,40 owed and paid on 4000000071.
TEST(Gastos3, ElTotalPasaPorLaCuentaDelProveedorYSePagaDelBanco)
{
    CuadranCasos({
        {"por el grupo 400, contabilizado de nuevo y usado en la rejilla",
         {gastoPorSuCuenta("400", "sí", "0000000070", "10000"),
          PasoFijo("contabiliza de nuevo los gastos", Dia, {{"ordena antes", "TIPO"}}),
          PasoFijo("gasto con una operación tecleada", Dia,
                   {{"operación", "0112"},
                    {"proveedor", "0000000042"},
                    {"su factura", "513"},
                    {"operación corta", "no"},
                    {"proveedor corto", "no"},
                    {"base en céntimos", "3000"},
                    {"base en céntimos en negativo", "no"},
                    {"base tecleada otra vez", "no"},
                    {"teclea el IVA", "sí"},
                    {"IVA", "02"},
                    {"operación por la lupa", "no"},
                    {"lo corrige", "no"}}),
          PasoFijo("borra una operación de gasto", Dia, {{"operación", "0112"}})},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Rechazado}},
        {"por el grupo 410, las cuentas enteras",
         {gastoPorSuCuenta("410", "no", "0000000073", "4560")},
         {Resultado::Hecho}},
        {"con recargo, contabilizado de nuevo",
         {gastoPorSuCuenta("400", "sí", "0000000071", "20000", true),
          PasoFijo("contabiliza de nuevo los gastos", Dia, {{"ordena antes", "FECHA"}})},
         {Resultado::Hecho, Resultado::Hecho}},
    });
}

namespace {

Elecciones regulariza(bool rango, int desde, int hasta, const char *fuera, bool facturas, bool cortos)
{
    Elecciones e{{"un rango", rango ? "sí" : "no"},
                 {"fuera de la selección", fuera},
                 {"sobre facturas", facturas ? "sí" : "no"},
                 {"códigos cortos", cortos ? "sí" : "no"}};
    if (rango) {
        e.push_back({"desde el artículo", QString::number(desde)});
        e.push_back({"hasta el artículo", QString::number(hasta)});
    } else {
        e.push_back({"el artículo", QString::number(desde)});
    }
    for (int i = 1; i <= 4; ++i)
        e.push_back({QStringLiteral("descuadre de 000000000%1").arg(i), QString::number(2 * i + 1)});
    return e;
}

// Two of an article invoiced: its first-warehouse row is what that moved.
Paso facturaDeDos(const char *articulo)
{
    return PasoFijo("nueva factura", Dia,
                    {{"cliente", "0000000044"}, {"líneas", "1"}, {"artículo", articulo}, {"cantidad", "2"},
                     {"teclea el precio", "sí"}, {"precio en céntimos", "4725"}, {"con descuento", "no"},
                     {"con descuento general", "no"}});
}

} // namespace

// Articles 1, 2 and 4 invoiced first. Each selected article's row planted
// off by 3, 5 or 7 units, 0000000004's, outside the selection, by 9: the
// wizard on article 2 typed short over delivery notes mends it alone; on the
// range 1 to 3 typed whole over invoices mends 1 and 2 (3 has no row and
// gets none); 0000000004 keeps its planted 9 until the check puts it back.
TEST(Gastos3, LaRegularizacionDeUnaSeleccionSoloArreglaLosElegidos)
{
    CuadranCasos({
        {"un artículo",
         {facturaDeDos("0000000002"), facturaDeDos("0000000004"),
          PasoFijo("regulariza una selección de artículos", Dia, regulariza(false, 1, 1, "0000000004", false, true))},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
        {"un rango, sobre facturas",
         {facturaDeDos("0000000001"), facturaDeDos("0000000002"), facturaDeDos("0000000004"),
          PasoFijo("regulariza una selección de artículos", Dia, regulariza(true, 0, 2, "0000000004", true, false))},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
    });
}
