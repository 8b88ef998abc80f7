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

// 2 of an article typed by code (the nails, at 0,60, unless told), then 3
// of the article looked up.
Paso buscado(const char *articulo, const char *como, const char *texto, bool abandona = false,
             const char *tecleado = "0000000001")
{
    return PasoFijo("caja: artículo buscado por su nombre", kDia,
                    {{"líneas de la búsqueda", "2"}, {"artículo de la búsqueda", tecleado},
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
         "0000000004 buscado por el principio del nombre «cola b» entre 7 artículos; el ticket 13,35"},
        // "Ma": Manual de bricolaje comes before Martillo; 3 × 22,00 and the nails, 67,20.
        {"principio de dos", buscado("0000000003", "el principio del nombre", "Ma"),
         "0000000003 buscado por el principio del nombre «Ma» entre 7 artículos; el ticket 67,20"},
        // "bricolaje" lists the kit and the manual: the second chosen.
        {"parte de dos", buscado("0000000003", "parte del nombre", "bricolaje"),
         "0000000003 buscado por parte del nombre «bricolaje» entre 7 artículos, que lista 2; el ticket 67,20"},
        // "RTIL" in the middle of Martillo: 3 × 15,00 and the nails, 46,20; Esc first.
        {"parte tras Esc", buscado("0000000002", "parte del nombre", "RTIL", true),
         "0000000002 buscado por parte del nombre «RTIL» entre 7 artículos, que lista 1, tras dejar la búsqueda; el ticket 46,20"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        CuadraHastaElCierre({VentaDeUnManual(kDia), c.paso}, kDia, c.dicho);
    }
}

// Other steps' articles in the lookup: the variants of a model made in
// Rezize (36, 38 and 40 in blue and red, six), the article window's two,
// the expenses' article, the workshop's made and deleted again. The
// lookup opens on all of them and lists those a part of a name finds.
TEST(CajaVenta2, LaBusquedaListaLosArticulosQueHicieronOtrosPasos)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const auto variantes = [](const char *base) {
        return PasoFijo("genera variantes con Rezize", kDia,
                        {{"artículo base", base}, {"hasta la 40 la primera vez", "no"}, {"en dos colores la primera vez", "no"}});
    };
    const Paso dosNuevos = PasoFijo("artículo nuevo tras uno con números de serie", kDia,
                                    {{"otra marca", "ninguna"}, {"graba con Alt+G", "sí"}, {"lo lee antes de Nuevo", "no"},
                                     {"Nuevo con", "Alt+N"}});
    const Paso gasto = PasoFijo("gasto", kDia,
                                {{"proveedor", "0000000070"}, {"su factura", "564"}, {"base en céntimos", "38222"},
                                 {"tipo de gasto", "0007"}, {"IVA", "02"}, {"proveedor corto", "no"}});
    const Paso taller = PasoFijo("escandallos nuevos, repreciados y borrados", kDia,
                                 {{"componentes del subconjunto", "1"}, {"componente 1", "0000000003"}, {"unidades 1", "1,5"},
                                  {"precio 1", "12,40"}, {"subconjuntos por unidad", "3"}, {"lo duplica", "sí"}});
    struct Caso {
        const char *que;
        std::vector<Paso> antes;
        Paso paso;
        const char *dicho;
    };
    const std::vector<Caso> casos = {
        // The kit, the manual and its six variants; the manual second.
        {"variantes del manual", {variantes("0000000003")}, buscado("0000000003", "parte del nombre", "bricolaje"),
         "0000000003 buscado por parte del nombre «bricolaje» entre 13 artículos, que lista 8; el ticket 67,20"},
        // The nails first of seven, their variants after them: 3 × 0,60 and 2 glue bottles at 4,05.
        {"variantes de los clavos", {variantes("0000000001")},
         buscado("0000000001", "parte del nombre", "acero", false, "0000000004"),
         "0000000001 buscado por parte del nombre «acero» entre 13 artículos, que lista 7; el ticket 9,90"},
        // "Taladro percutor" and "Broca para madera" besides the seven.
        {"dos de la ventana de artículos", {dosNuevos}, buscado("0000000003", "el principio del nombre", "Ma"),
         "0000000003 buscado por el principio del nombre «Ma» entre 9 artículos; el ticket 67,20"},
        // "Gastos Varios" and the window's two; the workshop's gone with their bills.
        {"gasto, ventana y taller", {gasto, dosNuevos, taller}, buscado("0000000002", "parte del nombre", "RTIL", true),
         "0000000002 buscado por parte del nombre «RTIL» entre 10 artículos, que lista 1, tras dejar la búsqueda; el "
         "ticket 46,20"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        std::vector<Paso> pasos = c.antes;
        pasos.push_back(VentaDeUnManual(kDia));
        pasos.push_back(c.paso);
        CuadraHastaElCierre(pasos, kDia, c.dicho);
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
