// Raw material typed by hand into a new order of the tool box (a hammer,
// twenty nails and a glue): the drill the check made a raw material typed
// beside the bill's lines or in place of one taken out (made by the step
// itself when there is none yet), an article that is none typed and not
// taken. The lines stored and the raw-material total are held to what the
// step typed.

#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

TEST(Taller4, LaMateriaTecleadaEnLaOrdenSeGuarda)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const Paso taladro = PasoFijo("artículo nuevo tras uno con números de serie", QDate(2026, 3, 4),
                                  {{"otra marca", "Materia Prima"}, {"graba con Alt+G", "no"},
                                   {"lo lee antes de Nuevo", "no"}, {"Nuevo con", "la barra"}});
    struct Caso {
        const char *nombre;
        bool conTaladro;
        Elecciones fijas;
        std::vector<const char *> dicho;
    };
    const std::vector<Caso> casos{
        // 1,5 × 4,20 is 6,30.
        {"el taladro junto al escandallo", true,
         {{"unidades", "2"}, {"teclea", "una materia prima"}, {"quita una línea del escandallo", "no"},
          {"materia prima", "0000000008"}, {"cantidad por unidad", "1,5"}, {"precio", "4,20"}, {"terminada", "sí"}},
         {"teclea la materia prima 0000000008: 1,5 por unidad a 4,20, 6,30", "la orden 2600000001 guarda 4 líneas"}},
        // 0.25 × 0.75 is 0,1875, the order's total keeping 0,19 of it.
        {"el taladro en lugar de los clavos", true,
         {{"unidades", "1"}, {"teclea", "una materia prima"}, {"quita una línea del escandallo", "sí"},
          {"línea quitada", "0000000001"}, {"materia prima", "0000000008"}, {"cantidad por unidad", "0.25"},
          {"precio", "0.75"}, {"terminada", "no"}},
         {"quita del escandallo la línea de 0000000001", "la orden 2600000001 guarda 3 líneas"}},
        // No raw material yet: the step makes the drill first.
        {"el taladro hecho por el paso", false,
         {{"unidades", "1"}, {"teclea", "una materia prima"}, {"graba con Alt+G", "no"},
          {"lo lee antes de Nuevo", "no"}, {"Nuevo con", "la barra"}, {"quita una línea del escandallo", "no"},
          {"materia prima", "0000000008"}, {"cantidad por unidad", "2"}, {"precio", "12"}, {"terminada", "sí"}},
         {"antes, una materia prima en Artículos", "teclea la materia prima 0000000008: 2 por unidad a 12, 24,00",
          "la orden 2600000001 guarda 4 líneas, materia prima 24,00"}},
        {"el martillo, que no es materia prima", false,
         {{"unidades", "1"}, {"teclea", "un artículo que no es materia prima"},
          {"quita una línea del escandallo", "no"}, {"artículo", "0000000002"}, {"terminada", "sí"}},
         {"teclea 0000000002, que no es materia prima", "la orden 2600000001 guarda 3 líneas"}},
        {"sin teclear nada, la cola quitada", false,
         {{"unidades", "3"}, {"teclea", "nada"}, {"línea quitada", "0000000004"}, {"terminada", "sí"}},
         {"quita del escandallo la línea de 0000000004", "la orden 2600000001 guarda 2 líneas"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        std::vector<Paso> pasos;
        if (c.conTaladro)
            pasos.push_back(taladro);
        pasos.push_back(PasoFijo("orden de producción con materias tecleadas", QDate(2026, 3, 5), c.fijas));
        const Informe i = Ejecuta(pasos);
        const QString relato = i.relato.join(u'\n');
        EXPECT_TRUE(i.bien) << relato.toStdString() << '\n' << i.comprobacion.toStdString() << ": " << i.fallo.toStdString();
        EXPECT_EQ(i.resultados.back(), Resultado::Hecho) << relato.toStdString();
        for (const char *d : c.dicho)
            EXPECT_TRUE(relato.contains(QString::fromUtf8(d))) << d << '\n' << relato.toStdString();
    }
}

// An operator made in Producción → Operarios, then named by its code on a
// new order's labour: the name and the hour's price come from the file. A
// second one is proposed the next code, and the first stays as it was.
TEST(Taller4, ElOperarioDeSuFicheroCobraSuPrecioEnLaOrden)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    struct Caso {
        const char *nombre;
        std::vector<Paso> pasos;
        std::vector<const char *> dicho;
    };
    const std::vector<Caso> casos{
        // 17,50 over 5 h 30 is 96,25.
        {"el primero, tecleado sin ceros, terminada",
         {PasoFijo("operario nuevo en una orden de producción", QDate(2026, 3, 5),
                   {{"operario", "Luis"}, {"precio por hora", "17,50"}, {"su código tecleado sin ceros", "sí"},
                    {"terminada", "sí"}})},
         {"propone el código 00001", "el operario 00001 tecleado «1» de 08:00 a 13:30: 96,25",
          "grabada la orden 2600000001"}},
        // 12.80 over 5 h 30 is 70,40, for the second operator.
        {"el segundo tras otro, en curso",
         {PasoFijo("operario nuevo en una orden de producción", QDate(2026, 3, 5),
                   {{"operario", "Ana"}, {"precio por hora", "21"}, {"su código tecleado sin ceros", "no"},
                    {"terminada", "sí"}}),
          PasoFijo("operario nuevo en una orden de producción", QDate(2026, 3, 6),
                   {{"operario", "Jorge"}, {"precio por hora", "12.80"}, {"su código tecleado sin ceros", "no"},
                    {"terminada", "no"}})},
         {"el operario 00001 tecleado «00001» de 08:00 a 13:30: 115,50", "propone el código 00002",
          "el operario 00002 tecleado «00002» de 08:00 a 13:30: 70,40", "grabada la orden 2600000002"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const Informe i = Ejecuta(c.pasos);
        const QString relato = i.relato.join(u'\n');
        EXPECT_TRUE(i.bien) << relato.toStdString() << '\n' << i.comprobacion.toStdString() << ": " << i.fallo.toStdString();
        EXPECT_EQ(i.resultados, std::vector<Resultado>(c.pasos.size(), Resultado::Hecho)) << relato.toStdString();
        for (const char *d : c.dicho)
            EXPECT_TRUE(relato.contains(QString::fromUtf8(d))) << d << '\n' << relato.toStdString();
    }
}
