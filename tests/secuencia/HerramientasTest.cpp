// The tools' roads written out: each case on a fresh company, the books and
// each tool's own reading holding after every step.

#include "secuencia/CasosEscritos.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

using E = Elecciones;

using Caso = CasoEscrito;

Paso factura(const QDate &dia, const char *cliente = "0000000044") { return FacturaDeDosMartillos(dia, cliente); }
void cuadran(const std::vector<Caso> &casos) { CuadranCasos(casos); }

} // namespace

// The receipts' credit wizard: a receipt credited stays paid, or goes with
// its collection recorded; finished with none ticked it posts nothing (it
// posted an entry of 0,00 to the bank and sent it to the export). One in a
// remittance leaves it as the bank crediting it alone does, into its own
// bank or another: it stayed pending in the remittance and on its risk
// account («La remesa 1 del banco 0002 tiene pendientes 114,35 y de sus
// recibos siguen en el banco 0,00»), and a chosen bank without a risk
// account of its own refused the run.
TEST(Herramientas, ElAbonoDeRecibosAbonaLoMarcadoYNadaMas)
{
    const QDate d1(2026, 3, 4), d2(2026, 3, 6);
    const auto remesa = PasoFijo("remesa", d1,
                                 {{"remesa el recibo 1/1/2026", "sí"}, {"remesa el recibo 2/2/2026", "no"},
                                  {"el otro puesto las remesa antes", "no"}});
    const auto abonaLosDos = [&](const char *banco) {
        return PasoFijo("abona recibos", d2,
                        {{"cliente", "0000000044"}, {"banco", banco}, {"los borra", "sí"},
                         {"abona el recibo 1 de la factura 00/1", "sí"},
                         {"abona el recibo 2 de la factura 00/2", "sí"}});
    };
    const auto abona = [&](const char *marca, const char *borra) {
        return PasoFijo("abona recibos", d2,
                        {{"cliente", "0000000044"}, {"banco", "0002"}, {"los borra", borra},
                         {"abona el recibo 1 de la factura 00/1", marca}});
    };
    const std::vector<Resultado> hechos{Resultado::Hecho, Resultado::Hecho};
    cuadran({
        {"ninguno marcado", {factura(d1), abona("no", "no")}, {Resultado::Hecho, Resultado::Rechazado}},
        {"abonado y en la cartera", {factura(d1), abona("sí", "no")}, hechos},
        {"abonado y borrado", {factura(d1), abona("sí", "sí")}, hechos},
        {"remesado, abonado en su banco", {factura(d1), factura(d1), remesa, abonaLosDos("0002")},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
        {"remesado, abonado en otro banco", {factura(d1), factura(d1), remesa, abonaLosDos("9999")},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
    });
}

// The company converted to pesetas and back from its menu: in pesetas each
// total is its euros at 166,386 and its receipts add up to it; back in euros
// each document and receipt reads as before, and so does each line of a
// customer who pays the surcharge: 94,50 at 5,2 % is 4,91 (each line's
// quotas were converted alone, 4,914 to 818 pesetas, and came back as 4,92).
TEST(Herramientas, LaConversionAPesetasYDeVueltaDejaCadaCifra)
{
    const QDate d1(2026, 3, 4), d2(2026, 3, 6);
    const std::vector<Resultado> hechos{Resultado::Hecho, Resultado::Hecho};
    cuadran({
        {"el recargo de una línea", {factura(d1, "0000000045"), PasoFijo("convierte a pesetas y vuelve a euros", d2, {})},
         hechos},
        // Kept in pesetas a while: a delivery note of 2 × 47,25 to customer
        // 44 invoiced by the run in pesetas posts balanced and debits the
        // customer its total, to the peseta; deleted, the way back finds the
        // books as they were (the run's invoice did not post: its entry was
        // 19.043 pesetas in its debit and 19.043,12 in its credit).
        {"una tanda de albaranes en pesetas",
         {PasoFijo("nuevo albarán", d1,
                   {{"cliente", "0000000044"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "2"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "4725"}, {"con descuento", "no"},
                    {"con descuento general", "no"}}),
          PasoFijo("convierte a pesetas y vuelve a euros", d2, {{"factura albaranes en pesetas", "sí"}})},
         hechos},
        // A receipt deleted in the portfolio is still owed by its invoice
        // after the way back (the check forgot it while in pesetas, where no
        // invoice totals what the deletion noted, and the invoice read
        // «recibos 0,00 ... y recibos eliminados 0,00, sus líneas dan 57,00»).
        {"un recibo eliminado",
         CasoDeTexto(QStringLiteral(
             "nueva factura|01/02/2026|en la serie 01=no|cliente=0000000043|con garantía, días antes=no|"
             "código corto=sí|líneas=2|artículo=0000000002|en negativo=no|cantidad=8|teclea el precio=no|"
             "con descuento=no|artículo corto=no|en el almacén 0002=no|artículo=0000000001|en negativo=no|"
             "cantidad=10|teclea el precio=no|con descuento=no|artículo corto=sí|en el almacén 0002=no|"
             "vuelve a la cabecera=no|con descuento general=no|forma de pago propia=no\n"
             "caja: factura de un ticket|09/02/2026|toma el saldo propuesto=no|saldo de apertura=84|líneas=2|"
             "artículo=0000000002|cantidad=2|artículo=0000000004|cantidad=5|a nombre de un cliente=sí|"
             "cliente=0000000043|con tarjeta=no|paga justo=sí|elige la forma con el tabulador=no\n"
             "factura de un cliente con descuento por tipo|11/02/2026|cliente=0000000044|"
             "artículo del tipo=0000000003|descuento A=20|descuento B=7,5|cantidad=8|con otra línea=no\n"
             "nueva factura|15/02/2026|en la serie 01=no|cliente=0000000045|con garantía, días antes=no|"
             "código corto=sí|líneas=3|artículo=0000000004|en negativo=sí|cantidad=-12|teclea el precio=sí|"
             "precio en céntimos=3363|con descuento=no|artículo corto=sí|en el almacén 0002=no|"
             "artículo=0000000003|en negativo=no|cantidad=5|teclea el precio=no|con descuento=sí|descuento=10|"
             "artículo corto=sí|en el almacén 0002=no|artículo=0000000001|en negativo=no|cantidad=11|"
             "teclea el precio=no|con descuento=sí|descuento=15|artículo corto=no|en el almacén 0002=sí|"
             "vuelve a la cabecera=no|con descuento general=no|forma de pago propia=no\n"
             "factura pagada por transferencia|21/02/2026|cliente=0000000043|"
             "vuelve a la forma de su ficha=no\n"
             "importa facturas|23/02/2026|facturas=2|número de la factura=53|cobrada por el banco=sí|"
             "con la entidad del banco=sí|artículo=0000000004|cantidad=2|precio en céntimos=224|"
             "número de la factura=20|cobrada por el banco=no|artículo=0000000001|cantidad=3|"
             "precio en céntimos=2042\n"
             "factura con fecha anterior a la última de su serie|25/02/2026|días antes=27|cliente=0000000044|"
             "líneas=2|artículo=0000000001|cantidad=4|artículo=0000000004|cantidad=5|respuesta=Sí\n"
             "remesa|09/03/2026|remesa el recibo 7/21/2026=sí|remesa el recibo 3/3/2026=sí|"
             "remesa el recibo 4/4/2026=sí|remesa el recibo 1/1/2026=no|remesa el recibo 5/5/2026=no|"
             "remesa el recibo 2/1/2026=no|el otro puesto las remesa antes=no|remesa al cobro=no\n"
             "facturación automática|13/03/2026|factura la cuota 0000000043 0000000004 del 15/02/2026=sí|"
             "factura la cuota 0000000044 0000000003 del 31/01/2026=no|"
             "factura la cuota 0000000046 0000000003 del 28/02/2026=sí\n"
             "abona recibos de varios clientes|23/03/2026|clientes=2|cliente 1=0000000046|"
             "cliente 2=0000000044|banco=9999|quita un cliente de más=no|teclea el banco=no|"
             "abona el recibo 10 de la factura 00/23=sí\n"
             "recibo devuelto por el banco|31/03/2026|recibo=0002/1 3/3/2026|teclea los gastos del banco=sí|"
             "gastos en céntimos=2381|lo cobra luego=no\n"
             "elimina un recibo de la cartera|12/04/2026|de proveedores=no|cartera=Clientes|recibo=10/23/2026|"
             "con la tecla Supr=no|confirma=sí\n"
             "convierte a pesetas y vuelve a euros|21/04/2026|factura albaranes en pesetas=sí")),
         std::vector<Resultado>(13, Resultado::Hecho)},
        // A ticket's price without VAT, 15,00 / 1,21, stays 12,396...: the
        // closing's invoice line is the ticket's (it came back as 12,40).
        {"el precio de un ticket",
         CasoDeTexto(QStringLiteral(
             "caja: venta con tarjeta|13/10/2026|toma el saldo propuesto=no|saldo de apertura=16|líneas=1|"
             "artículo=0000000002|cantidad=3|con descuento=sí|descuento=10|teclea de más=no|"
             "elige la forma con el tabulador=sí\n"
             "convierte a pesetas y vuelve a euros|13/10/2026\n"
             "caja: tickets de un artículo y cierre|28/10/2026|tickets=1|saldo de apertura=146|"
             "toma el saldo propuesto=sí|ticket=0000000004×1")),
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
        // A session's sale, a withdrawal and its count: each figure of the
        // till's book converted (the count's cash stayed in euros, 60,00,
        // read as pesetas, and the next session would start from it).
        {"la caja con su movimiento y su arqueo",
         {PasoFijo("caja: venta", d1,
                   {{"saldo de apertura", "50"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "1"},
                    {"con descuento", "no"}, {"paga justo", "sí"}}),
          PasoFijo("caja: movimiento de caja", d1,
                   {{"sale de la caja", "sí"}, {"importe en céntimos", "500"}, {"más de lo que hay", "no"}}),
          PasoFijo("caja: cierre", d1, {{"cuadra", "sí"}}), PasoFijo("convierte a pesetas y vuelve a euros", d2, {})},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
        // Two tickets weighed, 1,25 and 0,75 kg at 15,00 (seed 300204).
        {"dos tickets a peso",
         CasoDeTexto(QStringLiteral(
             "caja: venta a peso|23/01/2027|con el lector=no|toma el saldo propuesto=no|saldo de apertura=69|"
             "artículo=0000000002|peso=1,25|con descuento=no|paga justo=no|elige la forma con el tabulador=no\n"
             "caja: venta a peso|23/01/2027|con el lector=sí|uno leído antes=sí|leído antes=0000000004|"
             "pesado=0000000002|peso=0,75|leídos después=1|leído después=0000000001|con tarjeta=no|"
             "por el puerto serie=no|paga justo=sí|elige la forma con el tabulador=sí\n"
             "convierte a pesetas y vuelve a euros|26/01/2027\n"
             "caja: tickets de un artículo y cierre|08/03/2027|tickets=3|saldo de apertura=92|"
             "toma el saldo propuesto=no|ticket=0000000004×1|ticket=0000000002×4|ticket=0000000002×4")),
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
    });
}

// The conversion to pesetas in a TORVEX killed between two files: after
// the first file, half way and just before its end (the last of the 21 a
// company holds in its first year, none converted twice), the next opening
// of TORVEX finishes it before anything else: the invoice of 114,35 and its
// receipt read 19.026 pesetas (114,35 × 166,386 = 19.026,24), and back in
// euros 114,35 again. The opening left the company half converted and in
// euros («…deja la empresa en EUR»).
TEST(Herramientas, LaConversionCortadaEntreDosFicherosLaTerminaLaApertura)
{
    const QDate d1(2026, 3, 4), d2(2026, 3, 6);
    const std::vector<Resultado> hechos{Resultado::Hecho, Resultado::Hecho};
    std::vector<Caso> casos;
    for (const char *n : {"1", "10", "20"})
        casos.push_back({n,
                         {factura(d1), PasoFijo("conversión a pesetas cortada", d2, {{"ficheros convertidos", n}})},
                         hechos});
    cuadran(casos);
}

// Orders sent to another office and taken back under its numbers: what
// comes in is what went, reserves nothing, gives back nothing when
// deleted (it gave back what it never reserved), and a number no document has is refused and moves
// no counter (it was stored, and the counter went to it); one received
// over the order of its number takes that order's place and reservation.
TEST(Herramientas, LosPedidosRecibidosSonLosEnviadosYNoReservanNada)
{
    const QDate d1(2026, 3, 4), d2(2026, 3, 6);
    const auto pedido = [&](const char *cantidad) {
        return PasoFijo("nuevo pedido", d1,
                        {{"cliente", "0000000043"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", cantidad},
                         {"teclea el precio", "sí"}, {"precio en céntimos", "1240"}, {"con descuento", "no"},
                         {"con descuento general", "no"}});
    };
    const auto intercambia = [&](std::vector<std::pair<QString, QString>> e) {
        Elecciones x{{"envía el pedido 1", "sí"}};
        x.insert(x.end(), e.begin(), e.end());
        return PasoFijo("intercambia pedidos con otra oficina", d2, x);
    };
    const std::vector<Resultado> hechos{Resultado::Hecho, Resultado::Hecho};
    cuadran({
        {"borrado", {pedido("4"), intercambia({{"con un número que no es de documento", "no"}})}, hechos},
        {"con un número de más",
         {pedido("3"), pedido("5"),
          intercambia({{"envía el pedido 2", "sí"}, {"con un número que no es de documento", "sí"},
                       {"número no válido", "2.5"}})},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
        // Served, it is not sent.
        {"servido antes",
         {pedido("3"), PasoFijo("procesa pedido a albarán", d1, {{"número", "1"}}),
          intercambia({{"con un número que no es de documento", "no"}})},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Nada}},
        {"ninguno bueno",
         {pedido("3"), intercambia({{"con un número que no es de documento", "sí"}, {"número no válido", "-7"}})},
         {Resultado::Hecho, Resultado::Rechazado}},
        // Back under its own number, over the order it was: that order's
        // 4 reserved are given back, and the received one reserves nothing.
        {"sobre el pedido de su número",
         {pedido("4"), intercambia({{"con un número que no es de documento", "no"},
                                    {"el primero sobre el pedido de su número", "sí"}})},
         hechos},
    });
}

// Rezize's series of one base article run twice: every variant sells at
// every price of its model (they came with the till's price at 0,00), and
// the second run adds only what is missing (it made every variant again).
TEST(Herramientas, LasVariantesVendenComoSuModeloYLaSegundaVezSoloAnadenLoQueFalta)
{
    const QDate d1(2026, 3, 4);
    const auto genera = [&](const char *articulo, const char *hasta40, const char *dosColores) {
        return PasoFijo("genera variantes con Rezize", d1,
                        {{"artículo base", articulo}, {"hasta la 40 la primera vez", hasta40},
                         {"en dos colores la primera vez", dosColores}});
    };
    cuadran({
        {"más tallas y colores", {genera("0000000002", "no", "no")}, {Resultado::Hecho}},
        {"la misma serie", {genera("0000000003", "sí", "sí")}, {Resultado::Hecho}},
        // A later step finds the whole series there and adds nothing.
        {"otra vez otro día",
         {genera("0000000004", "no", "sí"), PasoFijo("genera variantes con Rezize", {2026, 3, 9},
                                                      {{"artículo base", "0000000004"},
                                                       {"hasta la 40 la primera vez", "no"},
                                                       {"en dos colores la primera vez", "no"}})},
         {Resultado::Hecho, Resultado::Rechazado}},
        // Tariffs priced over their margins by a purchase, then 5 % more
        // without a price mask: a model's price a hair below a half of its
        // fourth decimal, which its variants take to fifteen digits.
        {"con precios sin redondear",
         CasoDeTexto(QString::fromUtf8(
             "nueva factura de compra|11/03/2026|proveedor=0000000071|código corto=no|líneas=2|artículo=0000000003|"
             "cantidad=3|precio en céntimos=128|con descuento=no|artículo corto=sí|en el almacén 0002=no|"
             "artículo=0000000004|cantidad=11|precio en céntimos=1066|con descuento=sí|descuento=10|"
             "artículo corto=no|en el almacén 0002=sí|vuelve a la cabecera=no|con pronto pago=sí|"
             "descuento general=0|descuento general con decimales=|descuento mal tecleado=150|"
             "forma de pago propia=no\n"
             "asistente de precios|06/04/2026|modo=porcentaje|porcentaje=5|desde el artículo=2|hasta el artículo=3|"
             "solo la familia 0001=no|deja el rango con el tabulador=sí|cambia la tarifa A=no|"
             "cambia la tarifa B=sí|cambia la tarifa C=no|cambia la tarifa D=sí|cambia la tarifa E=sí|"
             "cambia la tarifa F=no|cambia el P.V.P.=no|desmarca el artículo 0000000002=no|"
             "desmarca el artículo 0000000003=no\n"
             "genera variantes con Rezize|13/04/2026|artículo base=0000000003|hasta la 40 la primera vez=sí|"
             "en dos colores la primera vez=sí\n")),
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
    });
}

// The series transfer there and back: a quotation made into a note, then
// moved to series AB and back, the quotation (the note's trace names it) or
// the note (its own trace, its commission rows), or the note left there;
// and an invoice, posted, is refused and keeps all it had.
TEST(Herramientas, ElCambioDeSerieLlevaTodoLoSuyoYLoTrae)
{
    const QString hechos = QStringLiteral(
        "nuevo presupuesto|01/04/2026|cliente=0000000043|código corto=no|líneas=1|artículo=0000000002|cantidad=9|"
        "teclea el precio=no|con descuento=no|artículo corto=no|en el almacén 0002=no|vuelve a la cabecera=no|"
        "con descuento general=no\n"
        "procesa presupuesto a albarán|02/04/2026|número=1\n");
    const std::vector<Resultado> tres{Resultado::Hecho, Resultado::Hecho, Resultado::Hecho};
    cuadran({
        {"el presupuesto",
         CasoDeTexto(hechos + QStringLiteral("cambia de serie y vuelve|03/04/2026|clase=Presupuesto|a la serie=AB|"
                                             "traslada el presupuesto 00/1=sí")),
         tres},
        {"el albarán",
         CasoDeTexto(hechos + QStringLiteral("cambia de serie y vuelve|03/04/2026|clase=Albaran|a la serie=AB|"
                                             "traslada el albarán 00/1=sí")),
         tres},
        // Left in series AB: the books hold it there after the step, and a
        // later transfer of the quotation it came from (the note's trace
        // names it) finds it there.
        {"el albarán, que se queda en la otra serie",
         CasoDeTexto(hechos + QStringLiteral("cambia de serie y vuelve|03/04/2026|clase=Albaran|a la serie=AB|"
                                             "traslada el albarán 00/1=sí|se quedan en la otra serie=sí\n"
                                             "cambia de serie y vuelve|04/04/2026|clase=Presupuesto|a la serie=AB|"
                                             "traslada el presupuesto 00/1=sí|se quedan en la otra serie=no")),
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
        {"una factura contabilizada",
         {factura(QDate(2026, 4, 1)),
          PasoFijo("cambia de serie y vuelve", QDate(2026, 4, 3),
                   {{"clase", "Factura"}, {"a la serie", "AB"}, {"traslada la factura 00/1", "sí"}})},
         {Resultado::Hecho, Resultado::Rechazado}},
    });
}

// What hangs on a delivery note that the series transfer takes with it and
// its deletion takes away: a line's serial number (it stayed under 00/1,
// and was left behind when the note went); the production order it was
// made from, which processed again in the series the note went to saves
// that note again, and deleted takes it with it (it made a second note in
// 00, and left the moved one); and a till's ticket of the open session,
// offered beside it, stays in the till's series, named (it went, and the
// closing invoiced the session without it).
TEST(Herramientas, ElCambioDeSerieLlevaElNumeroDeSerieYLaOrdenYDejaElTicket)
{
    const QDate d1(2026, 4, 1), d2(2026, 4, 2), d3(2026, 4, 3);
    const auto albaran = [&](const QDate &dia) {
        return PasoFijo("nuevo albarán", dia,
                        {{"cliente", "0000000044"}, {"líneas", "1"}, {"artículo", "0000000004"}, {"cantidad", "2"},
                         {"teclea el precio", "no"}, {"con descuento", "no"}, {"con descuento general", "no"}});
    };
    const auto traslada = [&](const QDate &dia, E mas) {
        E e{{"clase", "Albaran"}, {"a la serie", "AB"}};
        e.insert(e.end(), mas.begin(), mas.end());
        return PasoFijo("cambia de serie y vuelve", dia, e);
    };
    const auto orden = PasoFijo("orden de producción terminada", d1, {{"unidades", "1"}, {"procesa su albarán", "sí"}});
    cuadran({
        {"un número de serie",
         {albaran(d1),
          PasoFijo("cambia albarán", d2,
                   {{"número", "1"}, {"fila", "1"}, {"cambio", "número de serie"}, {"número de serie", "123"}}),
          traslada(d3, {{"traslada el albarán 00/1", "sí"}}), PasoFijo("borra albarán", d3, {{"número", "1"}})},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
        {"la orden de producción procesada otra vez",
         {orden,
          traslada(d2, {{"traslada el albarán 00/1", "sí"}, {"procesa otra vez la orden del albarán 00/1", "sí"},
                        {"y la borra", "no"}})},
         {Resultado::Hecho, Resultado::Hecho}},
        {"la orden de producción procesada otra vez y borrada",
         {orden,
          traslada(d2, {{"traslada el albarán 00/1", "sí"}, {"procesa otra vez la orden del albarán 00/1", "sí"},
                        {"y la borra", "sí"}})},
         {Resultado::Hecho, Resultado::Hecho}},
        {"un ticket de la caja abierta",
         {PasoFijo("caja: venta", d1,
                   {{"saldo de apertura", "50"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "1"},
                    {"paga justo", "sí"}}),
          albaran(d1), traslada(d1, {{"traslada el albarán 00/2", "sí"}, {"ofrece un ticket sin facturar", "sí"},
                                     {"ticket", "1"}})},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
    });
}

