// The receipts' credit wizard given two customers: 44's invoice of
// 114,35 and 45's of 119,26 (surcharge regime), each in one receipt.
// Both listed; both ticked post one entry of two bank lines and two
// customer lines, or one ticked leaves the other as it was. And an
// article's card month by month: two hammers invoiced in March and two in
// April, or a manual sold at the till (22,00 at 10 %: 20,00).

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

// The bank looked up, or typed (after 0007, which no bank has), with 46
// added to the customers and taken out again and 45's receipt ticked and
// unticked.
Paso abona(const char *banco, const char *segundo, bool tecleado)
{
    Elecciones e{{"clientes", "2"}, {"cliente 1", "0000000044"}, {"cliente 2", "0000000045"}, {"banco", banco}};
    e.push_back({"quita un cliente de más", tecleado ? "sí" : "no"});
    if (tecleado)
        e.push_back({"cliente de más", "0000000046"});
    e.push_back({"teclea el banco", tecleado ? "sí" : "no"});
    if (tecleado)
        e.push_back({"teclea antes un banco que no hay", "sí"});
    e.push_back({"abona el recibo 1 de la factura 00/1", "sí"});
    e.push_back({"abona el recibo 2 de la factura 00/2", segundo});
    e.push_back({"marca y desmarca el recibo 2 de la factura 00/2", tecleado ? "sí" : "no"});
    return PasoFijo("abona recibos de varios clientes", {2026, 3, 6}, e);
}

} // namespace

TEST(Asistentes, ElAbonoDeVariosClientesAsientaCadaFacturaYSaldaLoMarcado)
{
    const QDate d(2026, 3, 4);
    const std::vector<Resultado> hechos{Resultado::Hecho, Resultado::Hecho, Resultado::Hecho};
    CuadranCasos(
        {
            {"los dos, al banco", {FacturaDeDosMartillos(d), FacturaDeDosMartillos(d, "0000000045"), abona("0002", "sí", false)},
             hechos},
            {"uno, a la caja", {FacturaDeDosMartillos(d), FacturaDeDosMartillos(d, "0000000045"), abona("9999", "no", true)},
             hechos},
        },
        [](size_t k, const Informe &i) {
            const char *dicho[] = {"abona al banco 0002 recibos de 0000000044, 0000000045: el recibo 1 de la factura "
                                   "00/1 (114,35), el recibo 2 de la factura 00/2 (119,26)",
                                   "abona al banco 9999 (tecleado tras el 0007) recibos de 0000000044, 0000000045 "
                                   "(quitado 0000000046): el recibo 1 de la factura 00/1 (114,35); marcado y desmarcado: el "
                                   "recibo 2 de la factura 00/2"};
            const QString relato = i.relato.join(u'\n');
            EXPECT_TRUE(relato.contains(QString::fromUtf8(dicho[k]))) << relato.toStdString();
            // The code no bank has is told, and the run goes on with the one typed after.
            EXPECT_EQ(relato.contains(QString::fromUtf8("«El banco «0007» no existe.» → Aceptar")), k == 1)
                << relato.toStdString();
        });
}

TEST(Asistentes, LaFichaDelArticuloSumaCadaMesComoSusDocumentos)
{
    const auto lee = [](const QDate &d, const char *articulo) {
        return PasoFijo("ventas por meses de un artículo", d, {{"artículo", articulo}});
    };
    CuadranCasos(
        {
            {"facturado en dos meses",
             {FacturaDeDosMartillos({2026, 3, 4}), FacturaDeDosMartillos({2026, 4, 2}, "0000000045"),
              lee({2026, 4, 10}, "0000000002")},
             {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
            {"vendido en la caja", {VentaDeUnManual({2026, 3, 4}), lee({2026, 3, 4}, "0000000003")},
             {Resultado::Hecho, Resultado::Hecho}},
        },
        [](size_t k, const Informe &i) {
            const char *dicho[] = {"las ventas por meses del artículo 0000000002: 4,00 unidades facturadas por 189,00, "
                                   "0,00 en albaranes por 0,00, 0,00 entradas por 0,00",
                                   "las ventas por meses del artículo 0000000003: 0,00 unidades facturadas por 0,00, "
                                   "1,00 en albaranes por 20,00, 0,00 entradas por 0,00"};
            const QString relato = i.relato.join(u'\n');
            EXPECT_TRUE(relato.contains(QString::fromUtf8(dicho[k]))) << relato.toStdString();
        });
}

// 73 invoices ten glue pots at 3,00 in March and delivers ten hammers at
// 7,00 in April: its card's «Compras» by invoices and by notes.
TEST(Asistentes, LaFichaDelProveedorSumaSusComprasDeCadaMes)
{
    const Informe i = Ejecuta(
        {PasoFijo("nueva factura de compra", {2026, 3, 2},
                  {{"proveedor", "0000000073"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "10"},
                   {"precio en céntimos", "300"}, {"con descuento", "no"}}),
         PasoFijo("nuevo albarán de compra", {2026, 4, 2},
                  {{"proveedor", "0000000073"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "10"},
                   {"precio en céntimos", "700"}, {"con descuento", "no"}}),
         PasoFijo("compras por meses de un proveedor", {2026, 4, 10}, {{"proveedor", "0000000073"}})});
    const QString relato = i.relato.join(u'\n');
    EXPECT_TRUE(i.bien) << i.comprobacion.toStdString() << ": " << i.fallo.toStdString() << "\n" << relato.toStdString();
    EXPECT_EQ(i.resultados, (std::vector<Resultado>{Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}));
    EXPECT_TRUE(relato.contains(QString::fromUtf8(
        "las compras por meses de 0000000073: 10,00 unidades facturadas por 30,00, 10,00 en albaranes por 70,00")))
        << relato.toStdString();
}
