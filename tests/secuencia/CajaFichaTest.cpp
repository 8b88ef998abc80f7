// The till's card in the office: its customer changed before the till
// sells and closes (the closing invoices and posts to the one typed, as
// the till's rules hold), changed back, a customer not in the file
// refused, and a second till made like the first and deleted; the
// seller's key mistyped once or twice before she types it right.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

const QDate kDia(2026, 3, 4);

Paso ficha(const char *que, const Elecciones &mas = {})
{
    Elecciones e{{"en la ficha", que}};
    e.insert(e.end(), mas.begin(), mas.end());
    return PasoFijo("caja: ficha de la caja", kDia, e);
}

Paso alCliente(const char *cliente, const char *descripcion)
{
    return ficha("cambia el cliente", {{"cliente de la caja", cliente}, {"descripción", descripcion}});
}

const Paso kCierre = PasoFijo("caja: cierre", kDia, {{"cuadra", "sí"}});

} // namespace

TEST(CajaFicha, LaFichaGuardaLoTecleadoYLaCajaFacturaAlClienteQueDice)
{
    using R = Resultado;
    const std::vector<CasoEscrito> casos{
        {"el cliente 42 antes de vender y cerrar",
         {alCliente("0000000042", "Caja del mostrador"), VentaDeUnManual(kDia), kCierre},
         {R::Hecho, R::Hecho, R::Hecho}},
        {"el cliente 42 con la sesión abierta, y de vuelta el de mostrador antes de cerrar",
         {VentaDeUnManual(kDia), alCliente("0000000042", "Caja de la entrada"), VentaDeUnManual(kDia),
          alCliente("0000000001", "Caja del mostrador"), kCierre},
         {R::Hecho, R::Hecho, R::Hecho, R::Hecho, R::Hecho}},
        {"un cliente que no está en el fichero", {ficha("cliente que no existe"), VentaDeUnManual(kDia), kCierre},
         {R::Rechazado, R::Hecho, R::Hecho}},
        {"una segunda caja hecha y borrada, con la primera como la dejó la empresa y cambiada",
         {ficha("otra caja"), alCliente("0000000042", "Caja del mostrador"), ficha("otra caja")},
         {R::Hecho, R::Hecho, R::Hecho}},
    };
    CuadranCasos(casos, [](size_t i, const Informe &informe) {
        const QString relato = informe.relato.join(u'\n');
        const char *dicho[] = {"factura ahora al cliente 0000000042", "factura ahora al cliente 0000000001",
                               "que no existe: lo dice y no lo graba", "«Caja de reserva», como la 0001"};
        EXPECT_TRUE(relato.contains(QString::fromUtf8(dicho[i]))) << relato.toStdString();
    });
}

TEST(CajaFicha, LaClaveErradaNoDejaEntrarYLaBuenaSi)
{
    using R = Resultado;
    const auto clave = [](const char *veces, const char *errada, const char *buena) {
        return PasoFijo("caja: clave errada", kDia,
                        {{"claves erradas", veces}, {"clave errada", errada}, {"clave buena", buena}});
    };
    CuadranCasos({{"una errada con otra cifra", {clave("1", "MARTA9", "MARTA1")}, {R::Hecho}},
                  {"dos erradas, cortas, y la buena en minúsculas, con la sesión abierta",
                   {VentaDeUnManual(kDia), clave("2", "MART", "marta1"), VentaDeUnManual(kDia), kCierre},
                   {R::Hecho, R::Hecho, R::Hecho, R::Hecho}}});
}
