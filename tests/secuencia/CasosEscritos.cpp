/*
 * Runs written lists of steps and checks how each step came out, whether the run held, and what
 * its account says. `CuadranCasos` takes cases with their expected results; the till's cases go
 * through `CuadranTrasLaVenta`, which puts a sale before them and hands them to
 * `CuadraHastaElCierre` to be counted and closed. The remaining functions build steps whose fixed
 * choices give the tests known amounts.
 */
#include "secuencia/CasosEscritos.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace torvex::secuencia {

// The checks don't stop the run: after a mismatch `ademas` is still called and the next cases
// still go.
void CuadranCasos(const std::vector<CasoEscrito> &casos, const std::function<void(size_t, const Informe &)> &ademas)
{
    // The session's state is copied before the first case, so what the runs change in it can't
    // reach the copy put back.
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    for (size_t k = 0; k < casos.size(); ++k) {
        const CasoEscrito &c = casos[k];
        SCOPED_TRACE(c.nombre);
        const Informe i = Ejecuta(c.pasos);
        EXPECT_TRUE(i.bien) << i.relato.join(u'\n').toStdString() << '\n' << i.fallo.toStdString();
        EXPECT_EQ(i.resultados, c.resultados) << i.relato.join(u'\n').toStdString();
        // `ademas` may be empty, and calling an empty std::function throws.
        if (ademas)
            ademas(k, i);
    }
}

// Two at 47,25, typed and without discounts: the 114,35 that tests expect of 43 and 44 hangs on
// these choices.
Paso FacturaDeDosMartillos(const QDate &dia, const char *cliente)
{
    return PasoFijo("nueva factura", dia,
                    {{"cliente", cliente}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "2"},
                     {"teclea el precio", "sí"}, {"precio en céntimos", "4725"}, {"con descuento", "no"},
                     {"con descuento general", "no"}});
}

Paso AlquilerDelLocal(const QDate &dia, const char *centimos)
{
    return PasoFijo("alquiler del local", dia,
                    {{"proveedor", "0000000072"}, {"líneas", "1"}, {"artículo", "0000000007"},
                     {"precio en céntimos", centimos}});
}

Paso VentaDeUnManual(const QDate &dia)
{
    return PasoFijo("caja: venta", dia,
                    {{"saldo de apertura", "50"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "1"},
                     {"paga justo", "sí"}});
}

void CuadraHastaElCierre(std::vector<Paso> pasos, const QDate &dia, const char *dicho)
{
    // The count and the close join the caller's steps before the expected results are sized, so
    // both must come out `Hecho` too.
    pasos.insert(pasos.end(), {PasoFijo("caja: arqueo", dia, {{"cuadra", "sí"}}),
                               PasoFijo("caja: cierre", dia, {{"cuadra", "sí"}})});
    const Informe i = Ejecuta(pasos);
    const QString relato = i.relato.join(u'\n');
    EXPECT_TRUE(i.bien) << relato.toStdString() << "\n" << i.comprobacion.toStdString() << ": " << i.fallo.toStdString();
    EXPECT_EQ(i.resultados, (std::vector<Resultado>(pasos.size(), Resultado::Hecho))) << relato.toStdString();
    EXPECT_TRUE(relato.contains(QString::fromUtf8(dicho))) << relato.toStdString();
}

void CuadranTrasLaVenta(const QDate &dia, const std::vector<CasoDeCaja> &casos)
{
    for (const CasoDeCaja &c : casos) {
        SCOPED_TRACE(c.que);
        std::vector<Paso> pasos{VentaDeUnManual(dia)};
        pasos.insert(pasos.end(), c.pasos.begin(), c.pasos.end());
        CuadraHastaElCierre(pasos, dia, c.dicho);
    }
}

} // namespace torvex::secuencia
