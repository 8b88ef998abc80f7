// The till's count and closing printed, written out on a session opened
// with 50,00 and a manual sold in cash, then hammers paid by card: the
// count on the ticket printer (printed before it is stored too) and as a
// report (previewed first, in two copies), the closing on the ticket printer after its count's printout,
// and as a report; the cash and the other payments counted over and
// short, or agreeing.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

const QDate kDia(2026, 3, 3);

Paso conTarjeta()
{
    return PasoFijo("caja: venta con tarjeta", kDia,
                    {{"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "2"}, {"con descuento", "no"},
                     {"paga justo", "sí"}});
}

struct Caso {
    const char *que;
    const char *operacion;
    Elecciones elecciones;
    const char *dicho; // what the step says it did
};

} // namespace

TEST(CajaCierre, ArqueoYCierreImpresosCuadranConLoQueLaCajaTomo)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const std::vector<Caso> casos{
        {"arqueo en la impresora de tickets, sobra efectivo y faltan otros", "caja: arqueo impreso",
         {{"cuadra el efectivo", "no"}, {"descuadre en céntimos", "125"}, {"cuadran los otros", "no"},
          {"descuadre de otros", "-40"}, {"en la impresora de tickets", "sí"}, {"lo imprime antes de grabarlo", "sí"}},
         "lo graba y lo imprime"},
        {"arqueo como informe en dos copias, visualizado antes, faltan efectivo y sobran otros", "caja: arqueo impreso",
         {{"cuadra el efectivo", "no"}, {"descuadre en céntimos", "-300"}, {"cuadran los otros", "no"},
          {"descuadre de otros", "15"}, {"en la impresora de tickets", "no"}, {"más de una copia", "sí"},
          {"copias", "2"}, {"lo visualiza antes", "sí"}},
         "y lo visualiza antes de grabarlo"},
        {"cierre en la impresora de tickets tras imprimir su arqueo, cuadrado", "caja: cierre impreso",
         {{"cuadra el efectivo", "sí"}, {"cuadran los otros", "sí"}, {"en la impresora de tickets", "sí"},
          {"imprime también el arqueo", "sí"}},
         "graba el arqueo, lo imprime, cierra e imprime el cierre; la caja queda cerrada"},
        {"cierre como informe, sin imprimir su arqueo, falta efectivo", "caja: cierre impreso",
         {{"cuadra el efectivo", "no"}, {"descuadre en céntimos", "-7"}, {"cuadran los otros", "sí"},
          {"en la impresora de tickets", "no"}, {"más de una copia", "no"}, {"lo visualiza antes", "no"},
          {"imprime también el arqueo", "no"}},
         "graba el arqueo sin imprimirlo, cierra e imprime el cierre; la caja queda cerrada"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        const std::vector<Paso> pasos{VentaDeUnManual(kDia), conTarjeta(), PasoFijo(c.operacion, kDia, c.elecciones),
                                      PasoFijo("caja: venta", kDia,
                                               {{"líneas", "1"}, {"artículo", "0000000004"}, {"cantidad", "1"},
                                                {"con descuento", "no"}, {"paga justo", "sí"}}),
                                      PasoFijo("caja: arqueo", kDia, {{"cuadra", "sí"}})};
        const Informe i = Ejecuta(pasos);
        const QString relato = i.relato.join(u'\n');
        EXPECT_TRUE(i.bien) << relato.toStdString() << "\n" << i.comprobacion.toStdString() << ": " << i.fallo.toStdString();
        EXPECT_EQ(i.resultados, (std::vector<Resultado>(pasos.size(), Resultado::Hecho))) << relato.toStdString();
        EXPECT_TRUE(relato.contains(QString::fromUtf8(c.dicho))) << relato.toStdString();
    }
}
