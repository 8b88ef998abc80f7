// A customer of a type that discounts an article: the invoice's line of
// that article takes the discount of the customer's tariff letter, the
// other lines none, and the total follows. An invoice's carrier.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

const QDate kDia(2026, 3, 12);

Paso conTipo(const char *cliente, const char *articulo, const char *cantidad, const Elecciones &otra)
{
    Elecciones e{{"cliente", cliente},      {"artículo del tipo", articulo}, {"descuento A", "5"},
                 {"descuento B", "12,25"}, {"cantidad", cantidad}};
    e.insert(e.end(), otra.begin(), otra.end());
    return PasoFijo("factura de un cliente con descuento por tipo", kDia, e);
}

} // namespace

// Bazar Luna buys at A: 5 % on its three hammers, none on the manual; the
// stationer at B: 12,25 % on its four brushes. The books hold after each,
// and after Bazar Luna's next invoice, its card's type emptied.
TEST(Ventana4, ElTipoDelClienteDescuentaSuArticuloEnLaTarifaDelCliente)
{
    using R = Resultado;
    const std::vector<CasoEscrito> casos{
        {"tarifa A, con otra línea",
         {conTipo("0000000044", "0000000002", "3",
                  {{"con otra línea", "sí"}, {"otro artículo", "0000000003"}, {"cantidad", "2"}}),
          FacturaDeDosMartillos(kDia)},
         {R::Hecho, R::Hecho}},
        {"tarifa B", {conTipo("0000000047", "0000000004", "4", {{"con otra línea", "no"}})}, {R::Hecho}},
    };
    CuadranCasos(casos, [](size_t i, const Informe &informe) {
        const QString relato = informe.relato.join(u'\n');
        const char *dicho = i == 0 ? "tipo nuevo con 0000000002 al 5 % (A) y al 12,25 % (B); factura de 0000000044 "
                                     "(tarifa A): 3 × 0000000002, 2 × 0000000003"
                                   : "tipo nuevo con 0000000004 al 5 % (A) y al 12,25 % (B); factura de 0000000047 "
                                     "(tarifa B): 4 × 0000000004";
        // 3 × 12,40 less 5 % is 35,34, with 7,42 of VAT; the manual 40,00 and 4,00.
        // 4 × 3,10 less 12,25 % is 10,88, with 2,28.
        const char *cifras = i == 0 ? "0000000002 a 12,4 dto. 5 %, 0000000003 a 20 dto. 0 %; total 86,76"
                                    : "0000000004 a 3,1 dto. 12,25 %; total 13,16";
        EXPECT_TRUE(relato.contains(QString::fromUtf8(dicho))) << relato.toStdString();
        EXPECT_TRUE(relato.contains(QString::fromUtf8(cifras))) << relato.toStdString();
        EXPECT_TRUE(relato.contains(QStringLiteral("tipo 0001"))) << relato.toStdString();
    });
}

// The carrier typed whole, or short after a supplier who is none (the
// window says so and shows no name): the header shows and stores Maderas Sur.
TEST(Ventana4, LaFacturaGuardaSuTransportistaConSuNombre)
{
    using R = Resultado;
    const auto conTransportista = [](const char *corto, const char *antes) {
        return PasoFijo("factura con transportista", kDia,
                        {{"cliente", "0000000043"}, {"artículo", "0000000001"}, {"cantidad", "6"},
                         {"transportista corto", corto}, {"antes uno que no lo es", antes}});
    };
    const std::vector<CasoEscrito> casos{
        {"entero", {conTransportista("no", "no")}, {R::Hecho}},
        {"corto, tras otro que no lo es", {conTransportista("sí", "sí"), conTransportista("no", "no")}, {R::Hecho, R::Hecho}},
    };
    CuadranCasos(casos, [](size_t i, const Informe &informe) {
        const QString relato = informe.relato.join(u'\n');
        const char *dicho = i == 0 ? "factura de 0000000043: 6 × 0000000001; transportista «0000000071»"
                                   : "factura de 0000000043: 6 × 0000000001; transportista «71», antes «70»";
        EXPECT_TRUE(relato.contains(QString::fromUtf8(dicho))) << relato.toStdString();
    });
}

// Each of the two addresses the step gives the card: the header and the
// stored invoice hold its postcode, town and carriage, and the port's
// carrier. A second invoice finds the card with them and types none. A
// delivery note's address goes on to the invoice it is processed into.
// Each invoice prints it under «Dirección de envío».
TEST(Ventana4, LaFacturaGuardaLaDireccionDeEnvioElegida)
{
    using R = Resultado;
    const auto aLa = [](const char *cual, const char *albaran) {
        return PasoFijo("factura con dirección de envío", kDia,
                        {{"cliente", "0000000045"}, {"dirección", cual}, {"artículo", "0000000004"}, {"cantidad", "2"},
                         {"en un albarán que se factura", albaran}});
    };
    const std::vector<CasoEscrito> casos{
        {"la del puerto, luego la de la calle", {aLa("1", "no"), aLa("0", "no")}, {R::Hecho, R::Hecho}},
        {"la del puerto en un albarán", {aLa("1", "sí")}, {R::Hecho}},
    };
    CuadranCasos(casos, [](size_t i, const Informe &informe) {
        const QString relato = informe.relato.join(u'\n');
        const std::vector<const char *> dichos =
            i == 0 ? std::vector<const char *>{"factura de 0000000045: 2 × 0000000004, enviada a Avenida del Puerto 7, "
                                               "46024 Valencia, portes Debidos, transportista 0000000071; la ficha recibe "
                                               "2 direcciones; grabado con el nº 1; impresa con «Avenida del Puerto 7, 46024 Valencia»",
                                               "factura de 0000000045: 2 × 0000000004, enviada a Calle Mayor 12, 46001 "
                                               "Valencia, portes Pagados; grabado con el nº 2; impresa con «Calle Mayor "
                                               "12, 46001 Valencia»"}
                   : std::vector<const char *>{"albarán de 0000000045: 2 × 0000000004, enviado a Avenida del Puerto 7, "
                                               "46024 Valencia, portes Debidos, transportista 0000000071; la ficha recibe "
                                               "2 direcciones; grabado con el nº 1",
                                               "hecho: factura nº 1", "impresa con «Avenida del Puerto 7, 46024 Valencia»"};
        for (const char *dicho : dichos)
            EXPECT_TRUE(relato.contains(QString::fromUtf8(dicho))) << dicho << "\n" << relato.toStdString();
    });
}

// The card saved with its addresses stores «Agrupar albaranes» as the window
// showed it, unticked, the field having held nothing: the till that invoices
// to that customer closes its three tickets in three invoices, where the
// card as the company made it groups them in one.
TEST(Ventana4, LaFichaGrabadaConSusDireccionesYaNoAgrupaLosTickets)
{
    using R = Resultado;
    const Paso direcciones =
        PasoFijo("factura con dirección de envío", {2026, 10, 6},
                 {{"cliente", "0000000042"}, {"dirección", "0"}, {"artículo", "0000000003"}, {"cantidad", "5"},
                  {"en un albarán que se factura", "no"}});
    const Paso ficha = PasoFijo("caja: ficha de la caja", {2026, 12, 15},
                                {{"en la ficha", "cambia el cliente"}, {"cliente de la caja", "0000000042"},
                                 {"descripción", "Caja del mostrador"}});
    const Paso cierre =
        PasoFijo("caja: pesadas de un tipo y cierre", {2027, 4, 22},
                 {{"pesadas", "3"}, {"saldo de apertura", "110"}, {"toma el saldo propuesto", "sí"},
                  {"con una devolución", "no"}, {"artículo pesado", "0000000004"}, {"peso", "1,1"},
                  {"artículo pesado", "0000000002"}, {"peso", "1,35"}, {"artículo pesado", "0000000004"}, {"peso", "1,1"}});
    const std::vector<CasoEscrito> casos{
        {"la ficha grabada con sus direcciones", {direcciones, ficha, cierre}, {R::Hecho, R::Hecho, R::Hecho}},
        {"la ficha como la hizo la empresa", {ficha, cierre}, {R::Hecho, R::Hecho}},
    };
    CuadranCasos(casos, [](size_t i, const Informe &informe) {
        const QString relato = informe.relato.join(u'\n');
        const char *dicho = i == 0 ? "Se han emitido 3 facturas de la serie 00: números 1-3."
                                   : "Se ha emitido 1 factura de la serie 00";
        EXPECT_TRUE(relato.contains(QString::fromUtf8(dicho))) << relato.toStdString();
    });
}
