// Financial charges typed into a sale saved again: the invoice of two
// hammers (94,50 before VAT, 114,35 in all) at 2,5 % charges 2,36 (total
// 116,71), at the point key's 1.75 % 1,65 (116,00), then at 4 % 3,78
// (118,13), and at 0 none (114,35 again); the entry credits 664 as much.
// A return of the same two hammers takes them back too: 2,36 more to give
// back (116,71), debited to 664. A month's rent of 1.000,00 (210,00 of VAT,
// 190,00 withheld) at 2,5 % owes 25,00 more, 1045,00 in all, debited to 669.

#include "secuencia/CasosEscritos.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

Paso conGastos(const QDate &dia, const char *tasa, bool devolucion = false, bool compra = false)
{
    return PasoFijo("gastos financieros de una factura", dia,
                    {{"en una devolución", devolucion ? "sí" : "no"}, {"en una compra", compra ? "sí" : "no"},
                     {devolucion ? "devolución" : "factura", "1"}, {"gastos financieros", tasa}});
}

} // namespace

TEST(Conta, LosGastosFinancierosDeUnaFacturaSeSumanYSeAsientan)
{
    // What each case's steps of charges say they saved, in order.
    const std::vector<QStringList> dichos = {
        {"gastos 2,36, total 116,71", "gastos 0,00, total 114,35"},
        {"gastos 1,65, total 116,00", "gastos 3,78, total 118,13"},
        {"gastos 2,36, total 116,71"},
        {"gastos 25,00, total 1045,00"},
        {},
    };
    CuadranCasos({
        {"al 2,5 %, luego quitados",
         {FacturaDeDosMartillos({2026, 3, 2}), conGastos({2026, 3, 3}, "2,5"), conGastos({2026, 3, 4}, "0")},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
        {"con la tecla del punto",
         {FacturaDeDosMartillos({2026, 5, 4}), conGastos({2026, 5, 5}, "1.75"), conGastos({2026, 5, 6}, "4")},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
        {"una devolución",
         {PasoFijo("nueva devolución", {2026, 6, 1},
                   {{"cliente", "0000000044"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "2"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "4725"}, {"con descuento", "no"},
                    {"con descuento general", "no"}}),
          conGastos({2026, 6, 2}, "2,5", true)},
         {Resultado::Hecho, Resultado::Hecho}},
        {"una compra", {AlquilerDelLocal({2026, 6, 1}, "100000"), conGastos({2026, 6, 2}, "2,5", false, true)},
         {Resultado::Hecho, Resultado::Hecho}},
        {"sin ninguna factura", {conGastos({2026, 5, 5}, "1")}, {Resultado::Nada}},
    },
                 [&](size_t k, const Informe &i) {
                     QStringList dicho;
                     for (const QString &r : i.relato)
                         if (const qsizetype p = r.indexOf(QStringLiteral("grabado, gastos ")); p >= 0)
                             dicho << r.mid(p + 9).section(QStringLiteral(" →"), 0, 0);
                     EXPECT_EQ(dicho.join(u'|').toStdString(), dichos[k].join(u'|').toStdString())
                         << i.relato.join(u'\n').toStdString();
                 });
}

// Two invoices (one with 2,5 % of charges) and a return posted anew: each
// keeps its figures and an entry of its own that posts them (114,35 and
// 116,71 to the customer; 114,35 back on the return), none left behind.
TEST(Conta, ContabilizarDeNuevoTodasLasFacturasDejaCadaUnaConSuAsiento)
{
    CuadranCasos({
        {"dos facturas y una devolución",
         {FacturaDeDosMartillos({2026, 3, 2}), FacturaDeDosMartillos({2026, 3, 3}), conGastos({2026, 3, 4}, "2,5"),
          PasoFijo("nueva devolución", {2026, 3, 5},
                   {{"cliente", "0000000044"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "2"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "4725"}, {"con descuento", "no"},
                    {"con descuento general", "no"}}),
          PasoFijo("contabiliza de nuevo todas las facturas", {2026, 3, 6}, {})},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
        {"ninguna factura", {PasoFijo("contabiliza de nuevo todas las facturas", {2026, 3, 6}, {})}, {Resultado::Nada}},
    });
}

// A receipt deleted in the portfolio, or collected and then deleted, and
// every invoice posted anew: the post saves each invoice, so it issues again
// what the deleted receipt still owed (57,17 of the 114,35), as a save does;
// a second post finds it there and issues nothing more.
TEST(Conta, ContabilizarDeNuevoTodasLasFacturasEmiteOtraVezUnReciboEliminado)
{
    const Resultado h = Resultado::Hecho;
    const auto eliminado = [](const char *recibo) {
        return PasoFijo("elimina un recibo de la cartera", {2026, 10, 5},
                        {{"de proveedores", "no"}, {"cartera", "Clientes"}, {"recibo", recibo},
                         {"con la tecla Supr", "no"}, {"confirma", "sí"}});
    };
    const Paso recontabiliza = PasoFijo("contabiliza de nuevo todas las facturas", {2026, 10, 6}, {});
    const Paso otraVez = PasoFijo("contabiliza de nuevo todas las facturas", {2026, 10, 7}, {});
    CuadranCasos({
        {"el segundo recibo eliminado",
         {FacturaDeDosMartillos({2026, 10, 1}, "0000000043"), eliminado("2/1/2026"), recontabiliza, otraVez},
         {h, h, h, h}},
        {"el primero cobrado y eliminado",
         {FacturaDeDosMartillos({2026, 10, 1}, "0000000043"),
          PasoFijo("cobra un recibo", {2026, 10, 3},
                   {{"cartera", "Clientes"}, {"recibo", "1/1/2026"}, {"lo quita de la cartera", "no"}}),
          eliminado("1/1/2026"), recontabiliza},
         {h, h, h, h}},
    });
}

// An invoice of two receipts (57,18 and 57,17): the first remitted and
// credited, 10,00 collected on the second, the invoice corrected to -3
// hammers (-171,52), so -285,87 is issued and then collected and removed;
// the first comes back unpaid and its copy is deleted. Posting anew cannot
// issue the copy's 57,18 against a credit already paid out past its total:
// that save is refused, the invoice keeps its receipts (114,35) and stays
// as it was, and the deleted copy is still owed afterwards.
TEST(Conta, ContabilizarDeNuevoDejaComoEstabaLaFacturaQueNoPuedeEmitirElReciboEliminado)
{
    CuadranCasos({
        {"cobrada de más tras eliminar la copia del impagado",
         {FacturaDeDosMartillos({2026, 10, 1}, "0000000043"),
          PasoFijo("remesa", {2026, 10, 2},
                   {{"remesa el recibo 1/1/2026", "sí"}, {"remesa el recibo 2/1/2026", "no"},
                    {"el otro puesto las remesa antes", "no"}, {"remesa al cobro", "no"}}),
          PasoFijo("recibo abonado", {2026, 10, 3}, {{"remesa", "1"}, {"recibo", "1/1"}, {"banco", "9999 - CAJA"}}),
          PasoFijo("cobra un recibo", {2026, 10, 4},
                   {{"cartera", "Clientes"}, {"recibo", "2/1/2026"}, {"lo quita de la cartera", "no"},
                    {"teclea lo pagado", "sí"}, {"pagado en céntimos", "1000"}}),
          PasoFijo("corrige más allá de cero lo cobrado en parte", {2026, 10, 5},
                   {{"tipo", "FACT"}, {"número", "1"}, {"fila", "1"}, {"cantidad", "3"}}),
          PasoFijo("recibo devuelto por el banco", {2026, 10, 6},
                   {{"recibo", "0002/1 1/1/2026"}, {"teclea los gastos del banco", "no"}, {"lo cobra luego", "no"}}),
          PasoFijo("cobra un recibo", {2026, 10, 7},
                   {{"cartera", "Clientes"}, {"recibo", "3/1/2026"}, {"lo quita de la cartera", "sí"},
                    {"teclea lo pagado", "no"}}),
          PasoFijo("elimina un recibo de la cartera", {2026, 10, 8},
                   {{"de proveedores", "no"}, {"cartera", "Impagados"}, {"recibo", "4/1/2026"},
                    {"con la tecla Supr", "no"}, {"confirma", "sí"}}),
          PasoFijo("contabiliza de nuevo todas las facturas", {2026, 10, 9}, {})},
         std::vector<Resultado>(9, Resultado::Hecho)},
    });
}

// 43's invoice of 362,57 in two receipts, part of the second collected and
// removed, the first remitted, then corrected past zero and back, so that a
// third receipt is issued and remitted and, corrected past zero again, a
// fourth for what is left (-1.000,28); the third's remittance undone. Posted
// anew, the save issues the two pending receipts again as one: what they
// owe together stays, and so does every receipt kept.
TEST(Conta, ContabilizarDeNuevoUneLosRecibosPendientesSinCambiarLoQueDeben)
{
    const Resultado h = Resultado::Hecho;
    CuadranCasos({{"dos pendientes junto a uno remesado",
                   CasoDeTexto(QString::fromUtf8(
                       "nueva factura|07/03/2026|en la serie 01=no|cliente=0000000043|con garantía, días antes=no|"
                       "código corto=no|líneas=3|artículo=0000000001|en negativo=no|cantidad=5|teclea el precio=no|"
                       "con descuento=sí|descuento=10|artículo corto=no|en el almacén 0002=sí|artículo=0000000003|"
                       "en negativo=no|cantidad=6|teclea el precio=no|con descuento=no|artículo corto=no|"
                       "en el almacén 0002=no|artículo=0000000003|en negativo=no|cantidad=6|teclea el precio=sí|"
                       "precio en céntimos=3634|con descuento=sí|descuento=5|artículo corto=no|"
                       "en el almacén 0002=no|vuelve a la cabecera=sí|con descuento general=sí|descuento general=0|"
                       "descuento general con decimales=|descuento mal tecleado=|forma de pago propia=no\n"
                       "cobra un recibo|09/03/2026|cartera=Clientes|recibo=2/1/2026|lo quita de la cartera=sí|"
                       "teclea lo pagado=sí|pagado en céntimos=8893\n"
                       "remesa|16/03/2026|remesa el recibo 1/1/2026=sí|remesa el recibo 2/1/2026=no|"
                       "el otro puesto las remesa antes=no|remesa al cobro=no\n"
                       "remesa|18/03/2026|el otro puesto las remesa antes=sí|remesa al cobro=no\n"
                       "corrige más allá de cero lo cobrado en parte|20/03/2026|tipo=FACT|número=1|fila=2|"
                       "cantidad=7\n"
                       "corrige más allá de cero lo cobrado en parte|13/04/2026|tipo=FACT|número=1|fila=1|"
                       "cantidad=8\n"
                       "remesa|13/04/2026|el otro puesto las remesa antes=no|remesa al cobro=no\n"
                       "corrige más allá de cero lo cobrado en parte|08/05/2026|tipo=FACT|número=1|fila=3|"
                       "cantidad=12\n"
                       "deshace una remesa|11/05/2026|remesa=3\n"
                       "contabiliza de nuevo todas las facturas|13/05/2026\n")),
                   {h, h, h, h, h, h, h, h, h, h}}},
                 [](size_t, const Informe &i) {
                     const QString relato = i.relato.join(u'\n');
                     EXPECT_TRUE(relato.contains(QStringLiteral("contabiliza de nuevo 1 facturas y devoluciones")))
                         << relato.toStdString();
                 });
}
