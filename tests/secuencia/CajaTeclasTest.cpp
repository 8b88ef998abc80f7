// The till's keys that sell nothing, written out on a session a sale
// opened: F7 twice after cash taken out, a ticket's duplicate (F11) and F6
// after it, of a sale made first or of an earlier ticket (with a discount,
// by weight), F6 on a ticket typed and never paid, then the count and the
// closing, which must find only the sales made.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

const QDate kDia(2026, 3, 3);

Paso venta() { return VentaDeUnManual(kDia); }

} // namespace

TEST(CajaTeclas, NingunaTeclaSinVentaMueveDineroNiCuentaDosVeces)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    // Two hammers at 10 % off (27,00) and a glue (4,05): ticket 2, after
    // the manual of ticket 1.
    const Paso conDescuento = PasoFijo("caja: venta", kDia,
                                       {{"líneas", "2"}, {"artículo", "0000000002"}, {"cantidad", "2"},
                                        {"artículo", "0000000004"}, {"cantidad", "1"}, {"con descuento", "sí"},
                                        {"descuento", "10"}, {"con descuento", "no"}, {"paga justo", "sí"}});
    // 1,25 kg of hammers (18,75): the ticket after the one before it.
    const Paso aPeso = PasoFijo("caja: venta a peso", kDia,
                                {{"con el lector", "no"}, {"artículo", "0000000002"}, {"peso", "1,25"},
                                 {"con descuento", "no"}, {"paga justo", "sí"}});
    const Paso movimiento = PasoFijo("caja: movimiento de caja", kDia,
                                     {{"sale de la caja", "sí"}, {"importe en céntimos", "1230"}, {"más de lo que hay", "no"}});
    struct Caso {
        const char *que;
        std::vector<Paso> antes; // after the sale that opens the session
        Paso paso;
        const char *dicho; // what the step says it did
    };
    const std::vector<Caso> casos{
        {"F7 dos veces tras una salida de caja", {movimiento},
         PasoFijo("caja: abre el cajón sin venta", kDia, {{"pulsaciones de F7", "2"}}), "F7 dos veces, sin venta"},
        // 3 glue bottles and 2 hammers sold first, the duplicate of ticket 2.
        {"duplicado de la venta que hace antes", {},
         PasoFijo("caja: duplicado de un ticket", kDia,
                  {{"vende el ticket antes", "sí"}, {"líneas del duplicado", "2"},
                   {"artículo del duplicado", "0000000004"}, {"cantidad del duplicado", "3"},
                   {"artículo del duplicado", "0000000002"}, {"cantidad del duplicado", "2"}}),
         "F8: carga el ticket 2 y F11, su duplicado"},
        // Not the last one: that is the weighed ticket 3.
        {"duplicado de un ticket anterior con descuento", {conDescuento, aPeso},
         PasoFijo("caja: duplicado de un ticket", kDia, {{"vende el ticket antes", "no"}, {"ticket del duplicado", "2"}}),
         "F8: carga el ticket 2 y F11, su duplicado"},
        {"duplicado de un ticket anterior a peso", {aPeso},
         PasoFijo("caja: duplicado de un ticket", kDia, {{"vende el ticket antes", "no"}, {"ticket del duplicado", "2"}}),
         "F8: carga el ticket 2 y F11, su duplicado"},
        {"F6 cancelado y luego no", {},
         PasoFijo("caja: ticket nuevo sin cobrar", kDia,
                  {{"líneas sin cobrar", "1"}, {"artículo sin cobrar", "0000000001"}, {"cantidad sin cobrar", "4"},
                   {"cancela antes", "sí"}}),
         "ticket de 4 × 0000000001, F6, cancela, F6 otra vez y no lo deja pendiente"},
        {"F6 no", {},
         PasoFijo("caja: ticket nuevo sin cobrar", kDia,
                  {{"líneas sin cobrar", "2"}, {"artículo sin cobrar", "0000000002"}, {"cantidad sin cobrar", "1"},
                   {"artículo sin cobrar", "0000000003"}, {"cantidad sin cobrar", "5"}, {"cancela antes", "no"}}),
         "ticket de 1 × 0000000002, 5 × 0000000003, F6 y no lo deja pendiente"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        std::vector<Paso> pasos{venta()};
        pasos.insert(pasos.end(), c.antes.begin(), c.antes.end());
        pasos.push_back(c.paso);
        CuadraHastaElCierre(pasos, kDia, c.dicho);
    }
}

// With no session open the keys have no till to press them on.
TEST(CajaTeclas, SinCajaAbiertaNoHayNadaQueHacer)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const Informe i = Ejecuta({PasoFijo("caja: abre el cajón sin venta", kDia, {{"pulsaciones de F7", "1"}}),
                               PasoFijo("caja: ticket nuevo sin cobrar", kDia, {})});
    EXPECT_TRUE(i.bien) << i.fallo.toStdString();
    EXPECT_EQ(i.resultados, (std::vector<Resultado>{Resultado::Nada, Resultado::Nada}));
}

// 99.999,99 kg of nails at 0,60 read among three other barcodes and paid in
// cash, then its duplicate a week later: the units print whole, wider than
// the layout's column of six.
TEST(CajaTeclas, DuplicadoDeUnPesoMasAnchoQueSuColumna)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const std::vector<Paso> pasos{
        PasoFijo("caja: venta a peso", {2026, 6, 8},
                 {{"con el lector", "sí"}, {"toma el saldo propuesto", "sí"}, {"uno leído antes", "sí"},
                  {"leído antes", "0000000003"}, {"pesado", "0000000001"}, {"peso", "99999,99"},
                  {"leídos después", "2"}, {"leído después", "0000000004"}, {"leído después", "0000000002"},
                  {"con tarjeta", "no"}, {"por el puerto serie", "sí"}, {"paga justo", "no"},
                  {"elige la forma con el tabulador", "sí"}, {"deja la entrega con el tabulador", "sí"}}),
        PasoFijo("caja: duplicado de un ticket", {2026, 6, 14},
                 {{"vende el ticket antes", "no"}, {"ticket del duplicado", "1"}}),
    };
    const Informe i = Ejecuta(pasos);
    const QString relato = i.relato.join(u'\n');
    EXPECT_TRUE(i.bien) << relato.toStdString() << "\n" << i.comprobacion.toStdString() << ": " << i.fallo.toStdString();
    EXPECT_EQ(i.resultados, (std::vector<Resultado>{Resultado::Hecho, Resultado::Hecho})) << relato.toStdString();
    EXPECT_TRUE(relato.contains(QStringLiteral("F8: carga el ticket 1 y F11, su duplicado"))) << relato.toStdString();
}
