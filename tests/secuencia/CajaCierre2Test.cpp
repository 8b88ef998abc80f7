// The closing answered No, written out on a session opened with 50,00 and a
// manual sold in cash, then hammers paid by card: taken up again in the same
// window (the drawer agreeing, or 2,35 short), or left for a closing of its
// own later, which invoices a ticket sold in between too; now and then the
// count's storing answered No first.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

const QDate kDia(2026, 3, 3);

Paso venta(const char *operacion, const char *articulo, const char *cantidad)
{
    return PasoFijo(operacion, kDia,
                    {{"líneas", "1"}, {"artículo", articulo}, {"cantidad", cantidad}, {"con descuento", "no"},
                     {"paga justo", "sí"}});
}

struct Caso {
    const char *que;
    Elecciones elecciones;     // the refused closing's
    std::vector<Paso> despues; // the steps after it
    const char *dicho;         // what it says of the till at its end
    bool arqueoRehusado;       // whether it says the count's storing was refused first
};

} // namespace

TEST(CajaCierre2, ElCierreContestadoQueNoNoGuardaNadaYSeRetoma)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const std::vector<Caso> casos{
        {"retomado en su ventana, cuadrado",
         {{"cuadra", "sí"}, {"lo retoma en la ventana", "sí"}, {"rehúsa antes grabar el arqueo", "no"}},
         {},
         "la caja queda cerrada",
         false},
        {"arqueo rehusado antes, retomado en su ventana, faltan 2,35",
         {{"cuadra", "no"}, {"descuadre en céntimos", "-235"}, {"lo retoma en la ventana", "sí"},
          {"rehúsa antes grabar el arqueo", "sí"}},
         {},
         "la caja queda cerrada",
         true},
        {"arqueo rehusado antes, dejado, otra venta y el cierre después",
         {{"cuadra", "sí"}, {"lo retoma en la ventana", "no"}, {"rehúsa antes grabar el arqueo", "sí"}},
         {venta("caja: venta", "0000000004", "1"), PasoFijo("caja: cierre", kDia, {{"cuadra", "sí"}})},
         "la caja sigue abierta",
         true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        std::vector<Paso> pasos{VentaDeUnManual(kDia), venta("caja: venta con tarjeta", "0000000002", "2"),
                                PasoFijo("caja: cierre rehusado", kDia, c.elecciones)};
        pasos.insert(pasos.end(), c.despues.begin(), c.despues.end());
        const Informe i = Ejecuta(pasos);
        const QString relato = i.relato.join(u'\n');
        EXPECT_TRUE(i.bien) << relato.toStdString() << "\n" << i.comprobacion.toStdString() << ": " << i.fallo.toStdString();
        EXPECT_EQ(i.resultados, (std::vector<Resultado>(pasos.size(), Resultado::Hecho))) << relato.toStdString();
        EXPECT_TRUE(relato.contains(QStringLiteral("pide el cierre y contesta que no"))) << relato.toStdString();
        EXPECT_TRUE(relato.contains(QString::fromUtf8(c.dicho))) << relato.toStdString();
        EXPECT_EQ(relato.contains(QStringLiteral("pide grabar el arqueo y contesta que no")), c.arqueoRehusado)
            << relato.toStdString();
    }
}
