// A ticket invoiced and given back whole, on a session a manual's sale
// opened: by F12 to a named customer (paid in cash, or by card and refunded
// in cash) or to the till's own (by card, refunded to the card), or by the
// session's closing.
// The invoice and its receipts stay; the return is credited as it must be,
// and the closing then invoices it.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

const QDate kDia(2026, 3, 3);

Paso devuelto(const char *cliente, bool tarjeta, bool enEfectivo, const char *articulo, const char *cantidad,
              bool alCierre = false)
{
    Elecciones e{{"facturado en", alCierre ? "el cierre" : "F12"}};
    if (!alCierre)
        e.emplace_back("a nombre de un cliente", *cliente ? "sí" : "no");
    if (*cliente)
        e.emplace_back("cliente", cliente);
    e.emplace_back("con tarjeta", tarjeta ? "sí" : "no");
    if (tarjeta)
        e.emplace_back("devuelto en efectivo", enEfectivo ? "sí" : "no");
    for (const auto &[que, valor] : Elecciones{{"líneas", "1"}, {"artículo", articulo}, {"cantidad", cantidad},
                                                {"con descuento", "no"}, {"paga justo", "sí"}})
        e.emplace_back(que, valor);
    return PasoFijo("caja: devuelve un ticket facturado", kDia, e);
}

} // namespace

TEST(CajaDevolucion, ElTicketFacturadoSeDevuelveSinTocarSuFactura)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    struct Caso {
        const char *que;
        Paso paso;
        const char *dicho;
    };
    const std::vector<Caso> casos{
        {"a Ferretería Sol, en efectivo", devuelto("0000000042", false, false, "0000000002", "2"),
         "abono a Ferretería Sol (factura"},
        {"a Ferretería Sol, con tarjeta y devuelto en efectivo", devuelto("0000000042", true, true, "0000000004", "3"),
         "abono a Ferretería Sol (factura"},
        {"al cliente de la caja, con tarjeta y devuelto a ella", devuelto("", true, false, "0000000003", "1"),
         "Devolución del ticket nº 2: total"},
        {"al cierre, en efectivo", devuelto("", false, false, "0000000002", "2", true),
         "el cliente devuelve el ticket 2, de la factura 00/1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        CuadraHastaElCierre({VentaDeUnManual(kDia), c.paso}, kDia, c.dicho);
    }
}

namespace {

Paso martillosComprados(const char *cantidad)
{
    return PasoFijo("nuevo albarán de compra", {2026, 3, 2},
                    {{"proveedor", "0000000073"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", cantidad},
                     {"precio en céntimos", "700"}, {"con descuento", "no"}});
}

Paso martillosConAviso(bool deMas, const char *cuantos)
{
    return PasoFijo("caja: aviso de stock", kDia,
                    {{"artículo del aviso", "0000000002"},
                     {"más de lo que hay", deMas ? "sí" : "no"},
                     {deMas ? "de más" : "dentro de lo que hay", cuantos},
                     {"paga justo", "sí"}});
}

} // namespace

// The till's card set to warn of short stock, hammers sold at the till:
// none in stock, 2 past the 10 bought, or 4 of them. Only past the stock
// is the warning shown (its figures checked by the step); the line is kept
// as typed, paid, and the card set back.
TEST(CajaDevolucion, LaCajaAvisaSoloDeLoQueNoHay)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    struct Caso {
        const char *que;
        std::vector<Paso> pasos;
        const char *dicho;
    };
    const std::vector<Caso> casos{
        {"sin stock, 2", {martillosConAviso(true, "2")}, "2 × 0000000002, con 0 en stock; abre la caja"},
        {"10 comprados, 12", {martillosComprados("10"), martillosConAviso(true, "2")}, "12 × 0000000002, con 10 en stock"},
        {"10 comprados, 4", {martillosComprados("10"), martillosConAviso(false, "4")}, "no avisa"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        CuadraHastaElCierre(c.pasos, kDia, c.dicho);
    }
}

// A session of last year left open: the sale of the new year is refused,
// while the card was still saved ticked and set back, which the step counts
// as done (a refused step may change nothing).
TEST(CajaDevolucion, ElAvisoEnUnaCajaDeOtroAnoGuardaLaFichaAunqueNoVenda)
{
    CuadranCasos({{"sesión de 2026 abierta, venta en 2027",
                   {PasoFijo("caja: movimiento de caja", {2026, 12, 19},
                             {{"sale de la caja", "no"},
                              {"importe en céntimos", "1448"},
                              {"toma el saldo propuesto", "no"},
                              {"saldo de apertura", "173"},
                              {"deja el grupo con el tabulador", "no"}}),
                    PasoFijo("caja: aviso de stock", {2027, 3, 3},
                             {{"artículo del aviso", "0000000002"},
                              {"de más", "2"},
                              {"paga justo", "no"},
                              {"elige la forma con el tabulador", "sí"},
                              {"deja la entrega con el tabulador", "no"}})},
                   {Resultado::Hecho, Resultado::Hecho}}});
}
