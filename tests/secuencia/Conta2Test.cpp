// Paid on issue, then through the bank and back to cash: the invoice of two
// hammers to Ferretería Sol (cash) is 114,35, paid into 5720000002 from
// 4300000042 and then into 5700000000; her return of the same hammers is
// refunded 114,35 from the bank, then from the till; the month's rent of
// 1.000,00 (210,00 of VAT, 190,00 withheld) pays 1.020,00 to Inmuebles
// Ebro's 4100000072 out of the bank, then out of the till. Bazar Luna pays
// in receipts: nothing is paid on issue.

#include "secuencia/CasosEscritos.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

Paso porElBanco(const QDate &dia, const char *documento)
{
    return PasoFijo("pago al contado por el banco", dia, {{"documento", documento}, {"número", "1"}});
}

} // namespace

TEST(Conta2, ElPagoAlContadoPasaPorElBancoYVuelveALaCaja)
{
    // What each case's payment step says of the document it took.
    const std::vector<const char *> dichos = {
        "la factura 00/1 de 0000000042, al contado (114,35)",
        "la devolución AB/1 de 0000000042, al contado (114,35)",
        "la factura de compra 00/1 de 0000000072, al contado (1020,00)",
        "",
    };
    CuadranCasos(
        {
            {"una factura", {FacturaDeDosMartillos({2026, 3, 2}, "0000000042"), porElBanco({2026, 3, 3}, "factura")},
             {Resultado::Hecho, Resultado::Hecho}},
            {"una devolución",
             {PasoFijo("nueva devolución", {2026, 4, 1},
                       {{"cliente", "0000000042"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "2"},
                        {"teclea el precio", "sí"}, {"precio en céntimos", "4725"}, {"con descuento", "no"},
                        {"con descuento general", "no"}}),
              porElBanco({2026, 4, 2}, "devolución")},
             {Resultado::Hecho, Resultado::Hecho}},
            {"una factura de compra",
             {AlquilerDelLocal({2026, 6, 1}, "100000"), porElBanco({2026, 6, 2}, "factura de compra")},
             {Resultado::Hecho, Resultado::Hecho}},
            {"ninguna al contado",
             {FacturaDeDosMartillos({2026, 3, 2}), porElBanco({2026, 3, 3}, "factura")},
             {Resultado::Hecho, Resultado::Nada}},
        },
        [&](size_t k, const Informe &i) {
            QString dicho;
            for (const QString &r : i.relato)
                if (const qsizetype p = r.indexOf(QStringLiteral(": pagada por el banco")); p >= 0)
                    dicho = r.left(p).section(QStringLiteral("): "), 1);
            EXPECT_EQ(dicho.toStdString(), std::string(dichos[k])) << i.relato.join(u'\n').toStdString();
        });
}
