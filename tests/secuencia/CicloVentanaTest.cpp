// The sales cycle worked in its own window: orders and notes typed at the
// office, then the window's pending lists, filtered and ticked as a user
// ticks them, made into notes and invoices from the list's menu; the books
// hold after each step.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

const QDate d1(2026, 3, 2), d2(2026, 3, 4), d3(2026, 3, 9), d4(2026, 3, 12);

struct Linea {
    const char *articulo, *cantidad;
};

// A document of the customer typed at the office, at the articles' prices.
Paso documento(const char *operacion, const QDate &dia, const char *cliente, std::initializer_list<Linea> lineas)
{
    Elecciones e{{"cliente", cliente}, {"líneas", QString::number(lineas.size())}};
    for (const Linea &l : lineas)
        e.insert(e.end(), {{"artículo", l.articulo}, {"cantidad", l.cantidad}, {"teclea el precio", "no"},
                           {"con descuento", "no"}});
    e.emplace_back("con descuento general", "no");
    return PasoFijo(operacion, dia, e);
}

Elecciones sinFiltro()
{
    return {{"filtra por fecha", "no"}, {"filtra por cliente", "no"}, {"filtra por forma de pago", "no"}};
}

Elecciones con(Elecciones a, const Elecciones &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bool dice(const Informe &i, const QString &texto)
{
    for (const QString &l : i.relato)
        if (l.contains(texto))
            return true;
    return false;
}

} // namespace

// Order 1 of customer 43 (two lines) and order 2 of 44: the list filtered
// to customer 43 shows order 1 alone; its line 1 ticked by hand makes note
// 1, printed alone; then the notes' list invoiced whole with a template
// chosen; then order 1's line 2 left, invoiced as one document from the
// menu; then a quotation made an order; then notes of two customers, the
// list filtered by the cash payment method.
TEST(CicloVentana, CadaDocumentoHechoLlevaLoMarcadoEnLaLista)
{
    const std::vector<CasoEscrito> casos{
        {"pedidos a albarán filtrado por cliente, una línea a mano",
         {documento("nuevo pedido", d1, "0000000043", {{"0000000001", "3"}, {"0000000002", "1"}}),
          documento("nuevo pedido", d1, "0000000044", {{"0000000003", "2"}}),
          PasoFijo("ciclo en la ventana: pedidos a albaranes", d2,
                   {{"filtra por fecha", "no"}, {"filtra por cliente", "sí"}, {"cliente desde", "0000000043"},
                    {"cliente hasta", "0000000043"}, {"cliente hasta con la lupa", "sí"}, {"filtra por forma de pago", "no"}, {"elige la plantilla", "no"}, {"marca", "a mano"},
                    {"marca el documento 1", "sí"}, {"con su línea 1/1", "sí"}, {"con su línea 1/2", "no"},
                    {"imprime lo generado", "sí"}, {"imprime desde su paso", "no"}}),
          PasoFijo("ciclo en la ventana: factura albaranes", d3,
                   con(sinFiltro(), {{"elige la plantilla", "sí"}, {"plantilla", "Factura Tarvel.rpt"}, {"marca", "todo"},
                                     {"imprime lo generado", "sí"}, {"imprime desde su paso", "sí"}})),
          PasoFijo("ciclo en la ventana: factura pedidos", d4,
                   {{"filtra por fecha", "sí"}, {"días atrás desde", "12"}, {"días del filtro", "5"},
                    {"filtra por cliente", "no"}, {"filtra por forma de pago", "no"}, {"elige la plantilla", "no"},
                    {"marca", "un documento"},
                    {"documento", "1"}, {"imprime lo generado", "no"}, {"imprime desde su paso", "no"}})},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
        {"presupuesto a pedido y pedidos de dos clientes a factura",
         {documento("nuevo presupuesto", d1, "0000000044", {{"0000000002", "2"}, {"0000000001", "1"}}),
          PasoFijo("ciclo en la ventana: presupuestos", d2,
                   {{"hacia", "PEDI"}, {"elige la plantilla", "no"}, {"marca", "a mano"},
                    {"marca el documento 1", "sí"}, {"con su línea 1/1", "sí"}, {"con su línea 1/2", "sí"},
                    {"imprime lo generado", "no"}, {"imprime desde su paso", "no"}}),
          documento("nuevo pedido", d2, "0000000043", {{"0000000003", "1"}}),
          PasoFijo("ciclo en la ventana: factura pedidos", d3,
                   con(sinFiltro(), {{"elige la plantilla", "no"}, {"marca", "todo"}, {"imprime lo generado", "sí"}, {"imprime desde su paso", "no"}}))},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
        {"albaranes filtrados por forma de pago",
         {documento("nuevo albarán", d1, "0000000042", {{"0000000001", "2"}}),
          documento("nuevo albarán", d1, "0000000044", {{"0000000004", "1"}}),
          PasoFijo("ciclo en la ventana: factura albaranes", d2,
                   {{"filtra por fecha", "no"}, {"filtra por cliente", "no"}, {"filtra por forma de pago", "sí"},
                    {"forma de pago", "0001"}, {"marca", "todo"}, {"elige la plantilla", "no"},
                    {"imprime lo generado", "no"}, {"imprime desde su paso", "no"}})},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
    };
    CuadranCasos(casos, [](size_t k, const Informe &i) {
        const QString relato = i.relato.join(u'\n');
        if (k == 0) {
            // Order 2 is another customer's: the filter leaves it out.
            EXPECT_TRUE(dice(i, "pendientes de PEDI (clientes 0000000043 a 0000000043): 1 documentos")) << relato.toStdString();
            EXPECT_TRUE(dice(i, "marca 1 (líneas 1) (a mano), hacia ALBA")) << relato.toStdString();
            // Note 1 alone is pending to invoice; then order 1's line 2 and order 2 (from 28/02 to 05/03 both).
            EXPECT_TRUE(dice(i, "marca 1 (líneas 1) (todo), hacia FACT")) << relato.toStdString();
            EXPECT_TRUE(dice(i, "pendientes de PEDI (del 28/02/2026 al 05/03/2026): 2 documentos")) << relato.toStdString();
            EXPECT_TRUE(dice(i, "marca 1 (líneas 2) (un documento), hacia FACT")) << relato.toStdString();
        } else if (k == 1) {
            EXPECT_TRUE(dice(i, "marca 1 (líneas 1,2) (a mano), hacia PEDI")) << relato.toStdString();
            // The quotation's order (44) and the typed one (43): one invoice each.
            EXPECT_TRUE(dice(i, "hechos 1,2")) << relato.toStdString();
        } else {
            // The method brings the month so far and every customer: 44's note pays by receipt.
            EXPECT_TRUE(dice(i, "pendientes de ALBA (forma de pago 0001): 1 documentos")) << relato.toStdString();
            EXPECT_TRUE(dice(i, "marca 1 (líneas 1) (todo), hacia FACT; hechos 1")) << relato.toStdString();
        }
    });
}
