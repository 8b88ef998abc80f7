// Movement groups made in the office on a session a sale opened: one that
// takes money out, one that puts it in with no account, each read back and
// deleted; and one that puts it in, used at once by F4. The count and the
// closing that follow must find the cash that movement put in. And the
// till's card given warehouse 0002 for one sale, then put back.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

const QDate kDia(2026, 3, 3);

Paso grupoNuevo(const char *codigo, bool sale, const char *descripcion, const char *cuenta,
                const char *centimos = nullptr)
{
    Elecciones fijas = {{"grupo nuevo con un movimiento", centimos ? "sí" : "no"},
                        {"código del grupo nuevo", codigo},
                        {"descripción del grupo nuevo", descripcion},
                        {"cuenta del grupo nuevo", cuenta}};
    if (centimos) {
        fijas.push_back({"céntimos del grupo nuevo", centimos});
        fijas.push_back({"deja el grupo con el tabulador", "no"});
    } else
        fijas.push_back({"grupo nuevo de salida", sale ? "sí" : "no"});
    return PasoFijo("caja: grupo de movimientos nuevo", kDia, fijas);
}

} // namespace

TEST(CajaFicha2, UnGrupoNuevoSeGrabaComoSeTecleoYSeBorraOSeUsa)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    CuadranTrasLaVenta(kDia, {
        {"de salida, borrado", {grupoNuevo("0003", true, "Propinas", "6290000000")},
         "el grupo de movimientos nuevo 0003 «Propinas» cuenta «6290000000» salida"},
        {"de entrada sin cuenta, borrado", {grupoNuevo("0008", false, "Cambio del banco", "")}, "y borrado"},
        // 12,34 in through the new group 0005, posted to its account; 7,50
        // through 0006, which has none.
        {"de entrada, usado en F4", {grupoNuevo("0005", false, "Cobro de una deuda", "5720000002", "1234")},
         "el movimiento nº 1 se graba del grupo 0005; "
         "se asienta: 5700000000 debe 12,34 «Fondo de cambio», 5720000002 haber 12,34 «Fondo de cambio»"},
        {"de entrada sin cuenta, usado en F4", {grupoNuevo("0006", false, "Cambio del banco", "", "750")},
         "se asienta: 5700000000 debe 7,50 «Fondo de cambio», 6290000000 haber 7,50 «Fondo de cambio»"},
    });
}

TEST(CajaFicha2, ConLaFichaEnOtroAlmacenElTicketSacaDeEl)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    // 3 hammers, then 1 manual and 2 hammers: each unit leaves 0002.
    const Paso tresMartillos = PasoFijo("caja: venta desde otro almacén", kDia,
                                        {{"líneas del otro almacén", "1"},
                                         {"artículo del otro almacén", "0000000002"},
                                         {"cantidad del otro almacén", "3"},
                                         {"paga justo", "sí"}});
    const Paso dosLineas = PasoFijo("caja: venta desde otro almacén", kDia,
                                    {{"líneas del otro almacén", "2"},
                                     {"artículo del otro almacén", "0000000003"},
                                     {"cantidad del otro almacén", "1"},
                                     {"artículo del otro almacén", "0000000002"},
                                     {"cantidad del otro almacén", "2"},
                                     {"paga justo", "no"}});
    CuadranTrasLaVenta(kDia, {
        {"tres martillos", {tresMartillos}, "vende del almacén 0002"},
        {"dos líneas, dos veces", {dosLineas, dosLineas}, "(su ficha decía «0001»): 1 × 0000000003, 2 × 0000000002"},
    });
}

// TORVEX gone back to 2026 while the till sells in 2027: the stock the
// ticket takes is in the till's year.
TEST(CajaFicha2, ConTorvexEnElAnioAnteriorElOtroAlmacenEsElDelAnioDeLaCaja)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const QDate dia(2027, 2, 25);
    CuadraHastaElCierre({PasoFijo("cambia de ejercicio", QDate(2027, 2, 10), {{"año", "2026"}}),
                         PasoFijo("caja: venta desde otro almacén", dia,
                                  {{"líneas del otro almacén", "1"},
                                   {"artículo del otro almacén", "0000000002"},
                                   {"cantidad del otro almacén", "5"},
                                   {"toma el saldo propuesto", "no"},
                                   {"saldo de apertura", "73"},
                                   {"paga justo", "sí"}})},
                        dia, "vende del almacén 0002 (su ficha decía «0001»): 5 × 0000000002");
}
