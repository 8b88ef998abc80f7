// Written runs of a receipt the bank sends back unpaid: 43's invoice of
// 01/10/2026 (receipts 1 of 57,18 and 2 of 57,17), its first receipt
// remitted at discount or to collect, perhaps credited alone, then returned
// (its copy numbered 3) and collected later or not.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include <gtest/gtest.h>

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
