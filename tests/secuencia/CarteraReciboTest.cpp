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

namespace {

// 43's invoice of 28/10/2026 (32,33, receipts 1 and 2 of 16,17 and 16,16),
// receipt 2 deleted, the invoice changed to 112,20 (receipt 3 of 56,10
// among those it issues anew), 24,84 of receipt 3 collected, then the
// invoice corrected to 13 units back, -243,10: receipt 3
// is kept owing 31,26 and receipt 1 becomes the credit of -299,20. With
// `otra`, 44's invoice 2 of 25/11/2026 (receipt 4, 114,35, due 25/12/2026)
// besides. On 30/11/2026 what falls due from 20/11/2026 to 01/01/2027 is
// remitted.
std::vector<Paso> conUnaFacturaEnNegativo(bool otra)
{
    std::vector<Paso> p{
        PasoFijo("nueva factura", {2026, 10, 28},
                 {{"en la serie 01", "no"}, {"cliente", "0000000043"}, {"con garantía, días antes", "no"},
                  {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000004"}, {"en negativo", "no"},
                  {"cantidad", "6"}, {"teclea el precio", "sí"}, {"precio en céntimos", "524"}, {"con descuento", "sí"},
                  {"descuento", "15"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"},
                  {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia", "no"}}),
        PasoFijo("elimina un recibo de la cartera", {2026, 10, 30},
                 {{"de proveedores", "no"}, {"cartera", "Clientes"}, {"recibo", "2/1/2026"}, {"con la tecla Supr", "sí"},
                  {"confirma", "sí"}}),
        PasoFijo("cambia factura", {2026, 11, 6},
                 {{"número", "1"}, {"fila", "1"}, {"cambio", "artículo"}, {"artículo", "0000000003"},
                  {"filas de más al grabar", "0"}}),
        PasoFijo("cobra un recibo", {2026, 11, 15},
                 {{"cartera", "Clientes"}, {"recibo", "3/1/2026"}, {"lo quita de la cartera", "no"},
                  {"teclea lo pagado", "sí"}, {"pagado en céntimos", "2484"}}),
        PasoFijo("corrige más allá de cero lo cobrado en parte", {2026, 11, 24},
                 {{"tipo", "FACT"}, {"número", "1"}, {"fila", "1"}, {"cantidad", "13"}}),
    };
    if (otra)
        p.push_back(FacturaDeDosMartillos({2026, 11, 25}));
    p.push_back(PasoFijo("remesa de lo que vence entre dos días", {2026, 11, 30},
                         {{"días antes de hoy", "10"}, {"días que abarca", "42"}, {"los remesa", "sí"}}));
    return p;
}

} // namespace

// The bank collects nothing of an invoice that comes to nothing or less,
// whatever one of its receipts still owes: alone, that receipt leaves
// nothing to remit; with another invoice's, that one goes alone.
TEST(Secuencia, LaRemesaDeLoQueVenceDejaFueraLaFacturaEnNegativo)
{
    std::vector<Resultado> sola(6, Resultado::Hecho), conOtra(7, Resultado::Hecho);
    sola.back() = Resultado::Rechazado;
    CuadranCasos({{"solo lo de la factura en negativo", conUnaFacturaEnNegativo(false), sola},
                  {"con la factura de 44", conUnaFacturaEnNegativo(true), conOtra}},
                 [](size_t k, const Informe &i) {
                     const QString relato = i.relato.join(u'\n');
                     const char *marcados[] = {"«Selec. Todos» de 1/1/2026, 3/1/2026: marcados por 31,26",
                                               "«Selec. Todos» de 1/1/2026, 3/1/2026, 4/2/2026: marcados por 145,61; remesa 1"};
                     EXPECT_TRUE(relato.contains(QString::fromUtf8(marcados[k]))) << relato.toStdString();
                     EXPECT_EQ(relato.contains(QStringLiteral("remesa 1")), k == 1) << relato.toStdString();
                 });
}
