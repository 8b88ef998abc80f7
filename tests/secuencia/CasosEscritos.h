#pragma once
// Written cases of the check: steps on a fresh company, the books holding
// after each, each step ending as the case says.

#include "secuencia/Secuencia.h"

#include <functional>
#include <vector>

namespace torvex::secuencia {

struct CasoEscrito {
    const char *nombre;
    std::vector<Paso> pasos;
    std::vector<Resultado> resultados;
};

// Each case run on a fresh company; `ademas`, when given, then holds what
// else the case's position says of the report.
void CuadranCasos(const std::vector<CasoEscrito> &casos,
                  const std::function<void(size_t, const Informe &)> &ademas = {});

// An invoice of the customer (44 unless told), who pays in one receipt:
// 2 × article 0000000002 at 47,25.
Paso FacturaDeDosMartillos(const QDate &dia, const char *cliente = "0000000044");

// A month's rent of the shop, that many cents; its withholding at 19 %.
Paso AlquilerDelLocal(const QDate &dia, const char *centimos);

// The till opened with 50,00 and a manual sold, paid to the cent.
Paso VentaDeUnManual(const QDate &dia);

// The steps, then the till counted and closed that day as it stands: every
// step done, the books holding after each, and the report saying `dicho`.
void CuadraHastaElCierre(std::vector<Paso> pasos, const QDate &dia, const char *dicho);

// A case of the till: its steps after the manual's sale that opens the
// session, and what the last of them says it did.
struct CasoDeCaja {
    const char *que;
    std::vector<Paso> pasos;
    const char *dicho;
};
// Each on a fresh company that day, held to the closing as above.
void CuadranTrasLaVenta(const QDate &dia, const std::vector<CasoDeCaja> &casos);

} // namespace torvex::secuencia
