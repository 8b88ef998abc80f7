#pragma once

#include "data/companias/FicherosDeHerramientas.h"

namespace torvex::exchange {

// What the imports wrote, in the company's "Traspasos.MDB": its table
// module is the data layer's, since what hangs on an invoice names it.
using data::AbreBDTraspasos;
using data::BaseTraspasos;
using data::CierraBDTraspasos;
using data::RsFacturasTraspasadas;
using data::RsGastosTraspasados;

} // namespace torvex::exchange
