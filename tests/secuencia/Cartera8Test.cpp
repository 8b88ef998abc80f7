// Written runs of the portfolio's «Listar Cartera»: 44's invoice of
// 01/10/2026 (receipt 1 of 114,35, due 31/10) and 43's of 15/11/2026
// (receipts 2 of 57,18, due 15/12, and 3 of 57,17, due in January), listed
// on 20/11/2026 over due days that take all, some or none of them, of every
// portfolio or of one; now and then 50,00 of receipt 1 collected first and
// receipt 2 remitted. And the same receipts printed by «Emitir Recibo», by
// a range of numbers or of the days they were drawn.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

using R = Resultado;

// One listing to ask for and the words the run's account must hold after it. `pasos` turns the
// entry into steps, and the check finds it again by its position in `casos`.
struct Listado {
    const char *nombre;
    // Text, since they go as they are into the step's choices. Both counts of days run from the
    // listing day, 20/11/2026: 10 before and 30 after span 10/11 to 20/12, which takes in the
    // receipt due 15/12 and leaves out the one due 31/10. `cartera` is "todas" or the code of one
    // portfolio.
    const char *antes, *despues, *cartera;
    bool cobradoYRemesado;
    const char *dicho;
};

// 44's invoice has to go first: receipts are numbered as they are issued, and the choices below
// name them by that number and their invoice's, 2/2/2026 being receipt 2 of invoice 2. It gives
// three steps, or five with `cobradoYRemesado`.
std::vector<Paso> pasos(const Listado &l)
{
    std::vector<Paso> p{FacturaDeDosMartillos({2026, 10, 1}, "0000000044"),
                        FacturaDeDosMartillos({2026, 11, 15}, "0000000043")};
    if (l.cobradoYRemesado) {
        // 50,00 of the 114,35 is typed as paid and the receipt is kept, so it still owes 64,35 and
        // goes on being listed.
        p.push_back(PasoFijo("cobra un recibo", {2026, 11, 16},
                             {{"cartera", "Clientes"}, {"recibo", "1/1/2026"}, {"lo quita de la cartera", "no"},
                              {"teclea lo pagado", "sí"}, {"pagado en céntimos", "5000"}}));
        // Receipt 2 alone goes to the bank, which is what takes the last case from 3 listed to 2
        // over the same days.
        p.push_back(PasoFijo("remesa", {2026, 11, 17},
                             {{"remesa el recibo 1/1/2026", "no"}, {"remesa el recibo 2/2/2026", "sí"},
                              {"remesa el recibo 3/2/2026", "no"}, {"remesa al cobro", "sí"}}));
    }
    p.push_back(PasoFijo("lista la cartera", {2026, 11, 20},
                         {{"desde la cartera de proveedores", "no"},
                          {"grupo", "Clientes"},
                          {"días antes", l.antes},
                          {"días después", l.despues},
                          {"cartera listada", l.cartera}}));
    return p;
}

} // namespace

TEST(Secuencia, LaCarteraListadaEsLaDeLosRecibos)
{
    // With 60 days after, the range reaches 19/01/2027 and takes in the January receipt; with 30
    // it ends on 20/12/2026 and leaves it out.
    const Listado casos[] = {
        {"hasta diciembre, todas las carteras", "60", "30", "todas", false, "listados 2 recibos"},
        {"lo que vence desde el 10/11, de clientes", "10", "30", "0001", false, "listados 1 recibos"},
        {"nada en la de proveedores", "60", "30", "0002", false, "listados 0 recibos"},
        {"hasta enero del año siguiente", "60", "60", "todas", false, "listados 3 recibos"},
        {"uno cobrado en parte y otro remesado", "60", "60", "todas", true, "listados 2 recibos"},
    };
    std::vector<CasoEscrito> escritos;
    for (const Listado &l : casos) {
        const std::vector<Paso> p = pasos(l);
        // The count of results is taken from the steps built, as it differs by case: every step,
        // the listing that finds nothing included, must come out `Hecho`.
        escritos.push_back({l.nombre, p, std::vector<R>(p.size(), R::Hecho)});
    }
    CuadranCasos(escritos, [&](size_t k, const Informe &i) {
        const QString relato = i.relato.join(u'\n');
        EXPECT_TRUE(relato.contains(QString::fromUtf8(casos[k].dicho))) << relato.toStdString();
    });
}

namespace {

// The range is a whole set of choices, not two values, because a range of numbers and one of days
// answer different questions.
struct Emision {
    const char *nombre;
    Elecciones rango;
    const char *dicho;
};

} // namespace

TEST(Secuencia, LosRecibosEmitidosSonLosDelRango)
{
    // Days here are those the receipts were drawn, their invoice's, not those they fall due: 30
    // days before 20/11 is 21/10, and 30 on from there is 20/11, so the two of 15/11 are in and
    // the one of 01/10 is out.
    const Emision casos[] = {
        {"los números 1 a 3", {{"por fechas de libramiento", "no"}, {"primer recibo", "1"}, {"último recibo", "3"}},
         "emitidos 3 recibos"},
        {"sólo el 2", {{"por fechas de libramiento", "no"}, {"primer recibo", "2"}, {"último recibo", "2"}},
         "emitidos 1 recibos"},
        {"librados del 21/10 al 20/11",
         {{"por fechas de libramiento", "sí"}, {"días antes", "30"}, {"días del rango", "30"}},
         "emitidos 2 recibos"},
    };
    std::vector<CasoEscrito> escritos;
    for (const Emision &e : casos) {
        Elecciones fijas{{"grupo", "Clientes"}};
        fijas.insert(fijas.end(), e.rango.begin(), e.rango.end());
        escritos.push_back({e.nombre,
                            {FacturaDeDosMartillos({2026, 10, 1}, "0000000044"),
                             FacturaDeDosMartillos({2026, 11, 15}, "0000000043"),
                             PasoFijo("emite los recibos de la cartera", {2026, 11, 20}, fijas)},
                            {R::Hecho, R::Hecho, R::Hecho}});
    }
    CuadranCasos(escritos, [&](size_t k, const Informe &i) {
        const QString relato = i.relato.join(u'\n');
        EXPECT_TRUE(relato.contains(QString::fromUtf8(casos[k].dicho))) << relato.toStdString();
    });
}

TEST(Secuencia, LasRemesasListadasSonLasDelBancoYLosDias)
{
    // The range starts `antes` days before 20/11 and lasts `rango` days from that start, not from
    // the listing day: 10 and 20 give 10/11 to 30/11, around the remittance of 17/11; 30 and 10
    // give 21/10 to 31/10, which ends before it.
    const struct {
        const char *nombre, *banco, *antes, *rango, *dicho;
    } casos[] = {
        {"todos los bancos, la remesa del 17/11", "todos", "10", "20", "listados 2 recibos de 1 remesas"},
        {"antes de la remesa", "todos", "30", "10", "listados 0 recibos de 0 remesas"},
    };
    std::vector<CasoEscrito> escritos;
    for (const auto &e : casos)
        escritos.push_back({e.nombre,
                            {FacturaDeDosMartillos({2026, 10, 1}, "0000000044"),
                             FacturaDeDosMartillos({2026, 11, 15}, "0000000043"),
                             PasoFijo("remesa", {2026, 11, 17},
                                      {{"remesa el recibo 1/1/2026", "sí"}, {"remesa el recibo 2/2/2026", "no"},
                                       {"remesa el recibo 3/2/2026", "sí"}, {"remesa al cobro", "sí"}}),
                             PasoFijo("lista las remesas", {2026, 11, 20},
                                      {{"banco listado", e.banco}, {"días antes", e.antes}, {"días del rango", e.rango}})},
                            {R::Hecho, R::Hecho, R::Hecho, R::Hecho}});
    CuadranCasos(escritos, [&](size_t k, const Informe &i) {
        const QString relato = i.relato.join(u'\n');
        EXPECT_TRUE(relato.contains(QString::fromUtf8(casos[k].dicho))) << relato.toStdString();
    });
}
