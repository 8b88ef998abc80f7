// A representative's rate on one article, typed in its card or taken out,
// and the invoices then typed to its customers: the line of that article
// takes its own rate, any other the fixed one, and the month's settlement
// pays what the rows come to.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

Paso porArticulo(const QDate &dia, const Elecciones &e) { return PasoFijo("comisión del representante por artículo", dia, e); }

void dice(const Informe &informe, const std::vector<const char *> &frases)
{
    const QString relato = informe.relato.join(u'\n');
    for (const char *f : frases)
        EXPECT_TRUE(relato.contains(QString::fromUtf8(f))) << f << "\n" << relato.toStdString();
}

} // namespace

// Manual at 8 % (its mark put back or not), the hammer beside it at the
// card's fixed 5 %; the manual at 0 %, which earns nothing though the fixed
// rate is 5 %; the manual's rate taken out, back to 5 %. Each month then
// settled.
TEST(Comisiones2, LaComisionDelArticuloGanaALaFijaYAlQuitarlaVuelveLaFija)
{
    using R = Resultado;
    const QDate dia(2026, 3, 10), despues(2026, 4, 2);
    const Paso liquida = PasoFijo("liquida las comisiones", despues, {{"mes", "3"}, {"código corto", "no"}});
    const Elecciones manual8{{"artículo", "0000000003"}, {"comisión del artículo", "8"}, {"vuelve a marcar la fija", "sí"},
                             {"cliente", "0000000043"}, {"cantidad", "2"}, {"otra línea", "sí"},
                             {"otro artículo", "0000000002"}, {"cantidad", "1"}};
    const std::vector<CasoEscrito> casos{
        {"al 8 %, la fija marcada otra vez", {porArticulo(dia, manual8), liquida}, {R::Hecho, R::Hecho}},
        {"al 0 %, sin marcar",
         {porArticulo(dia, {{"artículo", "0000000003"}, {"comisión del artículo", "0"}, {"vuelve a marcar la fija", "no"},
                            {"cliente", "0000000045"}, {"cantidad", "3"}, {"otra línea", "no"}}),
          liquida},
         {R::Hecho, R::Hecho}},
        {"al 8 % y luego quitada",
         {porArticulo(dia, manual8),
          porArticulo(QDate(2026, 3, 12), {{"artículo", "0000000003"}, {"quita su comisión", "sí"},
                                           {"vuelve a marcar la fija", "sí"}, {"cliente", "0000000043"},
                                           {"cantidad", "1"}, {"otra línea", "no"}}),
          liquida},
         {R::Hecho, R::Hecho, R::Hecho}},
    };
    CuadranCasos(casos, [](size_t i, const Informe &informe) {
        if (i == 0)
            // 2 × 20,00 at 8 % and 12,40 at 5 %.
            dice(informe, {"el representante 0001 pasa al 8 % en 0000000003",
                           "factura de 0000000043: 2 × 0000000003, 1 × 0000000002",
                           "comisiones: 8|3,20; 5|0,62; 3,82"});
        if (i == 1)
            dice(informe, {"el representante 0001 pasa al 0 % en 0000000003", "factura de 0000000045: 3 × 0000000003",
                           "comisiones: 0,00"});
        if (i == 2)
            dice(informe, {"el representante 0001 deja de tener comisión propia en 0000000003",
                           "factura de 0000000043: 1 × 0000000003", "comisiones: 5|1,00; 1,00"});
    });
}

// Three lines typed to the customer with no representative, the second
// clicked and the representative typed into the header: the manual's line
// alone takes the fixed 5 %, or its article's own 8 %, and its amount stays
// 0,00 (it is worked out when a line is priced); the month's settlement
// pays nothing for it.
TEST(Comisiones2, ElRepresentanteDeLaCabeceraSoloDaSuTasaALaLineaActual)
{
    using R = Resultado;
    const Elecciones tres{{"líneas", "3"},          {"artículo", "0000000002"}, {"cantidad", "1"},
                          {"artículo", "0000000003"}, {"cantidad", "2"},          {"artículo", "0000000004"},
                          {"cantidad", "4"},          {"línea elegida", "2"}};
    const Paso cabecera = PasoFijo("representante tecleado en la cabecera de una factura", QDate(2026, 3, 11), tres);
    const std::vector<CasoEscrito> casos{
        {"la fija", {cabecera, PasoFijo("liquida las comisiones", QDate(2026, 4, 2), {{"mes", "3"}, {"código corto", "no"}})},
         {R::Hecho, R::Hecho}},
        {"la del artículo",
         {porArticulo(QDate(2026, 3, 10), {{"artículo", "0000000003"}, {"comisión del artículo", "8"},
                                           {"vuelve a marcar la fija", "no"}, {"cliente", "0000000043"},
                                           {"cantidad", "1"}, {"otra línea", "no"}}),
          cabecera},
         {R::Hecho, R::Hecho}},
    };
    CuadranCasos(casos, [](size_t i, const Informe &informe) {
        if (i == 0)
            dice(informe, {"en la línea 2 se teclea el representante 0001", "comisiones: 5|0,00; 0,00"});
        if (i == 1)
            dice(informe, {"comisiones: 8|1,60; 1,60", "comisiones: 8|0,00; 0,00"});
    });
}

// The recalculation after both: every line of the representative's
// invoices rebuilt at the rate its rules give it now, the manual's own 8 %
// and the fixed 5 % for the rest, the header's invoice's lines too.
TEST(Comisiones2, ElRecalculoDaACadaLineaLaTasaDeSusReglas)
{
    using R = Resultado;
    const std::vector<CasoEscrito> casos{
        {"sin la facturación automática",
         {porArticulo(QDate(2026, 3, 10), {{"artículo", "0000000003"}, {"comisión del artículo", "8"},
                                           {"vuelve a marcar la fija", "sí"}, {"cliente", "0000000043"},
                                           {"cantidad", "2"}, {"otra línea", "sí"}, {"otro artículo", "0000000002"},
                                           {"cantidad", "1"}}),
          PasoFijo("representante tecleado en la cabecera de una factura", QDate(2026, 3, 11),
                   {{"líneas", "2"}, {"artículo", "0000000003"}, {"cantidad", "1"}, {"artículo", "0000000004"},
                    {"cantidad", "2"}, {"línea elegida", "1"}}),
          PasoFijo("recalcula las comisiones", QDate(2026, 3, 20),
                   {{"cambia la tasa", "no"}, {"con facturación automática", "no"}, {"código corto", "no"}})},
         {R::Hecho, R::Hecho, R::Hecho}},
    };
    CuadranCasos(casos, [](size_t, const Informe &informe) {
        dice(informe, {"comisiones: 8|3,20; 5|0,62; 3,82", "comisiones: 8|0,00; 0,00"});
    });
}

// The header's invoice (its second line, the manual, 2 × 20,00 at the fixed
// 5 %, with no amount), then a change that makes the engine price a line
// again: once priced, the manual's line earns its 2,00 (3,00 at 3 units),
// and the month's settlement pays it; a change that prices another line
// leaves it at 0. The books' rules hold each figure.
TEST(Comisiones2, LaLineaDeLaCabeceraTasadaDeNuevoGanaSuImporte)
{
    using R = Resultado;
    const QDate dia(2026, 3, 11), cambio(2026, 3, 12), liquidacion(2026, 4, 2);
    const Paso cabecera = PasoFijo("representante tecleado en la cabecera de una factura", dia,
                                   {{"líneas", "3"}, {"artículo", "0000000002"}, {"cantidad", "1"},
                                    {"artículo", "0000000003"}, {"cantidad", "2"}, {"artículo", "0000000004"},
                                    {"cantidad", "4"}, {"línea elegida", "2"}});
    const Paso liquida = PasoFijo("liquida las comisiones", liquidacion, {{"mes", "3"}, {"código corto", "no"}});
    const auto cambiaLa = [&](const Elecciones &e) {
        Elecciones todas{{"número", "1"}};
        todas.insert(todas.end(), e.begin(), e.end());
        return PasoFijo("cambia factura", cambio, todas);
    };
    const std::vector<CasoEscrito> casos{
        {"su número de serie tecleado",
         {cabecera, cambiaLa({{"fila", "2"}, {"cambio", "número de serie"}, {"número de serie", "123"}}), liquida},
         {R::Hecho, R::Hecho, R::Hecho}},
        {"la primera línea quitada: la suya pasa a la primera fila",
         {cabecera, cambiaLa({{"fila", "1"}, {"cambio", "quita la línea"}}), liquida},
         {R::Hecho, R::Hecho, R::Hecho}},
        {"sus unidades tecleadas con la vista del asiento abierta",
         {cabecera,
          PasoFijo("vista del asiento de una factura", cambio,
                   {{"tipo", "FACT"}, {"número", "1"}, {"graba con la vista abierta", "sí"},
                    {"antes un número que no hay", "no"}, {"fila", "2"}, {"cantidad", "2"}}),
          liquida},
         {R::Hecho, R::Hecho, R::Hecho}},
        {"cobrada, y sus unidades corregidas más allá de cero",
         {cabecera,
          PasoFijo("cobra un recibo", cambio,
                   {{"cartera", "Clientes"}, {"recibo", "1/1/2026"}, {"lo quita de la cartera", "no"},
                    {"teclea lo pagado", "no"}}),
          PasoFijo("corrige más allá de cero lo cobrado en parte", QDate(2026, 3, 13),
                   {{"tipo", "FACT"}, {"número", "1"}, {"fila", "2"}, {"cantidad", "1"}}),
          liquida},
         {R::Hecho, R::Hecho, R::Hecho, R::Hecho}},
        {"el número de serie de otra línea",
         {cabecera, cambiaLa({{"fila", "3"}, {"cambio", "número de serie"}, {"número de serie", "456"}}), liquida},
         {R::Hecho, R::Hecho, R::Hecho}},
        {"gastos financieros tecleados: el descuento dejado tasa cada línea",
         {cabecera,
          PasoFijo("gastos financieros de una factura", cambio,
                   {{"en una devolución", "no"}, {"en una compra", "no"}, {"factura", "1"}, {"gastos financieros", "1.75"}}),
          liquida},
         {R::Hecho, R::Hecho, R::Hecho}},
    };
    // What each change did, as its step tells it.
    const std::vector<const char *> cambios{"línea 2: número de serie NS123", "quita la línea 1; grabado, total 60,21",
                                            "línea 2: cantidad 3 (era 2); Grabar", "unidades 1 → -1, 2 → -1, 4 → -4",
                                            "línea 3: número de serie NS456", "gastos financieros 1.75 %; grabado"};
    CuadranCasos(casos, [&](size_t i, const Informe &informe) {
        dice(informe, {"en la línea 2 se teclea el representante 0001", "comisiones: 5|0,00; 0,00", cambios[i]});
    });
}
