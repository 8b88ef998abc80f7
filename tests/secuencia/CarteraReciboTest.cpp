// Written runs of a returned receipt's due date typed over in the
// portfolio: the receipt remitted and returned unpaid, then its date moved
// on or back, or a day no calendar has typed; the books holding after each.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

using E = Elecciones;

// 44's invoice of two hammers (one receipt, number 1 of invoice 1, of
// 114,35 due on 09/01/2027), remitted and returned unpaid; then the due
// date of its copy in «Impagados» (receipt 2) typed.
std::vector<Paso> devueltoYTecleado(const E &vencimiento)
{
    return {FacturaDeDosMartillos({2026, 12, 10}),
            PasoFijo("remesa", {2026, 12, 11}, {{"remesa el recibo 1/1/2026", "sí"}, {"remesa al cobro", "no"}}),
            PasoFijo("recibo impagado", {2026, 12, 14}, {{"remesa", "1"}, {"recibo", "1/1"}}),
            PasoFijo("teclea el vencimiento de un recibo impagado", {2026, 12, 15}, vencimiento)};
}

} // namespace

TEST(Secuencia, ElVencimientoTecleadoDeUnReciboDevueltoEsElQueQueda)
{
    const std::vector<Resultado> hechos(4, Resultado::Hecho);
    CuadranCasos(
        {
            // 45 days later: 23/02/2027.
            {"mes y medio más tarde",
             devueltoYTecleado({{"recibo", "2/1/2026"}, {"teclea un día que no existe", "no"}, {"días", "45"}, {"antes", "no"}}),
             hechos},
            // Ten days sooner: 30/12/2026, back in the year of the invoice.
            {"diez días antes",
             devueltoYTecleado({{"recibo", "2/1/2026"}, {"teclea un día que no existe", "no"}, {"días", "10"}, {"antes", "sí"}}),
             hechos},
            // 31/02/2027: refused, the receipt keeps its 09/01/2027.
            {"un 31 de febrero",
             devueltoYTecleado({{"recibo", "2/1/2026"}, {"teclea un día que no existe", "sí"}, {"mes", "02"}}),
             {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Rechazado}},
        },
        [](size_t k, const Informe &i) {
            const char *dicho[] = {"que vence el 09/01/2027, pasa a vencer el 23/02/2027",
                                   "que vence el 09/01/2027, pasa a vencer el 30/12/2026",
                                   "que vence el 09/01/2027, teclea 31022027"};
            EXPECT_TRUE(i.relato.join(u'\n').contains(QString::fromUtf8(dicho[k]))) << i.relato.join(u'\n').toStdString();
        });
}

namespace {

// 43's invoice of 01/10/2026, two hammers, 114,35 in two instalments
// (receipt 1 of 57,18 due 31/10/2026 and receipt 2 of 57,17 due 30/11/2026),
// and 45's of 20/10/2026, 119,26 with its surcharge (receipt 3, due
// 19/11/2026); then on 10/11/2026 the customers' receipts due from so many
// days before to so many after that searched, all ticked, remitted or not.
std::vector<Paso> buscadosYMarcados(const char *antes, const char *abarca, const char *losRemesa)
{
    return {FacturaDeDosMartillos({2026, 10, 1}, "0000000043"), FacturaDeDosMartillos({2026, 10, 20}, "0000000045"),
            PasoFijo("remesa de lo que vence entre dos días", {2026, 11, 10},
                     {{"días antes de hoy", antes}, {"días que abarca", abarca}, {"los remesa", losRemesa}})};
}

} // namespace

TEST(Secuencia, LaRemesaDeLoQueVenceEntreDosDiasEsLoQueSeMarco)
{
    const std::vector<Resultado> hechos(3, Resultado::Hecho);
    CuadranCasos({
                     // 26/10 to 05/11: 43's first alone.
                     {"uno de los tres", buscadosYMarcados("15", "10", "no"), hechos},
                     // 31/10 to 19/11: both ends are in, 30/11 is not.
                     {"del primer vencimiento al de 45", buscadosYMarcados("10", "19", "no"), hechos},
                     // 21/10 to 19/01/2027: the three, remitted.
                     {"los tres, remesados", buscadosYMarcados("20", "90", "sí"), hechos},
                 },
                 [](size_t k, const Informe &i) {
                     const char *dicho[] = {"«Selec. Todos» de 1/1/2026: marcados por 57,18",
                                            "«Selec. Todos» de 1/1/2026, 3/2/2026: marcados por 176,44",
                                            "«Selec. Todos» de 1/1/2026, 2/1/2026, 3/2/2026: marcados por 233,61; "
                                            "remesa 1"};
                     const QString relato = i.relato.join(u'\n');
                     EXPECT_TRUE(relato.contains(QString::fromUtf8(dicho[k]))) << relato.toStdString();
                     EXPECT_EQ(relato.contains(QStringLiteral("remesa 1")), k == 2) << relato.toStdString();
                 });
}
