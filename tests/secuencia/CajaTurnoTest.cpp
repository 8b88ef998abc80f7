// A till promotion changed in the wizard, sold at an hour the case sets:
// weekdays and hours at their ends and beyond, a fixed price for a
// percentage, its dates taken off, a family's articles; then the count and
// the closing, which must find only the sales made.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

// A Tuesday.
const QDate kDia(2026, 3, 3);

struct Caso {
    const char *que;
    Elecciones elecciones;
    const char *cambiada, *vendida;
};

} // namespace

TEST(CajaTurno, LaOfertaCambiadaValeSoloEnSusDiasYHoras)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    // The till's prices: 0000000001 0,60, 0000000002 15,00, 0000000003 22,00, 0000000004 4,05.
    const auto con = [](Elecciones e) {
        // Made at 20 % over the day before to the day after, sold by card now and then.
        for (const auto &x : Elecciones{{"porcentaje al crearla", "20"}, {"días de margen", "1"}, {"días de la oferta", "1"},
                                        {"con tarjeta", "no"}, {"código corto", "sí"}})
            if (std::none_of(e.begin(), e.end(), [&](const auto &y) { return y.first == x.first; }))
                e.push_back(x);
        return e;
    };
    const std::vector<Caso> casos{
        // Monday to Tuesday, sold on its last day: 3 × 4,05 at 15 % off, 10,3275 to 10,33; 2 × 0,60.
        {"su último día de la semana",
         con({{"artículo en oferta", "0000000004"}, {"otro artículo", "0000000001"}, {"hora de la venta", "12"},
              {"minuto de la venta", "30"}, {"precio fijo", "no"}, {"porcentaje de la oferta", "15"},
              {"sin fechas", "no"}, {"días de la semana", "último"}, {"días antes", "1"}, {"horas", "no"},
              {"con una familia", "no"}, {"unidades en oferta", "3"}, {"otras unidades", "2"}}),
         "la oferta cambiada: 15 %, días 1 a 2 (último)", "a las 12:30, 3 × 0000000004 y 2 × 0000000001 (en vigor)"},
        // From Wednesday on: Tuesday pays 2 × 15,00.
        {"días después del de la venta",
         con({{"artículo en oferta", "0000000002"}, {"otro artículo", "0000000004"}, {"hora de la venta", "11"},
              {"minuto de la venta", "0"}, {"precio fijo", "no"}, {"porcentaje de la oferta", "50"},
              {"sin fechas", "sí"}, {"días de la semana", "fuera"}, {"días después", "sí"}, {"primer día", "3"},
              {"horas", "no"}, {"con una familia", "no"}, {"unidades en oferta", "2"}, {"otras unidades", "1"}}),
         "la oferta cambiada: 50 %, sin fechas, días 3 a 7 (fuera)",
         "a las 11:00, 2 × 0000000002 y 1 × 0000000004 (fuera de ella)"},
        // 18:15 to 18:45, sold at 18:45 sharp: 2 × 17,50 = 35,00.
        {"a la hora en que acaba",
         con({{"artículo en oferta", "0000000003"}, {"otro artículo", "0000000002"}, {"hora de la venta", "18"},
              {"minuto de la venta", "45"}, {"precio fijo", "sí"}, {"céntimos de la oferta", "1750"},
              {"sin fechas", "no"}, {"días de la semana", "no"}, {"horas", "hasta su hora"},
              {"minutos de la oferta", "30"}, {"con una familia", "no"}, {"unidades en oferta", "2"},
              {"otras unidades", "1"}, {"con tarjeta", "sí"}}),
         "la oferta cambiada: a 17,50, de 18:15 a 18:45 (hasta su hora)",
         "a las 18:45, 2 × 0000000003 y 1 × 0000000002 (en vigor)"},
        // From a minute after the sale: 4 × 0,60 at the till's price.
        {"un minuto antes de que comience",
         con({{"artículo en oferta", "0000000001"}, {"otro artículo", "0000000003"}, {"hora de la venta", "10"},
              {"minuto de la venta", "5"}, {"precio fijo", "sí"}, {"céntimos de la oferta", "10"},
              {"sin fechas", "no"}, {"días de la semana", "dentro"}, {"días antes", "1"}, {"último día", "5"},
              {"horas", "fuera, después"}, {"minutos de margen", "1"}, {"con una familia", "no"},
              {"unidades en oferta", "4"}, {"otras unidades", "1"}}),
         "la oferta cambiada: a 0,10, días 1 a 5 (dentro), de 10:06 a 21:59 (fuera, después)",
         "a las 10:05, 4 × 0000000001 y 1 × 0000000003 (fuera de ella)"},
        // Family 0001 added, which holds none of the till's articles, sold at its one minute:
        // 3 × 4,05 at 10 % off, 10,935 to 10,94; 1 × 15,00.
        {"con la familia de la empresa",
         con({{"artículo en oferta", "0000000004"}, {"otro artículo", "0000000002"}, {"hora de la venta", "16"},
              {"minuto de la venta", "20"}, {"precio fijo", "no"}, {"porcentaje de la oferta", "10"},
              {"sin fechas", "no"}, {"días de la semana", "primero"}, {"último día", "2"},
              {"horas", "desde su hora"}, {"minutos de la oferta", "0"}, {"con una familia", "sí"},
              {"unidades en oferta", "3"}, {"otras unidades", "1"}, {"código corto", "no"}}),
         "la oferta cambiada: 10 %, días 2 a 2 (primero), de 16:20 a 16:20 (desde su hora), con la familia 0001",
         "a las 16:20, 3 × 0000000004 y 1 × 0000000002 (en vigor)"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        const Informe i = Ejecuta({VentaDeUnManual(kDia),
                                   PasoFijo("caja: oferta cambiada por días y horas", kDia, c.elecciones),
                                   PasoFijo("caja: arqueo", kDia, {{"cuadra", "sí"}}),
                                   PasoFijo("caja: cierre", kDia, {{"cuadra", "sí"}})});
        const std::string relato = i.relato.join(u'\n').toStdString();
        EXPECT_TRUE(i.bien) << relato << "\n" << i.comprobacion.toStdString() << ": " << i.fallo.toStdString();
        EXPECT_EQ(i.resultados, (std::vector<Resultado>(4, Resultado::Hecho))) << relato;
        for (const char *dicho : {c.cambiada, c.vendida})
            EXPECT_NE(relato.find(dicho), std::string::npos) << dicho << '\n' << relato;
    }
}

TEST(CajaTurno, ElCierreDiceQueDejarSegunElRemanenteTecleado)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    // Opened with 50,00 and a manual of 22,00 sold in cash: 72,00 in the drawer.
    const struct {
        const char *que;
        Elecciones elecciones;
        const char *dicho;
    } casos[] = {
        {"menos que el efectivo", {{"remanente", "menos que el efectivo"}, {"céntimos de menos", "4200"}},
         "retire 42,00 € y deje 30,00 €"},
        {"el efectivo", {{"remanente", "el efectivo"}}, "En la caja hay 72,00 € en efectivo, su remanente:"},
        {"más que el efectivo", {{"remanente", "más que el efectivo"}, {"céntimos de más", "2850"}},
         "28,50 € menos que su remanente de 100,50 €"},
    };
    const QDate manana = kDia.addDays(1);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        // The next day's opening proposes the company's remanent again, or less.
        const Informe i = Ejecuta({VentaDeUnManual(kDia), PasoFijo("caja: cierre con otro remanente", kDia, c.elecciones),
                                   PasoFijo("caja: venta", manana, {})});
        const std::string relato = i.relato.join(u'\n').toStdString();
        EXPECT_TRUE(i.bien) << relato << "\n" << i.comprobacion.toStdString() << ": " << i.fallo.toStdString();
        EXPECT_EQ(i.resultados, (std::vector<Resultado>(3, Resultado::Hecho))) << relato;
        EXPECT_NE(relato.find(c.dicho), std::string::npos) << c.dicho << '\n' << relato;
    }
}
