#pragma once

namespace torvex::produccion {

// The suite's option keys under the current user, and the production
// options with their defaults the first time ("0" for the three checks and
// the list choice, empty article codes).
void CreaClavesProduccion();

} // namespace torvex::produccion
