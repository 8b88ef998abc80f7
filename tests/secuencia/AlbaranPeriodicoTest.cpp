// Written runs of a note the periodic invoicing made, invoiced, given a
// line of its own and deleted: its invoice keeps the item's line, still
// naming the note, and the item it bills; the books holding after each step.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

// The till's days that number the notes, then the run that makes notes 7
// (0000000043) and 8 (0000000044, one item of 1 × 0000000003), the notes
// invoiced (note 8 into invoice 5), and note 8 given a pending line.
std::vector<Paso> notaPeriodicaFacturadaYCambiada()
{
    return {
        PasoFijo("caja: venta", {2026, 5, 13},
                 {{"toma el saldo propuesto", "no"}, {"saldo de apertura", "52"}, {"líneas", "1"}, {"artículo", "0000000001"},
                  {"cantidad", "5"}, {"con descuento", "no"}, {"paga justo", "no"}, {"elige la forma con el tabulador", "sí"},
                  {"deja la entrega con el tabulador", "no"}}),
        PasoFijo("caja: pesadas de medio céntimo y cierre", {2026, 5, 21},
                 {{"orden", "devolución 0,83 1,21"}, {"saldo de apertura", "175"}, {"toma el saldo propuesto", "sí"}}),
        PasoFijo("caja: venta con tarjeta", {2026, 5, 28},
                 {{"toma el saldo propuesto", "no"}, {"saldo de apertura", "43"}, {"líneas", "3"}, {"artículo", "0000000003"},
                  {"cantidad", "1"}, {"artículo", "0000000002"}, {"cantidad", "5"}, {"artículo", "0000000004"},
                  {"cantidad", "2"}, {"con descuento", "no"}, {"con descuento", "no"}, {"con descuento", "no"},
                  {"teclea de más", "sí"}, {"de más en céntimos", "8"}, {"elige la forma con el tabulador", "sí"},
                  {"deja la entrega con el tabulador", "no"}}),
        PasoFijo("caja: factura de un ticket", {2026, 5, 30},
                 {{"de un ticket cobrado", "no"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "1"},
                  {"a nombre de un cliente", "sí"}, {"cliente", "0000000042"}, {"con tarjeta", "no"}, {"paga justo", "no"},
                  {"elige la forma con el tabulador", "no"}, {"deja la entrega con el tabulador", "sí"}}),
        PasoFijo("facturación automática con «Selec. Todos»", {2026, 6, 4},
                 {{"teclea el «desde»", "no"},
                  {"marca a mano la cuota 0000000043 0000000004 del 15/02/2026", "sí"},
                  {"marca a mano la cuota 0000000043 0000000002 del 31/05/2026", "no"},
                  {"marca a mano la cuota 0000000044 0000000003 del 31/01/2026", "no"},
                  {"marca a mano la cuota 0000000045 0000000002 del 31/03/2026", "sí"},
                  {"marca a mano la cuota 0000000046 0000000003 del 28/02/2026", "sí"},
                  {"pulsa «Selec. Todos» dos veces más", "no"}, {"saca el listado", "no"}, {"hace albaranes", "sí"},
                  {"elige la forma de cobro", "no"}}),
        PasoFijo("factura albaranes", {2026, 6, 17},
                 {{"dos formas de pago de un cliente", "sí"}, {"cliente de los albaranes", "0000000045"}}),
        PasoFijo("cambia albarán", {2026, 6, 28},
                 {{"número", "8"}, {"fila", "1"}, {"cambio", "línea nueva"}, {"artículo", "0000000002"}, {"cantidad", "8"},
                  {"teclea el precio", "sí"}, {"precio en céntimos", "3722"}, {"con descuento", "no"},
                  {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"filas de más al grabar", "1"}}),
    };
}

} // namespace

TEST(Secuencia, UnAlbaranPeriodicoFacturadoYBorradoDejaSuCuotaASuFactura)
{
    const Resultado h = Resultado::Hecho;
    std::vector<Paso> borrado = notaPeriodicaFacturadaYCambiada();
    borrado.push_back(PasoFijo("borra albarán", {2026, 9, 2}, {{"número", "8"}}));
    // The invoice deleted in turn takes the item's line, and its month, with it.
    std::vector<Paso> yLaFactura = borrado;
    yLaFactura.push_back(PasoFijo("borra factura", {2026, 9, 3}, {{"número", "5"}}));
    CuadranCasos(
        {
            {"el albarán borrado", borrado, std::vector<Resultado>(8, h)},
            {"y luego su factura", yLaFactura, std::vector<Resultado>(9, h)},
        },
        [](size_t, const Informe &i) {
            EXPECT_TRUE(i.relato.join(u'\n').contains(QStringLiteral("albaranes 7 a 8"))) << i.relato.join(u'\n').toStdString();
            EXPECT_TRUE(i.relato.join(u'\n').contains(QStringLiteral("facturas 4,5,6,7"))) << i.relato.join(u'\n').toStdString();
        });
}
