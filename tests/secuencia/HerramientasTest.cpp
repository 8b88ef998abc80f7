// The tools' roads written out: each case on a fresh company, the books and
// each tool's own reading holding after every step.

#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

using E = Elecciones;

// Invoice 1 of customer 44, who pays in one receipt: 2 × article 0000000002 at 47,25.
Paso factura(const QDate &dia)
{
    return PasoFijo("nueva factura", dia,
                    {{"cliente", "0000000044"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "2"},
                     {"teclea el precio", "sí"}, {"precio en céntimos", "4725"}, {"con descuento", "no"},
                     {"con descuento general", "no"}});
}

struct Caso {
    const char *nombre;
    std::vector<Paso> pasos;
    std::vector<Resultado> resultados;
};

void cuadran(const std::vector<Caso> &casos)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const Informe i = Ejecuta(c.pasos);
        EXPECT_TRUE(i.bien) << i.relato.join(u'\n').toStdString() << '\n' << i.fallo.toStdString();
        EXPECT_EQ(i.resultados, c.resultados) << i.relato.join(u'\n').toStdString();
    }
}

} // namespace

// The receipts' credit wizard: a receipt credited stays paid, or goes with
// its collection recorded; finished with none ticked it posts nothing (it
// posted an entry of 0,00 to the bank and sent it to the export).
TEST(Herramientas, ElAbonoDeRecibosAbonaLoMarcadoYNadaMas)
{
    const QDate d1(2026, 3, 4), d2(2026, 3, 6);
    const auto abona = [&](const char *marca, const char *borra) {
        return PasoFijo("abona recibos", d2,
                        {{"cliente", "0000000044"}, {"banco", "0002"}, {"los borra", borra},
                         {"abona el recibo 1 de la factura 00/1", marca}});
    };
    const std::vector<Resultado> hechos{Resultado::Hecho, Resultado::Hecho};
    cuadran({
        {"ninguno marcado", {factura(d1), abona("no", "no")}, {Resultado::Hecho, Resultado::Rechazado}},
        {"abonado y en la cartera", {factura(d1), abona("sí", "no")}, hechos},
        {"abonado y borrado", {factura(d1), abona("sí", "sí")}, hechos},
    });
}
