// An article found in the till's lookup by what the seller types of its
// name, on a session a sale opened: by its start (lower or upper case), by a
// part that two names hold, after leaving the lookup once with Esc. The
// ticket is paid; the count and the closing must find it at the check's prices.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

const QDate kDia(2026, 3, 3);

// 2 nails (0,60) typed by code, then 3 of the article looked up.
Paso buscado(const char *articulo, const char *como, const char *texto, bool abandona = false)
{
    return PasoFijo("caja: artículo buscado por su nombre", kDia,
                    {{"líneas de la búsqueda", "2"}, {"artículo de la búsqueda", "0000000001"},
                     {"cantidad de la búsqueda", "2"}, {"artículo de la búsqueda", articulo},
                     {"cantidad de la búsqueda", "3"}, {"línea buscada", "1"}, {"busca por", como},
                     {"texto buscado", texto}, {"búsqueda dejada antes", abandona ? "sí" : "no"},
                     {"con tarjeta", "no"}, {"paga justo", "sí"}});
}

} // namespace

TEST(CajaVenta2, ElArticuloBuscadoPorSuNombreSeVendeASuPrecio)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    struct Caso {
        const char *que;
        Paso paso;
        const char *dicho;
    };
    const std::vector<Caso> casos = {
        // "cola b", lower case: Cola blanca, 3 × 4,05 = 12,15, with the nails 13,35.
        {"principio en minúsculas", buscado("0000000004", "el principio del nombre", "cola b"),
         "0000000004 buscado por el principio del nombre «cola b»; el ticket 13,35"},
        // "Ma": Manual de bricolaje comes before Martillo; 3 × 22,00 and the nails, 67,20.
        {"principio de dos", buscado("0000000003", "el principio del nombre", "Ma"),
         "0000000003 buscado por el principio del nombre «Ma»; el ticket 67,20"},
        // "bricolaje" lists the kit and the manual: the second chosen.
        {"parte de dos", buscado("0000000003", "parte del nombre", "bricolaje"),
         "0000000003 buscado por parte del nombre «bricolaje»; el ticket 67,20"},
        // "RTIL" in the middle of Martillo: 3 × 15,00 and the nails, 46,20; Esc first.
        {"parte tras Esc", buscado("0000000002", "parte del nombre", "RTIL", true),
         "0000000002 buscado por parte del nombre «RTIL», tras dejar la búsqueda; el ticket 46,20"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        CuadraHastaElCierre({VentaDeUnManual(kDia), c.paso}, kDia, c.dicho);
    }
}

namespace {

// 3 glue bottles (4,05) and 2 nails (0,60); the glue's price typed over.
Paso conPermiso(const char *precio)
{
    return PasoFijo("caja: precio con permiso", kDia,
                    {{"líneas con permiso", "2"}, {"artículo con permiso", "0000000004"}, {"cantidad con permiso", "3"},
                     {"artículo con permiso", "0000000001"}, {"cantidad con permiso", "2"}, {"línea con permiso", "0"},
                     {"precio tecleado", precio}, {"con tarjeta", "no"}, {"paga justo", "sí"}});
}

} // namespace

TEST(CajaVenta2, LaVendedoraConPermisoCobraSuPrecio)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    struct Caso {
        const char *precio;
        const char *dicho;
    };
    const std::vector<Caso> casos = {
        // 3 × 9,95 = 29,85; with the nails, 31,05.
        {"9,95", "en la línea de 0000000004, precio a 9,95; la línea cobra 29,85, el ticket 31,05"},
        // 3 × 0,50 = 1,50, below the article's 4,05.
        {"0,5", "la línea cobra 1,50, el ticket 2,70"},
        // 3 × 1250 = 3.750,00, grouped by points on the screen (a point typed would be the decimal comma).
        {"1250", "la línea cobra 3.750,00, el ticket 3.751,20"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.precio);
        CuadraHastaElCierre({VentaDeUnManual(kDia), conPermiso(c.precio)}, kDia, c.dicho);
    }
}
