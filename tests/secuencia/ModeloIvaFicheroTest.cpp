// The quarter's VAT return filed as the office files it, written out: worked
// out, stored and sent to the tax agency's file on a fresh company, the file
// read back field by field and the next quarter compensating what it left.

#include "secuencia/CasosEscritos.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

// The shop's rent of 1.000,00 (its 21 % of VAT, 210,00, to deduct).
Paso alquiler(const QDate &dia) {
  return PasoFijo("alquiler del local", dia,
                  {{"proveedor", "0000000072"},
                   {"líneas", "1"},
                   {"artículo", "0000000007"},
                   {"precio en céntimos", "100000"}});
}

Paso grabado(const QDate &dia, const char *trimestre, bool efectivo,
             const char *nombre, const char *formato = "Continuo",
             const char *relee = "no", const char *devolver = "no") {
  return PasoFijo("modelo 300 grabado y su fichero", dia,
                  {{"trimestre", trimestre},
                   {"en efectivo", efectivo ? "sí" : "no"},
                   {"administración", "2807"},
                   {"nif", "B12345674"},
                   {"nombre", nombre},
                   {"formato", formato},
                   {"relee el grabado", relee},
                   {"devolver por transferencia", devolver}});
}

} // namespace

// A first quarter of a rent and one sale leaves VAT to compensate; the
// second, of two sales, takes it in box 31 of its window and of its file, and
// the first stored again is worked out anew; the second printed on paper
// stores it and prints it with the same figures. A quarter of sales alone is to
// pay, in cash or by direct debit, the taxpayer's name split at its comma;
// read back after a later sale of its quarter it is filed as it was stored,
// worked out again and stored it takes that sale, and the quarter after it,
// with nothing sold, has nothing to compensate from one that paid. The last
// quarter's refund goes in its own field, nothing left to compensate.
TEST(ModeloIvaFichero,
     ElFicheroDeclaraLoQueDanLasFacturasYCompensaElTrimestreAnterior) {
  const QDate abril(2026, 4, 6), julio(2026, 7, 6);
  const Resultado h = Resultado::Hecho;
  CuadranCasos(
      {
          {"a compensar, y el trimestre siguiente lo compensa",
           {alquiler({2026, 2, 3}), FacturaDeDosMartillos({2026, 2, 10}),
            grabado(abril, "1", false, "Ferreteria del Puerto SL"),
            FacturaDeDosMartillos({2026, 5, 4}),
            FacturaDeDosMartillos({2026, 5, 5}),
            grabado(julio, "2", false, "Ferreteria del Puerto SL"),
            PasoFijo("modelo 300 de un trimestre", julio, {{"trimestre", "2"}}),
            grabado(julio, "1", true, "Garcia Lopez, Ana"),
            grabado(julio, "2", false, "Ferreteria del Puerto SL", "PDF")},
           {h, h, h, h, h, h, h, h, h}},
          {"a ingresar, releído tras otra venta del trimestre y calculado de "
           "nuevo",
           {FacturaDeDosMartillos({2026, 2, 10}),
            grabado({2026, 3, 16}, "1", true, "Garcia Lopez, Ana"),
            FacturaDeDosMartillos({2026, 3, 20}),
            grabado(abril, "1", false, "Garcia Lopez, Ana", "Continuo", "sí"),
            grabado(abril, "1", false, "Garcia Lopez, Ana", "Grabar"),
            grabado(julio, "2", true, "Garcia Lopez, Ana")},
           {h, h, h, h, h, h}},
          {"el último trimestre pide la devolución",
           {alquiler({2026, 10, 5}),
            grabado({2026, 12, 21}, "4", false, "Ferreteria del Puerto SL",
                    "Continuo", "no", "sí")},
           {h, h}},
      },
      [](size_t i, const Informe &r) {
        const char *camino = i == 1 ? "modelo 300 grabado a ingresar"
                                    : "modelo 300 grabado a compensar";
        EXPECT_TRUE(r.caminos.count(QString::fromUtf8(camino))) << camino;
        EXPECT_EQ(r.relato.join(u'\n').contains(QStringLiteral(" releído")), i == 1)
            << r.relato.join(u'\n').toStdString();
      });
}
