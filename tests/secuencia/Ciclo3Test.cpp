// The sales cycle with steps out of use: a quotation carried straight to a
// note or an invoice from the cycle's window, the settings stored and read
// back, the cycle left whole for the next step.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

const QDate d1(2026, 3, 2), d2(2026, 3, 4), d3(2026, 3, 9);

// A quotation of the customer at the articles' prices, the second line with 10 % off.
Paso presupuesto(const QDate &dia, const char *cliente)
{
    return PasoFijo("nuevo presupuesto", dia,
                    {{"cliente", cliente}, {"líneas", "2"},
                     {"artículo", "0000000001"}, {"cantidad", "3"}, {"teclea el precio", "no"}, {"con descuento", "no"},
                     {"artículo", "0000000002"}, {"cantidad", "2"}, {"teclea el precio", "no"}, {"con descuento", "sí"},
                     {"descuento", "10"}, {"con descuento general", "no"}});
}

bool dice(const Informe &i, const QString &texto)
{
    for (const QString &l : i.relato)
        if (l.contains(texto))
            return true;
    return false;
}

} // namespace

// Without orders the quotation becomes note 1; without orders or notes,
// invoice 1. Each time the window is ticked whole again: a later quotation
// goes to an order through the usual road.
TEST(Ciclo3, PresupuestoAlPrimerPasoEnUso)
{
    const std::vector<CasoEscrito> casos{
        {"sin pedidos: presupuesto a albarán",
         {presupuesto(d1, "0000000044"),
          PasoFijo("ciclo con pasos sin usar: presupuestos", d2, {{"sin albaranes tampoco", "no"}, {"presupuesto", "1"}}),
          presupuesto(d2, "0000000043"),
          PasoFijo("ciclo en la ventana: presupuestos", d3,
                   {{"hacia", "PEDI"}, {"elige la plantilla", "no"}, {"marca", "todo"}, {"imprime lo generado", "no"},
                    {"imprime desde su paso", "no"}})},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
        {"sin pedidos ni albaranes: presupuesto a factura",
         {presupuesto(d1, "0000000043"), presupuesto(d1, "0000000044"),
          PasoFijo("ciclo con pasos sin usar: presupuestos", d3, {{"sin albaranes tampoco", "sí"}, {"presupuesto", "2"}})},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
    };
    CuadranCasos(casos, [](size_t k, const Informe &i) {
        const std::string relato = i.relato.join(u'\n').toStdString();
        if (k == 0) {
            EXPECT_TRUE(dice(i, "desmarca pedidos")) << relato;
            EXPECT_TRUE(dice(i, "presupuesto 1 hacia ALBA; hechos 1")) << relato;
            // Quotation 2 alone was pending: it makes order 1.
            EXPECT_TRUE(dice(i, "marca 2 (líneas 1,2) (todo), hacia PEDI")) << relato;
        } else {
            EXPECT_TRUE(dice(i, "desmarca pedidos y albaranes")) << relato;
            EXPECT_TRUE(dice(i, "presupuesto 2 hacia FACT; hechos 1")) << relato;
        }
    });
}
