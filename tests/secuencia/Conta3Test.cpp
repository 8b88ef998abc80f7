// The stock regularisation of one article after its purchases and a credit
// of its supplier, written out: every warehouse and the card end where the
// documents leave them, over either kind of document.

#include "secuencia/CasosEscritos.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

const QDate Dia(2026, 3, 2);

using E = Elecciones;

Paso compra(const char *que, const char *almacen, const char *cantidad)
{
    E e{{"proveedor", "0000000073"}, {"líneas", "1"},         {"artículo", "0000000002"},
        {"cantidad", cantidad},      {"precio en céntimos", "700"}, {"con descuento", "no"}};
    if (almacen)
        e.push_back({"en el almacén 0002", "sí"});
    return PasoFijo(que, Dia, e);
}

Paso devuelve(const char *unidades)
{
    return PasoFijo("devolución a proveedores", Dia,
                    E{{"al precio medio", "no"},
                      {"proveedor", "0000000073"},
                      {"de lo que le compró", "sí"},
                      {"artículo", "0000000002"},
                      {"más de lo comprado", "no"},
                      {"unidades devueltas", unidades},
                      {"precio en céntimos", "700"},
                      {"artículo corto", "no"},
                      {"en el almacén 0002", "no"},
                      {"otra vez", "no"},
                      {"mira el inventario", "no"}});
}

Paso regulariza(bool facturas, bool devuelto)
{
    return PasoFijo("regulariza un artículo comprado", Dia,
                    E{{"sobre facturas", facturas ? "sí" : "no"},
                      {"uno devuelto al proveedor", devuelto ? "sí" : "no"},
                      {"artículo", "0000000002"},
                      {"descuadre en 0001", "3"},
                      {"descuadre en 0002", "5"}});
}

} // namespace

// Ten hammers bought by note into 0001 and six by invoice, four of them into
// 0002; two invoiced to a customer; three sent back. Each warehouse planted
// off by 3 and 5 and the card by 4: the wizard on 0000000002 alone, over
// notes or invoices, leaves 0001 with 10 + 2 − 2 − 3 = 7 and 0002 with 4, the
// card 11.
TEST(Conta3, LaRegularizacionTrasComprasYUnaDevolucionDejaLoQueDanLosDocumentos)
{
    const std::vector<Paso> antes{compra("nuevo albarán de compra", nullptr, "10"),
                                  compra("nueva factura de compra", nullptr, "2"),
                                  compra("nueva factura de compra", "0002", "4"),
                                  FacturaDeDosMartillos(Dia), devuelve("3")};
    const std::vector<Resultado> hechos(antes.size() + 1, Resultado::Hecho);
    auto con = [&](Paso p) {
        std::vector<Paso> v = antes;
        v.push_back(std::move(p));
        return v;
    };
    CuadranCasos(
        {
            {"sobre albaranes, el devuelto", con(regulariza(false, true)), hechos},
            {"sobre facturas, el devuelto", con(regulariza(true, true)), hechos},
            {"sobre facturas, entre los comprados", con(regulariza(true, false)), hechos},
        },
        [](size_t, const Informe &i) {
            const QString relato = i.relato.join(u'\n');
            EXPECT_TRUE(relato.contains(QStringLiteral("deja 7.000 en 0001, 4.000 en 0002; la ficha, 11.000")))
                << relato.toStdString();
        });
}
