// Written runs of a receipt the bank sends back unpaid: 43's invoice of
// 01/10/2026 (receipts 1 of 57,18 and 2 of 57,17), its first receipt
// remitted at discount or to collect, perhaps credited alone, then returned
// (its copy numbered 3), the bank's charges typed into the copy or not, and
// collected later or not.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include <gtest/gtest.h>

#include <optional>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

using E = Elecciones;
using R = Resultado;

struct Vuelta {
    bool alCobro = false, abonado = false;
    const char *gastos = nullptr; // cents typed into «Gastos»; none typed when null
    const char *cobro = nullptr;  // collected later: "sí" takes it out, "no" keeps it listed
};

std::vector<Paso> devuelto(const Vuelta &v)
{
    std::vector<Paso> p{FacturaDeDosMartillos({2026, 10, 1}, "0000000043"),
                        PasoFijo("remesa", {2026, 10, 2},
                                 {{"remesa el recibo 1/1/2026", "sí"}, {"remesa el recibo 2/1/2026", "no"},
                                  {"remesa al cobro", v.alCobro ? "sí" : "no"}})};
    if (v.abonado)
        p.push_back(PasoFijo("recibo abonado", {2026, 10, 4}, {{"remesa", "1"}, {"recibo", "1/1"}}));
    E e{{"recibo", "0002/1 1/1/2026"}, {"teclea los gastos del banco", v.gastos ? "sí" : "no"}};
    if (v.gastos) {
        e.push_back({"gastos", "tecleados"});
        e.push_back({"gastos en céntimos", v.gastos});
    }
    e.push_back({"lo cobra luego", v.cobro ? "sí" : "no"});
    if (v.cobro)
        e.push_back({"lo quita de la cartera", v.cobro});
    p.push_back(PasoFijo("recibo devuelto por el banco", {2026, 10, 6}, e));
    return p;
}

} // namespace

TEST(Secuencia, UnReciboDevueltoVuelveAlClienteYSeCobraLuego)
{
    const std::vector<R> tres{R::Hecho, R::Hecho, R::Hecho}, cuatro{R::Hecho, R::Hecho, R::Hecho, R::Hecho};
    CuadranCasos(
        {
            {"al descuento, sin cobrar", devuelto({false, false, nullptr, nullptr}), tres},
            {"al cobro, cobrado y quitado", devuelto({true, false, nullptr, "sí"}), tres},
            {"abonado antes, cobrado y dejado", devuelto({false, true, nullptr, "no"}), cuatro},
        },
        [](size_t k, const Informe &i) {
            const char *dicho[] = {"la factura 1 vuelve impagado por 57,18 →",
                                   "la factura 1 vuelve impagado por 57,18; Impagados → cobrado: el recibo 3 (57,18), "
                                   "quitándolo",
                                   "la factura 1, abonado, vuelve impagado por 57,18; Impagados → cobrado: el recibo 3 "
                                   "(57,18), dejándolo"};
            const QString relato = i.relato.join(u'\n');
            EXPECT_TRUE(relato.contains(QString::fromUtf8(dicho[k]))) << relato.toStdString();
        });
}

namespace {

// 43's first receipt remitted at discount and returned with 4,75 of the
// bank's charges typed into its copy's «Gastos» (the copy, receipt 3, of
// 61,93 with 4,75 paid), then collected or not; `despues`, a step after it.
std::vector<Paso> conGastos(const char *cobro, std::optional<Paso> despues = std::nullopt)
{
    std::vector<Paso> p = devuelto({false, false, "475", cobro});
    if (despues)
        p.push_back(*despues);
    return p;
}

} // namespace

// The customer owes the charges besides the invoice: its receipts come to
// 114,35 and 4,75 while the copy stands, collected or not; collected and
// taken out, the journal keeps what it came back for, and they to 114,35.
// The invoice saved again at 3 hammers (171,52) issues what the copy's
// 57,18 leaves, 114,34: the charges are not the invoice's.
TEST(Secuencia, LosGastosDelBancoDeUnReciboDevueltoSeDebenAdemasDeLaFactura)
{
    const std::vector<R> tres{R::Hecho, R::Hecho, R::Hecho};
    CuadranCasos(
        {
            {"sin cobrar", conGastos(nullptr), tres},
            {"cobrado y dejado", conGastos("no"), tres},
            {"cobrado y quitado", conGastos("sí"), tres},
            {"y la factura grabada otra vez",
             conGastos(nullptr, PasoFijo("cambia factura", {2026, 10, 8},
                                         {{"número", "1"}, {"fila", "1"}, {"cambio", "cantidad"}, {"cantidad", "3"},
                                          {"filas de más al grabar", "0"}})),
             {R::Hecho, R::Hecho, R::Hecho, R::Hecho}},
        },
        [](size_t, const Informe &i) {
            const QString relato = i.relato.join(u'\n');
            EXPECT_TRUE(relato.contains(QString::fromUtf8("Impagados: en «Gastos» del recibo 3 pone 4,75 (tecleados)")))
                << relato.toStdString();
        });
}

// The copy sent on to the customers' portfolio: given the bank's charges it
// stays in «Impagados», saying why; without them it goes, and every invoice
// posted again afterwards issues nothing more.
TEST(Secuencia, UnImpagadoConGastosDelBancoNoSaleDeImpagados)
{
    const Paso envia = PasoFijo("envía un recibo a otra cartera", {2026, 10, 8},
                                {{"cartera", "Impagados"}, {"recibo", "3/1/2026"}});
    const Paso recontabiliza = PasoFijo("contabiliza de nuevo todas las facturas", {2026, 10, 9}, {});
    std::vector<Paso> sinGastos = devuelto({false, false, nullptr, nullptr});
    sinGastos.push_back(envia);
    sinGastos.push_back(recontabiliza);
    std::vector<Paso> conGastosEnviado = conGastos(nullptr, envia);
    conGastosEnviado.push_back(recontabiliza);
    CuadranCasos({
        {"con gastos", conGastosEnviado, {R::Hecho, R::Hecho, R::Hecho, R::Rechazado, R::Hecho}},
        {"sin gastos", sinGastos, {R::Hecho, R::Hecho, R::Hecho, R::Hecho, R::Hecho}},
    });
}

// 44's receipt sent to «Impagados», given a due date 30 days later there and
// sent back to «Clientes»: it keeps the day typed, which its invoice's terms
// no longer give.
TEST(Secuencia, UnReciboConSuVencimientoTecleadoLoConservaFueraDeImpagados)
{
    CuadranCasos({
        {"a impagados, su vencimiento tecleado y de vuelta",
         {FacturaDeDosMartillos({2026, 10, 1}),
          PasoFijo("envía un recibo a una cartera del otro lado", {2026, 10, 5},
                   {{"de proveedores", "no"}, {"cartera", "Clientes"}, {"recibo", "1/1/2026"}, {"destino", "Impagados"}}),
          PasoFijo("teclea el vencimiento de un recibo impagado", {2026, 10, 6},
                   {{"recibo", "1/1/2026"}, {"teclea un día que no existe", "no"}, {"días", "30"}, {"antes", "no"}}),
          PasoFijo("envía un recibo a otra cartera", {2026, 10, 8}, {{"cartera", "Impagados"}, {"recibo", "1/1/2026"}})},
         {R::Hecho, R::Hecho, R::Hecho, R::Hecho}},
    });
}
