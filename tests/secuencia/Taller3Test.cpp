// Bills of materials typed new in their window, one brought to the cost of
// the other it is made of, copied or not, and all deleted again.

#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

// A sub-assembly of 3 nails at 0,46 and half a glue bottle at 12,40 costs
// 1,38 + 6,20 = 7,58; the bill of 2 of them typed at 8,58 is brought to
// 7,58 each when loaded: 15,16. A sub-assembly of 1,5 hammers at 7,00 costs
// 10,50, and 4 of them 42,00. Copied, the bill keeps its lines under the
// first free article code. Every bill saved, repriced, copied and deleted
// holds what was typed, and nothing of them is left.
TEST(Taller3, EscandallosNuevosRepreciadosYBorrados)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    struct Caso {
        const char *nombre;
        Elecciones fijas;
        std::vector<const char *> dice;
        int borrados; // the sub-assembly, the bill of it, and its copy
    };
    const std::vector<Caso> casos{
        {"dos componentes, duplicado",
         {{"componentes del subconjunto", "2"},
          {"componente 1", "0000000001"},
          {"unidades 1", "3"},
          {"precio 1", "0,46"},
          {"componente 2", "0000000004"},
          {"unidades 2", "0,5"},
          {"precio 2", "12,40"},
          {"subconjuntos por unidad", "2"},
          {"lo duplica", "sí"}},
         {"que cuesta 7,58", "a 8,58", "cuesta ahora 15.1600", "duplicado el escandallo 0000000002 como 0000000010"},
         3},
        {"un componente, sin copia",
         {{"componentes del subconjunto", "1"},
          {"componente 1", "0000000002"},
          {"unidades 1", "1,5"},
          {"precio 1", "7,00"},
          {"subconjuntos por unidad", "4"},
          {"lo duplica", "no"}},
         {"que cuesta 10,50", "a 11,50", "cuesta ahora 42.0000"},
         2},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        const Informe i =
            Ejecuta({PasoFijo("escandallos nuevos, repreciados y borrados", QDate(2026, 3, 5), k.fijas)});
        const QString relato = i.relato.join(u'\n');
        EXPECT_TRUE(i.bien) << relato.toStdString() << '\n' << i.fallo.toStdString();
        EXPECT_EQ(i.resultados, (std::vector<Resultado>{Resultado::Hecho})) << relato.toStdString();
        for (const char *d : k.dice)
            EXPECT_TRUE(relato.contains(QString::fromUtf8(d))) << d << '\n' << relato.toStdString();
        EXPECT_EQ(relato.count(QStringLiteral("borrado el escandallo")), k.borrados) << relato.toStdString();
    }
}

// An expense books its lines under the expenses' own article, 9999999999,
// the last code of all. The bills window once took the code after it to be
// 0000000001, the nails': "Nuevo" proposed it, the save found it taken,
// drew it again three times and gave up with an empty message. The bills
// made after an expense take the next free codes, 0000000008 on.
TEST(Taller3, TrasUnGastoElEscandalloNuevoTomaUnArticuloLibre)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const Informe i = Ejecuta(
        {PasoFijo("gasto", QDate(2026, 12, 1),
                  {{"proveedor", "0000000070"}, {"su factura", "564"}, {"base en céntimos", "38222"},
                   {"tipo de gasto", "0007"}, {"IVA", "02"}, {"proveedor corto", "no"}}),
         PasoFijo("escandallos nuevos, repreciados y borrados", QDate(2026, 12, 2),
                  {{"componentes del subconjunto", "1"}, {"componente 1", "0000000004"}, {"unidades 1", "1,5"},
                   {"precio 1", "7,00"}, {"subconjuntos por unidad", "2"}, {"lo duplica", "no"}})});
    const QString relato = i.relato.join(u'\n');
    EXPECT_TRUE(i.bien) << relato.toStdString() << '\n' << i.fallo.toStdString();
    EXPECT_EQ(i.resultados, (std::vector<Resultado>{Resultado::Hecho, Resultado::Hecho})) << relato.toStdString();
    EXPECT_TRUE(relato.contains(QStringLiteral("(artículo 0000000008) y 0000000002 (artículo 0000000009)")))
        << relato.toStdString();
}

// An expense makes the article 9999999999, after which the article window
// proposes 0000000000: the bill's copy still takes the first code free
// from 1 on, not one already taken.
TEST(Taller3, LaCopiaTomaUnArticuloLibreAunqueHayaUnoConElCodigoCero)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const Informe i = Ejecuta(
        {PasoFijo("gasto", QDate(2026, 7, 3),
                  {{"proveedor", "0000000070"}, {"su factura", "564"}, {"base en céntimos", "38222"},
                   {"tipo de gasto", "0007"}, {"IVA", "02"}, {"proveedor corto", "no"}}),
         PasoFijo("artículo nuevo tras uno con números de serie", QDate(2026, 11, 3),
                  {{"otra marca", "ninguna"}, {"graba con Alt+G", "sí"}, {"lo lee antes de Nuevo", "no"},
                   {"Nuevo con", "Alt+N"}}),
         PasoFijo("escandallos nuevos, repreciados y borrados", QDate(2026, 12, 26),
                  {{"componentes del subconjunto", "1"}, {"componente 1", "0000000003"}, {"unidades 1", "1,5"},
                   {"precio 1", "12,40"}, {"subconjuntos por unidad", "3"}, {"lo duplica", "sí"}})});
    const QString relato = i.relato.join(u'\n');
    EXPECT_TRUE(i.bien) << relato.toStdString() << '\n' << i.comprobacion.toStdString() << ": " << i.fallo.toStdString();
    EXPECT_EQ(i.resultados, (std::vector<Resultado>(3, Resultado::Hecho))) << relato.toStdString();
    EXPECT_TRUE(relato.contains(QStringLiteral("el artículo 0000000000 con «Números de Serie»"))) << relato.toStdString();
}
