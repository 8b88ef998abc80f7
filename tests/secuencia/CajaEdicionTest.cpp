// The ticket put right at the till and the promotions sold, written out on a
// session a sale opened (the manual of ticket 1): a line deleted or kept, a
// quantity typed over, a unit taken off, the ticket deleted with F3, a
// pending ticket changed, the exit with a ticket on the screen, the keys a
// paid ticket refuses; a promotion's sale paid, given back, and its gift;
// then the count and the closing, which must find only what stayed sold.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

// Drives the till through tickets that are corrected, left pending, abandoned or sold on
// promotion, and checks the cash day still balances afterwards. The helpers only build a Paso with
// its answers fixed; nothing runs until a test hands its table of cases to CuadranTrasLaVenta,
// each case being a label, the steps in order and a phrase expected of it. The opening sale is
// ticket 1, so the ticket a case makes is number 2, and later steps name it by that number. The
// tests share the global session state, so each one puts it back.
const QDate kDia(2026, 3, 3);

// Two lines, 3 nails (0,60) and 2 glue bottles (4,05), and a correction on one.
Paso corregido(const char *arreglo, const char *linea, const char *nueva = "1")
{
    // The repeated keys are told apart by their order: each article is followed by its own
    // quantity, nails first and glue second. The corrected line counts from 0, so "0" is the nails
    // and "1" the glue. Untouched, the ticket comes to 1,80 + 8,10 = 9,90. The new quantity is
    // handed over for every correction, but only the case that types over a quantity gives its
    // own.
    return PasoFijo("caja: ticket corregido", kDia,
                    {{"líneas corregidas", "2"}, {"artículo corregidas", "0000000001"}, {"cantidad corregidas", "3"},
                     {"artículo corregidas", "0000000004"}, {"cantidad corregidas", "2"}, {"corrección", arreglo},
                     {"línea corregida", linea}, {"cantidad nueva", nueva}, {"con tarjeta", "no"}, {"paga justo", "sí"}});
}

// 2 hammers (15,00) left pending as ticket 2.
Paso pendienteDeDosMartillos()
{
    // No payment is fixed here, since the ticket stays unpaid; a later step has to collect it by
    // its number.
    return PasoFijo("caja: ticket pendiente", kDia,
                    {{"a última hora", "no"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "2"}});
}

// 1 nail and 1 glue bottle at the exit's key.
Paso salida(const char *pendiente, const char *sale)
{
    // The ticket is worth 0,60 + 4,05 = 4,65. The two answers are independent: one says whether
    // the ticket is kept as pending, the other whether the seller really leaves. The payment
    // answer is given in all four combinations, though only those that stay go on to pay within
    // this step.
    return PasoFijo("caja: salida con un ticket", kDia,
                    {{"líneas de la salida", "2"}, {"artículo de la salida", "0000000001"}, {"cantidad de la salida", "1"},
                     {"artículo de la salida", "0000000004"}, {"cantidad de la salida", "1"},
                     {"lo deja pendiente", pendiente}, {"sale del programa", sale}, {"paga justo", "sí"}});
}

} // namespace

// Each correction comes with its refusal: a line deleted or kept, a unit taken off or not, F3
// answered Yes or No. A question that changed the ticket before it was answered would show up in
// the refused half of the pair.
TEST(CajaEdicion, LoQueQuedaEnElTicketEsLoQueSeCobra)
{
    // The lambda takes its copy of the session state here, before any step runs, and writes it
    // back when called. Registered after the steps, it would restore what they had left behind,
    // and the next test would start from that.
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    // The phrase names the article of the corrected line, so a correction that landed on the other
    // line would not match. The totals run from 1,80 with the glue gone, through 9,30 with a nail
    // less and 9,90 untouched, to 12,30 with seven nails. The F3 Yes case fixes no payment because
    // no ticket is left to pay.
    CuadranTrasLaVenta(kDia, {
        // The glue's line out: 1,80.
        {"borra una línea", {corregido("borra una línea", "1")}, "en la línea de 0000000004: borra una línea"},
        // Supr answered No: 9,90.
        {"no borra la línea", {corregido("no borra la línea", "1")}, "en la línea de 0000000004: no borra la línea"},
        // 7 nails over the 3: 4,20 + 8,10.
        {"cantidad encima", {corregido("cantidad encima", "0", "7")}, "en la línea de 0000000001: cantidad encima (7)"},
        // Esc on 3 nails: 2, 1,20 + 8,10.
        {"quita una unidad", {corregido("quita una unidad", "0")}, "en la línea de 0000000001: quita una unidad"},
        {"no quita la unidad", {corregido("no quita la unidad", "0")}, "en la línea de 0000000001: no quita la unidad"},
        // F3 answered No: the ticket paid as typed.
        {"F3 no", {PasoFijo("caja: ticket borrado con F3", kDia,
                            {{"líneas del ticket borrado", "1"}, {"artículo del ticket borrado", "0000000002"},
                             {"cantidad del ticket borrado", "1"}, {"lo borra", "no"}, {"paga justo", "sí"}})},
         "ticket de 1 × 0000000002, F3, no lo borra y lo cobra"},
        // F3 answered Yes: nothing stored.
        {"F3 sí", {PasoFijo("caja: ticket borrado con F3", kDia,
                            {{"líneas del ticket borrado", "2"}, {"artículo del ticket borrado", "0000000002"},
                             {"cantidad del ticket borrado", "1"}, {"artículo del ticket borrado", "0000000003"},
                             {"cantidad del ticket borrado", "4"}, {"lo borra", "sí"}})},
         "ticket de 1 × 0000000002, 4 × 0000000003, F3"},
    });
}

// Both cases make the same change to the same pending ticket and differ only in the answer on
// leaving it, so any difference in what is later collected comes from that answer.
TEST(CajaEdicion, UnPendienteCambiadoSeGuardaSoloSiSeDice)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    // Adds three glue bottles (12,15) to ticket 2, which must already be pending: the step that
    // leaves the hammers has to come first in the case.
    const auto cambiado = [](const char *guarda) {
        return PasoFijo("caja: pendiente cambiado", kDia,
                        {{"ticket pendiente", "2"}, {"artículo añadido", "0000000004"}, {"unidades añadidas", "3"},
                         {"guarda los cambios", guarda}});
    };
    // No amount is fixed, so one step serves both cases: it collects what was stored, 42,15 if the
    // glue was saved and 30,00 if it was not.
    const Paso cobra = PasoFijo("caja: cobra un pendiente", kDia, {{"ticket", "2"}, {"por la tarde", "no"}, {"paga justo", "sí"}});
    CuadranTrasLaVenta(kDia, {
        // Paid with the glue: 30,00 + 12,15.
        {"guardado", {pendienteDeDosMartillos(), cambiado("sí"), cobra},
         "F8: el pendiente 2 (2 × 0000000002), 3 × 0000000004 más, F10 guardando los cambios"},
        {"sin guardar", {pendienteDeDosMartillos(), cambiado("no"), cobra},
         "F8: el pendiente 2 (2 × 0000000002), 3 × 0000000004 más, F10 sin guardarlos, F6"},
    });
}

// Covers the four combinations of keeping the ticket and leaving the program. Only keeping it and
// leaving needs a second step to collect it: staying pays it within the same step, and leaving
// without keeping it leaves nothing to collect.
TEST(CajaEdicion, LaSalidaConUnTicketLoGuardaOLoDejaComoSeContesta)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    // Ticket 2 exists for this step only if the exit kept it as pending, so it follows that one
    // case.
    const Paso cobra = PasoFijo("caja: cobra un pendiente", kDia, {{"ticket", "2"}, {"por la tarde", "no"}, {"paga justo", "sí"}});
    CuadranTrasLaVenta(kDia, {
        {"pendiente y sigue", {salida("sí", "no")}, "S: pendiente y sigue, y lo cobra"},
        {"no pendiente y sigue", {salida("no", "no")}, "S: no pendiente y sigue, y lo cobra"},
        // Left pending on the way out, paid when the seller comes back.
        {"pendiente y sale", {salida("sí", "sí"), cobra}, "S: pendiente y sale"},
        {"no pendiente y sale", {salida("no", "sí")}, "S: no pendiente y sale"},
    });
}

// The ticket tried is number 1, the manual's sale that opened the session, so the cases need no
// sale of their own.
TEST(CajaEdicion, UnTicketCobradoNoSeCambiaConNingunaTecla)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    std::vector<CasoDeCaja> casos;
    // Each key gets its own case and doubles as its label, so a failure tells which one changed
    // the ticket. The expected phrase stops just before the key's own wording, which lets the four
    // share it.
    for (const char *tecla : {"un código", "Supr", "F3", "F10"})
        casos.push_back({tecla,
                         {PasoFijo("caja: teclas sobre un cobrado", kDia, {{"ticket cobrado", "1"}, {"tecla sobre el cobrado", tecla}})},
                         "F8: el ticket 1, y "});
    CuadranTrasLaVenta(kDia, casos);
}

// The promotions count differently. Three for two works by whole groups: seven hammers are two
// groups paying two each plus one loose, five times 15,00. The gift is proportional and may be a
// fraction: five manuals at one bottle per two give 2,5. Below its threshold there is no gift at
// all.
TEST(CajaEdicion, UnaOfertaSeCobraSeDevuelveYRegalaASuPrecio)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    // Seven hammers at three for two: 75,00, and 2 nails; given back whole.
    const Paso tresPorDos = PasoFijo("caja: venta en oferta", kDia,
                                     {{"artículo en oferta", "0000000002"}, {"artículo sin oferta", "0000000001"},
                                      {"tipo de oferta", "3"}, {"unidades que se llevan", "3"}, {"unidades que se pagan", "2"},
                                      {"vigencia", "en vigor"}, {"días de margen", "1"}, {"días de la oferta", "1"},
                                      {"unidades en oferta", "7"}, {"unidades sin oferta", "2"}, {"con tarjeta", "no"},
                                      {"paga justo", "sí"}});
    // Three glue bottles at 15 % off: 10,3275, to 10,33.
    const Paso porcentaje = PasoFijo("caja: venta en oferta", kDia,
                                     {{"artículo en oferta", "0000000004"}, {"artículo sin oferta", "0000000002"},
                                      {"tipo de oferta", "2"}, {"porcentaje de la oferta", "15"}, {"vigencia", "en vigor"},
                                      {"días de margen", "0"}, {"días de la oferta", "5"}, {"unidades en oferta", "3"},
                                      {"unidades sin oferta", "1"}, {"con tarjeta", "sí"}, {"teclea de más", "no"}});
    // Serves both sales that are given back, since in each case the promotion's ticket is number
    // 2.
    const Paso devuelve = PasoFijo("caja: devuelve un ticket", kDia, {{"de una venta con tarjeta", "no"}, {"ticket", "2"}, {"en efectivo", "no"}});
    // Five manuals (22,00) with a gift of 2,5 glue bottles, from two on.
    const Paso regalo = PasoFijo("caja: venta en oferta", kDia,
                                 {{"artículo en oferta", "0000000003"}, {"artículo sin oferta", "0000000001"},
                                  {"tipo de oferta", "4"}, {"regalo por importe", "no"}, {"unidades del regalo", "2"},
                                  {"artículo de regalo", "0000000004"}, {"vigencia", "en vigor"}, {"días de margen", "0"},
                                  {"días de la oferta", "0"}, {"unidades en oferta", "5"}, {"unidades sin oferta", "1"},
                                  {"cambia la cantidad en oferta", "no"}, {"con tarjeta", "no"}, {"paga justo", "sí"}});
    // The same, the five typed over with six: the gift becomes 3.
    const Paso regaloCambiado = PasoFijo("caja: venta en oferta", kDia,
                                         {{"artículo en oferta", "0000000003"}, {"artículo sin oferta", "0000000001"},
                                          {"tipo de oferta", "4"}, {"regalo por importe", "no"}, {"unidades del regalo", "2"},
                                          {"artículo de regalo", "0000000004"}, {"vigencia", "en vigor"}, {"días de margen", "0"},
                                          {"días de la oferta", "0"}, {"unidades en oferta", "5"}, {"unidades sin oferta", "1"},
                                          {"cambia la cantidad en oferta", "sí"}, {"cantidad en oferta nueva", "6"},
                                          {"con tarjeta", "no"}, {"paga justo", "sí"}});
    // From 50,00 of manuals: three (66,00) bring 1,32 glue bottles, which
    // go when the three are typed over with two (44,00).
    const Paso porImporte = PasoFijo("caja: venta en oferta", kDia,
                                     {{"artículo en oferta", "0000000003"}, {"artículo sin oferta", "0000000002"},
                                      {"tipo de oferta", "4"}, {"regalo por importe", "sí"}, {"euros del regalo", "50"},
                                      {"artículo de regalo", "0000000004"}, {"vigencia", "en vigor"}, {"días de margen", "0"},
                                      {"días de la oferta", "1"}, {"unidades en oferta", "3"}, {"unidades sin oferta", "1"},
                                      {"cambia la cantidad en oferta", "sí"}, {"cantidad en oferta nueva", "2"},
                                      {"con tarjeta", "no"}, {"paga justo", "sí"}});
    // The same sale without the retyping: 66,00 / 50,00 keeps its 1,32 bottles to the end. Beside
    // the case above, it shows that the gift goes because the quantity dropped, not because it was
    // never given.
    const Paso porImporteSinCambiar = PasoFijo("caja: venta en oferta", kDia,
                                               {{"artículo en oferta", "0000000003"}, {"artículo sin oferta", "0000000002"},
                                                {"tipo de oferta", "4"}, {"regalo por importe", "sí"}, {"euros del regalo", "50"},
                                                {"artículo de regalo", "0000000004"}, {"vigencia", "en vigor"}, {"días de margen", "0"},
                                                {"días de la oferta", "1"}, {"unidades en oferta", "3"}, {"unidades sin oferta", "1"},
                                                {"cambia la cantidad en oferta", "no"}, {"con tarjeta", "no"}, {"paga justo", "sí"}});
    // Three for two typed over: seven hammers first (75,00), then four (45,00).
    const Paso tresPorDosCambiado = PasoFijo("caja: venta en oferta", kDia,
                                             {{"artículo en oferta", "0000000002"}, {"artículo sin oferta", "0000000001"},
                                              {"tipo de oferta", "3"}, {"unidades que se llevan", "3"}, {"unidades que se pagan", "2"},
                                              {"vigencia", "en vigor"}, {"días de margen", "1"}, {"días de la oferta", "1"},
                                              {"unidades en oferta", "7"}, {"unidades sin oferta", "2"},
                                              {"cambia la cantidad en oferta", "sí"}, {"cantidad en oferta nueva", "4"},
                                              {"con tarjeta", "no"}, {"paga justo", "sí"}});
    // In the retyped cases the phrase ends in the new quantity, since the promotion has to be
    // worked out again from it: four hammers are one group paying two plus one loose, 45,00. The
    // two gifts left unchanged are told apart by their threshold, 2 units or 50,00 €.
    CuadranTrasLaVenta(kDia, {
        {"tres por dos devuelto", {tresPorDos, devuelve}, "F8: el ticket 2, Alt+D"},
        {"porcentaje con tarjeta, devuelto", {porcentaje, devuelve}, "F8: el ticket 2, Alt+D"},
        {"regalo", {regalo}, "oferta de tipo 4 (0000000004 de regalo desde 2) sobre 0000000003"},
        {"regalo de una cantidad cambiada", {regaloCambiado}, "la cantidad en oferta, tecleada luego otra vez: 6"},
        {"regalo por importe, quitado", {porImporte}, "la cantidad en oferta, tecleada luego otra vez: 2"},
        {"regalo por importe", {porImporteSinCambiar}, "oferta de tipo 4 (0000000004 de regalo desde 50,00 €) sobre 0000000003"},
        {"tres por dos cambiado", {tresPorDosCambiado}, "la cantidad en oferta, tecleada luego otra vez: 4"},
    });
}
