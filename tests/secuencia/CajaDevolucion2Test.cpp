// A paid ticket given back in part, on a session a manual's sale opened:
// 3 glue bottles (4,05 each) and 2 hammers (15,00 each) sold as ticket 2,
// then some of it brought back: a line left out with Supr, fewer units
// typed over a line, and a quantity the till must refuse (beyond what was
// sold, or not negative) typed first; a card sale's paid back to the card
// or in cash. The count and the closing then find only what stayed sold.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

const QDate kDia(2026, 3, 3);

Paso venta(const char *operacion = "caja: venta")
{
    return PasoFijo(operacion, kDia,
                    {{"líneas", "2"}, {"artículo", "0000000004"}, {"cantidad", "3"}, {"artículo", "0000000002"},
                     {"cantidad", "2"}, {"con descuento", "no"}, {"con descuento", "no"}, {"paga justo", "sí"}});
}

// The glue's line and the hammers', each "entera", "en parte" (with the
// units given back) or "quitada"; and what is typed first over the line in part.
Paso devuelto(const char *cola, int deCola, const char *martillos, int deMartillos, const char *deMas,
              const char *positivo = "no", const char *enEfectivo = nullptr)
{
    const bool sinCola = QLatin1String(cola) == QLatin1String("quitada");
    Elecciones e{{"ticket en parte", "2"}, {"línea que se devuelve seguro", sinCola ? "1" : "0"},
                 {"la línea de 0000000004", cola}};
    if (deCola)
        e.emplace_back("unidades devueltas de 0000000004", QString::number(deCola));
    e.emplace_back("la línea de 0000000002", martillos);
    if (deMartillos)
        e.emplace_back("unidades devueltas de 0000000002", QString::number(deMartillos));
    e.emplace_back("teclea de más", deMas);
    if (QLatin1String(deMas) == QLatin1String("sí"))
        e.emplace_back("en positivo", positivo);
    if (enEfectivo)
        e.emplace_back("devuelta en efectivo", enEfectivo);
    return PasoFijo("caja: devuelve parte de un ticket", kDia, e);
}

} // namespace

TEST(CajaDevolucion2, ElTicketSeDevuelveEnParte)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    CuadranTrasLaVenta(
        kDia, {
                  {"una botella de cola, los martillos no",
                   {venta(), devuelto("en parte", 1, "quitada", 0, "no")},
                   "Devolución del ticket nº 2: se devuelven -1,00 × 0000000004, en efectivo"},
                  {"la cola entera y un martillo, tecleados antes tres",
                   {venta(), devuelto("entera", 0, "en parte", 1, "sí")},
                   "Devolución del ticket nº 2: se devuelven -1,00 × 0000000002, -3,00 × 0000000004, en efectivo"},
                  {"dos botellas, tecleadas antes en positivo, y los martillos enteros",
                   {venta(), devuelto("en parte", 2, "entera", 0, "sí", "sí")},
                   "Devolución del ticket nº 2: se devuelven -2,00 × 0000000002, -2,00 × 0000000004, en efectivo"},
                  {"vendido con tarjeta, un martillo devuelto a ella",
                   {venta("caja: venta con tarjeta"), devuelto("quitada", 0, "en parte", 1, "no", "no", "no")},
                   "Devolución del ticket nº 2: se devuelven -1,00 × 0000000002, a la tarjeta"},
                  {"vendido con tarjeta, la cola devuelta en efectivo",
                   {venta("caja: venta con tarjeta"), devuelto("entera", 0, "quitada", 0, "no", "no", "sí")},
                   "Devolución del ticket nº 2: se devuelven -3,00 × 0000000004, en efectivo"},
              });
}

// What a ticket's returns gave back is never given back again: glue and
// hammers sold as ticket 2; a glue bottle brought back, then Alt+D gives
// back only the 2 bottles and 2 hammers left; or all of it brought back,
// then Alt+D on it again is refused, saying why. The count and the closing
// find only what was given back once.
TEST(CajaDevolucion2, LoQueYaSeDevolvioNoSeDevuelveOtraVez)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const Paso entero = PasoFijo("caja: devuelve un ticket", kDia, {{"ticket", "2"}});
    const Paso otraVez = PasoFijo("caja: devuelve un ticket", kDia, {{"uno ya devuelto entero", "sí"}, {"ticket", "2"}});
    const struct {
        const char *que;
        std::vector<Paso> pasos;
        std::vector<Resultado> resultados;
        const char *dicho;
    } casos[] = {
        {"una botella, luego lo que quedaba",
         {devuelto("en parte", 1, "quitada", 0, "no"), entero},
         {Resultado::Hecho, Resultado::Hecho},
         "Devolución del ticket nº 2: total -38,10 €, se devuelve"},
        {"entero, luego otra vez",
         {entero, otraVez},
         {Resultado::Hecho, Resultado::Rechazado},
         "F8: el ticket 2, Alt+D; no se devuelve → rechazado\n      mensajes: «El ticket nº 2 ya se ha devuelto entero: no "
         "queda nada de él por devolver.» → Aceptar"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        std::vector<Paso> pasos{VentaDeUnManual(kDia), venta()};
        pasos.insert(pasos.end(), c.pasos.begin(), c.pasos.end());
        pasos.insert(pasos.end(), {PasoFijo("caja: arqueo", kDia, {{"cuadra", "sí"}}),
                                   PasoFijo("caja: cierre", kDia, {{"cuadra", "sí"}})});
        std::vector<Resultado> resultados{Resultado::Hecho, Resultado::Hecho};
        resultados.insert(resultados.end(), c.resultados.begin(), c.resultados.end());
        resultados.insert(resultados.end(), {Resultado::Hecho, Resultado::Hecho});
        const Informe i = Ejecuta(pasos);
        const QString relato = i.relato.join(u'\n');
        EXPECT_TRUE(i.bien) << relato.toStdString() << "\n" << i.comprobacion.toStdString() << ": " << i.fallo.toStdString();
        EXPECT_EQ(i.resultados, resultados) << relato.toStdString();
        EXPECT_TRUE(relato.contains(QString::fromUtf8(c.dicho))) << relato.toStdString();
    }
}
