// Written runs of what the portfolio refuses: «Pagado» typed beyond what a
// receipt owes or below what it has paid, «Pagado» of one settled, and a
// receipt sent to a portfolio of the other side; and what it takes as it
// is: the figure paid typed again, a sale's receipt sent to the unpaid
// portfolio or to its own.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

using E = Elecciones;
using R = Resultado;

// 44's invoice of 01/10/2026, 114,35 in one receipt, 50,00 of it typed as
// collected on the 3rd (64,35 still owed).
std::vector<Paso> cobradoEnParte()
{
    return {FacturaDeDosMartillos({2026, 10, 1}),
            PasoFijo("cobra un recibo", {2026, 10, 3},
                     {{"cartera", "Clientes"}, {"recibo", "1/1/2026"}, {"lo quita de la cartera", "no"},
                      {"teclea lo pagado", "sí"}, {"pagado en céntimos", "5000"}})};
}

std::vector<Paso> yTeclea(const char *forma, const char *cuanto = nullptr, const char *cuantoDice = nullptr)
{
    std::vector<Paso> p = cobradoEnParte();
    E e{{"de proveedores", "no"}, {"cartera", "Clientes"}, {"recibo", "1/1/2026"}, {"lo que no admite", forma}};
    if (cuanto)
        e.push_back({cuanto, cuantoDice});
    p.push_back(PasoFijo("teclea en «Pagado» lo que el recibo no admite", {2026, 10, 5}, e));
    return p;
}

// The same receipt collected whole and kept listed, then «Pagado» again.
std::vector<Paso> saldado()
{
    return {FacturaDeDosMartillos({2026, 10, 1}),
            PasoFijo("cobra un recibo", {2026, 10, 3},
                     {{"cartera", "Clientes"}, {"recibo", "1/1/2026"}, {"lo quita de la cartera", "no"}}),
            PasoFijo("teclea en «Pagado» lo que el recibo no admite", {2026, 10, 5},
                     {{"de proveedores", "no"}, {"cartera", "Clientes"}, {"recibo", "1/1/2026"},
                      {"lo que no admite", "«Pagado» de uno saldado"}})};
}

std::vector<Paso> enviado(const char *destino)
{
    return {FacturaDeDosMartillos({2026, 10, 1}),
            PasoFijo("envía un recibo a una cartera del otro lado", {2026, 10, 5},
                     {{"de proveedores", "no"}, {"cartera", "Clientes"}, {"recibo", "1/1/2026"}, {"destino", destino}})};
}

// The receipt collected whole and kept listed, sent to the unpaid portfolio,
// then every invoice posted again: it still counts as collected.
std::vector<Paso> cobradoYEnviadoAImpagados()
{
    std::vector<Paso> p = saldado();
    p.back() = PasoFijo("envía un recibo a una cartera del otro lado", {2026, 10, 5},
                        {{"de proveedores", "no"}, {"cartera", "Clientes"}, {"recibo", "1/1/2026"},
                         {"destino", "Impagados"}});
    p.push_back(PasoFijo("contabiliza de nuevo todas las facturas", {2026, 10, 7}, {}));
    return p;
}

// 73's invoice of ten glue pots at 3,00 (36,30), its receipt sent on.
std::vector<Paso> deCompraEnviado(const char *destino)
{
    return {PasoFijo("nueva factura de compra", {2026, 10, 1},
                     E{{"proveedor", "0000000073"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "10"},
                       {"precio en céntimos", "300"}, {"con descuento", "no"}}),
            PasoFijo("envía un recibo a una cartera del otro lado", {2026, 10, 5},
                     {{"de proveedores", "sí"}, {"recibo", "1/1/2026"}, {"destino", destino}})};
}

// 43's invoice of 01/10/2026 (receipts 1 of 57,18 and 2 of 57,17), perhaps
// its first receipt remitted at discount on the 2nd (57,18 pending at the
// bank), then the rest remitted against the risk typed.
std::vector<Paso> sobreElRiesgo(bool unaAntes, const char *riesgo, const char *menos)
{
    std::vector<Paso> p{FacturaDeDosMartillos({2026, 10, 1}, "0000000043")};
    if (unaAntes)
        p.push_back(PasoFijo("remesa", {2026, 10, 2},
                             {{"remesa el recibo 1/1/2026", "sí"}, {"remesa el recibo 2/1/2026", "no"}}));
    E e{{"remesa el recibo 1/1/2026", "sí"}, {"remesa el recibo 2/1/2026", "sí"}, {"riesgo", riesgo}};
    if (menos)
        e.push_back({"de menos en céntimos", menos});
    p.push_back(PasoFijo("remesa sobre el riesgo concedido del banco", {2026, 10, 5}, e));
    return p;
}

} // namespace

TEST(Secuencia, UnaRemesaAlDescuentoNoPasaDelRiesgoConcedido)
{
    CuadranCasos(
        {
            // 114,35 against 114,34: the remittance refused, the step done.
            {"un céntimo por encima", sobreElRiesgo(false, "por encima del riesgo", "1"), {R::Hecho, R::Hecho}},
            {"justo en el riesgo", sobreElRiesgo(false, "justo en el riesgo", nullptr), {R::Hecho, R::Hecho}},
            {"al cobro por encima", sobreElRiesgo(false, "al cobro por encima del riesgo", "5000"), {R::Hecho, R::Hecho}},
            // 57,18 at the bank and 57,17 more against 114,34: refused.
            {"con otra pendiente, por encima", sobreElRiesgo(true, "por encima del riesgo", "1"),
             {R::Hecho, R::Hecho, R::Hecho}},
            {"con otra pendiente, justo", sobreElRiesgo(true, "justo en el riesgo", nullptr), {R::Hecho, R::Hecho, R::Hecho}},
        },
        [](size_t k, const Informe &i) {
            const char *dicho[] = {"con 114,34 de riesgo concedido; pendientes de abono 0,00",
                                   "con 114,35 de riesgo concedido; pendientes de abono 0,00",
                                   "con 64,35 de riesgo concedido",
                                   "con 114,34 de riesgo concedido; pendientes de abono 57,18; remesa al descuento de 57,17",
                                   "con 114,35 de riesgo concedido; pendientes de abono 57,18"};
            EXPECT_TRUE(i.relato.join(u'\n').contains(QString::fromUtf8(dicho[k]))) << i.relato.join(u'\n').toStdString();
        });
}

namespace {

// 43's invoice of 01/10/2026 (receipts 1 of 57,18 and 2 of 57,17), 10,00 of
// receipt 1 collected, the invoice corrected to 3 hammers back: receipt 1
// is kept owing 47,18 of an invoice that now comes to less than nothing.
// With `otra`, 44's invoice 2 of 114,35 besides. Then a remittance at
// discount against a risk a cent short of what is ticked.
std::vector<Paso> conUnaFacturaEnNegativo(bool otra)
{
    std::vector<Paso> p{FacturaDeDosMartillos({2026, 10, 1}, "0000000043"),
                        PasoFijo("cobra un recibo", {2026, 10, 3},
                                 {{"cartera", "Clientes"}, {"recibo", "1/1/2026"}, {"lo quita de la cartera", "no"},
                                  {"teclea lo pagado", "sí"}, {"pagado en céntimos", "1000"}}),
                        PasoFijo("corrige más allá de cero lo cobrado en parte", {2026, 10, 5},
                                 {{"tipo", "FACT"}, {"número", "1"}, {"fila", "1"}, {"cantidad", "3"}})};
    if (otra)
        p.push_back(FacturaDeDosMartillos({2026, 10, 6}));
    p.push_back(PasoFijo("remesa sobre el riesgo concedido del banco", {2026, 10, 7},
                         {{"remesa el recibo 1/1/2026", "sí"}, {"remesa el recibo 4/2/2026", "sí"},
                          {"riesgo", "por encima del riesgo"}, {"de menos en céntimos", "1"}}));
    return p;
}

} // namespace

// The receipt left owing by an invoice corrected past zero is never
// offered to the bank: alone it leaves nothing to tick; beside another
// invoice's, the risk is held against that one alone (114,34 for 114,35).
TEST(Secuencia, LaRemesaSobreElRiesgoNoCuentaLaFacturaEnNegativo)
{
    CuadranCasos({{"solo la factura en negativo", conUnaFacturaEnNegativo(false), {R::Hecho, R::Hecho, R::Hecho, R::Nada}},
                  {"con la factura de 44", conUnaFacturaEnNegativo(true),
                   {R::Hecho, R::Hecho, R::Hecho, R::Hecho, R::Hecho}}},
                 [](size_t k, const Informe &i) {
                     const QString relato = i.relato.join(u'\n');
                     EXPECT_EQ(relato.contains(QString::fromUtf8(
                                   "con 114,34 de riesgo concedido; pendientes de abono 0,00; remesa al descuento de "
                                   "114,35 (por encima del riesgo)")),
                               k == 1)
                         << relato.toStdString();
                 });
}

TEST(Secuencia, PagadoQueElReciboNoAdmiteSeRehusaSinAsentarNada)
{
    CuadranCasos(
        {
            // 114,35 + 0,01: one cent beyond what it owes.
            {"un céntimo de más", yTeclea("más de lo que debe", "de más en céntimos", "1"), {R::Hecho, R::Hecho, R::Rechazado}},
            // 49,00: below the 50,00 collected.
            {"uno menos de lo cobrado", yTeclea("menos de lo pagado", "de menos en céntimos", "100"),
             {R::Hecho, R::Hecho, R::Rechazado}},
            // 0,00: all of it undone.
            {"todo lo cobrado quitado", yTeclea("menos de lo pagado", "de menos en céntimos", "5000"),
             {R::Hecho, R::Hecho, R::Rechazado}},
            // 50,00 again: nothing to post, nothing said.
            {"lo cobrado otra vez", yTeclea("lo que ya tenía pagado"), {R::Hecho, R::Hecho, R::Hecho}},
            {"«Pagado» de uno saldado", saldado(), {R::Hecho, R::Hecho, R::Rechazado}},
        },
        [](size_t k, const Informe &i) {
            const char *dicho[] = {"teclea 114,36", "teclea 49,00", "teclea 0,00", "teclea 50,00", "que no debe nada"};
            EXPECT_TRUE(i.relato.join(u'\n').contains(QString::fromUtf8(dicho[k]))) << i.relato.join(u'\n').toStdString();
        });
}

TEST(Secuencia, UnReciboNoPasaALaCarteraDelOtroLado)
{
    CuadranCasos({
        {"de una venta a proveedores", enviado("Proveedores"), {R::Hecho, R::Rechazado}},
        {"de una venta a impagados", enviado("Impagados"), {R::Hecho, R::Hecho}},
        {"de una venta a su misma cartera", enviado("Clientes"), {R::Hecho, R::Hecho}},
        {"cobrado, a impagados, contabilizado de nuevo", cobradoYEnviadoAImpagados(),
         {R::Hecho, R::Hecho, R::Hecho, R::Hecho}},
        {"de una compra a clientes", deCompraEnviado("Clientes"), {R::Hecho, R::Rechazado}},
        {"de una compra a caja", deCompraEnviado("Caja"), {R::Hecho, R::Rechazado}},
    });
}
