// The backup's road written out: a backup made in the new year, both years
// worked in after it, then the backup restored and the run going on, the
// books holding to the check's model of the backup's day after each step.

#include "secuencia/CasosEscritos.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

Paso factura(const QDate &dia) { return FacturaDeDosMartillos(dia); }

Paso ejercicio(const QDate &dia, const char *ano) { return PasoFijo("cambia de ejercicio", dia, {{"año", ano}}); }

} // namespace

// Restored in the year it was made in or from the other one, the backup
// takes back each year's invoices made after it, and a stock file with the
// costs carried into it; a backup of one year
// alone is not made (the road is the year's switch), nor is a restore
// without a backup.
TEST(Copia, LaCopiaRestauradaDejaLosLibrosComoEranYLaCorridaSigue)
{
    const QDate d(2026, 12, 28), e(2027, 1, 4), f(2027, 1, 5), g(2027, 1, 7);
    const Paso copia = PasoFijo("copia de seguridad", f, {});
    const Paso restaura = PasoFijo("restaura la copia de seguridad", g, {});
    using R = Resultado;
    CuadranCasos({
        {"en el ejercicio nuevo",
         {factura(d), ejercicio(e, "2027"), factura(e), copia, factura(f), ejercicio(f, "2026"), factura(f),
          ejercicio(g, "2027"), restaura, factura(g)},
         {R::Hecho, R::Hecho, R::Hecho, R::Hecho, R::Hecho, R::Hecho, R::Hecho, R::Hecho, R::Hecho, R::Hecho}},
        {"desde el ejercicio anterior",
         {factura(d), ejercicio(e, "2027"), copia, factura(f), ejercicio(f, "2026"), factura(f), restaura,
          factura(g)},
         {R::Hecho, R::Hecho, R::Hecho, R::Hecho, R::Hecho, R::Hecho, R::Hecho, R::Hecho}},
        // The new year's stock file holds the costs carried from the old one
        // (the restore refused it as not a stock file).
        {"con costes arrastrados",
         CasoDeTexto(QStringLiteral(
             "nueva factura de compra|24/12/2026|proveedor=0000000073|código corto=no|líneas=1|artículo=0000000003|"
             "cantidad=6|precio en céntimos=972|con descuento=no|artículo corto=sí|en el almacén 0002=no|"
             "vuelve a la cabecera=no|con pronto pago=no|forma de pago propia=no\n"
             "cambia de ejercicio|01/01/2027|año=2027\n"
             "copia de seguridad|01/01/2027\n"
             "restaura la copia de seguridad|05/01/2027")),
         {R::Hecho, R::Hecho, R::Hecho, R::Hecho}},
        {"sin ejercicio nuevo ni copia", {factura(d), PasoFijo("copia de seguridad", d, {}), restaura},
         {R::Hecho, R::Nada, R::Nada}},
    });
}
