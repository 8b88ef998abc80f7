// The periodic invoicing's "Selec. Todos", written out: on 02/04/2026 the
// list holds four items due (customers 43, 44, 45 and 46). The command turns
// every tick over, so an item ticked by hand before it is left out; pressed
// three times it ends as once. Each customer ticked gets an invoice, or a
// delivery note, of its item; a "desde" typed keeps the items due from that
// day on.

#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

TEST(Resto, SelecTodosDaLaVueltaALasMarcasYFacturaLasQueQuedan)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const char *c43 = "marca a mano la cuota 0000000043 0000000004 del 15/02/2026";
    const char *c44 = "marca a mano la cuota 0000000044 0000000003 del 31/01/2026";
    const char *c45 = "marca a mano la cuota 0000000045 0000000002 del 31/03/2026";
    const char *c46 = "marca a mano la cuota 0000000046 0000000003 del 28/02/2026";
    const char *tres = "pulsa «Selec. Todos» dos veces más";
    const std::pair<const char *, const char *> sinDesde{"teclea el «desde»", "no"};
    const std::pair<const char *, const char *> sinForma{"elige la forma de cobro", "no"};
    const std::pair<const char *, const char *> sinListado{"saca el listado", "no"};
    struct Caso {
        const char *nombre;
        Elecciones fijas;
        std::vector<const char *> dicho;
    };
    const std::vector<Caso> casos{
        {"la del 43 marcada a mano queda fuera",
         {{c43, "sí"}, {c44, "no"}, {c45, "no"}, {c46, "no"}, {tres, "no"}, {"hace albaranes", "no"}, sinDesde, sinForma, sinListado},
         {"tras marcar 0000000043 0000000004 del 15/02/2026",
          "factura 0000000044 0000000003 del 31/01/2026, 0000000045 0000000002 del 31/03/2026, "
          "0000000046 0000000003 del 28/02/2026",
          "facturas 1 a 3"}},
        {"dos marcadas a mano, tres pulsaciones",
         {{c43, "no"}, {c44, "sí"}, {c45, "no"}, {c46, "sí"}, {tres, "sí"}, {"hace albaranes", "no"}, sinDesde, sinForma, sinListado},
         {"factura 0000000043 0000000004 del 15/02/2026, 0000000045 0000000002 del 31/03/2026",
          "facturas 1 a 2"}},
        {"ninguna a mano: todas",
         {{c43, "no"}, {c44, "no"}, {c45, "no"}, {c46, "no"}, {tres, "no"}, {"hace albaranes", "no"}, sinDesde, sinForma, sinListado},
         {"factura 0000000043 0000000004 del 15/02/2026, 0000000044 0000000003 del 31/01/2026, "
          "0000000045 0000000002 del 31/03/2026, 0000000046 0000000003 del 28/02/2026",
          "facturas 1 a 4"}},
        {"albaranes de las que no se marcaron a mano",
         {{c43, "no"}, {c44, "sí"}, {c45, "no"}, {c46, "no"}, {tres, "no"}, {"hace albaranes", "sí"}, sinDesde, sinForma, sinListado},
         {"albaranes de 0000000043 0000000004 del 15/02/2026, 0000000045 0000000002 del 31/03/2026, "
          "0000000046 0000000003 del 28/02/2026",
          "albaranes 1 a 3"}},
        // From 28/02 on the list keeps 45 (31/03) and 46 (28/02, the day
        // itself), not 43 (15/02) nor 44 (31/01).
        {"desde el día de una de ellas",
         {{"teclea el «desde»", "sí"}, {"el «desde» del día", "28/02/2026"}, {c45, "no"}, {c46, "no"}, {tres, "no"},
          {"hace albaranes", "no"}, sinForma, sinListado},
         {"desde el 28/02/2026: 0000000045 0000000002 del 31/03/2026, 0000000046 0000000003 del 28/02/2026",
          "factura 0000000045 0000000002 del 31/03/2026, 0000000046 0000000003 del 28/02/2026", "facturas 1 a 2"}},
        // Every invoice of the run paid by giro at 30 and 60 days, whatever
        // its customer's own method: two receipts each.
        {"cobradas por giro a 30 y 60 días",
         {{c43, "no"}, {c44, "no"}, {c45, "sí"}, {c46, "sí"}, {tres, "no"}, {"hace albaranes", "no"}, sinDesde,
          {"elige la forma de cobro", "sí"}, {"forma de cobro", "0008"}, sinListado},
         {"cobrada por 0008", "factura 0000000043 0000000004 del 15/02/2026, 0000000044 0000000003 del 31/01/2026",
          "facturas 1 a 2"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const Informe i = Ejecuta({PasoFijo("facturación automática con «Selec. Todos»", QDate(2026, 4, 2), c.fijas)});
        const QString relato = i.relato.join(u'\n');
        EXPECT_TRUE(i.bien) << relato.toStdString() << '\n' << i.fallo.toStdString();
        EXPECT_EQ(i.resultados, (std::vector<Resultado>{Resultado::Hecho})) << relato.toStdString();
        for (const char *d : c.dicho)
            EXPECT_TRUE(relato.contains(QString::fromUtf8(d))) << d << '\n' << relato.toStdString();
    }
}

// All four ticked by hand: the command unticks them all and nothing is
// invoiced, which is a step with nothing to do.
TEST(Resto, SelecTodosConTodasMarcadasNoDejaNingunaQueFacturar)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const Informe i = Ejecuta({PasoFijo("facturación automática con «Selec. Todos»", QDate(2026, 4, 2),
                                        {{"marca a mano la cuota 0000000043 0000000004 del 15/02/2026", "sí"},
                                         {"marca a mano la cuota 0000000044 0000000003 del 31/01/2026", "sí"},
                                         {"marca a mano la cuota 0000000045 0000000002 del 31/03/2026", "sí"},
                                         {"marca a mano la cuota 0000000046 0000000003 del 28/02/2026", "sí"},
                                         {"pulsa «Selec. Todos» dos veces más", "no"},
                                         {"teclea el «desde»", "no"}, {"elige la forma de cobro", "no"},
                                         {"saca el listado", "no"}})});
    const QString relato = i.relato.join(u'\n');
    EXPECT_TRUE(i.bien) << relato.toStdString() << '\n' << i.fallo.toStdString();
    EXPECT_EQ(i.resultados, (std::vector<Resultado>{Resultado::Nada})) << relato.toStdString();
}

// The delivery note the run made for customer 44 alone (the other three
// ticked by hand first), then invoiced by the invoicing of notes: the books
// hold after each, its invoice moving no stock as the note moved none.
TEST(Resto, ElAlbaranDeUnaCuotaSeFacturaDespues)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const std::vector<Paso> pasos{
        PasoFijo("facturación automática con «Selec. Todos»", QDate(2026, 4, 2),
                 {{"marca a mano la cuota 0000000043 0000000004 del 15/02/2026", "sí"},
                  {"marca a mano la cuota 0000000044 0000000003 del 31/01/2026", "no"},
                  {"marca a mano la cuota 0000000045 0000000002 del 31/03/2026", "sí"},
                  {"marca a mano la cuota 0000000046 0000000003 del 28/02/2026", "sí"},
                  {"pulsa «Selec. Todos» dos veces más", "sí"},
                  {"hace albaranes", "sí"},
                  {"teclea el «desde»", "no"},
                  {"elige la forma de cobro", "no"},
                  {"saca el listado", "no"}}),
        PasoFijo("factura albaranes", QDate(2026, 4, 3), {{"factura el albarán 1", "sí"}}),
    };
    const Informe i = Ejecuta(pasos);
    const QString relato = i.relato.join(u'\n');
    EXPECT_TRUE(i.bien) << relato.toStdString() << '\n' << i.fallo.toStdString();
    EXPECT_EQ(i.resultados, (std::vector<Resultado>{Resultado::Hecho, Resultado::Hecho})) << relato.toStdString();
    EXPECT_TRUE(relato.contains(QStringLiteral("albaranes de 0000000044 0000000003 del 31/01/2026; albaranes 1 a 1")))
        << relato.toStdString();
}

// On 02/06/2026 the list holds five items, 43's second one of 2 × 12,50 among
// them: "Listado" prints each with what it bills (25,00 for that one, not its
// price), then all five are invoiced.
TEST(Resto, ElListadoImprimeCadaCuotaConLoQueFactura)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const Informe i = Ejecuta({PasoFijo("facturación automática con «Selec. Todos»", QDate(2026, 6, 2),
                                        {{"teclea el «desde»", "no"},
                                         {"marca a mano la cuota 0000000043 0000000004 del 15/02/2026", "no"},
                                         {"marca a mano la cuota 0000000043 0000000002 del 31/05/2026", "no"},
                                         {"marca a mano la cuota 0000000044 0000000003 del 31/01/2026", "no"},
                                         {"marca a mano la cuota 0000000045 0000000002 del 31/03/2026", "no"},
                                         {"marca a mano la cuota 0000000046 0000000003 del 28/02/2026", "no"},
                                         {"pulsa «Selec. Todos» dos veces más", "no"},
                                         {"saca el listado", "sí"},
                                         {"hace albaranes", "no"},
                                         {"elige la forma de cobro", "no"}})});
    const QString relato = i.relato.join(u'\n');
    EXPECT_TRUE(i.bien) << relato.toStdString() << '\n' << i.fallo.toStdString();
    EXPECT_EQ(i.resultados, (std::vector<Resultado>{Resultado::Hecho})) << relato.toStdString();
    for (const char *d : {"el listado de 5 cuotas", "facturas 1 a 4"})
        EXPECT_TRUE(relato.contains(QString::fromUtf8(d))) << d << '\n' << relato.toStdString();
}
