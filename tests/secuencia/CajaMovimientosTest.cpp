// F4 on a session a sale opened (50,00 and a manual): in and out,
// in cash and by card, with a concept and without, and with no amount
// (refused); a ticket paid short, answered Yes. The count and the closing
// that follow must find the cash each left.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

const QDate kDia(2026, 3, 3);

Paso movimiento(bool sale, bool tarjeta, bool sinConcepto, const char *centimos, const char *rehusado = nullptr,
               bool sinGrupo = false)
{
    Elecciones fijas = {{"sale del cajón", sale ? "sí" : "no"},
                        {"movimiento con tarjeta", tarjeta ? "sí" : "no"},
                        {"sin concepto", sinConcepto ? "sí" : "no"},
                        {"céntimos del movimiento", centimos},
                        {"importe que no mueve nada", rehusado ? "sí" : "no"},
                        {"deja el grupo con el tabulador", "no"}};
    if (rehusado)
        fijas.push_back({"importe rehusado", rehusado});
    else
        fijas.push_back({"grupo que no existe", sinGrupo ? "sí" : "no"});
    return PasoFijo("caja: movimiento de un grupo", kDia, fijas);
}

// 2 hammers (15,00 each at the till), that many cents short.
Paso entregaCorta(bool tarjeta, const char *menos)
{
    return PasoFijo("caja: cobro con entrega corta", kDia,
                    {{"líneas de la entrega corta", "1"},
                     {"artículo de la entrega corta", "0000000002"},
                     {"cantidad de la entrega corta", "2"},
                     {"entrega corta con tarjeta", tarjeta ? "sí" : "no"},
                     {"céntimos que faltan", menos}});
}

} // namespace

TEST(CajaMovimientos, CadaMovimientoSeAsientaYSeCuentaComoSeTecleo)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    CuadranTrasLaVenta(kDia, {
        // 12,34 in: cash against the group with no account of its own.
        {"entra en efectivo", {movimiento(false, false, false, "1234")},
         "se asienta: 5700000000 debe 12,34 «Fondo de la tienda», 6290000000 haber 12,34 «Fondo de la tienda»"},
        // 7,50 out, no concept: posted under the movement's number.
        {"sale sin concepto", {movimiento(true, false, true, "750")},
         "se asienta: 6290000000 debe 7,50 «Movimiento de caja nº 1», 5700000000 haber 7,50 «Movimiento de caja nº 1»"},
        // By card, in or out: nothing posted.
        {"entra con tarjeta", {movimiento(false, true, false, "2000")}, "el movimiento nº 1 se asienta: nada"},
        {"sale con tarjeta", {movimiento(true, true, false, "3000")}, "el movimiento nº 1 se asienta: nada"},
        // 30,00 paid with 29,99 in cash, and with 10,00 by card.
        {"corta en efectivo", {entregaCorta(false, "1")}, "entrega 29,99 de 30,00"},
        {"corta con tarjeta", {entregaCorta(true, "2000")}, "entrega 10,00 de 30,00"},
    });
    // The group that takes money out given 6280000000 in the office first.
    const Paso cuenta = PasoFijo("cuenta de un grupo de movimientos", kDia,
                                 {{"grupo", "0002"}, {"cuenta", "6280000000"}, {"grupo corto", "no"}, {"cuenta corta", "no"}});
    CuadraHastaElCierre({VentaDeUnManual(kDia), cuenta, movimiento(true, false, false, "750")}, kDia,
                        "se asienta: 6280000000 debe 7,50 «Compra de sellos», 5700000000 haber 7,50 «Compra de sellos»");
}

TEST(CajaMovimientos, UnMovimientoSinImporteOSinGrupoSeRehusa)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    // No amount, 0, or group 9 (the company has 1 and 2).
    for (const char *rehusado : {"", "0", "grupo"}) {
        SCOPED_TRACE(rehusado);
        const bool sinGrupo = QByteArray(rehusado) == "grupo";
        const Informe i = Ejecuta({VentaDeUnManual(kDia),
                                   movimiento(*rehusado != 0, false, false, "500", sinGrupo ? nullptr : rehusado, sinGrupo),
                                   PasoFijo("caja: arqueo", kDia, {{"cuadra", "sí"}})});
        const QString relato = i.relato.join(u'\n');
        EXPECT_TRUE(i.bien) << relato.toStdString() << "\n" << i.comprobacion.toStdString() << ": " << i.fallo.toStdString();
        EXPECT_EQ(i.resultados, (std::vector<Resultado>{Resultado::Hecho, Resultado::Rechazado, Resultado::Hecho}))
            << relato.toStdString();
    }
}

// TORVEX left in 2026 while the till works in 2027: the movement goes into
// 2027's journal as its first entry, numbered as 2026's first (the invoice's),
// and is no less the movement's own for that.
TEST(CajaMovimientos, ConTorvexEnElAnioAnteriorElMovimientoSeAsientaEnElDeLaCaja)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const QDate dia(2027, 1, 6);
    Paso sale = movimiento(true, false, false, "2127");
    sale.dia = dia;
    sale.fijas.insert(sale.fijas.begin(), {{"toma el saldo propuesto", "no"}, {"saldo de apertura", "40"}});
    CuadraHastaElCierre({FacturaDeDosMartillos({2026, 12, 10}),
                         PasoFijo("cambia de ejercicio", {2027, 1, 4}, {{"año", "2027"}}),
                         PasoFijo("cambia de ejercicio", {2027, 1, 5}, {{"año", "2026"}}), sale},
                        dia,
                        "el movimiento nº 1 se asienta: 6290000000 debe 21,27 «Compra de sellos», "
                        "5700000000 haber 21,27 «Compra de sellos»");
}
