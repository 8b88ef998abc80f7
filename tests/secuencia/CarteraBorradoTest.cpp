// Written runs of a receipt deleted in the customers' portfolio: from the
// grid's menu or with Supr, confirmed or not, and the other receipt of the
// invoice collected after; the books holding after each step.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

using E = Elecciones;

// 43's invoice of 01/10/2026, 114,35 in two instalments: receipt 1 of 57,18
// and receipt 2 of 57,17; then one of them deleted so.
std::vector<Paso> eliminado(const char *recibo, const char *conTecla, const char *confirma)
{
    return {FacturaDeDosMartillos({2026, 10, 1}, "0000000043"),
            PasoFijo("elimina un recibo de la cartera", {2026, 10, 5},
                     {{"de proveedores", "no"}, {"cartera", "Clientes"}, {"recibo", recibo},
                      {"con la tecla Supr", conTecla}, {"confirma", confirma}})};
}

} // namespace

TEST(Secuencia, UnReciboEliminadoSeVaSoloYSuFacturaLoSigueDebiendo)
{
    const Resultado h = Resultado::Hecho;
    std::vector<Paso> yCobrado = eliminado("2/1/2026", "no", "sí");
    yCobrado.push_back(PasoFijo("cobra un recibo", {2026, 10, 31},
                                {{"cartera", "Clientes"}, {"recibo", "1/1/2026"}, {"lo quita de la cartera", "sí"}}));
    // Receipt 1 collected and kept paid, then deleted, then the invoice
    // saved again with a free text on its line: the save issues 57,17 only,
    // the 57,18 collected stays in the journal.
    std::vector<Paso> pagadoYRegrabado = {
        FacturaDeDosMartillos({2026, 10, 1}, "0000000043"),
        PasoFijo("cobra un recibo", {2026, 10, 3},
                 {{"cartera", "Clientes"}, {"recibo", "1/1/2026"}, {"lo quita de la cartera", "no"}}),
        PasoFijo("elimina un recibo de la cartera", {2026, 10, 5},
                 {{"de proveedores", "no"}, {"cartera", "Clientes"}, {"recibo", "1/1/2026"},
                  {"con la tecla Supr", "no"}, {"confirma", "sí"}}),
        PasoFijo("cambia factura", {2026, 10, 6},
                 {{"número", "1"}, {"fila", "1"}, {"cambio", "texto libre"}, {"filas de más al grabar", "0"}})};
    CuadranCasos(
        {
            {"el segundo desde el menú", eliminado("2/1/2026", "no", "sí"), {h, h}},
            {"el primero con Supr", eliminado("1/1/2026", "sí", "sí"), {h, h}},
            // Answered no, the receipt stays and the list as it was.
            {"sin confirmarlo", eliminado("1/1/2026", "sí", "no"), {h, Resultado::Nada}},
            // The one left is collected whole: 57,18, the deleted 57,17 still owed.
            {"y el otro cobrado", yCobrado, {h, h, h}},
            {"cobrado, eliminado y su factura grabada otra vez", pagadoYRegrabado, {h, h, h, h}},
        },
        [](size_t k, const Informe &i) {
            const char *dicho[] = {"elimina el recibo 2 de la factura 1", "elimina el recibo 1 de la factura 1",
                                   "no lo confirma", "elimina el recibo 2 de la factura 1",
                                   "elimina el recibo 1 de la factura 1 (0000000043, 0)"};
            EXPECT_TRUE(i.relato.join(u'\n').contains(QString::fromUtf8(dicho[k]))) << i.relato.join(u'\n').toStdString();
        });
}
