// The labour of a production order, written out: stretches of work typed on
// a new order of the tool box (a morning with its last day left empty, a
// night over three days, a quarter of an hour, an afternoon after a row
// taken out), saved finished or in progress, and a finished one processed
// into its note. The rows stored,
// the order's labour and the note's price are held to the figures below.

#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

TEST(Taller2, LaManoDeObraTecleadaLlegaALaOrdenYASuAlbaran)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    struct Caso {
        const char *nombre;
        Elecciones fijas;
        std::vector<const char *> dicho; // what the step tells
    };
    const std::vector<Caso> casos{
        {"una mañana de 5 h 30 a 22,50, su último día vacío, procesada",
         {{"unidades", "2"}, {"tramos de trabajo", "1"}, {"operario del tramo 1", "1"},
          {"precio por hora del tramo 1", "22,50"}, {"horario del tramo 1", "mañana"},
          {"días del tramo 1", "un día, el último vacío"}, {"un tramo de más quitado", "no"}, {"terminada", "sí"}, {"procesa su albarán", "sí"}},
         {"con mano de obra de 123,75", "330 minutos, 123,75", "grabada la orden 2600000001",
          "el albarán 00/1 lleva 2 unidades a 123,75"}},
        {"una noche de tres días a 9.75 y un cuarto de hora a 31,40, en curso",
         {{"unidades", "1"}, {"tramos de trabajo", "2"}, {"operario del tramo 1", "00002"},
          {"precio por hora del tramo 1", "9.75"}, {"horario del tramo 1", "noche"}, {"días del tramo 1", "tres días"},
          {"operario del tramo 2", "3"}, {"precio por hora del tramo 2", "31,40"},
          {"horario del tramo 2", "un cuarto"}, {"días del tramo 2", "un día, los dos tecleados"},
          {"un tramo de más quitado", "no"}, {"terminada", "no"}},
         {"con mano de obra de 241,85", "del 03/03 al 05/03: 1440 minutos, 234,00", "15 minutos, 7,85",
          "grabada la orden 2600000001"}},
        // 9.75 over 5 h 30 is 53,625: the row keeps it whole, and the
        // order's labour adds it so, 67,125 with 13,50, to 67,13.
        {"una mañana a 9.75 y un cuarto de tres días a 18, en curso",
         {{"unidades", "1"}, {"tramos de trabajo", "2"}, {"operario del tramo 1", "1"},
          {"precio por hora del tramo 1", "9.75"}, {"horario del tramo 1", "mañana"},
          {"días del tramo 1", "un día, los dos tecleados"}, {"operario del tramo 2", "1"},
          {"precio por hora del tramo 2", "18"}, {"horario del tramo 2", "un cuarto"},
          {"días del tramo 2", "tres días"}, {"un tramo de más quitado", "no"}, {"terminada", "no"}},
         {"con mano de obra de 67,13", "330 minutos, 53,63", "45 minutos, 13,50", "grabada la orden 2600000001"}},
        {"una tarde de 3 h 45 a 18, terminada sin albarán",
         {{"unidades", "3"}, {"tramos de trabajo", "1"}, {"operario del tramo 1", "3"},
          {"precio por hora del tramo 1", "18"}, {"horario del tramo 1", "tarde"},
          {"días del tramo 1", "un día, los dos tecleados"}, {"un tramo de más quitado", "no"}, {"terminada", "sí"},
          {"procesa su albarán", "no"}},
         {"con mano de obra de 67,50", "225 minutos, 67,50", "grabada la orden 2600000001"}},
        // A first row of 2 h at 40 taken out with «Eliminar Operario»: the
        // order keeps the row after it alone.
        {"una tarde a 18 tras una fila quitada, procesada",
         {{"unidades", "1"}, {"tramos de trabajo", "1"}, {"operario del tramo 1", "3"},
          {"precio por hora del tramo 1", "18"}, {"horario del tramo 1", "tarde"},
          {"días del tramo 1", "un día, el último vacío"}, {"un tramo de más quitado", "sí"}, {"terminada", "sí"},
          {"procesa su albarán", "sí"}},
         {"con mano de obra de 67,50", "antes, una fila de más quitada: operario 00009 a 40", "225 minutos, 67,50",
          "el albarán 00/1 lleva 1 unidades a 67,50"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const Informe i = Ejecuta({PasoFijo("orden de producción con mano de obra", QDate(2026, 3, 5), c.fijas)});
        const QString relato = i.relato.join(u'\n');
        EXPECT_TRUE(i.bien) << relato.toStdString() << '\n' << i.fallo.toStdString();
        EXPECT_EQ(i.resultados, (std::vector<Resultado>{Resultado::Hecho})) << relato.toStdString();
        for (const char *d : c.dicho)
            EXPECT_TRUE(relato.contains(QString::fromUtf8(d))) << d << '\n' << relato.toStdString();
    }
}

// Past New Year with the year before worked in: the order is numbered in
// that year, and read again by its number in the window it was saved from.
TEST(Taller2, LaOrdenDelAnioAnteriorSeLeeOtraVezPorSuNumero)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const Informe i = Ejecuta(
        {PasoFijo("cambia de ejercicio", QDate(2027, 2, 12), {{"año", "2026"}}),
         PasoFijo("orden de producción con mano de obra", QDate(2027, 4, 2),
                  {{"unidades", "1"}, {"tramos de trabajo", "2"}, {"operario del tramo 1", "3"},
                   {"precio por hora del tramo 1", "9.75"}, {"horario del tramo 1", "noche"},
                   {"días del tramo 1", "un día, el último vacío"}, {"operario del tramo 2", "00002"},
                   {"precio por hora del tramo 2", "18"}, {"horario del tramo 2", "mañana"},
                   {"días del tramo 2", "tres días"}, {"un tramo de más quitado", "no"}, {"terminada", "sí"},
                   {"procesa su albarán", "sí"}})});
    const QString relato = i.relato.join(u'\n');
    EXPECT_TRUE(i.bien) << relato.toStdString() << '\n' << i.comprobacion.toStdString() << ": " << i.fallo.toStdString();
    EXPECT_EQ(i.resultados, (std::vector<Resultado>{Resultado::Hecho, Resultado::Hecho})) << relato.toStdString();
    for (const char *d : {"con mano de obra de 375,00", "grabada la orden 2600000001", "el albarán 00/1 lleva 1 unidades a 375,00"})
        EXPECT_TRUE(relato.contains(QString::fromUtf8(d))) << d << '\n' << relato.toStdString();
}
