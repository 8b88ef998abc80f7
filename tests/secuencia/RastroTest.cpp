// A line a document took from an order, changed in the document's window:
// the order's line and the warehouse follow what was typed, and the books
// hold after it.

#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

// The three days rise in the order the steps run: the order is taken on d0, processed on d1 (or
// changed there, where no document comes between) and its document's line changed on d2.
const QDate d0(2026, 3, 2), d1(2026, 3, 3), d2(2026, 3, 4);

// Answers for one line of a document, in the order they are listed here. The price is text in
// whole cents, so "1240" stands for 12,40, and the line carries no discount.
Elecciones linea(const char *articulo, const char *cantidad, const char *centimos)
{
    return {{"artículo", articulo}, {"cantidad", cantidad}, {"teclea el precio", "sí"}, {"precio en céntimos", centimos},
            {"con descuento", "no"}};
}

// An order of two lines: 3 hammers at 12,40 and 2 glue bottles at 3,35.
Elecciones pedido(const char *tercero, bool compra)
{
    // The count under "líneas" must match the number of blocks appended below; a third block needs
    // a "3" here.
    Elecciones e{{compra ? "proveedor" : "cliente", tercero}, {"líneas", "2"}};
    // Both blocks use the same names, so only their place in the list tells the hammers' answers
    // from the glue's. Appending at the end keeps the first line's whole block before the
    // second's.
    for (const Elecciones &l : {linea("0000000002", "3", "1240"), linea("0000000004", "2", "335")})
        e.insert(e.end(), l.begin(), l.end());
    // Only the sales order is given an answer about a general discount, and it comes after all the
    // lines.
    if (!compra)
        e.push_back({"con descuento general", "no"});
    return e;
}

} // namespace

TEST(Rastro, LaLineaQueVieneDeUnPedidoCambiadaLaSiguenElPedidoYElAlmacen)
{
    // The capture copies the session's state here, before any run can change it, and the copy is
    // put back when the test ends, so later tests don't inherit the company these runs leave open.
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    struct Caso {
        const char *nombre;
        bool compra;
        const char *proceso;
        // Answers for the third step alone. "línea de un pedido" counts from 0 while the run's
        // account counts from 1, so "0" is told as "línea 1".
        Elecciones cambio;
        // What the third step must end in; the order and its processing must be done in every
        // case.
        Resultado resultado;
        const char *dice; // what the run tells of the change
    };
    // The quantities start from the order's 3 hammers and 2 glue bottles: 2 more gives 5, 1 fewer
    // gives 2, 3 more on the purchase gives 6. "bajo cero" sets the quantity outright, so 4 gives
    // -4 and not 2 - 4. Taking out the line is done on a sales invoice but refused on the purchase
    // invoice, where the account must still tell of the attempt.
    const std::vector<Caso> casos{
        {"albarán con dos unidades más", false, "procesa pedido a albarán",
         {{"documento de un pedido", "albarán"}, {"línea de un pedido", "0"}, {"cambio de la línea", "cantidad"},
          {"unidades", "más"}, {"unidades de más", "2"}},
         Resultado::Hecho, "línea 1: cantidad 5"},
        {"albarán con una unidad menos", false, "procesa pedido a albarán",
         {{"documento de un pedido", "albarán"}, {"línea de un pedido", "0"}, {"cambio de la línea", "cantidad"},
          {"unidades", "menos"}, {"unidades de menos", "1"}},
         Resultado::Hecho, "línea 1: cantidad 2"},
        {"albarán con otro artículo", false, "procesa pedido a albarán",
         {{"documento de un pedido", "albarán"}, {"línea de un pedido", "1"}, {"cambio de la línea", "artículo"},
          {"otro artículo", "0000000003"}},
         Resultado::Hecho, "línea 2: artículo 0000000003"},
        {"albarán sin la línea", false, "procesa pedido a albarán",
         {{"documento de un pedido", "albarán"}, {"línea de un pedido", "0"}, {"cambio de la línea", "quita la línea"}},
         Resultado::Hecho, "quita la línea 1"},
        {"factura bajo cero", false, "procesa pedido a factura",
         {{"documento de un pedido", "factura"}, {"línea de un pedido", "1"}, {"cambio de la línea", "cantidad"},
          {"unidades", "bajo cero"}, {"unidades bajo cero", "4"}},
         Resultado::Hecho, "línea 2: cantidad -4"},
        {"factura sin la línea", false, "procesa pedido a factura",
         {{"documento de un pedido", "factura"}, {"línea de un pedido", "1"}, {"cambio de la línea", "quita la línea"}},
         Resultado::Hecho, "quita la línea 2"},
        {"albarán de compra con tres unidades más", true, "procesa pedido de compra a albarán",
         {{"documento de un pedido", "albarán de compra"}, {"línea de un pedido", "0"}, {"cambio de la línea", "cantidad"},
          {"unidades", "más"}, {"unidades de más", "3"}},
         Resultado::Hecho, "línea 1: cantidad 6"},
        {"factura de compra sin la línea", true, "procesa pedido de compra a factura",
         {{"documento de un pedido", "factura de compra"}, {"línea de un pedido", "0"},
          {"cambio de la línea", "quita la línea"}},
         Resultado::Rechazado, "quita la línea 1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case makes its own order and then processes number 1, so the cases count on every
        // run numbering its documents from 1.
        const Informe i =
            Ejecuta({PasoFijo(c.compra ? "nuevo pedido de compra" : "nuevo pedido", d0,
                              pedido(c.compra ? "0000000071" : "0000000043", c.compra)),
                     PasoFijo(c.proceso, d1, {{"número", "1"}}),
                     PasoFijo("cambia una línea que viene de un pedido", d2, c.cambio)});
        const QString relato = i.relato.join(u'\n');
        // A refused step is not a failed run: the last case expects a refusal and still needs this
        // to hold.
        EXPECT_TRUE(i.bien) << relato.toStdString() << '\n' << i.fallo.toStdString();
        // Comparing the whole list also catches a run that stopped early, since its list would be
        // shorter.
        EXPECT_EQ(i.resultados, (std::vector<Resultado>{Resultado::Hecho, Resultado::Hecho, c.resultado}))
            << relato.toStdString();
        // Being done doesn't say what was done; the text shows that the intended line took the
        // intended change.
        EXPECT_TRUE(relato.contains(QString::fromUtf8(c.dice))) << relato.toStdString();
    }
}

// An order's row not served yet, changed in the order's window: what the
// order reserves (or waits to receive) moves by the difference, a service
// by nothing, and the warehouse not at all.
TEST(Rastro, LaLineaPendienteDeUnPedidoCambiadaMueveLoQueAnuncia)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    // No outcome is kept per case, because every change to a pending line is expected to go
    // through.
    struct Caso {
        const char *nombre;
        bool compra;
        Elecciones cambio;
        const char *dice;
    };
    // "unidades pedidas" is the new quantity, not an addition: 7 in place of 3 moves the reserve
    // by 4. Putting the rental in place of the glue frees 2 bottles and reserves nothing instead.
    const std::vector<Caso> casos{
        {"siete martillos", false,
         {{"pedido con líneas pendientes", "pedido"}, {"línea pendiente", "0"}, {"cambio de la línea", "cantidad"},
          {"unidades pedidas", "7"}},
         "línea 1: cantidad 7"},
        {"el alquiler en lugar de la cola", false,
         {{"pedido con líneas pendientes", "pedido"}, {"línea pendiente", "1"}, {"cambio de la línea", "artículo"},
          {"otro artículo", "0000000007"}},
         "línea 2: artículo 0000000007"},
        {"sin los martillos", false,
         {{"pedido con líneas pendientes", "pedido"}, {"línea pendiente", "0"}, {"cambio de la línea", "quita la línea"}},
         "quita la línea 1"},
        {"compra sin la cola", true,
         {{"pedido con líneas pendientes", "pedido de compra"}, {"línea pendiente", "1"},
          {"cambio de la línea", "quita la línea"}},
         "quita la línea 2"},
        {"compra de otro artículo", true,
         {{"pedido con líneas pendientes", "pedido de compra"}, {"línea pendiente", "0"}, {"cambio de la línea", "artículo"},
          {"otro artículo", "0000000001"}},
         "línea 1: artículo 0000000001"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Only two steps: with no note or invoice made, both of the order's lines are still
        // pending when the second one runs.
        const Informe i = Ejecuta({PasoFijo(c.compra ? "nuevo pedido de compra" : "nuevo pedido", d0,
                                            pedido(c.compra ? "0000000071" : "0000000043", c.compra)),
                                   PasoFijo("cambia una línea pendiente de un pedido", d1, c.cambio)});
        const QString relato = i.relato.join(u'\n');
        EXPECT_TRUE(i.bien) << relato.toStdString() << '\n' << i.fallo.toStdString();
        EXPECT_EQ(i.resultados, (std::vector<Resultado>{Resultado::Hecho, Resultado::Hecho})) << relato.toStdString();
        EXPECT_TRUE(relato.contains(QString::fromUtf8(c.dice))) << relato.toStdString();
    }
}

// An order of three rows served by a note, the note's first and last rows
// taken out (the order's rows 1 and 3 pending again, its row 2 served),
// then the order's first row taken out: the served row becomes the first,
// the note's line follows it, and what the order reserves is its third
// row's glue alone.
TEST(Rastro, UnaLineaQuitadaDelPedidoSobreUnaServidaLaRenumera)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    Elecciones tres{{"cliente", "0000000043"}, {"líneas", "3"}};
    for (const Elecciones &l : {linea("0000000002", "3", "1240"), linea("0000000003", "1", "2000"),
                                linea("0000000004", "2", "335")})
        tres.insert(tres.end(), l.begin(), l.end());
    tres.push_back({"con descuento general", "no"});
    // Takes one row out of the delivery note; fila counts from 0 among the rows that came from the
    // order.
    const auto quitaDelAlbaran = [](const char *fila) {
        return PasoFijo("cambia una línea que viene de un pedido", d2,
                        {{"documento de un pedido", "albarán"}, {"línea de un pedido", fila},
                         {"cambio de la línea", "quita la línea"}});
    };
    // The last row goes before the first, so its place "2" still holds when it is used; the other
    // way round only places 0 and 1 would be left. In the final step "0" is the first pending row,
    // the hammers, as the served row 2 is not among them.
    const Informe i = Ejecuta(
        {PasoFijo("nuevo pedido", d0, tres), PasoFijo("procesa pedido a albarán", d1, {{"número", "1"}}),
         quitaDelAlbaran("2"), quitaDelAlbaran("0"),
         PasoFijo("cambia una línea pendiente de un pedido", QDate(2026, 3, 5),
                  {{"pedido con líneas pendientes", "pedido"}, {"línea pendiente", "0"},
                   {"cambio de la línea", "quita la línea"}})});
    const QString relato = i.relato.join(u'\n');
    EXPECT_TRUE(i.bien) << relato.toStdString() << '\n' << i.fallo.toStdString();
    // One outcome for each of the five steps: order, note, two rows taken out of the note, one out
    // of the order.
    EXPECT_EQ(i.resultados, std::vector<Resultado>(5, Resultado::Hecho)) << relato.toStdString();
    EXPECT_TRUE(relato.contains(QStringLiteral("quita la línea 3"))) << relato.toStdString();
    // Shows that the final step met the hammers' row as pending again, with its 3 units, after the
    // note had served it.
    EXPECT_TRUE(relato.contains(QStringLiteral("pedido 00/1, fila 1 (3.000 × 0000000002), pendiente")))
        << relato.toStdString();
}

// Customer 45's one-off item, due on 31/03/2026, billed by the automatic
// invoicing (which takes it out of the card) and its invoice deleted: the
// item is back as it was.
TEST(Rastro, LaCuotaUnicaVuelveAlBorrarSuFactura)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    // No step prepares anything: the item is already on the customer's card in the company the run
    // starts with, and this one step both bills it and deletes the invoice, two days after the
    // item falls due.
    const Informe i = Ejecuta({PasoFijo("borra la factura de una cuota única", QDate(2026, 4, 2),
                                        {{"cuota única", "0000000045 0000000002 del 31/03/2026"}})});
    const QString relato = i.relato.join(u'\n');
    // The item's return is not compared here; it rests on the run's own checks, which this verdict
    // sums up.
    EXPECT_TRUE(i.bien) << relato.toStdString() << '\n' << i.fallo.toStdString();
    EXPECT_EQ(i.resultados, (std::vector<Resultado>{Resultado::Hecho})) << relato.toStdString();
    EXPECT_TRUE(relato.contains(QStringLiteral("borrado"))) << relato.toStdString();
}
