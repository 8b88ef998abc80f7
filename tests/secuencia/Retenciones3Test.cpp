// Forms 115 and 300 with a box typed over, written out: form 115's rent,
// withholding or landlords typed, saved or filed, now and then
// complementary; form 300's boxes 20, 26 or 33, saved or filed.

#include "secuencia/CasosEscritos.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

Paso tecleado(const QDate &dia, const char *casilla, const char *cifra, const char *fichero,
              const char *deducido = nullptr)
{
    Elecciones e{{"trimestre", "1"},
                 {"casilla", casilla},
                 {QString::fromUtf8(casilla) == QLatin1String("arrendadores") ? "arrendadores tecleados"
                                                                               : "importe tecleado en céntimos",
                  cifra},
                 {"al fichero", fichero}};
    if (deducido)
        e.insert(e.end(), {{"complementaria", "sí"}, {"número de la anterior", "7654321"}, {"deducido en céntimos", deducido}});
    else
        e.push_back({"complementaria", "no"});
    return PasoFijo("modelo 115 con casillas tecleadas", dia, e);
}

Paso casilla300(const QDate &dia, const char *casilla, const char *centimos, const char *sinActividad,
                const char *fichero)
{
    return PasoFijo("modelo 300 con una casilla tecleada", dia,
                    {{"trimestre", "1"},
                     {"casilla", casilla},
                     {"importe tecleado en céntimos", centimos},
                     {"sin actividad", sinActividad},
                     {"al fichero", fichero}});
}

} // namespace

// A rent of 1.000,00 in February withholds 190,00. Its rent typed as
// 1.234,50 withholds 234,56 (234,555 up) and files 0000000123450,
// 0000000023456 and a total and payment of 0000000023456. Its withholding
// typed as 300,00 in a return completing 1157654321000 that deducts 100,00
// stores rent 1.000,00, withholding 300,00 and total 200,00. Three
// landlords typed, deducting 500,00, file 000003, 0000000100000 of rent,
// 0000000019000 withheld, 0000000050000 deducted, a total of N000000031000
// and a payment of 0000000031000.
TEST(Retenciones3, ElModelo115GuardaYDeclaraLoTecleado)
{
    CuadranCasos({
        {"el alquiler tecleado, al fichero",
         {AlquilerDelLocal({2026, 2, 3}, "100000"), tecleado({2026, 4, 6}, "alquileres", "123450", "sí")},
         {Resultado::Hecho, Resultado::Hecho}},
        {"la retención tecleada en una complementaria, grabada",
         {AlquilerDelLocal({2026, 2, 3}, "100000"), tecleado({2026, 4, 6}, "retenciones", "30000", "no", "10000")},
         {Resultado::Hecho, Resultado::Hecho}},
        {"tres arrendadores en una complementaria a devolver, al fichero",
         {AlquilerDelLocal({2026, 2, 3}, "100000"), tecleado({2026, 4, 6}, "arrendadores", "3", "sí", "50000")},
         {Resultado::Hecho, Resultado::Hecho}},
    });
}

// An invoice of 94,50 at 21 % leaves 19,85 to pay in the first quarter. Box
// 20 typed as 100,00 makes it 119,85, shown in boxes 34 and I and stored;
// box 26 typed as 500,00 with «Sin actividad» ticked makes it -480,15 to
// compensate, filed N000000048015 with the mark N; box 33 typed as 12,34 in
// a quarter of nothing files 0000000001234 to pay. With the shop's rent of
// 1.000,00 besides (210,00 to deduct) the quarter leaves -190,15; box 33
// typed as 50,00 stores -140,15, and the quarter stored again as its
// invoices give it hands the second quarter -190,15 to compensate in box 31.
TEST(Retenciones3, ElModelo300DeclaraLaCasillaTecleada)
{
    CuadranCasos({
        {"la casilla 20 sobre una factura, grabada",
         {FacturaDeDosMartillos({2026, 2, 3}), casilla300({2026, 4, 6}, "20", "10000", "no", "no")},
         {Resultado::Hecho, Resultado::Hecho}},
        {"la casilla 26 sin actividad, al fichero",
         {FacturaDeDosMartillos({2026, 2, 3}), casilla300({2026, 4, 6}, "26", "50000", "sí", "sí")},
         {Resultado::Hecho, Resultado::Hecho}},
        {"la casilla 33 de un trimestre sin facturas, al fichero",
         {casilla300({2026, 4, 6}, "33", "1234", "no", "sí")},
         {Resultado::Hecho}},
        {"la casilla 33 de un trimestre a compensar, y el siguiente lo compensa",
         {FacturaDeDosMartillos({2026, 2, 3}), AlquilerDelLocal({2026, 3, 3}, "100000"),
          casilla300({2026, 4, 6}, "33", "5000", "no", "no"),
          PasoFijo("modelo 300 grabado y su fichero", {2026, 7, 6},
                   {{"trimestre", "2"},
                    {"en efectivo", "sí"},
                    {"administración", "2807"},
                    {"nif", "B12345674"},
                    {"nombre", "Ferreteria del Puerto SL"},
                    {"formato", "Continuo"},
                    {"relee el grabado", "no"},
                    {"devolver por transferencia", "no"}})},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
    });
}

// Invoices of 94,50 at 21 % on 20 January and, to the customer who pays the
// surcharge, on 3 February: January's return declares the first alone
// (base 94,50, quota 19,85); February's the second, with its surcharge at
// 5,2 % (4,91), and neither names what the other month invoiced.
TEST(Retenciones3, ElModelo300DeUnMesDeclaraLasFacturasDelMes)
{
    const auto mes = [](const QDate &dia, const char *m) { return PasoFijo("modelo 300 de un mes", dia, {{"mes", m}}); };
    CuadranCasos({
        {"enero y febrero",
         {FacturaDeDosMartillos({2026, 1, 20}), FacturaDeDosMartillos({2026, 2, 3}, "0000000045"),
          mes({2026, 3, 10}, "1"), mes({2026, 3, 10}, "2"), mes({2026, 3, 10}, "3")},
         {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
    });
}
