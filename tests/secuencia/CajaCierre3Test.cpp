// The till's customer given a maximum per invoice, written out on a fresh
// session: two tickets of hammers (15,00 each) in cash, of one and two
// units in the order given, the maximum typed against them, and the
// closing, whose invoices split where the sum goes past it. Then F12's
// invoice of a new ticket printed from its window, once or twice.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

const QDate kDia(2026, 3, 3);

struct Caso {
    const char *que;
    const char *primero, *segundo; // hammers in each ticket
    const char *maximo;            // how the maximum is drawn
    const char *agrupa;            // "sí" leaves «Agrupar albaranes» off
    const char *tecleado;          // what the card is typed
    const char *emitidas;          // what the closing says it invoiced
    const char *rehusados = "ninguno"; // the tickets it leaves out
};

} // namespace

TEST(CajaCierre3, LasFacturasDelCierreSePartenPorElMaximoDelCliente)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const std::vector<Caso> casos{
        {"15,00 y 30,00 sobre 30,00: el mayor justo se queda, dos facturas", "1", "2", "el del mayor", "no", "30,00",
         "Se han emitido 2 facturas de la serie 00: números 1-2."},
        {"dos de 15,00 pasan de 29,99: dos facturas", "1", "1", "un céntimo menos que dos", "no", "29,99",
         "Se han emitido 2 facturas de la serie 00: números 1-2."},
        {"45,00 justo, una factura", "1", "2", "el de todos", "no", "45,00",
         "Se ha emitido 1 factura de la serie 00: número 1."},
        {"cero no es máximo: una factura", "2", "1", "ninguno", "no", "0,00",
         "Se ha emitido 1 factura de la serie 00: número 1."},
        {"sin agrupar, una factura por ticket", "2", "1", "el del mayor", "sí", "30,00",
         "Se han emitido 2 facturas de la serie 00: números 1-2."},
        // The 30,00 ticket over 29,99 alone: refused, never invoiced.
        {"30,00 sobre 29,99: se rehúsa, la otra se factura", "1", "2", "un céntimo menos que el mayor", "no", "29,99",
         "Se ha emitido 1 factura de la serie 00: número 1.", "2"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        const std::vector<Paso> pasos{PasoFijo("caja: máximo por factura y cierre", kDia,
                                               {{"tickets", "2"},
                                                {"artículo 1", "0000000002"},
                                                {"cantidad 1", c.primero},
                                                {"con tarjeta 2", "no"},
                                                {"artículo 2", "0000000002"},
                                                {"cantidad 2", c.segundo},
                                                {"máximo", c.maximo},
                                                {"sin agrupar albaranes", c.agrupa}})};
        const Informe i = Ejecuta(pasos);
        const QString relato = i.relato.join(u'\n');
        EXPECT_TRUE(i.bien) << relato.toStdString() << "\n" << i.comprobacion.toStdString() << ": " << i.fallo.toStdString();
        EXPECT_EQ(i.resultados, std::vector<Resultado>{Resultado::Hecho}) << relato.toStdString();
        EXPECT_TRUE(relato.contains(QStringLiteral("máximo por factura «%1»").arg(QString::fromUtf8(c.tecleado))))
            << relato.toStdString();
        EXPECT_TRUE(relato.contains(QString::fromUtf8(c.emitidas))) << relato.toStdString();
        EXPECT_TRUE(relato.contains(QStringLiteral("el cierre rehúsa por el máximo: %1").arg(QString::fromUtf8(c.rehusados))))
            << relato.toStdString();
    }
}

TEST(CajaCierre3, LaFacturaDeF12ImpresaDaLoVendido)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    struct Impresa {
        const char *que;
        Elecciones elecciones;
        const char *dicho;
    };
    const std::vector<Impresa> casos{
        {"dos martillos y tres colas, en efectivo, una copia",
         {{"líneas de la factura impresa", "2"}, {"artículo de la factura impresa", "0000000002"},
          {"cantidad de la factura impresa", "2"}, {"artículo de la factura impresa", "0000000004"},
          {"cantidad de la factura impresa", "3"}, {"con tarjeta", "no"}, {"copias", "1"}, {"paga justo", "sí"}},
         "sale impresa 1 veces, por 42,15"},
        {"una cola con tarjeta, dos copias",
         {{"líneas de la factura impresa", "1"}, {"artículo de la factura impresa", "0000000004"},
          {"cantidad de la factura impresa", "1"}, {"con tarjeta", "sí"}, {"copias", "2"}},
         "sale impresa 2 veces, por 4,05 y 4,05"},
    };
    for (const Impresa &c : casos) {
        SCOPED_TRACE(c.que);
        const Informe i = Ejecuta({PasoFijo("caja: factura impresa de un ticket", kDia, c.elecciones)});
        const QString relato = i.relato.join(u'\n');
        EXPECT_TRUE(i.bien) << relato.toStdString() << "\n" << i.comprobacion.toStdString() << ": " << i.fallo.toStdString();
        EXPECT_EQ(i.resultados, std::vector<Resultado>{Resultado::Hecho}) << relato.toStdString();
        EXPECT_TRUE(relato.contains(QString::fromUtf8(c.dicho))) << relato.toStdString();
    }
}
