// The currency conversion with another year's commission rows on file,
// written out on a fresh company.

#include "secuencia/CasosEscritos.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

Paso ejercicio(const QDate &dia, const char *ano) { return PasoFijo("cambia de ejercicio", dia, {{"año", ano}}); }
Paso convierte(const QDate &dia) { return PasoFijo("convierte a pesetas con comisiones de otro año", dia, {}); }

} // namespace

// Two hammers at 47,25 to customer 43, whose representative earns 5 %, in
// 2026; the conversion then run from 2027 (and again from 2026, with a
// 2027 invoice's rows in the year left): in pesetas the other year's row
// sells 15.723 (94,50 €) and earns 787 (4,73 €), and back in euros it is
// 94,50 and 4,73 again. With no other year's rows the step does nothing.
TEST(Herramientas2, LaConversionLlevaUnaVezLasComisionesDeOtroAno)
{
    using R = Resultado;
    const QDate d1(2026, 11, 4), d2(2027, 1, 4), d3(2027, 1, 5), d4(2027, 1, 7);
    const Paso factura = FacturaDeDosMartillos(d1, "0000000043");
    CuadranCasos(
        {
            {"sin comisiones en otro año", {factura, convierte(QDate(2026, 11, 6))}, {R::Hecho, R::Nada}},
            {"desde el año nuevo", {factura, ejercicio(d2, "2027"), convierte(d3)}, {R::Hecho, R::Hecho, R::Hecho}},
            {"de vuelta al año anterior",
             {factura, ejercicio(d2, "2027"), FacturaDeDosMartillos(d3, "0000000043"), ejercicio(d4, "2026"),
              convierte(d4)},
             {R::Hecho, R::Hecho, R::Hecho, R::Hecho, R::Hecho}},
            // Manual at 8 % and a hammer at the fixed 5 %: 40,00 and 12,40
            // sell 6.655 and 2.063 pesetas alone but 8.719 together, and earn
            // 532 and 103 alone but 636 together; the rows share the sums.
            {"dos filas de un documento",
             {PasoFijo("comisión del representante por artículo", d1,
                       {{"artículo", "0000000003"}, {"comisión del artículo", "8"}, {"vuelve a marcar la fija", "sí"},
                        {"cliente", "0000000043"}, {"cantidad", "2"}, {"otra línea", "sí"},
                        {"otro artículo", "0000000002"}, {"cantidad", "1"}}),
              ejercicio(d2, "2027"), convierte(d3)},
             {R::Hecho, R::Hecho, R::Hecho}},
        },
        [](size_t i, const Informe &informe) {
            const QString relato = informe.relato.join(u'\n');
            if (i == 1)
                EXPECT_TRUE(relato.contains(QStringLiteral("convierte a pesetas con comisiones del 2026")))
                    << relato.toStdString();
            if (i == 2)
                EXPECT_TRUE(relato.contains(QStringLiteral("convierte a pesetas con comisiones del 2027")))
                    << relato.toStdString();
        });
}

// An order to supplier 71 of 7 screwdrivers at 27,57 less 5 %, made into a
// purchase note or invoice and then deleted: it goes, what was made of it
// stays line for line, and a note made of it deleted after does not bring
// it back, nor what it waited to receive.
TEST(Herramientas2, UnPedidoDeCompraLlevadoSeBorraYLoHechoDeElQueda)
{
    using R = Resultado;
    const Paso pedido = PasoFijo("nuevo pedido de compra", {2026, 3, 24},
                                 {{"proveedor", "0000000071"}, {"código corto", "no"}, {"líneas", "1"},
                                  {"artículo", "0000000003"}, {"cantidad", "7"}, {"precio en céntimos", "2757"},
                                  {"con descuento", "sí"}, {"descuento", "5"}, {"artículo corto", "sí"},
                                  {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "no"}});
    const QDate d1(2026, 3, 26), d2(2026, 3, 30);
    const auto borra = [&](const char *loHecho) {
        return PasoFijo("borra un pedido de compra llevado", d2,
                        {{"pedido de compra llevado", "1"}, {"y borra lo hecho de él", loHecho}, {"lo hecho", "0"}});
    };
    const std::vector<R> hechos{R::Hecho, R::Hecho, R::Hecho};
    CuadranCasos(
        {
            {"nada llevado", {pedido, borra("no")}, {R::Hecho, R::Nada}},
            {"llevado a un albarán", {pedido, PasoFijo("procesa pedido de compra a albarán", d1, {{"número", "1"}}), borra("no")},
             hechos},
            {"llevado a una factura", {pedido, PasoFijo("procesa pedido de compra a factura", d1, {{"número", "1"}}), borra("no")},
             hechos},
            {"y el albarán borrado después",
             {pedido, PasoFijo("procesa pedido de compra a albarán", d1, {{"número", "1"}}), borra("sí")}, hechos},
        },
        [](size_t i, const Informe &informe) {
            const QString relato = informe.relato.join(u'\n');
            if (i == 1)
                EXPECT_TRUE(relato.contains(QStringLiteral("del que se hizo el albarán de compra 00/1"))) << relato.toStdString();
            if (i == 2)
                EXPECT_TRUE(relato.contains(QStringLiteral("del que se hizo la factura de compra 00/1"))) << relato.toStdString();
            if (i == 3)
                EXPECT_TRUE(relato.contains(QStringLiteral("y borra el albarán de compra 00/1"))) << relato.toStdString();
        });
}
