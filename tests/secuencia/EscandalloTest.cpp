// The bills of materials window written out: the tool box's and the kit's
// bills changed and saved, then an order of the bill finished, so that the
// stock rules book what the bill now says.

#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

Paso cambio(const Elecciones &fijas) { return PasoFijo("cambia un escandallo", QDate(2026, 3, 5), fijas); }

Paso ordenTerminada(const char *operacion)
{
    return PasoFijo(operacion, QDate(2026, 3, 6),
                    {{"unidades", "2"}, {"al almacén 0002", "no"}, {"procesa su albarán", "no"}});
}

} // namespace

// The tool box's nails go from 20 to 1,5 (comma key) or its glue to 0.5
// (point key); the kit takes 3 bottles of glue at 1,90 (the price typed
// first) or 2 hammers at 0.46 (the units first). The stored lines, the unit cost (the lines' units by price: 5,70;
// 0,92) and the finished article's card hold what was typed; the order
// after it takes stock by the new bill.
TEST(Escandallo, CambiadoYGrabadoLoSigueLaOrden)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    struct Caso {
        const char *nombre;
        Elecciones fijas;
        const char *orden;
        const char *coste; // as the step tells it
    };
    const std::vector<Caso> casos{
        {"clavos a 1,5",
         {{"escandallo", "E000000001"}, {"cambio", "cambia unas unidades"}, {"componente", "0000000001"}, {"unidades", "1,5"}},
         "orden de producción terminada", "coste unitario 0,00"},
        {"cola a 0.5",
         {{"escandallo", "E000000001"}, {"cambio", "cambia unas unidades"}, {"componente", "0000000004"}, {"unidades", "0.5"}},
         "orden de producción terminada", "coste unitario 0,00"},
        {"kit con cola",
         {{"escandallo", "E000000002"}, {"cambio", "añade un componente"}, {"componente nuevo", "0000000004"},
          {"unidades", "3"}, {"precio", "1,90"}, {"el precio antes que las unidades", "sí"}},
         "orden de producción del kit", "coste unitario 5,70"},
        {"kit con martillos",
         {{"escandallo", "E000000002"}, {"cambio", "añade un componente"}, {"componente nuevo", "0000000002"},
          {"unidades", "2"}, {"precio", "0.46"}, {"el precio antes que las unidades", "no"}},
         "orden de producción del kit", "coste unitario 0,92"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const Informe i = Ejecuta({cambio(c.fijas), ordenTerminada(c.orden)});
        const QString relato = i.relato.join(u'\n');
        EXPECT_TRUE(i.bien) << relato.toStdString() << '\n' << i.fallo.toStdString();
        EXPECT_EQ(i.resultados, (std::vector<Resultado>{Resultado::Hecho, Resultado::Hecho})) << relato.toStdString();
        EXPECT_TRUE(relato.contains(QString::fromUtf8(c.coste))) << relato.toStdString();
    }
}

// An order of 2 tool boxes finished with its nails typed down to 1,5 a box
// or its glue to 0.5: it keeps the figure typed, and the stock rules book 3
// nails or 1 glue bottle out of warehouse 0001, not what the bill says.
TEST(Escandallo, LaMateriaCambiadaEnLaOrdenEsLaQueSale)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const std::vector<std::pair<const char *, const char *>> casos{{"0000000001", "1,5"}, {"0000000004", "0.5"}};
    for (const auto &[materia, cantidad] : casos) {
        SCOPED_TRACE(materia);
        const Informe i = Ejecuta({PasoFijo("orden de producción con una materia cambiada", QDate(2026, 3, 6),
                                            {{"materia", materia}, {"cantidad por unidad", cantidad}, {"unidades", "2"}})});
        const QString relato = i.relato.join(u'\n');
        EXPECT_TRUE(i.bien) << relato.toStdString() << '\n' << i.fallo.toStdString();
        EXPECT_EQ(i.resultados, (std::vector<Resultado>{Resultado::Hecho})) << relato.toStdString();
        EXPECT_TRUE(relato.contains(QStringLiteral("grabada la orden 2600000001"))) << relato.toStdString();
    }
}
