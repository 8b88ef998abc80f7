// A line's cells typed over on the sales screen, written out on a session a
// sale opened: its discount within the seller's 15 %, at it, above it
// (refused, the line back at none, also over a discount it had), cleared;
// its quantity too large, a barcode, or empty (refused, then typed again);
// the price and description she may not change. The ticket is paid, then
// the count and the closing must find what the line was left collecting.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

const QDate kDia(2026, 3, 3);

// 3 glue bottles (12,15) and 2 nails (1,20), or 2 hammers (30,00) alone;
// the cell typed on the first line.
Paso enLaCelda(bool cola, const char *que, const char *bueno = "10", const char *malo = "40", const char *grande = "100000",
               const char *buena = "4", const char *rehusado = "")
{
    Elecciones fijas;
    if (cola)
        fijas = {{"líneas de la celda", "2"}, {"artículo de la celda", "0000000004"}, {"cantidad de la celda", "3"},
                 {"artículo de la celda", "0000000001"}, {"cantidad de la celda", "2"}};
    else
        fijas = {{"líneas de la celda", "1"}, {"artículo de la celda", "0000000002"}, {"cantidad de la celda", "2"}};
    fijas.insert(fijas.end(), {{"en la celda", que}, {"línea de la celda", "0"}, {"descuento admitido", bueno},
                               {"descuento de más", malo}, {"cantidad de más", grande},
                               {"cantidad buena", buena}, {"con tarjeta", "no"}, {"paga justo", "sí"},
                               {"cobro rehusado antes", *rehusado ? "sí" : "no"}, {"cobro rehusado", rehusado},
                               {"con tarjeta el rehusado", QString::fromUtf8(rehusado) == "sin entrega" ? "sí" : "no"},
                               {"céntimos de menos", "1"}});
    return PasoFijo("caja: celda de una línea tecleada", kDia, fijas);
}

} // namespace

TEST(CajaVenta, LoTecleadoEnUnaLineaSeCobraComoLaVendedoraPuede)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    CuadranTrasLaVenta(kDia, {
        // 12,15 less 12,5 %: 10,63125, to 10,63; with the nails, 11,83.
        {"12,5 %", {enLaCelda(true, "descuento admitido", "12,5")}, "en la línea de 0000000004: descuento admitido (12,5 %); la línea cobra 10,63, el ticket 11,83"},
        // At the limit: 30,00 less 15 % is 25,50.
        {"15 %", {enLaCelda(false, "descuento admitido", "15")}, "en la línea de 0000000002: descuento admitido (15 %); la línea cobra 25,50, el ticket 25,50"},
        // A hundredth over: refused, 30,00.
        {"15,01 %", {enLaCelda(false, "descuento de más", "10", "15,01")}, "descuento de más (15,01 %); la línea cobra 30,00, el ticket 30,00"},
        // 10 % taken, then 40 % refused: the line goes back to 12,15, not 10,94.
        {"40 % sobre 10 %", {enLaCelda(true, "descuento de más sobre otro")}, "descuento de más sobre otro (10 %) (40 %); la línea cobra 12,15, el ticket 13,35"},
        {"100 % sobre 15 %", {enLaCelda(false, "descuento de más sobre otro", "15", "100")},
         "descuento de más sobre otro (15 %) (100 %); la línea cobra 30,00, el ticket 30,00"},
        // 10 % taken, then the cell emptied: 12,15.
        {"vaciado", {enLaCelda(true, "descuento vaciado")}, "descuento vaciado (10 %); la línea cobra 12,15, el ticket 13,35"},
        {"precio", {enLaCelda(true, "precio sin permiso")}, "en la línea de 0000000004: precio sin permiso; la línea cobra 12,15, el ticket 13,35"},
        // 100000 glue bottles refused, then 4: 16,20, with the nails 17,40.
        {"cantidad de más", {enLaCelda(true, "cantidad de más")},
         "cantidad de más (100000, luego 4); la línea cobra 16,20, el ticket 17,40"},
        // A barcode in the quantity, then 1,5 bottles: 6,075, to 6,08.
        {"código en la cantidad", {enLaCelda(true, "cantidad de más", "10", "40", "8412345678905", "1,5")},
         "cantidad de más (8412345678905, luego 1,5); la línea cobra 6,08, el ticket 7,28"},
        // The quantity rubbed out, then 1,5 hammers: 22,50.
        {"cantidad vacía", {enLaCelda(false, "cantidad vacía", "10", "40", "100000", "1,5")},
         "cantidad vacía (nada, luego 1,5); la línea cobra 22,50, el ticket 22,50"},
        // F5 first with 25,49 handed over for 25,50, answered No, and Esc; then paid.
        {"entrega corta", {enLaCelda(false, "descuento admitido", "15", "40", "100000", "4", "entrega corta")},
         "la línea cobra 25,50, el ticket 25,50; antes, F5 entrega corta en efectivo"},
        // F5 first by card with nothing handed over, and Esc.
        {"sin entrega", {enLaCelda(true, "descuento vaciado", "10", "40", "100000", "4", "sin entrega")},
         "la línea cobra 12,15, el ticket 13,35; antes, F5 sin entrega con tarjeta"},
        {"descripción", {enLaCelda(false, "descripción sin permiso")}, "en la línea de 0000000002: descripción sin permiso; la línea cobra 30,00, el ticket 30,00"},
    });
}
