// Form 180 of several landlords, written out: a landlord made in its window
// besides the company's own, each with rents billed in the year.

#include "secuencia/CasosEscritos.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

Paso arrendadorNuevo(const QDate &dia, const char *nombre, const char *cif, std::vector<const char *> alquileres)
{
    Elecciones e{{"nombre del arrendador", nombre},
                 {"su CIF", cif},
                 {"meses de alquiler", QString::number(alquileres.size())}};
    for (size_t i = 0; i < alquileres.size(); ++i)
        e.push_back({QStringLiteral("alquiler %1 en céntimos").arg(i + 1), alquileres[i]});
    return PasoFijo("modelo 180 de varios arrendadores", dia, e);
}

} // namespace

// Inmuebles Ebro bills 1.000,00 in February (190,00 withheld). Locales
// Turia, B12345678, bills 1.000,00 and 800,50 in April: 190,00 and 152,10
// (152,095 up) withheld, 342,10, which declares 1.800,53 of rent and prints
// 1800 and 342 on its inner sheet. Naves del Jucar, B23456789, made after,
// bills 450,00: 85,50 withheld. The year's form then lists three landlords
// and sums them, on the screen, stored and on paper.
TEST(Retenciones4, ElModelo180DeclaraCadaArrendadorConSusAlquileres)
{
    CuadranCasos({
        {"un arrendador nuevo con dos alquileres",
         {AlquilerDelLocal({2026, 2, 3}, "100000"),
          arrendadorNuevo({2026, 4, 6}, "Locales Turia", "12345678", {"100000", "80050"}),
          PasoFijo("modelo 180 del año", {2026, 4, 7}, {})},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
        {"dos arrendadores nuevos, uno sin alquiler de la empresa",
         {arrendadorNuevo({2026, 3, 2}, "Locales Turia", "12345678", {"100000"}),
          arrendadorNuevo({2026, 5, 4}, "Naves del Jucar", "23456789", {"45000"}),
          PasoFijo("resumen anual de retenciones", {2026, 5, 5}, {})},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
    });
}

// A portfolio made in its window (the company's first of its own, 0006) and
// a method of three instalments, 30 days apart, the first 15 days after the
// invoice, whose sales go to it. An invoice of two hammers at 47,25 on 2
// March, 114,35 with its VAT, leaves three receipts there: 38,12 due on 17
// March, 38,12 on 16 April, 38,11 on 16 May. A second invoice by the same
// method, made with it, leaves its receipts there too.
TEST(Retenciones4, LaFormaDePagoDejaSusRecibosEnSuCartera)
{
    const Elecciones martillos{{"líneas", "1"},         {"artículo", "0000000002"},      {"cantidad", "2"},
                               {"teclea el precio", "sí"}, {"precio en céntimos", "4725"}, {"con descuento", "no"},
                               {"con descuento general", "no"}};
    Elecciones primera{{"cliente", "0000000044"}, {"plazos", "3"}, {"días entre plazos", "30"}, {"días al primero", "15"}};
    Elecciones segunda{{"cliente", "0000000043"}};
    primera.insert(primera.end(), martillos.begin(), martillos.end());
    segunda.insert(segunda.end(), martillos.begin(), martillos.end());
    CuadranCasos({{"dos facturas por la forma de pago de cartera propia",
                   {PasoFijo("factura con una forma de pago de cartera propia", {2026, 3, 2}, primera),
                    PasoFijo("factura con una forma de pago de cartera propia", {2026, 3, 9}, segunda)},
                   {Resultado::Hecho, Resultado::Hecho}}},
                 [](size_t, const Informe &i) {
                     const QString relato = i.relato.join(u'\n');
                     for (const char *dicho :
                          {"sus recibos: 0006 17/03/2026 38,12, 0006 16/04/2026 38,12, 0006 16/05/2026 38,11",
                           "sus recibos: 0006 24/03/2026 38,12, 0006 23/04/2026 38,12, 0006 23/05/2026 38,11"})
                         EXPECT_TRUE(relato.contains(QString::fromUtf8(dicho))) << relato.toStdString();
                 });
}
