#include "tests/data/produccion/EmpresaProduccion.h"

#include "data/maestros/Articulos.h"
#include "data/produccion/NumeracionProduccion.h"
#include "platform/dao/Database.h"

#include <vector>

namespace torvex::test {
namespace {

class NumeracionProduccion : public EmpresaProduccion {};

// The code a new bill proposes for its finished article: one past the
// greatest numeric code, the expenses' article 9999999999 set apart, and
// the first free code once nothing is left between the two.
TEST_F(NumeracionProduccion, ElArticuloSiguienteDejaAparteElDeLosGastos)
{
    struct Caso {
        const char *nombre;
        std::vector<const char *> codigos;
        const char *siguiente;
    };
    const std::vector<Caso> casos{
        {"ninguno", {}, "0000000001"},
        {"con un hueco", {"0000000001", "0000000002", "0000000003", "0000000005"}, "0000000006"},
        {"el de los gastos", {"0000000001", "0000000002", "9999999999"}, "0000000003"},
        {"solo el de los gastos", {"9999999999"}, "0000000001"},
        {"ninguno libre tras el mayor", {"0000000001", "9999999998", "9999999999"}, "0000000002"},
        {"códigos que no son números", {"TORNILLO", "0000000007"}, "0000000008"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        data::BaseArticulos->Execute(QStringLiteral("DELETE FROM ArticulosTabla"));
        for (const char *codigo : c.codigos)
            Articulo(QString::fromLatin1(codigo));
        EXPECT_EQ(data::CalculaSiguienteArticulo(), QString::fromLatin1(c.siguiente));
    }
}

// The first free numeric code a bill's copy takes: a code 0, or one
// typed twice in other widths, is no reason to hand out one taken.
TEST_F(NumeracionProduccion, ElPrimerArticuloLibreNoEstaTomado)
{
    struct Caso {
        const char *nombre;
        std::vector<const char *> codigos;
        const char *libre;
    };
    const std::vector<Caso> casos{
        {"ninguno", {}, "0000000001"},
        {"con un hueco", {"0000000001", "0000000002", "0000000003", "0000000005"}, "0000000004"},
        {"sin hueco", {"0000000001", "0000000002"}, "0000000003"},
        {"con el código cero", {"0000000000", "0000000001", "0000000002"}, "0000000003"},
        {"el mismo número dos veces", {"0000000001", "1", "0000000002"}, "0000000003"},
        {"códigos que no son números", {"TORNILLO", "0000000001"}, "0000000002"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        data::BaseArticulos->Execute(QStringLiteral("DELETE FROM ArticulosTabla"));
        for (const char *codigo : c.codigos)
            Articulo(QString::fromLatin1(codigo));
        EXPECT_EQ(data::PRIMERARTICULOLIBRE(), QString::fromLatin1(c.libre));
    }
}

} // namespace
} // namespace torvex::test
