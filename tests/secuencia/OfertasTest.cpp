// The till's promotions written out on a session a sale opened: each kind
// in force on the day, one not yet and one no longer in force; then the
// count and the closing, which must find only the sale made.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

// The dates in each `dicho` are worked from this day. In force, the offer starts "días de margen"
// before it and ends "días de la oferta" after: 2 and 2 give 01/03 to 05/03. With a margin of 0,
// one not yet in force starts the day after (04/03, and 3 days more end it on 07/03), and one no
// longer in force ended the day before (02/03, begun 4 days earlier on 26/02).
const QDate kDia(2026, 3, 3);

Paso venta() { return VentaDeUnManual(kDia); }

// Ties the choices fixed for the offer step to the sentence its account must hold. The sentence
// carries price, article and dates, so a change to a choice or to kDia has to be made in `dicho`
// too.
struct Caso {
    const char *que;
    Elecciones elecciones;
    const char *dicho;
};

} // namespace

TEST(Ofertas, CadaLineaVaAlPrecioDeLaOfertaSoloEnSusFechas)
{
    // The steps work on the process's shared session state. It is copied here, before any of them
    // runs, so that what is put back is the state the test found.
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    // The till's prices: 0000000001 0,60, 0000000002 15,00, 0000000003 22,00, 0000000004 4,05.
    const std::vector<Caso> casos{
        // 2 × 17,50 = 35,00 and 3 × 0,60 = 1,80.
        {"precio fijo en vigor",
         {{"artículo en oferta", "0000000003"}, {"artículo sin oferta", "0000000001"}, {"tipo de oferta", "0"},
          {"céntimos de la oferta", "1750"}, {"vigencia", "en vigor"}, {"días de margen", "2"},
          {"días de la oferta", "2"}, {"unidades en oferta", "2"}, {"unidades sin oferta", "3"}},
         "oferta de tipo 0 (17,50) sobre 0000000003, del 01/03/2026 al 05/03/2026 (en vigor)"},
        // 4 × (0,60 − 0,25) = 1,40, the offer's last day.
        {"rebaja en su último día",
         {{"artículo en oferta", "0000000001"}, {"artículo sin oferta", "0000000004"}, {"tipo de oferta", "1"},
          {"céntimos de la oferta", "25"}, {"vigencia", "en vigor"}, {"días de margen", "3"},
          {"días de la oferta", "0"}, {"unidades en oferta", "4"}, {"unidades sin oferta", "1"}},
         "oferta de tipo 1 (0,25) sobre 0000000001, del 28/02/2026 al 03/03/2026 (en vigor)"},
        // 3 × 4,05 at 15 % off: 10,3275, to 10,33.
        {"porcentaje en vigor",
         {{"artículo en oferta", "0000000004"}, {"artículo sin oferta", "0000000002"}, {"tipo de oferta", "2"},
          {"porcentaje de la oferta", "15"}, {"vigencia", "en vigor"}, {"días de margen", "0"},
          {"días de la oferta", "5"}, {"unidades en oferta", "3"}, {"unidades sin oferta", "1"}},
         "oferta de tipo 2 (15 %) sobre 0000000004, del 03/03/2026 al 08/03/2026 (en vigor)"},
        // 7 at three for two: 5 × 15,00 = 75,00.
        {"tres por dos en vigor",
         {{"artículo en oferta", "0000000002"}, {"artículo sin oferta", "0000000003"}, {"tipo de oferta", "3"},
          {"unidades que se llevan", "3"}, {"unidades que se pagan", "2"}, {"vigencia", "en vigor"},
          {"días de margen", "1"}, {"días de la oferta", "1"}, {"unidades en oferta", "7"},
          {"unidades sin oferta", "2"}},
         "oferta de tipo 3 (3 por 2) sobre 0000000002, del 02/03/2026 al 04/03/2026 (en vigor)"},
        // From tomorrow: 5 × 22,00 at the till's price.
        {"aún no",
         {{"artículo en oferta", "0000000003"}, {"artículo sin oferta", "0000000004"}, {"tipo de oferta", "0"},
          {"céntimos de la oferta", "100"}, {"vigencia", "aún no"}, {"días de margen", "0"},
          {"días de la oferta", "3"}, {"unidades en oferta", "5"}, {"unidades sin oferta", "1"}},
         "oferta de tipo 0 (1,00) sobre 0000000003, del 04/03/2026 al 07/03/2026 (aún no)"},
        // Ended yesterday: 2 × 15,00.
        {"ya no",
         {{"artículo en oferta", "0000000002"}, {"artículo sin oferta", "0000000001"}, {"tipo de oferta", "2"},
          {"porcentaje de la oferta", "50"}, {"vigencia", "ya no"}, {"días de margen", "0"},
          {"días de la oferta", "4"}, {"unidades en oferta", "2"}, {"unidades sin oferta", "1"}},
         "oferta de tipo 2 (50 %) sobre 0000000002, del 26/02/2026 al 02/03/2026 (ya no)"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        // The sale goes first because the session it opens is the one the offer is sold in;
        // without it the offer step answers Nada, as the test below shows. The count and the
        // closing follow, so that they take in the offer's sale as well.
        const Informe i = Ejecuta({venta(), PasoFijo("caja: venta en oferta", kDia, c.elecciones),
                                   PasoFijo("caja: arqueo", kDia, {{"cuadra", "sí"}}),
                                   PasoFijo("caja: cierre", kDia, {{"cuadra", "sí"}})});
        const QString relato = i.relato.join(u'\n');
        EXPECT_TRUE(i.bien) << relato.toStdString() << "\n" << i.comprobacion.toStdString() << ": " << i.fallo.toStdString();
        // `bien` alone would not do, since it is also true when a step finds nothing to do. All
        // four steps must say Hecho: sale, offer, count and closing.
        EXPECT_EQ(i.resultados, (std::vector<Resultado>(4, Resultado::Hecho))) << relato.toStdString();
        // Looked for inside the whole account, which the other steps write to as well. The text
        // goes through fromUtf8 because of accents such as the one in "aún no".
        EXPECT_TRUE(relato.contains(QString::fromUtf8(c.dicho))) << relato.toStdString();
    }
}

// With no session open there is no till to sell under the promotion.
TEST(Ofertas, SinCajaAbiertaNoHayNadaQueHacer)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    // No sale comes before it, and no choices are fixed, as the step has nothing to apply them to.
    const Informe i = Ejecuta({PasoFijo("caja: venta en oferta", kDia, {})});
    EXPECT_TRUE(i.bien) << i.fallo.toStdString();
    // Nada together with `bien`: a till that is not open is an ordinary answer of the step, not a
    // failure.
    EXPECT_EQ(i.resultados, (std::vector<Resultado>{Resultado::Nada}));
}
