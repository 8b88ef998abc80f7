// Saved production orders changed in their window, written out: the order
// of 2 tool boxes begun or finished the day before, loaded by its number,
// its units or its nails a box typed anew, and left by Grabar or by the
// question Nuevo and Salir ask; finished, now and then processed into its
// note. The stored order is held to what was typed (or to what it was, not
// saved), the note to the order's units, the stock to what it books.

#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

Paso orden(const char *como)
{
    const QString c = QString::fromUtf8(como);
    const bool conAlbaran = c.endsWith(QStringLiteral(" con su albarán"));
    return PasoFijo(conAlbaran ? c.chopped(15) : c, QDate(2026, 3, 5),
                    {{"unidades", "2"},
                     {"al almacén 0002", "no"},
                     {"procesa su albarán", conAlbaran ? "sí" : "no"},
                     {"y su albarán cambia de serie", "no"}});
}

} // namespace

TEST(Taller, LaOrdenCambiadaGuardaLoTecleado)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    struct Caso {
        const char *nombre;
        const char *antes; // the step that made the order
        Elecciones fijas;
        const char *dicho; // what the step tells at its end
    };
    const std::vector<Caso> casos{
        {"en curso, 4 unidades, terminada al grabar",
         "orden de producción empezada",
         {{"cambio", "unidades"}, {"unidades", "4"}, {"la termina", "sí"}, {"cómo la deja", "Grabar"}, {"las cajas con Intro", "no"},
          {"el estado con un clic", "no"}, {"procesa su albarán", "no"}},
         "grabada la orden 2600000001, 4 unidades, terminada"},
        {"terminada, desbloqueada, clavos a 1,5, Salir y Grabar",
         "orden de producción terminada",
         {{"cambio", "materia"}, {"materia", "0000000001"}, {"cantidad por unidad", "1,5"},
          {"cómo la deja", "Salir y Grabar"}, {"procesa su albarán", "no"}},
         "grabada la orden 2600000001, 2 unidades, terminada"},
        {"terminada, 1 unidad y cola a 0.5, Nuevo y Grabar",
         "orden de producción terminada",
         {{"cambio", "las dos"}, {"unidades", "1"}, {"materia", "0000000004"}, {"cantidad por unidad", "0.5"},
          {"cómo la deja", "Nuevo y Grabar"}, {"procesa su albarán", "no"}},
         "grabada la orden 2600000001, 1 unidades, terminada"},
        {"en curso, 5 unidades, Salir, Cancelar y Grabar",
         "orden de producción empezada",
         {{"cambio", "unidades"}, {"unidades", "5"}, {"la termina", "no"}, {"cómo la deja", "Salir, Cancelar y Grabar"}},
         "grabada la orden 2600000001, 5 unidades, en curso"},
        {"en curso, cambiada y dejada con Nuevo sin grabar",
         "orden de producción empezada",
         {{"cambio", "las dos"}, {"unidades", "3"}, {"materia", "0000000001"}, {"cantidad por unidad", "3"},
          {"la termina", "sí"}, {"cómo la deja", "Nuevo y No grabar"}},
         "la orden 2600000001 queda como estaba"},
        {"terminada, 4 unidades, Salir sin grabar",
         "orden de producción terminada",
         {{"cambio", "unidades"}, {"unidades", "4"}, {"cómo la deja", "Salir y No grabar"}},
         "la orden 2600000001 queda como estaba"},
        // Processed after the change: a new note for the order just finished,
        // the note it had rewritten for one finished and processed before.
        {"en curso, terminada con un clic con 4 unidades tecleadas con Intro, y procesada",
         "orden de producción empezada",
         {{"cambio", "unidades"}, {"unidades", "4"}, {"la termina", "sí"}, {"cómo la deja", "Grabar"},
          {"las cajas con Intro", "sí"}, {"el estado con un clic", "sí"}, {"procesa su albarán", "sí"}},
         "su albarán 00/1 lleva 4 de"},
        {"terminada con su albarán, 3 unidades, procesada otra vez",
         "orden de producción terminada con su albarán",
         {{"cambio", "unidades"}, {"unidades", "3"}, {"cómo la deja", "Salir y Grabar"}, {"procesa su albarán", "sí"}},
         "su albarán 00/1 lleva 3 de"},
        // Another customer: the note it had made again to that customer.
        {"terminada con su albarán, a otro cliente con 1 unidad",
         "orden de producción terminada con su albarán",
         {{"cambio", "unidades"}, {"unidades", "1"}, {"otro cliente", "sí"}, {"cliente", "0000000044"},
          {"cómo la deja", "Grabar"}},
         "su albarán 00/1 lleva 1 de"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Elecciones fijas = c.fijas;
        fijas.emplace_back(QStringLiteral("orden"), QStringLiteral("2600000001"));
        const Informe i = Ejecuta({orden(c.antes), PasoFijo("cambia una orden de producción", QDate(2026, 3, 6), fijas)});
        const QString relato = i.relato.join(u'\n');
        EXPECT_TRUE(i.bien) << relato.toStdString() << '\n' << i.fallo.toStdString();
        EXPECT_EQ(i.resultados, (std::vector<Resultado>{Resultado::Hecho, Resultado::Hecho})) << relato.toStdString();
        EXPECT_TRUE(relato.contains(QString::fromUtf8(c.dicho))) << relato.toStdString();
    }
}
