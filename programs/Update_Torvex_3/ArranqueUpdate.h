#pragma once

namespace torvex::actualizacion {

// The importer takes no arguments: it shows its wizard and ends with it.
int ArrancaUpdateTorvex3();

} // namespace torvex::actualizacion
