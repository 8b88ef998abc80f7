#pragma once

#include <QString>

namespace torvex::data {

// Values of the open company that the company window and the company opening
// refresh next to the session's own (the account width is
// sesion().DigitosCuenta).
struct SesionEmpresa {
    QString RutaLogotipo;
    QString TipoPrecioCoste;
    QString ModoActualizaPVP;
    // The company's currency for the journal: "Pesetas" when its books are
    // kept in pesetas, otherwise the stored text ("EUR").
    QString MonedaEmpresa;
    QString CodigoElegido; // the code handed from one window to the next
};

SesionEmpresa &sesionEmpresa();

} // namespace torvex::data
